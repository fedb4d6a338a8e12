/*
 * Tests the per-thread variable and the lock object. A thread variable gives each thread its own
 * pointer, which is null until that thread sets it. The lock can be taken again by the thread that
 * holds it, and other threads must wait until every level is released. Calls with null objects
 * must return without doing anything, and reads through a null variable give null.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "zor.h"
#include "zorbase.h"

namespace zor::test {
namespace {

TEST(ZorThreadVar, ValuesArePerThreadAndNullUntilSet) {
  ViAddr var = nullptr;
  ASSERT_EQ(ZorThreadVar_New(0, &var), 0);
  ASSERT_NE(var, nullptr);
  ViAddr value = reinterpret_cast<ViAddr>(0x1);
  // This thread has set nothing yet, so it reads null, and the sentinel shows the output was
  // written.
  ZorThreadVar_GetValueViAddr(var, &value);
  EXPECT_EQ(value, nullptr);
  int mine = 0;
  ZorThreadVar_SetValueViAddr(var, &mine);
  // The other thread sees null too, and its own value does not change what the main thread reads
  // afterwards.
  std::thread other([var] {
    ViAddr seen = reinterpret_cast<ViAddr>(0x1);
    ZorThreadVar_GetValueViAddr(var, &seen);
    EXPECT_EQ(seen, nullptr);
    int theirs = 0;
    ZorThreadVar_SetValueViAddr(var, &theirs);
    ZorThreadVar_GetValueViAddr(var, &seen);
    EXPECT_EQ(seen, &theirs);
  });
  other.join();
  ZorThreadVar_GetValueViAddr(var, &value);
  EXPECT_EQ(value, &mine);
  ZorThreadVar_Dispose(var);
}

TEST(ZorThreadVar, BadArguments) {
  EXPECT_EQ(ZorThreadVar_New(0, nullptr), ZOR_ERROR_NULL_POINTER);
  ZorThreadVar_Dispose(nullptr);
  ZorThreadVar_SetValueViAddr(nullptr, nullptr);
  ViAddr value = reinterpret_cast<ViAddr>(0x1);
  // A read through a null variable still writes null to the output.
  ZorThreadVar_GetValueViAddr(nullptr, &value);
  EXPECT_EQ(value, nullptr);
  ViAddr var = nullptr;
  ASSERT_EQ(ZorThreadVar_New(0, &var), 0);
  ZorThreadVar_GetValueViAddr(var, nullptr);  // nowhere to write: nothing happens
  ZorThreadVar_Dispose(var);
}

TEST(ZorMultithreadLock, RecursiveForTheOwnerExclusiveForOthers) {
  ViAddr lock = nullptr;
  ASSERT_EQ(ZorMultithreadLock_New(&lock), 0);
  ASSERT_NE(lock, nullptr);
  // Two acquires by the same thread must not block, and they need two releases.
  ZorMultithreadLock_Acquire(lock);
  ZorMultithreadLock_Acquire(lock);

  std::mutex m;
  std::condition_variable cv;
  bool started = false;
  std::atomic<bool> acquired{false};
  // The other thread reports that it has started, then blocks in Acquire while the main thread
  // still holds both levels.
  std::thread other([&] {
    {
      std::lock_guard<std::mutex> hold(m);
      started = true;
    }
    cv.notify_all();
    ZorMultithreadLock_Acquire(lock);
    acquired = true;
    ZorMultithreadLock_Release(lock);
  });
  {
    std::unique_lock<std::mutex> wait(m);
    // The handshake shows only that the other thread has started, not that it is blocked yet. So
    // the check below shows only that it has not got the lock too early.
    cv.wait(wait, [&] { return started; });
  }
  ZorMultithreadLock_Release(lock);
  EXPECT_FALSE(acquired.load());  // still held once by this thread
  ZorMultithreadLock_Release(lock);
  // After the second release the lock is free, so the other thread can acquire it and the join
  // returns.
  other.join();
  EXPECT_TRUE(acquired.load());
  ZorMultithreadLock_Dispose(lock);
}

TEST(ZorMultithreadLock, BadArguments) {
  // A null output is refused. The other calls are given a null lock and must just return.
  EXPECT_EQ(ZorMultithreadLock_New(nullptr), ZOR_ERROR_NULL_POINTER);
  ZorMultithreadLock_Dispose(nullptr);
  ZorMultithreadLock_Acquire(nullptr);
  ZorMultithreadLock_Release(nullptr);
}

}  // namespace
}  // namespace zor::test
