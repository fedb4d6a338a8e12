// Session memory and the engine's special values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "engine_test_support.h"

#include "session/session.h"
#include "memory/base/special_values.h"
#include "zor.h"

namespace zor::test {
namespace {

// Adds a second session next to `vi_` so blocks can be tried across sessions.
class SessionMemoryTest : public EngineTest {
 protected:
  // Disposal at the end frees whatever blocks are left.
  void SetUp() override {
    EngineTest::SetUp();
    other_ = OpenSession();
  }
  // -1 means the session has no block list at all, which happens before the first allocation and
  // after FreeAll; 0 means the list exists but is empty.
  int BlockCount(ViSession vi) {
    SessionData* data = nullptr;
    EXPECT_STATUS(LookupSession(vi, &data), VI_SUCCESS);
    if (data == nullptr || !data->memoryBlocks) return -1;  // no list at all
    return data->memoryBlocks->blocks().count();
  }

  ViSession other_ = VI_NULL;
};

TEST_F(SessionMemoryTest, BlocksAreZeroFilledAndFreedExactlyOnce) {
  EXPECT_EQ(BlockCount(vi_), -1);  // the list appears with the first block
  // The same steps run without a session: VI_NULL can allocate and free too.
  for (ViSession vi : {vi_, static_cast<ViSession>(VI_NULL)}) {
    ViAddr block = nullptr;
    ASSERT_EQ(Zor_Alloc(vi, 16, &block), VI_SUCCESS);
    ASSERT_NE(block, nullptr);
    const unsigned char zeros[16] = {};
    EXPECT_EQ(std::memcmp(block, zeros, sizeof zeros), 0);
    // Overwriting the whole block checks that the full 16 bytes belong to the caller.
    std::memset(block, 0xAB, 16);  // the caller owns the content
    EXPECT_EQ(Zor_Free(vi, block), VI_SUCCESS);
  }
  // Freeing the last block empties the list but keeps it; only FreeAll removes it.
  EXPECT_EQ(BlockCount(vi_), 0);
  // Successful allocation and freeing leave nothing recorded.
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_SUCCESS);
}

TEST_F(SessionMemoryTest, FreeingAnUnknownBlockIsRefusedAndRecorded) {
  ViAddr mine = nullptr;
  ViAddr theirs = nullptr;
  ASSERT_EQ(Zor_Alloc(vi_, 8, &mine), VI_SUCCESS);
  ASSERT_EQ(Zor_Alloc(other_, 8, &theirs), VI_SUCCESS);

  // A block belongs to the session that allocated it: another session cannot free it, and it stays
  // in its owner's list.
  EXPECT_EQ(Zor_Free(vi_, theirs), ZOR_ERROR_UNKNOWN_MEMORY_POINTER);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_UNKNOWN_MEMORY_POINTER);
  std::memset(theirs, 1, 8);  // still usable
  EXPECT_EQ(BlockCount(other_), 1);

  int onTheStack = 0;
  // A pointer never handed out by Alloc is refused the same way.
  EXPECT_EQ(Zor_Free(other_, &onTheStack), ZOR_ERROR_UNKNOWN_MEMORY_POINTER);
  EXPECT_EQ(TakeErrorInfo(other_).primary, ZOR_ERROR_UNKNOWN_MEMORY_POINTER);

  EXPECT_EQ(Zor_Free(vi_, mine), VI_SUCCESS);
  // A second free of the same block is refused because it has left the list.
  EXPECT_EQ(Zor_Free(vi_, mine), ZOR_ERROR_UNKNOWN_MEMORY_POINTER);  // already freed
  EXPECT_EQ(Zor_Free(other_, theirs), VI_SUCCESS);
  // Freeing null succeeds as a no-op, with or without a session.
  EXPECT_EQ(Zor_Free(vi_, nullptr), VI_SUCCESS);
  EXPECT_EQ(Zor_Free(VI_NULL, nullptr), VI_SUCCESS);
}

TEST_F(SessionMemoryTest, FreeingFromTheMiddleKeepsTheOthers) {
  ViAddr blocks[3] = {};
  for (ViAddr& block : blocks) ASSERT_EQ(Zor_Alloc(vi_, 4, &block), VI_SUCCESS);
  EXPECT_EQ(Zor_Free(vi_, blocks[1]), VI_SUCCESS);
  SessionData* data = nullptr;
  ASSERT_EQ(LookupSession(vi_, &data), VI_SUCCESS);
  ASSERT_EQ(data->memoryBlocks->blocks().count(), 2);
  // The remaining blocks sit at indexes 1 and 2 in their allocation order.
  EXPECT_EQ(data->memoryBlocks->blocks()[1], blocks[0]);  // allocation order kept
  EXPECT_EQ(data->memoryBlocks->blocks()[2], blocks[2]);
}

TEST_F(SessionMemoryTest, BadSizesGiveNullAndNothingIsKept) {
  struct Case {
    ViInt32 size;
    ViStatus expected;
  };
  // Zero is a bad parameter; any negative size, down to the minimum, is an allocation failure.
  const Case cases[] = {
      {0, ZOR_ERROR_INVALID_PARAMETER},
      {-1, VI_ERROR_ALLOC},
      {std::numeric_limits<ViInt32>::min(), VI_ERROR_ALLOC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    int sentinel = 0;
    // Pre-set to a non-null address so the test can see the output is cleared to null on failure.
    ViAddr block = &sentinel;
    EXPECT_EQ(Zor_Alloc(vi_, c.size, &block), c.expected);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(TakeErrorInfo(vi_).primary, c.expected);  // recorded on the session
    Zor_ClearErrorInfo(VI_NULL);               // (and on the thread, as every record is)

    block = &sentinel;
    EXPECT_EQ(Zor_Alloc(VI_NULL, c.size, &block), c.expected);
    EXPECT_EQ(block, nullptr);
    // With VI_NULL there is no session record to write.
    EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, VI_SUCCESS);  // without a session nothing is recorded
  }
  // No failed allocation created a list.
  EXPECT_EQ(BlockCount(vi_), -1);
}

TEST_F(SessionMemoryTest, FreeAllReleasesEverythingAndStartsAfresh) {
  ViAddr before = nullptr;
  ViAddr second = nullptr;
  ASSERT_EQ(Zor_Alloc(vi_, 32, &before), VI_SUCCESS);
  ASSERT_EQ(Zor_Alloc(vi_, 32, &second), VI_SUCCESS);
  EXPECT_EQ(Zor_FreeAll(vi_), VI_SUCCESS);
  // FreeAll drops the list itself, not just its blocks.
  EXPECT_EQ(BlockCount(vi_), -1);
  EXPECT_EQ(Zor_FreeAll(vi_), VI_SUCCESS);  // twice in a row is fine

  ViAddr after = nullptr;
  ASSERT_EQ(Zor_Alloc(vi_, 32, &after), VI_SUCCESS);
  EXPECT_EQ(BlockCount(vi_), 1);
  // If the heap reuses the old address, `before` names a live block again and the free would
  // succeed.
  if (after != before) {  // the heap may hand the same address out again
    EXPECT_EQ(Zor_Free(vi_, before), ZOR_ERROR_UNKNOWN_MEMORY_POINTER);
  }
  EXPECT_EQ(Zor_Free(vi_, after), VI_SUCCESS);
  // FreeAll on a session that never allocated succeeds.
  EXPECT_EQ(Zor_FreeAll(other_), VI_SUCCESS);  // a session that never allocated
}

TEST_F(SessionMemoryTest, DeadSessionsAreRefusedOnTheThread) {
  int sentinel = 0;
  ViAddr block = &sentinel;
  // A dead handle is refused, the output is still cleared, and the error can only be recorded on
  // the thread.
  EXPECT_EQ(Zor_Alloc(kNoSuchSession, 8, &block), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(Zor_Free(kNoSuchSession, &sentinel), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(Zor_FreeAll(kNoSuchSession), ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
}

TEST_F(SessionMemoryTest, NoOutputMeansNoAllocation) {
  // A null output is refused before anything is allocated, so no list appears.
  EXPECT_EQ(Zor_Alloc(VI_NULL, 8, nullptr), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Zor_Alloc(vi_, 8, nullptr), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(BlockCount(vi_), -1);
}

// ---- Special values ----

TEST(SpecialValueTest, PointersNameTheEngineConstants) {
  struct Case {
    ViInt32 valueType;
    std::uint64_t bits;
  };
  // ZOR_FLOAT_ORDINARY and out-of-range types such as 7 and -1 all yield the same bits as
  // ZOR_FLOAT_NAN.
  const Case cases[] = {
      {ZOR_FLOAT_POS_INF, 0x7FF0000000000000ULL}, {ZOR_FLOAT_NEG_INF, 0xFFF0000000000000ULL},
      {ZOR_FLOAT_NAN, 0x7FF8000000000001ULL},     {ZOR_FLOAT_ORDINARY, 0x7FF8000000000001ULL},
      {7, 0x7FF8000000000001ULL},                 {-1, 0x7FF8000000000001ULL},
  };
  for (const Case& c : cases) {
    const ViReal64* value = Zor_GetPtrToSpecialViReal64Value(c.valueType);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(Bits(*value), c.bits) << c.valueType;
    EXPECT_EQ(Zor_GetPtrToSpecialViReal64Value(c.valueType), value);  // always the same place
  }
  // The returned pointers are the addresses of the engine's own constants.
  EXPECT_EQ(Zor_GetPtrToSpecialViReal64Value(ZOR_FLOAT_NAN), &EngineNaN());
  EXPECT_EQ(Zor_GetPtrToSpecialViReal64Value(ZOR_FLOAT_POS_INF), &EnginePosInf());
  EXPECT_EQ(Zor_GetPtrToSpecialViReal64Value(ZOR_FLOAT_NEG_INF), &EngineNegInf());
}

TEST(SpecialValueTest, ClassifiesDoubles) {
  struct Case {
    ViReal64 value;
    ViInt32 expected;
  };
  // Negative zero and the smallest denormal are ordinary; a standard quiet NaN and the engine's
  // own NaN both classify as NaN.
  const Case cases[] = {
      {1.5, ZOR_FLOAT_ORDINARY},
      {-0.0, ZOR_FLOAT_ORDINARY},
      {std::numeric_limits<ViReal64>::denorm_min(), ZOR_FLOAT_ORDINARY},
      {std::numeric_limits<ViReal64>::quiet_NaN(), ZOR_FLOAT_NAN},
      {std::numeric_limits<ViReal64>::infinity(), ZOR_FLOAT_POS_INF},
      {-std::numeric_limits<ViReal64>::infinity(), ZOR_FLOAT_NEG_INF},
      {*Zor_GetPtrToSpecialViReal64Value(ZOR_FLOAT_NAN), ZOR_FLOAT_NAN},
  };
  for (const Case& c : cases) {
    ViInt32 type = -1;
    EXPECT_EQ(Zor_GetViReal64Type(c.value, &type), VI_SUCCESS);
    EXPECT_EQ(type, c.expected) << c.value;
  }
  // A null output is refused.
  EXPECT_EQ(Zor_GetViReal64Type(1.0, nullptr), ZOR_ERROR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace zor::test
