// Sessions used from several threads at once: many sessions each in its own thread, one
// session shared by threads, a slow instrument that must not hold up another, and a close
// that wakes a thread waiting in a read.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "sim_fixture.h"

namespace zor::test {
namespace {

using Threads = SimulatorTest;

// Eight threads each open their own TCP session and make 100 echo queries. A query counts only if
// it comes back with its own thread and query numbers, so answers crossing between sessions show
// as a total below 800.
TEST_F(Threads, ManySessionsFromSeveralThreads) {
  constexpr int kThreads = 8, kQueries = 100;
  std::atomic<int> good{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      ViSession vi = VI_NULL;
      // A thread whose open fails returns at once, so none of its queries count.
      if (viOpen(rm_, sim_.TcpResource().c_str(), VI_NULL, 0, &vi) != VI_SUCCESS) return;
      viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE);
      for (int q = 0; q < kQueries; ++q) {
        // The expected text ends in the newline, so the %t read keeps the terminator in echoed.
        char echoed[64] = {};
        if (viQueryf(vi, "SIM:ECHO? %d,%d\n", "%t", t, q, echoed) == VI_SUCCESS &&
            echoed == std::to_string(t) + "," + std::to_string(q) + "\n")
          good.fetch_add(1);
      }
      viClose(vi);
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(good.load(), kThreads * kQueries);
}

// Four threads share one session. A query counts only if both numbers come back as sent, so one
// thread's write paired with another's read lowers the count below 200.
TEST_F(Threads, OneSessionSharedByThreadsKeepsEachQueryWhole) {
  const ViSession vi = OpenTcp();
  std::atomic<int> good{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int q = 0; q < 50; ++q) {
        int a = -1, b = -1;
        if (viQueryf(vi, "SIM:ECHO? %d,%d\n", "%d,%d", t, q, &a, &b) == VI_SUCCESS && a == t && b == q)
          good.fetch_add(1);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(good.load(), 200);
}

TEST_F(Threads, ASlowInstrumentDoesNotHoldUpAnother) {
  // Two simulators: the slow one answers after 400 ms.
  sim::Simulator slow;
  ASSERT_TRUE(slow.ListenTcp());
  slow.hooks().answerDelayMs = 400;
  const ViSession slowSession = Open(slow.TcpResource());
  const ViSession fast = OpenTcp();
  std::thread waiting([&] {
    char text[64];
    EXPECT_EQ(viQueryf(slowSession, "*IDN?\n", "%t", text), VI_SUCCESS);
  });
  // The sleep lets the slow query get under way first. Ten fast answers within 200 ms, against the
  // slow one's 400 ms, show the fast session was not waiting on it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto start = std::chrono::steady_clock::now();
  for (int q = 0; q < 10; ++q) EXPECT_EQ(Ask(fast, "*OPC?"), "1\n");
  EXPECT_LT(MillisecondsSince(start), 200.0);
  waiting.join();
}

TEST_F(Threads, ClosingASessionWakesAThreadWaitingInARead) {
  // With an infinite timeout, no timeout can end the read, so the close has to.
  const ViSession vi = OpenTcp(VI_TMO_INFINITE);
  std::atomic<ViStatus> status{VI_SUCCESS};
  std::thread reader([&] {
    char text[16];
    status = viQueryf(vi, "SIM:SIL?\n", "%t", text);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(viClose(vi), VI_SUCCESS);
  reader.join();
  // The close must end the waiting read within a second, and the query must fail with
  // VI_ERROR_INV_OBJECT.
  EXPECT_LT(MillisecondsSince(start), 1000.0);
  EXPECT_EQ(status.load(), VI_ERROR_INV_OBJECT);
}

}  // namespace
}  // namespace zor::test
