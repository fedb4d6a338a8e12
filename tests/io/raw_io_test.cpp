// Raw instrument I/O of a driver session against the fake VISA library.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <functional>
#include <string>
#include <vector>

#include "io_fixture.h"
#include "zor.h"

namespace zor::test {
namespace {

// Any id the session does not already use; AddCachedAttribute adds it and caches a value for it.
constexpr ViAttr kCachedAttribute = 1200001;

class RawIo : public DriverSessionTest {};

// One call of each raw I/O function on the fixture's session, reporting the count it stored.
struct RawCall {
  const char* name;
  std::function<ViStatus(ViSession vi, ViInt64* count)> call;
};

// Writes send its first ten bytes and reads may overwrite it; no test checks its content through
// this buffer.
unsigned char gBuffer[64] = "0123456789";

const std::vector<RawCall>& SessionCalls() {
  static const std::vector<RawCall> calls = {
      {"Zor_viWrite", [](ViSession vi, ViInt64* count) { return Zor_viWrite(vi, gBuffer, 10, count); }},
      {"Zor_viRead", [](ViSession vi, ViInt64* count) { return Zor_viRead(vi, 64, gBuffer, count); }},
      {"Zor_WriteInstrData",
       [](ViSession vi, ViInt64* count) {
         *count = 0;
         // Zor_WriteInstrData reports no count, so the lambda stores 0 itself to keep the same
         // shape as the other calls.
         return Zor_WriteInstrData(vi, "*RST\n");
       }},
      {"Zor_ReadInstrData",
       [](ViSession vi, ViInt64* count) {
         // Starts at -5 so a call that never stores the count would show; the 32-bit count is then
         // widened into the shared 64-bit one.
         ViInt32 read = -5;
         const ViStatus status = Zor_ReadInstrData(vi, 64, gBuffer, &read);
         *count = read;
         return status;
       }},
  };
  return calls;
}

TEST_F(RawIo, ASimulatingSessionNeverReachesVisa) {
  Data().simulate = VI_TRUE;
  Data().needToCheckStatus = VI_FALSE;
  AddCachedAttribute(kCachedAttribute);
  // If any call reached the fake it would report 7 bytes; the expected count of 0 shows that none
  // did.
  fake_->transferred = 7;
  for (const RawCall& c : SessionCalls()) {
    SCOPED_TRACE(c.name);
    // Sum of the four fake entry points a raw call can use, taken before each call and compared
    // after it.
    const int calls = fake_->calls[FAKE_VISA_READ] + fake_->calls[FAKE_VISA_WRITE] +
                      fake_->calls[FAKE_VISA_VPRINTF] + fake_->calls[FAKE_VISA_GET_ATTRIBUTE];
    ViInt64 count = -1;
    EXPECT_EQ(c.call(vi_, &count), VI_SUCCESS);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(fake_->calls[FAKE_VISA_READ] + fake_->calls[FAKE_VISA_WRITE] +
                  fake_->calls[FAKE_VISA_VPRINTF] + fake_->calls[FAKE_VISA_GET_ATTRIBUTE],
              calls);
  }
  // A simulated write neither marks the status check nor drops the cache.
  EXPECT_EQ(Data().needToCheckStatus, VI_FALSE);
  EXPECT_TRUE(IsCached(kCachedAttribute));
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
}

TEST_F(RawIo, AHandleThatNamesNoSessionFailsWithTheLocksStatus) {
  for (const RawCall& c : SessionCalls()) {
    SCOPED_TRACE(c.name);
    ViInt64 count = -1;
    // With no session to record on, the error goes to the thread's info (VI_NULL), and the count
    // is still zeroed.
    EXPECT_EQ(c.call(kNoSuchSession, &count), ZOR_ERROR_INVALID_SESSION_HANDLE);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
  }
}

// Every VISA failure is recorded on the session, returned, and the count VISA reported is
// still handed out; a warning is dropped.
TEST_F(RawIo, VisaErrorsAreRecordedAndWarningsDropped) {
  fake_->transferred = 3;
  // The entry point each call of SessionCalls uses, in the same order; Zor_ReadInstrData fails
  // through the plain read, as Zor_viRead does.
  const FakeVisaEntryPoint failing[] = {FAKE_VISA_WRITE, FAKE_VISA_READ, FAKE_VISA_VPRINTF,
                                        FAKE_VISA_READ};
  for (size_t i = 0; i < SessionCalls().size(); ++i) {
    const RawCall& c = SessionCalls()[i];
    SCOPED_TRACE(c.name);
    fake_->result[failing[i]] = kVisaIoError;
    ViInt64 count = -1;
    EXPECT_EQ(c.call(vi_, &count), kVisaIoError);
    // The formatted write has no count of its own (the lambda stores 0), so the count of 3 is
    // checked only for the others.
    if (failing[i] != FAKE_VISA_VPRINTF) {
      EXPECT_EQ(count, 3);
    }
    const ErrorInfo error = TakeErrorInfo(vi_);
    EXPECT_EQ(error.primary, kVisaIoError);
    EXPECT_EQ(error.secondary, 0);
    EXPECT_EQ(error.elaboration, "");
    // A warning status is turned into VI_SUCCESS and nothing is recorded.
    fake_->result[failing[i]] = kVisaMaxCount;
    EXPECT_EQ(c.call(vi_, &count), VI_SUCCESS);
    EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
    // Reset so that in the next round only that round's entry point fails.
    fake_->result[failing[i]] = VI_SUCCESS;
  }
}

TEST_F(RawIo, AWriteGoesToTheIoSessionMarksTheStatusCheckAndInvalidatesTheCaches) {
  AddCachedAttribute(kCachedAttribute);
  Data().needToCheckStatus = VI_FALSE;
  fake_->transferred = 10;
  ViInt64 count = -1;
  EXPECT_EQ(Zor_viWrite(vi_, gBuffer, 10, &count), VI_SUCCESS);
  EXPECT_EQ(count, 10);
  // The write passes the fixture's ioSession, the caller's buffer and the count straight to VISA.
  EXPECT_EQ(fake_->session, kIoSession);
  EXPECT_EQ(fake_->pointer, gBuffer);
  EXPECT_EQ(fake_->count, 10u);
  EXPECT_EQ(Data().needToCheckStatus, VI_TRUE);
  EXPECT_FALSE(IsCached(kCachedAttribute));

  // The count VISA reports is widened as a signed 32-bit value; no count pointer is fine.
  fake_->transferred = 0xFFFFFFFFu;
  EXPECT_EQ(Zor_viWrite(vi_, gBuffer, 10, &count), VI_SUCCESS);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(Zor_viWrite(vi_, gBuffer, 10, nullptr), VI_SUCCESS);
}

TEST_F(RawIo, AFailedWriteKeepsTheCaches) {
  AddCachedAttribute(kCachedAttribute);
  fake_->result[FAKE_VISA_WRITE] = kVisaTimeout;
  EXPECT_EQ(Zor_viWrite(vi_, gBuffer, 10, nullptr), kVisaTimeout);
  // The successful formatted write drops the cache, so the attribute is set again below to
  // re-cache it before the failing formatted write.
  EXPECT_EQ(Zor_WriteInstrData(vi_, "x"), VI_SUCCESS);  // the formatted write still works
  fake_->result[FAKE_VISA_WRITE] = VI_SUCCESS;
  fake_->result[FAKE_VISA_VPRINTF] = kVisaTimeout;
  ASSERT_EQ(Zor_SetAttributeViInt32(vi_, nullptr, kCachedAttribute, 0, 6), VI_SUCCESS);
  EXPECT_EQ(Zor_WriteInstrData(vi_, "x"), kVisaTimeout);
  // Neither failed write dropped the cache.
  EXPECT_TRUE(IsCached(kCachedAttribute));
}

TEST_F(RawIo, AReadRunsWithTheSessionsTimeoutAndRestoresTheInstrumentsAfterwards) {
  Model(100);
  // The instrument's own time-out is 2000 and the session's ZOR_ATTR_SYSTEM_IO_TIMEOUT is set to
  // 5000, so the two are distinguishable in the log.
  fake_->timeout = 2000;
  AddCachedAttribute(kCachedAttribute);
  Data().needToCheckStatus = VI_FALSE;
  ASSERT_EQ(Zor_SetAttributeViInt32(vi_, nullptr, ZOR_ATTR_SYSTEM_IO_TIMEOUT, 0, 5000), VI_SUCCESS);

  unsigned char bytes[64] = {};
  ViInt64 count = -1;
  EXPECT_EQ(Zor_viRead(vi_, 40, bytes, &count), VI_SUCCESS);
  EXPECT_EQ(count, 40);
  ASSERT_EQ(fake_->readsLogged, 1);
  EXPECT_EQ(fake_->reads[0].count, 40u);
  EXPECT_EQ(fake_->reads[0].timeout, 5000u);
  EXPECT_EQ(fake_->timeout, 2000u);
  // Only 40 bytes arrive: the byte at index 40 keeps its zero.
  EXPECT_EQ(bytes[39], 39);
  EXPECT_EQ(bytes[40], 0);
  // Reads neither mark the status check nor invalidate.
  EXPECT_EQ(Data().needToCheckStatus, VI_FALSE);
  EXPECT_TRUE(IsCached(kCachedAttribute));

  // A read that fills the buffer (a VISA warning) is a success with the full count.
  ScriptReads({{kVisaMaxCount, 64}});
  EXPECT_EQ(Zor_viRead(vi_, 64, bytes, &count), VI_SUCCESS);
  // The first read took 40 of the 100 modelled bytes, so 100 - 40 = 60 remain, although the step
  // scripted 64.
  EXPECT_EQ(count, 60);  // what the instrument had left
  EXPECT_EQ(fake_->timeout, 2000u);

  // A read that times out leaves the session's time-out in place.
  ScriptReads({{kVisaMaxCount, 64}, {kVisaTimeout, 0}});
  EXPECT_EQ(Zor_viRead(vi_, 64, bytes, &count), kVisaTimeout);
  EXPECT_EQ(count, 0);
  // After the time-out, no restore runs, so the fake still holds the session's 5000.
  EXPECT_EQ(fake_->timeout, 5000u);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, kVisaTimeout);
}

TEST_F(RawIo, EachStepOfAReadCanFail) {
  unsigned char bytes[8] = {};
  // arrange breaks one step before the transfer, and reads is how many reads reach the fake, which
  // is 0 in every case.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    ViStatus expected;
    int reads;
  };
  const std::vector<Case> cases = {
      {"saving the time-out", [&] { fake_->result[FAKE_VISA_GET_ATTRIBUTE] = kVisaIoError; },
       kVisaIoError, 0},
      {"setting the time-out", [&] { fake_->result[FAKE_VISA_SET_ATTRIBUTE] = kVisaIoError; },
       kVisaIoError, 0},
      {"the session's time-out attribute",
       [&] { ASSERT_EQ(Zor_DeleteAttribute(vi_, ZOR_ATTR_SYSTEM_IO_TIMEOUT), VI_SUCCESS); },
       ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Model clears the logs for each case, and the last line of the loop clears the forced
    // results.
    Model(8);
    c.arrange();
    ViInt64 count = -1;
    EXPECT_EQ(Zor_viRead(vi_, 8, bytes, &count), c.expected);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(fake_->readsLogged, c.reads);
    EXPECT_EQ(TakeErrorInfo(vi_).primary, c.expected);
    fake_->result[FAKE_VISA_GET_ATTRIBUTE] = fake_->result[FAKE_VISA_SET_ATTRIBUTE] = VI_SUCCESS;
  }
}

TEST_F(RawIo, AFailedRestoreOfTheTimeoutIsTheResultAndTheDataStillCounts) {
  Model(8);
  fake_->timeout = 3000;
  // The first set, applying the session's time-out, succeeds; the second, restoring 3000, fails.
  fake_->setSteps = 2;
  fake_->setScript[0] = VI_SUCCESS;
  fake_->setScript[1] = kVisaIoError;
  unsigned char bytes[8] = {};
  ViInt64 count = -1;
  EXPECT_EQ(Zor_viRead(vi_, 8, bytes, &count), kVisaIoError);
  // The data was already read before the restore failed, so all 8 bytes are still reported.
  EXPECT_EQ(count, 8);
  ASSERT_EQ(fake_->setsLogged, 2);
  EXPECT_EQ(fake_->sets[0].attribute, VI_ATTR_TMO_VALUE);
  EXPECT_EQ(fake_->sets[0].value, 2000u);  // the session's default time-out
  EXPECT_EQ(fake_->sets[1].attribute, VI_ATTR_TMO_VALUE);
  EXPECT_EQ(fake_->sets[1].value, 3000u);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, kVisaIoError);
}

// secondary names the refused parameter's position and elaboration names the parameter.
struct Refusal {
  const char* name;
  std::function<ViStatus(ViSession)> call;
  ViStatus secondary;
  const char* elaboration;
};

TEST_F(RawIo, CountsVisaCannotTakeAndMissingBuffersAreRefused) {
  ViInt64 count64 = -1;
  ViInt32 count32 = -1;
  // The counts are shared by reference so that, after all refusals, both can be checked as zeroed.
  const std::vector<Refusal> refusals = {
      {"negative write count", [&](ViSession vi) { return Zor_viWrite(vi, gBuffer, -1, &count64); },
       ZOR_ERROR_PARAMETER3, "count"},
      {"write count beyond 32 bits",
       [&](ViSession vi) { return Zor_viWrite(vi, gBuffer, INT64_C(0x100000005), &count64); },
       ZOR_ERROR_PARAMETER3, "count"},
      {"write without buffer", [&](ViSession vi) { return Zor_viWrite(vi, nullptr, 5, &count64); },
       ZOR_ERROR_PARAMETER2, "buffer"},
      {"negative read size", [&](ViSession vi) { return Zor_viRead(vi, -2, gBuffer, &count64); },
       ZOR_ERROR_PARAMETER2, "bufferSize"},
      {"read without buffer", [&](ViSession vi) { return Zor_viRead(vi, 8, nullptr, &count64); },
       ZOR_ERROR_PARAMETER3, "buffer"},
      {"text write without text", [&](ViSession vi) { return Zor_WriteInstrData(vi, nullptr); },
       ZOR_ERROR_PARAMETER2, "writeString"},
      {"negative data read",
       [&](ViSession vi) { return Zor_ReadInstrData(vi, -1, gBuffer, &count32); },
       ZOR_ERROR_PARAMETER2, "numberBytesToRead"},
      {"data read without buffer",
       [&](ViSession vi) { return Zor_ReadInstrData(vi, 4, nullptr, &count32); },
       ZOR_ERROR_PARAMETER3, "readBuffer"},
  };
  // Modelled so that any call reaching the fake would be logged.
  Model(100);
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.call(vi_), ZOR_ERROR_INVALID_PARAMETER);
    const ErrorInfo error = TakeErrorInfo(vi_);
    EXPECT_EQ(error.primary, ZOR_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(error.secondary, r.secondary);
    EXPECT_EQ(error.elaboration, r.elaboration);
  }
  EXPECT_EQ(count64, 0);
  EXPECT_EQ(count32, 0);
  // A sum of 0 shows that no refused call reached VISA.
  EXPECT_EQ(fake_->readsLogged + fake_->writesLogged + fake_->calls[FAKE_VISA_VPRINTF], 0);

  // A count of 0 is no refusal, with or without a buffer.
  EXPECT_EQ(Zor_viWrite(vi_, nullptr, 0, &count64), VI_SUCCESS);
  EXPECT_EQ(Zor_viRead(vi_, 0, nullptr, &count64), VI_SUCCESS);
  EXPECT_EQ(Zor_ReadInstrData(vi_, 0, nullptr, &count32), VI_SUCCESS);
  // The zero-count calls still reach VISA: one write and two reads, each with count 0.
  EXPECT_EQ(WriteCounts(), std::vector<uint32_t>{0});
  EXPECT_EQ(ReadCounts(), (std::vector<uint32_t>{0, 0}));
}

TEST_F(RawIo, TextWritesGoThroughFormattedIoUnchanged) {
  AddCachedAttribute(kCachedAttribute);
  Data().needToCheckStatus = VI_FALSE;
  // The '%' in the text reaches VISA as an argument to "%s", so it is never read as a format.
  EXPECT_EQ(Zor_WriteInstrData(vi_, "VOLT 5%;*OPC?\n"), VI_SUCCESS);
  EXPECT_EQ(fake_->session, kIoSession);
  EXPECT_STREQ(fake_->format, "%s");
  EXPECT_STREQ(fake_->printed, "VOLT 5%;*OPC?\n");
  EXPECT_EQ(Data().needToCheckStatus, VI_TRUE);
  EXPECT_FALSE(IsCached(kCachedAttribute));
}

TEST_F(RawIo, DataReadsChangeNoTimeoutNoFlagAndNoCache) {
  Model(10);
  AddCachedAttribute(kCachedAttribute);
  Data().needToCheckStatus = VI_FALSE;
  unsigned char bytes[16] = {};
  ViInt32 count = -1;
  EXPECT_EQ(Zor_ReadInstrData(vi_, 16, bytes, &count), VI_SUCCESS);
  EXPECT_EQ(count, 10);
  // The read asks for 16 bytes and gets the 10 the instrument has.
  EXPECT_EQ(ReadCounts(), std::vector<uint32_t>{16});
  EXPECT_EQ(fake_->setsLogged, 0);
  // saved_ is the fake's state from SetUp, so an equal count means no viGetAttribute since then:
  // the time-out is never touched.
  EXPECT_EQ(fake_->calls[FAKE_VISA_GET_ATTRIBUTE], saved_.calls[FAKE_VISA_GET_ATTRIBUTE]);
  EXPECT_EQ(Data().needToCheckStatus, VI_FALSE);
  EXPECT_TRUE(IsCached(kCachedAttribute));
  EXPECT_EQ(Zor_ReadInstrData(vi_, 16, bytes, nullptr), VI_SUCCESS);
}

TEST_F(RawIo, BufferedWritesReportTheRequestedCountUnlessVisaFails) {
  unsigned char bytes[5] = {'a', 0, 'b', 'c', 'd'};
  // Both success and a warning from VISA give VI_SUCCESS and the full requested count.
  for (ViStatus answer : {VI_SUCCESS, kVisaMaxCount}) {
    fake_->result[FAKE_VISA_VPRINTF] = answer;
    ViInt32 count = -1;
    // 0x55 goes straight to VISA as the session: Zor_BufWrite takes a VISA session, not a driver
    // session.
    EXPECT_EQ(Zor_BufWrite(0x55, bytes, 5, &count), VI_SUCCESS);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(fake_->session, 0x55u);
    EXPECT_STREQ(fake_->format, "%*y");
    // "%*y" passes the length, so the embedded zero byte survives and all 5 bytes are printed.
    ASSERT_EQ(fake_->printedLength, 5u);
    EXPECT_EQ(std::memcmp(fake_->printed, bytes, 5), 0);
  }
  EXPECT_EQ(Zor_BufWrite(0x55, bytes, 5, nullptr), VI_SUCCESS);

  // An error comes back unchanged, unrecorded, and the count is left alone.
  fake_->result[FAKE_VISA_VPRINTF] = kVisaTimeout;
  ViInt32 count = -1;
  EXPECT_EQ(Zor_BufWrite(0x55, bytes, 5, &count), kVisaTimeout);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);

  // A negative count or a missing buffer never reaches VISA.
  const int printed = fake_->calls[FAKE_VISA_VPRINTF];
  EXPECT_EQ(Zor_BufWrite(0x55, bytes, -1, &count), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).elaboration, "count");
  EXPECT_EQ(Zor_BufWrite(0x55, nullptr, 3, &count), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).elaboration, "buffer");
  EXPECT_EQ(fake_->calls[FAKE_VISA_VPRINTF], printed);
}

// While VISA works, another thread cannot take the session: it gets it once the call is done.
std::future<bool> gOtherThread;
ViSession gLockedVi = VI_NULL;
bool gWasLocked = false;
// Called by the fake during a transfer; valid() limits it to one thread per call, and a wait that
// times out after 100 ms shows that the other thread is blocked on the session's lock.
void TryFromAnotherThread() {
  if (gOtherThread.valid()) return;
  gOtherThread = std::async(std::launch::async, [] {
    ViBoolean held = VI_FALSE;
    // >= VI_SUCCESS also accepts a warning from the lock.
    const bool locked = Zor_LockSession(gLockedVi, &held) >= VI_SUCCESS;
    Zor_UnlockSession(gLockedVi, &held);
    return locked;
  });
  gWasLocked = gOtherThread.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout;
}

TEST_F(RawIo, TheSessionStaysLockedWhileVisaWorks) {
  Model(100);
  fake_->onTransfer = &TryFromAnotherThread;
  gLockedVi = vi_;
  ViInt32 count = 0;
  const std::vector<std::pair<const char*, std::function<ViStatus()>>> calls = {
      {"Zor_viWrite", [&] { return Zor_viWrite(vi_, gBuffer, 4, nullptr); }},
      {"Zor_viRead", [&] { return Zor_viRead(vi_, 4, gBuffer, nullptr); }},
      {"Zor_ReadInstrData", [&] { return Zor_ReadInstrData(vi_, 4, gBuffer, nullptr); }},
      {"Zor_ReadToFile", [&] { return Zor_ReadToFile(vi_, "/dev/null", 4, 1, &count); }},
      {"Zor_WriteFromFile", [&] { return Zor_WriteFromFile(vi_, "/dev/zero", 4, 0, &count); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    // Cleared so the callback starts a fresh thread for each call.
    gOtherThread = {};
    EXPECT_EQ(call(), VI_SUCCESS);
    ASSERT_TRUE(gOtherThread.valid());
    EXPECT_TRUE(gWasLocked);
    // get() waits until the other thread has taken the lock, which it can only do after the call
    // returned.
    EXPECT_TRUE(gOtherThread.get());
  }
  fake_->onTransfer = nullptr;
}

TEST_F(RawIo, TheDefaultBufferedIoCallbackOnlyChecksTheSession) {
  const int calls = fake_->calls[FAKE_VISA_WRITE] + fake_->calls[FAKE_VISA_VPRINTF];
  EXPECT_EQ(Zor_DefaultBufferedIOCallback(vi_, kIoSession), VI_SUCCESS);
  // Neither a write nor a formatted write reached VISA.
  EXPECT_EQ(fake_->calls[FAKE_VISA_WRITE] + fake_->calls[FAKE_VISA_VPRINTF], calls);
  EXPECT_EQ(Zor_DefaultBufferedIOCallback(kNoSuchSession, kIoSession),
            ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
}

}  // namespace
}  // namespace zor::test
