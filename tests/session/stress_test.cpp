// Many threads on sessions that come and go: every call either works or reports the invalid
// session; nothing crashes, leaks or races (the sanitizer builds run this too).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine_test_support.h"

namespace zor::test {
namespace {

constexpr ViAttr kLevel = 1250001;
constexpr ViAttr kName = 1250002;

ViStatus WriteLevel(ViSession, ViSession, ViConstString, ViAttr, ViReal64) { return VI_SUCCESS; }
ViStatus ReadLevel(ViSession, ViSession, ViConstString, ViAttr, ViReal64* value) {
  *value += 0.5;
  return VI_SUCCESS;
}

ViSession OpenDriverSession() {
  ViSession vi = 0;
  EXPECT_STATUS(Zor_SpecificDriverNew("ab12", "Cache=1", &vi), VI_SUCCESS);
  EXPECT_STATUS(Zor_BuildChannelTable(vi, "CH1,CH2", 0, 0), VI_SUCCESS);
  EXPECT_STATUS(Zor_AddAttributeViReal64(vi, kLevel, "Level", 0.0, ZOR_VAL_CHANNEL_BASED, &ReadLevel, &WriteLevel,
                                         nullptr, 0),
                VI_SUCCESS);
  EXPECT_STATUS(Zor_AddAttributeViString(vi, kName, "Name", "x", 0, nullptr, nullptr), VI_SUCCESS);
  return vi;
}

bool Acceptable(ViStatus status) { return status >= VI_SUCCESS || status == ZOR_ERROR_INVALID_SESSION_HANDLE; }

TEST(Stress, UsersOfASessionWhileItIsDisposed) {
  for (int round = 0; round < 30; ++round) {
    const ViSession vi = OpenDriverSession();
    std::atomic<int> ready{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> users;
    for (int t = 0; t < 3; ++t) {
      users.emplace_back([&, t] {
        ++ready;
        for (int i = 0; i < 200 && !failed; ++i) {
          ViReal64 level = 0;
          char name[8];
          const char* channel = (i + t) % 2 == 0 ? "CH1" : "CH2";
          const ViStatus statuses[] = {
              Zor_SetAttributeViReal64(vi, channel, kLevel, ZOR_VAL_USER_CALL, i * 1.0),
              Zor_GetAttributeViReal64(vi, channel, kLevel, 0, &level),
              Zor_SetAttributeViString(vi, nullptr, kName, 0, i % 2 == 0 ? "even" : "odd"),
              Zor_GetAttributeViString(vi, nullptr, kName, 0, sizeof name, name),
              Zor_InvalidateAttribute(vi, channel, kLevel),
          };
          for (ViStatus status : statuses) {
            if (!Acceptable(status)) {
              ADD_FAILURE() << std::hex << status;
              failed = true;
            }
          }
        }
        Zor_ClearErrorInfo(VI_NULL);
      });
    }
    while (ready.load() < 3) std::this_thread::yield();
    EXPECT_EQ(Zor_Dispose(vi), VI_SUCCESS);
    for (auto& user : users) user.join();
    ViReal64 level = 0;
    EXPECT_EQ(Zor_GetAttributeViReal64(vi, "CH1", kLevel, 0, &level), ZOR_ERROR_INVALID_SESSION_HANDLE);
    Zor_ClearErrorInfo(VI_NULL);
  }
}

// A class session linked by hand (no lock functions) to a specific session that a third thread
// keeps replacing and disposing of. Calls through the link reach a specific session that stays
// alive and unchanged by others while they use it, or find that there is none; none reads a
// session being freed (a plain build crashed here, AddressSanitizer saw a use after free).
TEST(Stress, CallsThroughALinkWhileTheLinkedSessionIsReplaced) {
  ViSession cls = VI_NULL;
  ASSERT_STATUS(Zor_SpecificDriverNew("cl12", "", &cls), VI_SUCCESS);
  ViSession specific = OpenDriverSession();
  ASSERT_STATUS(Zor_SetSpecificDriverSession(cls, specific), VI_SUCCESS);
  const auto through = [](ViStatus status) {  // also: the link led nowhere at that moment
    return status >= VI_SUCCESS || status == ZOR_ERROR_ATTRIBUTE_ID_UNKNOWN ||
           status == ZOR_ERROR_REPCAP_NOT_DEFINED;
  };
  std::atomic<bool> done{false};
  std::atomic<bool> failed{false};
  std::atomic<int> reached{0};  // gets that found the attribute through the link
  std::vector<std::thread> users;
  for (int t = 0; t < 2; ++t) {
    users.emplace_back([&, t] {
      for (int i = 0; !done && !failed; ++i) {
        ViReal64 level = 0;
        ViBoolean cached = VI_FALSE;
        ViInt32 index = 0;
        const char* channel = (i + t) % 2 == 0 ? "CH1" : "CH2";
        const ViStatus statuses[] = {
            Zor_SetAttributeViReal64(cls, channel, kLevel, ZOR_VAL_USER_CALL, i * 1.0),
            Zor_GetAttributeViReal64(cls, channel, kLevel, 0, &level),
            Zor_CheckAttributeViReal64(cls, channel, kLevel, 0, 1.0),
            Zor_AttributeIsCached(cls, channel, kLevel, &cached),
            Zor_InvalidateAttribute(cls, channel, kLevel),
            Zor_SetAttributeViString(cls, nullptr, kName, 0, i % 2 == 0 ? "even" : "odd"),
            Zor_GetChannelIndex(cls, channel, &index),
            Zor_InterchangeCheckAttribute(cls, channel, kLevel, 0, 0),
        };
        Zor_AttributeWasSetByUser(cls, channel, kLevel);
        if (statuses[1] >= VI_SUCCESS) ++reached;
        for (ViStatus status : statuses) {
          if (!through(status)) {
            ADD_FAILURE() << Hex(status);
            failed = true;
          }
        }
        Zor_ClearErrorInfo(cls);
        Zor_ClearErrorInfo(VI_NULL);
      }
    });
  }
  // Until the users have gone through many replacements, and the link has led somewhere often.
  for (int round = 0; (round < 400 || reached.load() < 200) && round < 100000 && !failed; ++round) {
    const ViSession next = OpenDriverSession();
    if (round % 2 == 0) {
      EXPECT_STATUS(Zor_SetSpecificDriverSession(cls, next), VI_SUCCESS);
      EXPECT_STATUS(Zor_Dispose(specific), VI_SUCCESS);
    } else {
      EXPECT_STATUS(Zor_Dispose(specific), VI_SUCCESS);
      EXPECT_STATUS(Zor_SetSpecificDriverSession(cls, next), VI_SUCCESS);
    }
    specific = next;
  }
  done = true;
  for (auto& user : users) user.join();
  EXPECT_GE(reached.load(), 200);
  EXPECT_STATUS(Zor_Dispose(specific), VI_SUCCESS);
  EXPECT_STATUS(Zor_Dispose(cls), VI_SUCCESS);
  Zor_ClearErrorInfo(VI_NULL);
}

TEST(Stress, ThreadsCreatingAndDisposingSessions) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 100; ++i) {
        const ViSession vi = OpenDriverSession();
        ViReal64 level = 0;
        EXPECT_EQ(Zor_SetAttributeViReal64(vi, "CH2", kLevel, 0, 3.0), VI_SUCCESS);
        EXPECT_EQ(Zor_GetAttributeViReal64(vi, "CH2", kLevel, 0, &level), VI_SUCCESS);
        EXPECT_EQ(level, 3.0);
        EXPECT_EQ(Zor_Dispose(vi), VI_SUCCESS);
        EXPECT_EQ(Zor_ValidateSession(vi), ZOR_ERROR_INVALID_SESSION_HANDLE);
      }
      Zor_ClearErrorInfo(VI_NULL);
    });
  }
  for (auto& thread : threads) thread.join();
}

// The functions that read a session's record without its lock, racing with the session's
// disposal: each answer is the live value or what a disposed handle gives, never a read of freed
// memory (AddressSanitizer and ThreadSanitizer run this too).
TEST(Stress, UnlockedReadersWhileSessionsComeAndGo) {
  constexpr int kReaders = 3;
  std::atomic<ViSession> current{OpenDriverSession()};
  std::atomic<bool> done{false};
  std::atomic<long> reads{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < kReaders; ++t) {
    readers.emplace_back([&] {
      long count = 0;
      while (!done.load()) {
        const ViSession vi = current.load();
        // Every session here is opened with Cache=1 and never simulates.
        EXPECT_EQ(Zor_Simulating(vi), VI_FALSE);
        const ViBoolean range = Zor_RangeChecking(vi);
        EXPECT_TRUE(range == VI_TRUE || range == VI_FALSE);
        EXPECT_EQ(Zor_IOSession(vi), VI_NULL);
        const ViBoolean check = Zor_NeedToCheckStatus(vi);
        EXPECT_TRUE(check == VI_TRUE || check == VI_FALSE);
        EXPECT_EQ(Zor_SpecificDriverSession(vi), VI_NULL);
        ++count;
      }
      reads += count;
      Zor_ClearErrorInfo(VI_NULL);
    });
  }
  // Bounded in time and in sessions; the readers hammer each session while it is disposed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  for (int i = 0; i < 400 && std::chrono::steady_clock::now() < deadline; ++i) {
    const ViSession old = current.load();
    const ViSession next = OpenDriverSession();
    EXPECT_EQ(Zor_Dispose(old), VI_SUCCESS);  // readers may still be on `old`
    current.store(next);
  }
  done = true;
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(Zor_Dispose(current.load()), VI_SUCCESS);
  EXPECT_GT(reads.load(), 0);
  Zor_ClearErrorInfo(VI_NULL);
}

// The fields read (or, for the status flag and the link, written) without the session lock
// change under it at the same time: a racing reader sees the old value or the new one, and the
// unlocked writer and the locked pipeline never race on the status flag (ThreadSanitizer runs
// this too).
TEST(Stress, UnlockedAccessWhileSettingsChange) {
  const ViSession vi = OpenDriverSession();
  std::atomic<bool> done{false};
  std::thread reader([&] {
    while (!done.load()) {
      for (const ViBoolean answer : {Zor_Simulating(vi), Zor_RangeChecking(vi), Zor_QueryInstrStatus(vi),
                                     Zor_Spying(vi), Zor_InterchangeCheck(vi), Zor_UseSpecificSimulation(vi),
                                     Zor_NeedToCheckStatus(vi)}) {
        EXPECT_TRUE(answer == VI_TRUE || answer == VI_FALSE);
      }
      const ViSession io = Zor_IOSession(vi);
      EXPECT_TRUE(io == 0 || io == 77) << io;
      const ViSession linked = Zor_SpecificDriverSession(vi);
      EXPECT_TRUE(linked == 0 || linked == vi) << linked;
      EXPECT_STATUS(Zor_SetNeedToCheckStatus(vi, VI_FALSE), VI_SUCCESS);
      EXPECT_STATUS(Zor_SetSpecificDriverSession(vi, VI_NULL), VI_SUCCESS);
    }
  });
  const ViAttr switches[] = {ZOR_ATTR_SIMULATE, ZOR_ATTR_RANGE_CHECK, ZOR_ATTR_QUERY_INSTRUMENT_STATUS,
                             ZOR_ATTR_INTERCHANGE_CHECK};
  for (int i = 0; i < 300; ++i) {
    const ViBoolean on = (i % 2) != 0 ? VI_TRUE : VI_FALSE;
    for (const ViAttr id : switches) EXPECT_STATUS(Zor_SetAttributeViBoolean(vi, nullptr, id, 0, on), VI_SUCCESS);
    EXPECT_STATUS(Zor_SetAttributeViSession(vi, nullptr, ZOR_ATTR_SYSTEM_IO_SESSION, 0, on ? 77 : 0), VI_SUCCESS);
    EXPECT_STATUS(Zor_SetSpecificDriverSession(vi, on ? vi : VI_NULL), VI_SUCCESS);
    ViReal64 level = 0;  // a read through the callback raises the status flag under the lock
    EXPECT_STATUS(Zor_GetAttributeViReal64(vi, "CH1", kLevel, 0, &level), VI_SUCCESS);
  }
  done = true;
  reader.join();
  EXPECT_EQ(Zor_Dispose(vi), VI_SUCCESS);
  Zor_ClearErrorInfo(VI_NULL);
}

}  // namespace
}  // namespace zor::test
