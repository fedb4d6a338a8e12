// Functions that only ask a question of a session, against an error the session recorded
// earlier and nobody has read yet. The rule: a probe keeps that error (its own failure, if
// any, does not replace it, since the first error stays), except the two set-by-user probes,
// whose failures clear the session's record. The class interchange checks keep it too while
// checking is off; one that runs clears it (tested with the checks).
#include <gtest/gtest.h>

#include <functional>

#include "engine_test_support.h"

namespace zor::test {
namespace {

constexpr ViAttr kLevel = 1250101;
constexpr ViAttr kUnknown = 1250199;
constexpr ViStatus kEarlier = ZOR_ERROR_INVALID_VALUE;

class ProbeTest : public EngineTest {
 protected:
  ProbeTest() : EngineTest(First::kDriverSession) {}
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_STATUS(Zor_AddAttributeViReal64(vi_, kLevel, "Level", 0.0, 0, nullptr, nullptr, nullptr, 0), VI_SUCCESS);
    ClearErrors();
  }
};

enum class Earlier { kKept, kCleared };

struct ProbeCase {
  const char* what;
  std::function<void(ViSession)> ask;
  Earlier onSuccess;
  Earlier onFailure;  // asked about an attribute the session does not have, where that can fail
};

TEST_F(ProbeTest, AnEarlierUnreadErrorIsKeptUnlessTheCallClearsIt) {
  ViBoolean flag = VI_FALSE;
  const ProbeCase cases[] = {
      {"was set by user", [](ViSession vi) { Zor_AttributeWasSetByUser(vi, nullptr, kLevel); }, Earlier::kKept,
       Earlier::kCleared},
      {"ever set by user", [](ViSession vi) { Zor_AttributeEverSetByUser(vi, nullptr, kLevel); }, Earlier::kKept,
       Earlier::kCleared},
      {"is cached", [&](ViSession vi) { Zor_AttributeIsCached(vi, nullptr, kLevel, &flag); }, Earlier::kKept,
       Earlier::kKept},
      {"update is pending", [&](ViSession vi) { Zor_AttributeUpdateIsPending(vi, nullptr, kLevel, &flag); },
       Earlier::kKept, Earlier::kKept},
      {"is available", [](ViSession vi) { Zor_AttributeIsAvailable(vi, kLevel); }, Earlier::kKept, Earlier::kKept},
      {"validate attribute", [](ViSession vi) { Zor_ValidateAttribute(vi, kLevel, ZOR_TYPE_REAL64); },
       Earlier::kKept, Earlier::kKept},
      {"session is available", [](ViSession vi) { Zor_SessionIsAvailable(vi); }, Earlier::kKept, Earlier::kKept},
      {"validate session", [](ViSession vi) { Zor_ValidateSession(vi); }, Earlier::kKept, Earlier::kKept},
      {"need to check status", [](ViSession vi) { Zor_NeedToCheckStatus(vi); }, Earlier::kKept, Earlier::kKept},
      {"simulating", [](ViSession vi) { Zor_Simulating(vi); }, Earlier::kKept, Earlier::kKept},
      {"power-supply class check, checking off", [](ViSession vi) { ZorDCPwr_InterchangeCheck(vi, "Fn"); },
       Earlier::kKept, Earlier::kKept},
      {"multimeter class check, checking off", [](ViSession vi) { ZorDmm_InterchangeCheck(vi, "Fn"); },
       Earlier::kKept, Earlier::kKept},
  };
  for (const auto& c : cases) {
    for (const bool failing : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (failing ? ", failing" : ""));
      ASSERT_STATUS(Zor_SetErrorInfo(vi_, VI_FALSE, kEarlier, 0, "earlier"), VI_SUCCESS);
      if (failing) {
        // The same question of an attribute the session lacks (the session-wide ones cannot
        // fail on a live session and ask the same again).
        ASSERT_STATUS(Zor_DeleteAttribute(vi_, kLevel), VI_SUCCESS);
      }
      c.ask(vi_);
      const ErrorInfo after = TakeErrorInfo();
      const Earlier expected = failing ? c.onFailure : c.onSuccess;
      if (expected == Earlier::kKept) {
        EXPECT_EQ(after.primary, kEarlier);
        EXPECT_EQ(after.elaboration, "earlier");
      } else {
        EXPECT_EQ(after.primary, VI_SUCCESS);
        EXPECT_EQ(after.elaboration, "");
      }
      if (failing) {
        ASSERT_STATUS(Zor_AddAttributeViReal64(vi_, kLevel, "Level", 0.0, 0, nullptr, nullptr, nullptr, 0),
                      VI_SUCCESS);
      }
      ClearErrors();
    }
  }
}

}  // namespace
}  // namespace zor::test
