// Interchange warnings: logging, the sentences and their copy-out, clearing, the per-attribute
// check methods and the dispatch of class checks by number.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "attribute/attribute.h"

namespace zor::test {
namespace {

constexpr ViAttr kFunc = 1250001;   // ViInt32 per channel (CH1, CH2)
constexpr ViAttr kRange = 1250002;  // ViReal64, not repeated
// Passed where a warning names no attribute. Such a warning must also carry no channel name, as
// LoggingFailuresAreReturnedNotRecorded shows.
constexpr ViAttr kNone = static_cast<ViAttr>(-1);

// Closing texts the engine supplies for method 1 warnings: one for an attribute never set in the
// period, and one after a set value was invalidated.
constexpr const char* kNeverSet = "The application never set the attribute.";
constexpr const char* kInvalidated =
    "The value the application set became invalid as a result of calling another instrument driver operation.";

// Passes First::kDriverSession to EngineTest. The bare-session test below shows that a plain
// engine session lacks the user-callback attribute that Zor_PerformInterchangeCheck needs.
class InterchangeWarningTest : public EngineTest {
 protected:
  InterchangeWarningTest() : EngineTest(First::kDriverSession) {}

  void SetUp() override {
    EngineTest::SetUp();
    BuildTable(vi_, "Channel", {"CH1", "CH2"});
    ASSERT_STATUS(Zor_AddRepeatedAttributeViInt32(vi_, "Channel", kFunc, "FUNC", 0, 0, nullptr, nullptr, nullptr),
                  VI_SUCCESS);
    ASSERT_STATUS(Zor_AddAttributeViReal64(vi_, kRange, "RANGE", 0.0, 0, nullptr, nullptr, nullptr, 0), VI_SUCCESS);
    // Errors from setup are cleared, so each test's TakeErrorInfo checks see only what the test
    // itself caused.
    ClearErrors();
  }

  // The next sentence, read with a buffer that fits it.
  std::string Next() {
    // The size query returns the sentence length plus its terminator without taking the warning.
    // The buffer gets one spare byte and is pre-filled with '#'.
    const ViStatus needed = Zor_GetNextInterchangeCheckString(vi_, 0, nullptr);
    EXPECT_GT(needed, 0);
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1, '#');
    EXPECT_STATUS(Zor_GetNextInterchangeCheckString(vi_, needed, buffer.data()), VI_SUCCESS);
    // Reads up to the terminator. With the queue empty, the size is 1 and the result is the empty
    // string.
    return buffer.data();
  }
  // Every sentence left, newest first.
  std::vector<std::string> Drain() {
    std::vector<std::string> all;
    // Every sentence begins with "Interchange Warning in", so an empty result can only mean the
    // queue is empty.
    for (std::string s = Next(); !s.empty(); s = Next()) all.push_back(s);
    return all;
  }
  // Number of warnings still queued on the session.
  ViInt32 Count() { return Data(vi_).interchangeWarnings.count(); }
  AttributeInstance& Instance(ViAttr id, ViInt32 position) {
    return *FindOwnAttribute(Data(vi_), id)->instances[position];
  }
};

// Three custom warnings come back in reverse order of logging. Each is the fixed prefix naming the
// function, followed by the text, and reading all of them empties the queue.
TEST_F(InterchangeWarningTest, WarningsAreReadNewestFirst) {
  for (const char* text : {"first", "second", "third"}) {
    EXPECT_STATUS(Zor_LogInterchangeWarning2(vi_, ZOR_INTERCHANGE_WARN_CUSTOM, "Fn", nullptr, kNone, text), VI_SUCCESS);
  }
  EXPECT_EQ(Drain(), (std::vector<std::string>{"Interchange Warning in Fn function. third",
                                               "Interchange Warning in Fn function. second",
                                               "Interchange Warning in Fn function. first"}));
  EXPECT_EQ(Count(), 0);
}

// The sentence of every kind, character for character, with the needed size a size query
// announces: the sentence's size for kinds 1 to 5, more for other kinds.
TEST_F(InterchangeWarningTest, SentencesOfEveryKind) {
  struct Case {
    ViInt32 kind;
    const char* repCapName;
    ViAttr attribute;
    const char* text;
    const char* sentence;
    ViInt32 extra;  // announced beyond the sentence's size
  };
  // Kind 2 names the channel in upper case even though "ch2" was given. Kinds 1 to 4 with an empty
  // text end in a space. Kinds 0 and 9 have no sentence of their own and give prefix plus text,
  // yet the size query announces more: 10 extra with no attribute, 21 with an attribute and
  // channel.
  const Case cases[] = {
      {1, "CH1", kFunc, kNeverSet,
       "Interchange Warning in ReadMultiPoint function. The FUNC attribute on CH1 was not in a user-specified "
       "state. The application never set the attribute.",
       0},
      {1, nullptr, kRange, "",
       "Interchange Warning in ReadMultiPoint function. The RANGE attribute was not in a user-specified state. ", 0},
      {2, "ch2", kFunc, "",
       "Interchange Warning in ReadMultiPoint function. The class defines the FUNC attribute as read-only. The "
       "application set the attribute on CH2. ",
       0},
      {3, nullptr, kRange, "x",
       "Interchange Warning in ReadMultiPoint function. The RANGE attribute was not set to a class-defined value. x",
       0},
      {4, "CH1", kFunc, "",
       "Interchange Warning in ReadMultiPoint function. The class driver applies values for extension groups that "
       "the application does not use. The class driver encountered an error setting the FUNC attribute on CH1. ",
       0},
      {5, "CH1", kFunc, "own words", "Interchange Warning in ReadMultiPoint function. own words", 0},
      {9, "CH1", kFunc, "own words", "Interchange Warning in ReadMultiPoint function. own words", 4 + 10 + 3 + 4},
      {0, nullptr, kNone, "", "Interchange Warning in ReadMultiPoint function. ", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_STATUS(Zor_LogInterchangeWarning2(vi_, c.kind, "ReadMultiPoint", c.repCapName, c.attribute, c.text),
                  VI_SUCCESS);
    // The size counts the terminator.
    const ViInt32 size = static_cast<ViInt32>(std::strlen(c.sentence)) + 1;
    EXPECT_EQ(Zor_GetNextInterchangeCheckString(vi_, 0, nullptr), size + c.extra);
    // The buffer has 8 spare bytes beyond the announced size.
    std::vector<char> buffer(static_cast<std::size_t>(size + c.extra) + 8, '#');
    EXPECT_STATUS(Zor_GetNextInterchangeCheckString(vi_, size + c.extra, buffer.data()), VI_SUCCESS);
    EXPECT_STREQ(buffer.data(), c.sentence);
    // Each read with a buffer takes the warning, so the queue is empty again for the next case.
    EXPECT_EQ(Count(), 0);
  }
}

// Buffers of size 0, 1, the sentence's length and beyond: nothing is written past the buffer,
// a size query keeps the warning and every other read takes it exactly once.
TEST_F(InterchangeWarningTest, CopyOutOfSentences) {
  // The sentence has 41 characters, so size is 42. Size 1 gets only the terminator and returns 42.
  // Size 41 gets 40 characters and returns 42. Sizes 42, 47 and -1 get the whole text and return
  // VI_SUCCESS.
  const std::string sentence = "Interchange Warning in F function. abcdef";
  const auto size = static_cast<ViInt32>(sentence.size()) + 1;
  struct Case {
    ViInt32 bufferSize;
    ViStatus result;
    std::string delivered;
  };
  const Case cases[] = {{1, size, ""},
                        {size - 1, size, sentence.substr(0, sentence.size() - 1)},
                        {size, VI_SUCCESS, sentence},
                        {size + 5, VI_SUCCESS, sentence},
                        {-1, VI_SUCCESS, sentence}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bufferSize);
    ASSERT_STATUS(Zor_LogInterchangeWarning2(vi_, 5, "F", nullptr, kNone, "abcdef"), VI_SUCCESS);
    // The size query leaves the warning queued.
    EXPECT_EQ(Zor_GetNextInterchangeCheckString(vi_, 0, nullptr), size);
    EXPECT_EQ(Count(), 1);
    std::vector<char> buffer(static_cast<std::size_t>(size) + 16, '#');
    EXPECT_EQ(Zor_GetNextInterchangeCheckString(vi_, c.bufferSize, buffer.data()), c.result);
    EXPECT_EQ(std::string(buffer.data()), c.delivered);
    // The byte after the terminator keeps its '#', so nothing was written past the delivered text.
    EXPECT_EQ(buffer[c.delivered.size() + 1], '#');
    // Every read with a buffer took the warning, even the truncated ones.
    EXPECT_EQ(Count(), 0);
  }
  // A kind without sentence announces more than it holds; a buffer in between gets the whole
  // text and the announced size, and nothing past the text is read.
  ASSERT_STATUS(Zor_LogInterchangeWarning2(vi_, 7, "F", nullptr, kRange, "abcdef"), VI_SUCCESS);
  const ViInt32 announced = Zor_GetNextInterchangeCheckString(vi_, 0, nullptr);
  // Kind 7 with a non-repeated attribute announces 15 bytes beyond the 42 the sentence needs, 57
  // in all.
  EXPECT_EQ(announced, size + 5 + 10);
  std::vector<char> buffer(static_cast<std::size_t>(announced), '#');
  // A buffer of 55 is smaller than the announced 57 yet holds the 42-byte sentence whole. The call
  // still returns 57.
  EXPECT_EQ(Zor_GetNextInterchangeCheckString(vi_, announced - 2, buffer.data()), announced);
  EXPECT_EQ(std::string(buffer.data()), sentence);
  EXPECT_EQ(buffer[sentence.size() + 1], '#');
  EXPECT_EQ(Count(), 0);
}

TEST_F(InterchangeWarningTest, NoWarningReadsAsTheEmptyText) {
  // With nothing queued, the needed size is 1, the terminator alone. A read then writes the empty
  // text without recording an error.
  EXPECT_EQ(Zor_GetNextInterchangeCheckString(vi_, 0, nullptr), 1);
  char buffer[4] = "###";
  EXPECT_STATUS(Zor_GetNextInterchangeCheckString(vi_, sizeof buffer, buffer), VI_SUCCESS);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(TakeErrorInfo().primary, VI_SUCCESS);
}

TEST_F(InterchangeWarningTest, NullBufferWithASizeIsRefusedAndKeepsTheWarning) {
  ASSERT_STATUS(Zor_LogInterchangeWarning2(vi_, 5, "F", nullptr, kNone, "kept"), VI_SUCCESS);
  // Size 10 with a null buffer is refused and recorded on the session. The warning stays for the
  // read that follows.
  EXPECT_STATUS(Zor_GetNextInterchangeCheckString(vi_, 10, nullptr), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(TakeErrorInfo().primary, ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Drain(), std::vector<std::string>{"Interchange Warning in F function. kept"});
}

// Texts and function names longer than the record's fields are cut; NULL ones are empty.
TEST_F(InterchangeWarningTest, LongAndMissingTextsAreCut) {
  const std::string text(300, 't');
  const std::string function(100, 'f');
  // The 100-character function name keeps 91 characters, and the 300-character text keeps 255. A
  // null function and text read as empty, the same as empty strings. Read newest first, the two
  // empty ones come out before the long one.
  ASSERT_STATUS(Zor_LogInterchangeWarning2(vi_, 5, function.c_str(), nullptr, kNone, text.c_str()), VI_SUCCESS);
  ASSERT_STATUS(Zor_LogInterchangeWarning2(vi_, 5, nullptr, nullptr, kNone, nullptr), VI_SUCCESS);
  ASSERT_STATUS(Zor_LogInterchangeWarning2(vi_, 5, "", "", kNone, ""), VI_SUCCESS);
  EXPECT_EQ(Drain(), (std::vector<std::string>{
                         "Interchange Warning in  function. ", "Interchange Warning in  function. ",
                         "Interchange Warning in " + function.substr(0, 91) + " function. " + text.substr(0, 255)}));
}

TEST_F(InterchangeWarningTest, LoggingFailuresAreReturnedNotRecorded) {
  struct Case {
    const char* repCapName;
    ViAttr attribute;
    ViStatus status;
  };
  // Three refusals: a channel name without an attribute, an unknown attribute id and an unknown
  // channel. Each is refused by both loggers, the one taking a function id and the one taking a
  // function name.
  const Case cases[] = {{"CH1", kNone, ZOR_ERROR_REPCAP_NAME_NOT_ALLOWED},
                        {nullptr, 1250099, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN},
                        {"CH9", kFunc, ZOR_ERROR_UNKNOWN_REPCAP_NAME}};
  for (const auto& c : cases) {
    EXPECT_STATUS(Zor_LogInterchangeWarning(vi_, 1, 0, c.repCapName, c.attribute, "t"), c.status);
    EXPECT_STATUS(Zor_LogInterchangeWarning2(vi_, 1, "F", c.repCapName, c.attribute, "t"), c.status);
  }
  // The refusals are only returned: nothing is queued and no error is recorded on the session.
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(TakeErrorInfo().primary, VI_SUCCESS);
  EXPECT_STATUS(Zor_LogInterchangeWarning2(kNoSuchSession, 5, "F", nullptr, kNone, "t"),
                ZOR_ERROR_INVALID_SESSION_HANDLE);
  // A name given for an attribute that is not repeated is passed over.
  EXPECT_STATUS(Zor_LogInterchangeWarning2(vi_, 1, "F", "CH1", kRange, ""), VI_SUCCESS);
  // The warning is queued despite the ignored name.
  EXPECT_EQ(Count(), 1);
}

TEST_F(InterchangeWarningTest, InvalidSessionIsRecordedByTheReaders) {
  char buffer[8];
  // The readers record a bad session under VI_NULL, and so do clearing and resetting.
  EXPECT_STATUS(Zor_GetNextInterchangeCheckString(kNoSuchSession, sizeof buffer, buffer),
                ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_STATUS(Zor_ClearInterchangeWarnings(kNoSuchSession), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_STATUS(Zor_ResetInterchangeCheck(kNoSuchSession), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
}

// The function name of a warning logged by id comes from the driver binding's list.
TEST_F(InterchangeWarningTest, FunctionIdsNameTheBoundFunction) {
  // Before any binding is installed, the function name is empty.
  ASSERT_STATUS(Zor_LogInterchangeWarning(vi_, 5, 1, nullptr, kNone, "a"), VI_SUCCESS);
  EXPECT_EQ(Next(), "Interchange Warning in  function. a");  // no binding
  auto binding = std::make_unique<DriverBinding>();
  binding->names.Append("Init");
  binding->names.Append("Read");
  Data(vi_).driverBinding = std::move(binding);
  // Ids index the names from 0: 0 is Init and 1 is Read. Ids 2, -1 and -2 fall outside the list
  // and give an empty name.
  for (ViInt32 id : {1, 0, 2, -2, -1}) {
    ASSERT_STATUS(Zor_LogInterchangeWarning(vi_, 5, id, nullptr, kNone, "a"), VI_SUCCESS);
  }
  // Newest first: -1, -2 and 2 give empty names, then 0 gives Init and 1 gives Read.
  EXPECT_EQ(Drain(), (std::vector<std::string>{
                         "Interchange Warning in  function. a", "Interchange Warning in  function. a",
                         "Interchange Warning in  function. a", "Interchange Warning in Init function. a",
                         "Interchange Warning in Read function. a"}));
}

// A warning whose attribute is gone cannot be read; it is taken, so the queue moves on.
TEST_F(InterchangeWarningTest, WarningOfADeletedAttributeFailsOnceAndIsTaken) {
  ASSERT_STATUS(Zor_LogInterchangeWarning2(vi_, 5, "F", nullptr, kNone, "older"), VI_SUCCESS);
  ASSERT_STATUS(Zor_LogInterchangeWarning2(vi_, 1, "F", "CH2", kFunc, ""), VI_SUCCESS);
  // The CH2 warning is the newest, so it is the one read next.
  ASSERT_STATUS(Zor_DeleteAttribute(vi_, kFunc), VI_SUCCESS);
  char buffer[256];
  // That read fails with ATTRIBUTE_ID_UNKNOWN, which is recorded on the session. The warning is
  // taken, so the older one comes next.
  EXPECT_STATUS(Zor_GetNextInterchangeCheckString(vi_, sizeof buffer, buffer), ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_EQ(TakeErrorInfo().primary, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_EQ(Drain(), std::vector<std::string>{"Interchange Warning in F function. older"});
}

TEST_F(InterchangeWarningTest, ClearEmptiesTheQueue) {
  ASSERT_STATUS(Zor_LogInterchangeWarning2(vi_, 5, "F", nullptr, kNone, "a"), VI_SUCCESS);
  ASSERT_STATUS(Zor_LogInterchangeWarning2(vi_, 5, "F", nullptr, kNone, "b"), VI_SUCCESS);
  EXPECT_STATUS(Zor_ClearInterchangeWarnings(vi_), VI_SUCCESS);
  EXPECT_EQ(Count(), 0);
  // After clearing, the size query answers 1, the empty text.
  EXPECT_EQ(Zor_GetNextInterchangeCheckString(vi_, 0, nullptr), 1);
}

// Method 1 through a set, an invalidation and a reset of the observation period.
TEST_F(InterchangeWarningTest, UserSpecifiedMethodFollowsTheSetByUserMarks) {
  // CH1 is set by the user, so the first check warns nothing. The invalidation then produces the
  // invalidated text, and after the reset the same check produces the never-set text.
  ASSERT_STATUS(Zor_SetAttributeViInt32(vi_, "CH1", kFunc, 0, 3), VI_SUCCESS);
  // Function id -1 with no binding gives the empty function name seen in the expected sentences.
  EXPECT_STATUS(Zor_InterchangeCheckAttribute(vi_, "CH1", kFunc, 1, -1), VI_SUCCESS);
  EXPECT_EQ(Count(), 0);
  ASSERT_STATUS(Zor_InvalidateAttribute(vi_, "CH1", kFunc), VI_SUCCESS);
  EXPECT_STATUS(Zor_InterchangeCheckAttribute(vi_, "CH1", kFunc, 1, -1), VI_SUCCESS);
  EXPECT_STATUS(Zor_ResetInterchangeCheck(vi_), VI_SUCCESS);
  EXPECT_STATUS(Zor_InterchangeCheckAttribute(vi_, "CH1", kFunc, 1, -1), VI_SUCCESS);
  const std::string start = "Interchange Warning in  function. The FUNC attribute on CH1 was not in a user-specified state. ";
  // Newest first, so the warning from after the reset comes before the invalidation one.
  EXPECT_EQ(Drain(), (std::vector<std::string>{start + kNeverSet, start + kInvalidated}));
  // The reset kept the warnings and methods it found.
  ASSERT_STATUS(Zor_SetInterchangeCheckMethod(vi_, "CH2", kFunc, 2), VI_SUCCESS);
  ASSERT_STATUS(Zor_LogInterchangeWarning2(vi_, 5, "F", nullptr, kNone, "kept"), VI_SUCCESS);
  EXPECT_STATUS(Zor_ResetInterchangeCheck(vi_), VI_SUCCESS);
  EXPECT_EQ(Count(), 1);
  // CH2 is position 2 and still holds method 2 after the second reset.
  EXPECT_EQ(Instance(kFunc, 2).interchangeCheckMethod, 2);
}

TEST_F(InterchangeWarningTest, NeverSetMethodWarnsOnceSet) {
  // Method 2 gives nothing while the attribute was never set, and warns once it has been set, even
  // after an invalidation. The sentence has no channel part because RANGE is not repeated.
  EXPECT_STATUS(Zor_InterchangeCheckAttribute(vi_, nullptr, kRange, 2, 0), VI_SUCCESS);
  EXPECT_EQ(Count(), 0);
  ASSERT_STATUS(Zor_SetAttributeViReal64(vi_, nullptr, kRange, 0, 2.5), VI_SUCCESS);
  ASSERT_STATUS(Zor_InvalidateAttribute(vi_, nullptr, kRange), VI_SUCCESS);  // ever set stays
  EXPECT_STATUS(Zor_InterchangeCheckAttribute(vi_, nullptr, kRange, 2, 0), VI_SUCCESS);
  EXPECT_EQ(Drain(), std::vector<std::string>{
                         "Interchange Warning in  function. The class defines the RANGE attribute as read-only. "
                         "The application set the attribute. "});
  // Methods 4, 0 and 99 log nothing for this set attribute.
  for (ViInt32 method : {4, 0, 99}) EXPECT_STATUS(Zor_InterchangeCheckAttribute(vi_, nullptr, kRange, method, 0), VI_SUCCESS);
  EXPECT_EQ(Count(), 0);
}

// One call seen by a check callback. Calls() keeps them in a function-local static that outlives
// each test, so tests clear it before use.
struct CallbackCall {
  ViSession vi;
  ViInt32 functionId;
  std::string repCapName;
  ViAttr attribute;
};
std::vector<CallbackCall>& Calls() {
  static std::vector<CallbackCall> calls;
  return calls;
}
// Logs through the engine while the check holds the session, and answers a warning.
ViStatus RecordingCheck(ViSession vi, ViInt32 functionId, ViConstString repCapName, ViAttr attributeId) {
  // Logging back into the engine from inside the check shows that the engine accepts calls while
  // the check runs. The warning status returned here is not passed on, as CallbackMethod checks.
  Calls().push_back({vi, functionId, repCapName != nullptr ? repCapName : "(null)", attributeId});
  Zor_LogInterchangeWarning2(vi, 5, "Callback", nullptr, static_cast<ViAttr>(-1), "from the callback");
  return ZOR_WARN_NO_ID_QUERY;
}

TEST_F(InterchangeWarningTest, CallbackMethod) {
  // Without a callback: returned only by the single check, recorded by the session-wide one.
  EXPECT_STATUS(Zor_InterchangeCheckAttribute(vi_, "CH2", kFunc, 3, 4), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(TakeErrorInfo().primary, VI_SUCCESS);
  ASSERT_STATUS(Zor_SetInterchangeCheckMethod(vi_, "CH2", kFunc, 3), VI_SUCCESS);
  EXPECT_STATUS(Zor_PerformInterchangeCheck(vi_, nullptr, 4), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(TakeErrorInfo().primary, ZOR_ERROR_INVALID_PARAMETER);

  Calls().clear();
  // The callback is stored through an attribute, as an address.
  ASSERT_STATUS(Zor_SetAttributeViAddr(vi_, nullptr, ZOR_ATTR_USER_INTERCHANGE_CHECK_CALLBACK, 0,
                                       reinterpret_cast<ViAddr>(&RecordingCheck)),
                VI_SUCCESS);
  // The callback receives the session, function id 7, a null channel name and kRange. Its
  // ZOR_WARN_NO_ID_QUERY is not returned.
  EXPECT_STATUS(Zor_InterchangeCheckAttribute(vi_, nullptr, kRange, 3, 7), VI_SUCCESS);  // warning dropped
  EXPECT_STATUS(Zor_PerformInterchangeCheck(vi_, nullptr, 4), VI_SUCCESS);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].vi, vi_);
  EXPECT_EQ(Calls()[0].functionId, 7);
  EXPECT_EQ(Calls()[0].repCapName, "(null)");
  EXPECT_EQ(Calls()[0].attribute, kRange);
  EXPECT_EQ(Calls()[1].functionId, 4);
  EXPECT_EQ(Calls()[1].repCapName, "CH2");
  EXPECT_EQ(Calls()[1].attribute, kFunc);
  // Two warnings, one logged by each callback call.
  EXPECT_EQ(Count(), 2);
}

// Deletes the attribute it is asked about: the walk over its instances must stop there.
ViStatus DeletingCheck(ViSession vi, ViInt32, ViConstString, ViAttr attributeId) {
  // Records the call, then deletes the attribute it was asked about and returns the delete's
  // status.
  Calls().push_back({vi, 0, "", attributeId});
  return Zor_DeleteAttribute(vi, attributeId);
}

TEST_F(InterchangeWarningTest, CallbackThatDeletesTheCheckedAttribute) {
  Calls().clear();
  ASSERT_STATUS(Zor_SetInterchangeCheckMethod(vi_, "CH1", kFunc, 3), VI_SUCCESS);
  ASSERT_STATUS(Zor_SetInterchangeCheckMethod(vi_, "CH2", kFunc, 3), VI_SUCCESS);
  ASSERT_STATUS(Zor_SetInterchangeCheckMethod(vi_, nullptr, kRange, 1), VI_SUCCESS);
  ASSERT_STATUS(Zor_SetAttributeViAddr(vi_, nullptr, ZOR_ATTR_USER_INTERCHANGE_CHECK_CALLBACK, 0,
                                       reinterpret_cast<ViAddr>(&DeletingCheck)),
                VI_SUCCESS);
  // Only the callback for CH1 runs. It deletes kFunc, so the walk skips CH2, yet RANGE, checked by
  // method 1, still warns.
  EXPECT_STATUS(Zor_PerformInterchangeCheck(vi_, nullptr, -1), VI_SUCCESS);
  ASSERT_EQ(Calls().size(), 1u);  // CH2 went with the attribute
  EXPECT_EQ(Calls()[0].attribute, kFunc);
  EXPECT_EQ(Drain(), std::vector<std::string>{"Interchange Warning in  function. The RANGE attribute was not in a "
                                              "user-specified state. The application never set the attribute."});
}

TEST_F(InterchangeWarningTest, SetMethodOnAnExcludedInstanceChangesNothing) {
  // Restricting kFunc to CH1 leaves CH2 excluded.
  ASSERT_STATUS(Zor_RestrictAttrToChannels(vi_, kFunc, "CH1"), VI_SUCCESS);
  EXPECT_STATUS(Zor_SetInterchangeCheckMethod(vi_, "CH2", kFunc, 1), VI_SUCCESS);
  // Setting the method on excluded CH2 succeeds, and CH1 at position 1 still holds
  // ZOR_INTERCHANGE_CHECK_NONE.
  EXPECT_EQ(Instance(kFunc, 1).interchangeCheckMethod, ZOR_INTERCHANGE_CHECK_NONE);
  // An unknown channel is returned without being recorded, while an unknown attribute below is
  // both returned and recorded.
  EXPECT_STATUS(Zor_SetInterchangeCheckMethod(vi_, "CH9", kFunc, 1), ZOR_ERROR_UNKNOWN_REPCAP_NAME);
  EXPECT_EQ(TakeErrorInfo().primary, VI_SUCCESS);
  EXPECT_STATUS(Zor_SetInterchangeCheckMethod(vi_, nullptr, 1250099, 1), ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_EQ(TakeErrorInfo().primary, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  // The session-wide check passes over the excluded place.
  ASSERT_STATUS(Zor_SetInterchangeCheckMethod(vi_, "CH1", kFunc, 1), VI_SUCCESS);
  EXPECT_STATUS(Zor_PerformInterchangeCheck(vi_, nullptr, -1), VI_SUCCESS);
  // Only CH1 warns, because excluded CH2 is not checked.
  EXPECT_EQ(Count(), 1);
}

// The session-wide check runs the stored methods, for every attribute or for a list of ids.
TEST_F(InterchangeWarningTest, PerformRunsStoredMethods) {
  ASSERT_STATUS(Zor_SetInterchangeCheckMethod(vi_, "CH1", kFunc, 1), VI_SUCCESS);
  ASSERT_STATUS(Zor_SetInterchangeCheckMethod(vi_, "CH2", kFunc, 1), VI_SUCCESS);
  ASSERT_STATUS(Zor_SetInterchangeCheckMethod(vi_, nullptr, kRange, 1), VI_SUCCESS);
  // CH2 is set by the user, so only CH1 of FUNC can warn. RANGE is marked not supported, which
  // changes its closing text.
  ASSERT_STATUS(Zor_SetAttributeViInt32(vi_, "CH2", kFunc, 0, 1), VI_SUCCESS);
  ASSERT_STATUS(Zor_SetAttributeFlags(vi_, kRange, ZOR_VAL_NOT_SUPPORTED), VI_SUCCESS);
  // The id list ends at the {0, nullptr} entry.
  const StringValueEntry onlyRange[] = {{static_cast<ViInt32>(kRange), const_cast<char*>("RANGE")}, {0, nullptr}};
  EXPECT_STATUS(Zor_PerformInterchangeCheck(vi_, onlyRange, -1), VI_SUCCESS);
  EXPECT_STATUS(Zor_PerformInterchangeCheck(vi_, nullptr, -1), VI_SUCCESS);
  const std::string start = "Interchange Warning in  function. The ";
  // The list run logs RANGE once. The full run logs FUNC on CH1 and then RANGE. Newest first, the
  // second RANGE warning comes before FUNC, and the first RANGE warning comes last.
  EXPECT_EQ(Drain(), (std::vector<std::string>{
                         start + "RANGE attribute was not in a user-specified state. The specific driver does not "
                                 "support the attribute.",
                         start + "FUNC attribute on CH1 was not in a user-specified state. " + kNeverSet,
                         start + "RANGE attribute was not in a user-specified state. The specific driver does not "
                                 "support the attribute."}));
  const StringValueEntry unknown[] = {{1250099, const_cast<char*>("?")}, {0, nullptr}};
  // An unknown id in the list is both returned and recorded.
  EXPECT_STATUS(Zor_PerformInterchangeCheck(vi_, unknown, -1), ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_EQ(TakeErrorInfo().primary, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
}

// A bare engine session has no user-callback attribute: the session-wide check cannot run.
TEST(InterchangeWarningBareSession, PerformNeedsTheCallbackAttribute) {
  ViSession vi = VI_NULL;
  // NewEngineSession has no ZOR_ATTR_USER_INTERCHANGE_CHECK_CALLBACK, so the check fails with
  // ATTRIBUTE_ID_UNKNOWN, recorded on the session.
  ASSERT_STATUS(NewEngineSession(&vi), VI_SUCCESS);
  EXPECT_STATUS(Zor_PerformInterchangeCheck(vi, nullptr, 0), ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_EQ(TakeErrorInfo(vi).primary, ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN);
  EXPECT_STATUS(Zor_PerformInterchangeCheck(kNoSuchSession, nullptr, 0), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_STATUS(Zor_Dispose(vi), VI_SUCCESS);
  // The bad-session call recorded its error under VI_NULL, and clearing it keeps it from reaching
  // later tests.
  Zor_ClearErrorInfo(VI_NULL);
}

TEST_F(InterchangeWarningTest, ClassChecksAreDispatchedByNumber) {
  // Class numbers outside 1 to 5 are refused with INVALID_PARAMETER and an elaboration that lists
  // the five classes.
  for (ViInt32 classType : {0, 6, -1}) {
    EXPECT_STATUS(Zor_PerformClassInterchangeCheck(vi_, classType, "F"), ZOR_ERROR_INVALID_PARAMETER);
    const ErrorInfo error = TakeErrorInfo();
    EXPECT_EQ(error.primary, ZOR_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(error.elaboration,
              "Interchangeability checking is valid only for the ZorDCPwr, ZorDmm, ZorFgen, ZorScope, and ZorSwtch "
              "classes.");
  }
  // With the switch off every class check passes and logs nothing.
  for (ViInt32 classType = 1; classType <= 5; ++classType) {
    EXPECT_STATUS(Zor_PerformClassInterchangeCheck(vi_, classType, "F"), VI_SUCCESS);
  }
  EXPECT_EQ(Count(), 0);
}

}  // namespace
}  // namespace zor::test
