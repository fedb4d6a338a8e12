/*
 * Tests the error records. Each session and each thread holds one error code and one text.
 * ZorSession_SetError offers a status to the calling thread's record and, for a nonzero handle, to
 * that session's record as well, and a precedence rule decides whether it replaces what is stored.
 * ZorSession_GetError reads a record and clears it only when the whole text fits in the buffer.
 * ZorSession_ClearError clears one record, and handle 0 means the thread's record. The raw Get and
 * Set functions stage and read records directly, so the tests can set up any starting state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "zor.h"
#include "zorbase.h"

namespace zor::test {
namespace {

// Two warnings and two errors, so a case can offer a different code of the same kind as the stored
// one.
constexpr ViStatus kWarning = ZOR_WARN_ID_QUERY_UNSUPPORTED;
constexpr ViStatus kOtherWarning = ZOR_WARN_RESET_UNSUPPORTED;
constexpr ViStatus kError = ZOR_ERROR_INVALID_PARAMETER;
constexpr ViStatus kOtherError = ZOR_ERROR_NOT_SUPPORTED;

// Holds a code and a copy of the text. The text must be copied because the getters return the
// stored buffer by address, and a later write changes it.
struct Record {
  ViStatus code;
  std::string text;
};

// The raw getters neither clear the record nor apply precedence, so a test can read a record after
// GetError to see whether it was cleared.
Record SessionRecordOf(ViSession vi) {
  Record r{};
  ViConstString text = nullptr;
  EXPECT_EQ(ZorSessionError_GetErrorCode(vi, &r.code), 0);
  EXPECT_EQ(ZorSessionError_GetErrorDescription(vi, &text), 0);
  r.text = text;
  return r;
}

Record ThreadRecordOf() {
  Record r{};
  ViConstString text = nullptr;
  EXPECT_EQ(ZorThreadError_GetErrorCode(&r.code), 0);
  EXPECT_EQ(ZorThreadError_GetErrorDescription(&text), 0);
  r.text = text;
  return r;
}

class ErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ZorSession_New(&vi_), 0);
    // Tests run one after another on the same thread, so a record left over from an earlier test
    // is cleared first.
    ASSERT_EQ(ZorSession_ClearError(0), 0);
  }
  void TearDown() override {
    EXPECT_EQ(ZorSession_Dispose(vi_), 0);
    ZorSession_ClearError(0);
  }
  ViSession vi_ = 0;
};

TEST_F(ErrorTest, FreshThreadHasAnEmptyRecord) {
  // A thread that has never used the library reads as code 0 with empty text. The result 1 is the
  // size needed for that text: 0 characters plus the terminator.
  std::thread fresh([] {
    ViStatus code = -1;
    EXPECT_EQ(ZorSession_GetError(0, 0, &code, nullptr), 1);
    EXPECT_EQ(code, 0);
  });
  fresh.join();
}

TEST_F(ErrorTest, PrecedenceRule) {
  struct Case {
    ViStatus storedCode;
    const char* storedText;
    ViStatus newCode;
    const char* newText;
    bool replaced;
  };
  const Case cases[] = {
      {0, "", kError, "new", true},                  // error over success
      {kWarning, "w", kError, "new", true},           // error over warning
      {kError, "e", kOtherError, "new", false},       // first error stays
      {0, "", kWarning, "new", true},                 // warning over success
      {kWarning, "w", kOtherWarning, "new", false},   // warning never replaces a warning
      {kError, "e", kWarning, "new", false},          // ... nor an error
      {kError, "e", 0, "new", false},                 // success never replaces anything
      {kWarning, "w", 0, "new", false},
      {0, "", 0, "new", true},                        // the same status (even 0) fills in a text
      {kError, "", kError, "filled", true},           // same status fills in a missing text
      {kError, "e", kError, "other", false},          // ... but never replaces one
      {kWarning, "", kWarning, "filled", true},
  };
  for (const auto& c : cases) {
    // Each case runs twice. With the session handle, the new status is offered to both records.
    // With handle 0, it is offered only to the thread record, and the session keeps its staged
    // values.
    for (bool onSession : {true, false}) {
      // Stage the stored record directly, then offer the new status.
      ASSERT_EQ(ZorSessionError_SetErrorCode(vi_, c.storedCode), 0);
      ASSERT_EQ(ZorSessionError_SetErrorDescription(vi_, c.storedText), 0);
      // The thread record is staged as well, because SetError on a session also offers the status
      // to the thread record.
      ASSERT_EQ(ZorThreadError_SetErrorCode(c.storedCode), 0);
      ASSERT_EQ(ZorThreadError_SetErrorDescription(c.storedText), 0);
      ASSERT_EQ(ZorSession_SetError(onSession ? vi_ : 0, c.newCode, c.newText), 0);
      // For example, a stored kWarning "w" offered kError "new" is replaced on both records. With
      // handle 0, the session still reads kWarning "w".
      const Record expected = c.replaced ? Record{c.newCode, c.newText} : Record{c.storedCode, c.storedText};
      const Record thread = ThreadRecordOf();
      EXPECT_EQ(thread.code, expected.code) << std::hex << c.storedCode << " <- " << c.newCode;
      EXPECT_EQ(thread.text, expected.text) << std::hex << c.storedCode << " <- " << c.newCode;
      const Record session = SessionRecordOf(vi_);
      const Record sessionExpected = onSession ? expected : Record{c.storedCode, c.storedText};
      EXPECT_EQ(session.code, sessionExpected.code) << "session " << onSession;
      EXPECT_EQ(session.text, sessionExpected.text) << "session " << onSession;
    }
  }
}

TEST_F(ErrorTest, FirstErrorWinsOnSessionAndThread) {
  ASSERT_EQ(ZorSession_SetError(vi_, kError, "A"), 0);
  // Under first-error-wins, this second error changes neither the session record nor the thread
  // record.
  ASSERT_EQ(ZorSession_SetError(vi_, kOtherError, "B"), 0);
  const Record session = SessionRecordOf(vi_);
  const Record thread = ThreadRecordOf();
  EXPECT_EQ(session.code, kError);
  EXPECT_EQ(session.text, "A");
  EXPECT_EQ(thread.code, kError);
  EXPECT_EQ(thread.text, "A");
}

TEST_F(ErrorTest, SetErrorOnAnInvalidSessionStillReachesTheThread) {
  // The handle is refused, but kError still reaches the thread record.
  EXPECT_EQ(ZorSession_SetError(0xFFFFFFF0u, kError, "T"), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(ThreadRecordOf().code, kError);
}

// A null text is stored as empty. Every path that stores text keeps at most 1024 characters, so
// 1500 'x' are kept as the first 1024.
TEST_F(ErrorTest, NullTextMeansEmptyAndLongTextsAreCut) {
  ASSERT_EQ(ZorSession_SetError(vi_, kError, nullptr), 0);
  EXPECT_EQ(SessionRecordOf(vi_).text, "");
  const std::string longText(1500, 'x');
  ASSERT_EQ(ZorSession_SetError(vi_, kError, longText.c_str()), 0);  // fills in the empty text
  EXPECT_EQ(SessionRecordOf(vi_).text, std::string(1024, 'x'));
  ASSERT_EQ(ZorSessionError_SetErrorDescription(vi_, longText.c_str()), 0);
  EXPECT_EQ(SessionRecordOf(vi_).text.size(), 1024u);
  ASSERT_EQ(ZorThreadError_SetErrorDescription(longText.c_str()), 0);
  EXPECT_EQ(ThreadRecordOf().text.size(), 1024u);
  ASSERT_EQ(ZorThreadError_SetErrorDescription(nullptr), 0);
  EXPECT_EQ(ThreadRecordOf().text, "");
}

// Buffer rule for "abcdefghij", which needs 11 bytes with its terminator. A size n copies at most
// n-1 characters plus a terminator. The call returns 11 while the text does not fit and 0 once it
// does, and -1 counts as big enough. For example, size 5 delivers "abcd", returns 11 and leaves
// the record as it was.
TEST_F(ErrorTest, GetErrorFollowsTheBufferRuleAndClearsOnlyWhenWholeTextDelivered) {
  struct Case {
    ViInt32 size;
    ViStatus result;
    const char* delivered;  // nullptr: buffer untouched
    bool cleared;
  };
  const Case cases[] = {
      {0, 11, nullptr, false},
      {5, 11, "abcd", false},
      {10, 11, "abcdefghi", false},
      {11, 0, "abcdefghij", true},
      {64, 0, "abcdefghij", true},
      {-1, 0, "abcdefghij", true},
  };
  // The same cases run first against the session record, then against the thread record through
  // handle 0.
  for (ViSession target : {vi_, ViSession{0}}) {
    for (const auto& c : cases) {
      if (target == 0) {
        ASSERT_EQ(ZorThreadError_SetErrorCode(kError), 0);
        ASSERT_EQ(ZorThreadError_SetErrorDescription("abcdefghij"), 0);
      } else {
        ASSERT_EQ(ZorSessionError_SetErrorCode(vi_, kError), 0);
        ASSERT_EQ(ZorSessionError_SetErrorDescription(vi_, "abcdefghij"), 0);
      }
      char buffer[64];
      // The buffer is filled with '#' so any stray or unterminated write shows up. The final byte
      // is a terminator, so the string comparison stays inside the buffer.
      std::memset(buffer, '#', sizeof buffer);
      buffer[63] = '\0';
      ViStatus code = 0;
      // Size 0 passes a null buffer, which is accepted because nothing is written.
      EXPECT_EQ(ZorSession_GetError(target, c.size, &code, c.size == 0 ? nullptr : buffer), c.result)
          << "size " << c.size;
      // The code is delivered whether or not the text fit.
      EXPECT_EQ(code, kError);
      if (c.delivered != nullptr) {
        EXPECT_STREQ(buffer, c.delivered) << "size " << c.size;
      }
      const Record after = target == 0 ? ThreadRecordOf() : SessionRecordOf(vi_);
      EXPECT_EQ(after.code, c.cleared ? 0 : kError) << "size " << c.size;
      EXPECT_EQ(after.text, c.cleared ? "" : "abcdefghij") << "size " << c.size;
    }
  }
}

TEST_F(ErrorTest, GetErrorWithNullBufferAndNonzeroSize) {
  ASSERT_EQ(ZorSession_SetError(vi_, kError, "abc"), 0);
  ViStatus code = 0;
  // A nonzero size with no buffer is refused, and the record is not cleared.
  EXPECT_EQ(ZorSession_GetError(vi_, 10, &code, nullptr), ZOR_ERROR_NULL_POINTER);
  EXPECT_EQ(code, kError);  // stored before the buffer was refused
  EXPECT_EQ(SessionRecordOf(vi_).code, kError);
  // 4 is "abc" plus its terminator. With size 0, neither the code output nor the buffer is needed.
  EXPECT_EQ(ZorSession_GetError(vi_, 0, nullptr, nullptr), 4);  // NULL code output is allowed
}

TEST_F(ErrorTest, ClearErrorClearsExactlyOneRecord) {
  ASSERT_EQ(ZorSession_SetError(vi_, kError, "both"), 0);
  // Clearing the session record leaves the thread record alone, and clearing the thread record
  // (handle 0) leaves the session record alone.
  ASSERT_EQ(ZorSession_ClearError(vi_), 0);
  EXPECT_EQ(SessionRecordOf(vi_).code, 0);
  EXPECT_EQ(ThreadRecordOf().code, kError);
  ASSERT_EQ(ZorSession_SetError(vi_, kError, "both"), 0);
  ASSERT_EQ(ZorSession_ClearError(0), 0);
  EXPECT_EQ(ThreadRecordOf().code, 0);
  EXPECT_EQ(SessionRecordOf(vi_).code, kError);
}

// The session hands out the address of its own text buffer. A pointer read earlier shows later
// texts, so a caller that wants to keep a value must copy it.
TEST_F(ErrorTest, DescriptionIsHandedOutByAddressNotCopied) {
  ViConstString first = nullptr;
  ViConstString second = nullptr;
  ASSERT_EQ(ZorSessionError_GetErrorDescription(vi_, &first), 0);
  ASSERT_EQ(ZorSessionError_SetErrorDescription(vi_, "changed"), 0);
  ASSERT_EQ(ZorSessionError_GetErrorDescription(vi_, &second), 0);
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "changed");
}

TEST_F(ErrorTest, NullOutputsAndInvalidSessions) {
  EXPECT_EQ(ZorSessionError_GetErrorCode(vi_, nullptr), ZOR_ERROR_NULL_POINTER);
  EXPECT_EQ(ZorSessionError_GetErrorDescription(vi_, nullptr), ZOR_ERROR_NULL_POINTER);
  EXPECT_EQ(ZorThreadError_GetErrorCode(nullptr), ZOR_ERROR_NULL_POINTER);
  EXPECT_EQ(ZorThreadError_GetErrorDescription(nullptr), ZOR_ERROR_NULL_POINTER);
  ViStatus code = 0;
  ViConstString text = nullptr;
  // Handle 0 is invalid for the session-only functions, even though SetError, GetError and
  // ClearError take 0 to mean the thread.
  for (ViSession bad : {ViSession{0}, ViSession{0xFFFFFF00u}}) {
    EXPECT_EQ(ZorSessionError_SetErrorCode(bad, kError), ZOR_ERROR_INVALID_SESSION_HANDLE);
    EXPECT_EQ(ZorSessionError_SetErrorDescription(bad, "x"), ZOR_ERROR_INVALID_SESSION_HANDLE);
    EXPECT_EQ(ZorSessionError_GetErrorCode(bad, &code), ZOR_ERROR_INVALID_SESSION_HANDLE);
    EXPECT_EQ(ZorSessionError_GetErrorDescription(bad, &text), ZOR_ERROR_INVALID_SESSION_HANDLE);
  }
  EXPECT_EQ(ZorSession_ClearError(0xFFFFFF00u), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(ZorSession_GetError(0xFFFFFF00u, 0, &code, nullptr), ZOR_ERROR_INVALID_SESSION_HANDLE);
  // These functions do not record their own failures.
  EXPECT_EQ(ThreadRecordOf().code, 0);
}

// Each new thread starts with an empty record and writes only its own, so the main thread's kError
// stays.
TEST_F(ErrorTest, ThreadRecordsAreIndependentAndFreedWithTheirThread) {
  ASSERT_EQ(ZorThreadError_SetErrorCode(kError), 0);
  for (int i = 0; i < 20; ++i) {  // records of ended threads are freed (LeakSanitizer checks)
    std::thread other([] {
      EXPECT_EQ(ThreadRecordOf().code, 0);
      EXPECT_EQ(ZorThreadError_SetErrorCode(kWarning), 0);
      EXPECT_EQ(ZorThreadError_SetErrorDescription("other thread"), 0);
    });
    other.join();
  }
  EXPECT_EQ(ThreadRecordOf().code, kError);
}

}  // namespace
}  // namespace zor::test
