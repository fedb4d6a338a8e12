// Instrument I/O with a VISA library that lacks viGetAttribute, viVPrintf, viOpenDefaultRM
// and viStatusDesc: the calls that need one of them fail with VI_ERROR_SYSTEM_ERROR, the
// others work.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "io_fixture.h"
#include "zor.h"

namespace zor::test {
namespace {

class PartialVisa : public DriverSessionTest {};

TEST_F(PartialVisa, CallsNeedingAMissingEntryPointFailAndRecordIt) {
  Model(100);
  unsigned char bytes[16] = {};
  ViInt64 count = -1;
  EXPECT_EQ(Zor_viRead(vi_, 16, bytes, &count), VI_ERROR_SYSTEM_ERROR);  // no viGetAttribute
  EXPECT_EQ(count, 0);
  EXPECT_EQ(fake_->readsLogged, 0);
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_ERROR_SYSTEM_ERROR);
  EXPECT_EQ(Zor_WriteInstrData(vi_, "x"), VI_ERROR_SYSTEM_ERROR);  // no viVPrintf
  EXPECT_EQ(TakeErrorInfo(vi_).primary, VI_ERROR_SYSTEM_ERROR);
  EXPECT_EQ(Zor_BufWrite(kIoSession, bytes, 4, nullptr), VI_ERROR_SYSTEM_ERROR);
  char message[256] = "";
  EXPECT_EQ(Zor_GetErrorMessage(static_cast<ViStatus>(0xBFFF0011), message), VI_WARN_UNKNOWN_STATUS);
  EXPECT_STREQ(message, "Unknown status code");

  // Plain reads and writes are there.
  EXPECT_EQ(Zor_viWrite(vi_, bytes, 16, &count), VI_SUCCESS);
  EXPECT_EQ(count, 16);
  ViInt32 read = -1;
  EXPECT_EQ(Zor_ReadInstrData(vi_, 16, bytes, &read), VI_SUCCESS);
  EXPECT_EQ(read, 16);
}

TEST_F(PartialVisa, AFileTransferWithoutAWayToSaveEndKeepsEndOn) {
  char path[] = "/tmp/zor-partial-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  std::FILE* file = fdopen(fd, "wb");
  for (int i = 0; i < 5000; ++i) std::fputc(i & 0xFF, file);
  std::fclose(file);
  Model();
  fake_->sendEnd = VI_TRUE;
  ViInt32 count = -1;
  EXPECT_EQ(Zor_WriteFromFile(vi_, path, 5000, 0, &count), VI_SUCCESS);
  EXPECT_EQ(count, 5000);
  EXPECT_EQ(WriteCounts(), (std::vector<uint32_t>{4096, 904}));
  EXPECT_EQ(fake_->sendEnd, VI_TRUE);
  std::remove(path);
}

}  // namespace
}  // namespace zor::test
