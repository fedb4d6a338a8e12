// Status codes as text: the engine's table, a driver's table, the specific driver's
// error_message function and the VISA library's description (the fake's).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../io/io_fixture.h"
#include "driver/base/driver_binding.h"
#include "errors/status_table.h"
#include "zor.h"
#include "zorbase.h"

namespace zor::test {
namespace {

// The code of its own that sd01_error_message answers, with the session number in its text.
constexpr ViStatus kDriverCode = 0x3FFC0801;
// A code the engine's table does not answer, as the expected VisaText results show, so it reaches
// the fake VISA description.
constexpr ViStatus kVisaCode = static_cast<ViStatus>(0xBFFF0011);
// No source knows this code once VisaKnowsNothing has run.
constexpr ViStatus kNobodysCode = static_cast<ViStatus>(0xBFFA7777);

// The description the fake writes for a code it answers; tests compare against it.
std::string VisaText(ViStatus code) { return "fake description of " + std::to_string(code); }

class StatusMessages : public DriverSessionTest {
 protected:
  void SetUp() override {
    DriverSessionTest::SetUp();
    // Each test starts with the fake answering, because VisaKnowsNothing changes the fake's shared
    // state.
    fake_->result[FAKE_VISA_STATUS_DESC] = VI_SUCCESS;
  }
  // The VISA library knows no code at all.
  void VisaKnowsNothing() { fake_->result[FAKE_VISA_STATUS_DESC] = ViStatus(0xBFFF0000); }

  // Binds `module` with `prefix` to the session, as class-driver creation does.
  void Bind(const char* module, const char* prefix) {
    auto binding = std::make_unique<DriverBinding>();
    ASSERT_EQ(ZorDriverLoader_New(module, prefix, &binding->loader), VI_SUCCESS);
    // The session data takes ownership of the binding and drops any binding it had before.
    Data().driverBinding = std::move(binding);
  }

  char message_[256] = "";
};

TEST_F(StatusMessages, EveryEngineCodeGivesItsTableText) {
  for (const StatusMessage& row : StatusTable()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Zor_GetErrorMessage(row.code, message_), VI_SUCCESS);
    // Texts longer than 255 characters come back cut to 255, which leaves the last byte of the
    // 256-byte buffer for the terminator.
    EXPECT_EQ(message_, std::string(row.message).substr(0, 255));
  }
  EXPECT_EQ(Zor_GetErrorMessage(VI_SUCCESS, message_), VI_SUCCESS);
  EXPECT_STREQ(message_, "Operation completed successfully.");
}

TEST_F(StatusMessages, OtherCodesAreAskedOfVisaThenUnknown) {
  // The count is read before the call, so only this call's request is measured.
  const int asked = fake_->calls[FAKE_VISA_STATUS_DESC];
  EXPECT_EQ(Zor_GetErrorMessage(kVisaCode, message_), VI_SUCCESS);
  EXPECT_EQ(message_, VisaText(kVisaCode));
  EXPECT_EQ(fake_->calls[FAKE_VISA_STATUS_DESC], asked + 1);
  // The fake records what it was asked: no session, the code itself and the caller's own buffer,
  // so the description is written straight into message_.
  EXPECT_EQ(fake_->session, VI_NULL);
  EXPECT_EQ(fake_->status, kVisaCode);
  EXPECT_EQ(fake_->pointer, message_);

  // Both a failing answer and VISA's own unknown-status warning end in the same unknown text and
  // the same warning.
  for (ViStatus answer : {ViStatus(0xBFFF0000), ViStatus(VI_WARN_UNKNOWN_STATUS)}) {
    fake_->result[FAKE_VISA_STATUS_DESC] = answer;
    EXPECT_EQ(Zor_GetErrorMessage(kNobodysCode, message_), VI_WARN_UNKNOWN_STATUS);
    EXPECT_STREQ(message_, "Unknown status code");
  }
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS) << "nothing is recorded";
}

TEST_F(StatusMessages, ANullBufferIsRefusedByAllThree) {
  EXPECT_EQ(Zor_GetErrorMessage(VI_SUCCESS, nullptr), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Zor_GetSpecificDriverStatusDesc(vi_, VI_SUCCESS, nullptr, nullptr),
            ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Zor_GetClassDriverStatusDesc(vi_, VI_SUCCESS, nullptr, nullptr),
            ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);
  // Refusing a null buffer records nothing, neither for no session nor for the session.
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
}

TEST_F(StatusMessages, ASpecificDriversTableComesFirst) {
  const std::string longText(300, 'L');
  const StringValueEntry table[] = {
      {ZOR_ERROR_FILE_OPEN_FAILED, const_cast<char*>("Driver: file not opened")},
      {kDriverCode, const_cast<char*>(longText.c_str())},
      {0, nullptr},
  };
  struct Case {
    ViStatus code;
    const StringValueEntry* table;
    ViStatus result;
    std::string text;
  };
  // Lookup order, as the cases show: the driver's table, then the engine's table, then VISA. A
  // null table goes straight to the engine, and table texts are also cut to 255.
  const std::vector<Case> cases = {
      {ZOR_ERROR_FILE_OPEN_FAILED, table, VI_SUCCESS, "Driver: file not opened"},
      {kDriverCode, table, VI_SUCCESS, longText.substr(0, 255)},
      {ZOR_ERROR_FILE_READ, table, VI_SUCCESS, "Error reading file."},
      {ZOR_ERROR_FILE_OPEN_FAILED, nullptr, VI_SUCCESS, "File could not be opened."},
      {kVisaCode, table, VI_SUCCESS, VisaText(kVisaCode)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // kNoSuchSession: the specific-driver call answers from the tables without needing a valid
    // session.
    EXPECT_EQ(Zor_GetSpecificDriverStatusDesc(kNoSuchSession, c.code, message_, c.table), c.result);
    EXPECT_EQ(message_, c.text);
  }
  VisaKnowsNothing();
  EXPECT_EQ(Zor_GetSpecificDriverStatusDesc(vi_, kNobodysCode, message_, table),
            VI_WARN_UNKNOWN_STATUS);
  EXPECT_STREQ(message_, "Unknown status code");
}

TEST_F(StatusMessages, AClassDriverAsksItsSpecificDriverBeforeTheEngine) {
  // Binds the module whose sd01_error_message writes the texts expected below, found through the
  // prefix "sd01".
  Bind(SD01_DRIVER_PATH, "sd01");
  const StringValueEntry table[] = {{kDriverCode, const_cast<char*>("class table")}, {0, nullptr}};
  struct Case {
    const char* name;
    ViStatus code;
    const StringValueEntry* table;
    ViStatus result;
    std::string text;
  };
  // Order: the class driver's table, then sd01_error_message, then the engine's table, then VISA.
  // For ZOR_ERROR_FILE_READ the driver writes "scribbled" and returns a failure, yet the engine's
  // text replaces it and the status stays success.
  const std::vector<Case> cases = {
      {"the class driver's table", kDriverCode, table, VI_SUCCESS, "class table"},
      {"the specific driver's own code", kDriverCode, nullptr, VI_SUCCESS,
       "Output overload (session " + std::to_string(vi_) + ")"},
      {"the specific driver before the engine", ZOR_ERROR_FILE_OPEN_FAILED, nullptr, VI_SUCCESS,
       "Sd01 cannot open the file"},
      {"the engine when the driver does not know", ZOR_ERROR_FILE_READ, nullptr, VI_SUCCESS,
       "Error reading file."},
      {"VISA last", kVisaCode, nullptr, VI_SUCCESS, VisaText(kVisaCode)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Zor_GetClassDriverStatusDesc(vi_, c.code, message_, c.table), c.result);
    EXPECT_EQ(message_, c.text);
    // A specific driver that does not know the code records nothing for the session.
    EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
  }
  VisaKnowsNothing();
  EXPECT_EQ(Zor_GetClassDriverStatusDesc(vi_, kNobodysCode, message_, nullptr),
            VI_WARN_UNKNOWN_STATUS);
  EXPECT_STREQ(message_, "Unknown status code");
}

// Without a specific driver's error_message the lookup's failure is the result (recorded),
// but the message still comes from the engine's table or VISA.
TEST_F(StatusMessages, AClassSessionWithoutTheDriversFunctionReportsItAndStillFindsTheText) {
  struct Situation {
    const char* name;
    const char* module;  // null: no binding at all
  };
  for (const Situation& s : {Situation{"no binding", nullptr},
                             Situation{"a module without the function", TEST_DRIVER_PATH}}) {
    SCOPED_TRACE(s.name);
    // Drops the previous situation's binding, so "no binding" really has none.
    Data().driverBinding.reset();
    if (s.module != nullptr) Bind(s.module, "ab12");
    EXPECT_EQ(Zor_GetClassDriverStatusDesc(vi_, ZOR_ERROR_FILE_READ, message_, nullptr),
              ZOR_ERROR_NOT_SUPPORTED);
    EXPECT_STREQ(message_, "Error reading file.");
    const ErrorInfo error = TakeErrorInfo(vi_);
    EXPECT_EQ(error.primary, ZOR_ERROR_NOT_SUPPORTED);
    // The elaboration names the function that could not be found.
    EXPECT_EQ(error.elaboration, "error_message");
    VisaKnowsNothing();
    EXPECT_EQ(Zor_GetClassDriverStatusDesc(vi_, kNobodysCode, message_, nullptr),
              VI_WARN_UNKNOWN_STATUS);
    EXPECT_STREQ(message_, "Unknown status code");
    // Lets the fake answer again before the next situation.
    fake_->result[FAKE_VISA_STATUS_DESC] = VI_SUCCESS;
  }
}

TEST_F(StatusMessages, AClassSessionThatCannotBeLockedReportsTheLocksStatus) {
  // A handle that cannot be locked gives the lock's status, recorded for no session, but the
  // engine's text is still written.
  EXPECT_EQ(Zor_GetClassDriverStatusDesc(kNoSuchSession, ZOR_ERROR_FILE_READ, message_, nullptr),
            ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_STREQ(message_, "Error reading file.");
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
  // No session at all asks no driver.
  EXPECT_EQ(Zor_GetClassDriverStatusDesc(VI_NULL, ZOR_ERROR_FILE_READ, message_, nullptr),
            VI_SUCCESS);
  EXPECT_STREQ(message_, "Error reading file.");
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);
}

}  // namespace
}  // namespace zor::test
