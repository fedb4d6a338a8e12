// Gets, sets and checks of attributes that are not texts allocate nothing. Every C++
// allocation of the process is counted here, the engine's and the support library's included.
#include <gtest/gtest.h>

#include "engine_test_support.h"
#include "replaced_allocation.h"

namespace zor::test {
namespace {

// Accepts every value without doing anything, so sets succeed with no instrument behind them.
ViStatus WriteReal(ViSession, ViSession, ViConstString, ViAttr, ViReal64) { return VI_SUCCESS; }
// Adds 1.0 to the value it is handed and allocates nothing itself, so any allocation that is
// counted comes from the engine.
ViStatus ReadReal(ViSession, ViSession, ViConstString, ViAttr, ViReal64* value) {
  *value += 1.0;
  return VI_SUCCESS;
}

using AllocationTest = EngineTest;

TEST_F(AllocationTest, NonTextValuesNeverAllocate) {
  BuildTable(vi_, "Channel", {"CH1", "CH2", "CH3", "CH4", "CH5", "CH6", "CH7", "CH8"});
  ASSERT_EQ(Zor_AddAttributeViReal64(vi_, 1, "cached", 0.0, 0, &ReadReal, &WriteReal, nullptr, 0), VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeViReal64(vi_, 2, "uncached", 0.0, ZOR_VAL_NEVER_CACHE, &ReadReal, &WriteReal, nullptr, 0),
            VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeViInt32(vi_, 3, "per channel", 0, ZOR_VAL_CHANNEL_BASED, nullptr, nullptr, nullptr),
            VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeViInt64(vi_, 4, "wide", 0, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
  ASSERT_EQ(Zor_AddAttributeViBoolean(vi_, 5, "flag", VI_FALSE, 0, nullptr, nullptr), VI_SUCCESS);
  // Attribute 1 invalidates attribute 2, so each set of 1 also walks that invalidation list.
  ASSERT_EQ(Zor_AddAttributeInvalidation(vi_, 1, 2, VI_TRUE), VI_SUCCESS);
  ViReal64 real = 0;
  ViInt32 narrow = 0;
  ViInt64 wide = 0;
  ViBoolean flag = 0;
  // This get happens before the count is taken, so one-time allocations of first use are not
  // charged to the loop.
  ASSERT_EQ(Zor_GetAttributeViReal64(vi_, nullptr, 1, 0, &real), VI_SUCCESS);  // first use warms up

  const long before = gAllocations.load();
  ASSERT_GT(before, 0) << "the counter sees the allocations of setting up";
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(Zor_GetAttributeViReal64(vi_, nullptr, 1, 0, &real), VI_SUCCESS);
    ASSERT_EQ(Zor_GetAttributeViReal64(vi_, nullptr, 2, ZOR_VAL_USER_CALL, &real), VI_SUCCESS);
    ASSERT_EQ(Zor_SetAttributeViReal64(vi_, nullptr, 1, 0, static_cast<ViReal64>(i)), VI_SUCCESS);
    // The first set changes the value from the previous iteration's i - 1; repeating it covers a
    // set that leaves the value unchanged.
    ASSERT_EQ(Zor_SetAttributeViReal64(vi_, nullptr, 1, 0, static_cast<ViReal64>(i)), VI_SUCCESS);
    ASSERT_EQ(Zor_SetAttributeViInt32(vi_, "CH5", 3, 0, i), VI_SUCCESS);
    // The get uses "ch5" in lower case but reads back what the "CH5" set wrote.
    ASSERT_EQ(Zor_GetAttributeViInt32(vi_, "ch5", 3, ZOR_VAL_USER_CALL, &narrow), VI_SUCCESS);
    ASSERT_EQ(Zor_SetAttributeViInt64(vi_, nullptr, 4, ZOR_VAL_CACHE_ONLY, i), VI_SUCCESS);
    ASSERT_EQ(Zor_GetAttributeViInt64(vi_, nullptr, 4, 0, &wide), VI_SUCCESS);
    ASSERT_EQ(Zor_SetAttributeViBoolean(vi_, nullptr, 5, 0, static_cast<ViBoolean>(i & 1)), VI_SUCCESS);
    ASSERT_EQ(Zor_GetAttributeViBoolean(vi_, nullptr, 5, 0, &flag), VI_SUCCESS);
    ASSERT_EQ(Zor_CheckAttributeViReal64(vi_, nullptr, 1, 0, 1.0), VI_SUCCESS);
  }
  EXPECT_EQ(gAllocations.load() - before, 0);
  // 99 is the last i set on CH5.
  EXPECT_EQ(narrow, 99);
}

}  // namespace
}  // namespace zor::test
