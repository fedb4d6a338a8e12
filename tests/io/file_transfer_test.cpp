// Transfers between the instrument (the fake VISA library's model) and files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "io_fixture.h"
#include "zor.h"

namespace zor::test {
namespace {

using Bytes = std::vector<unsigned char>;

// The fake instrument's output: byte i is i & 0xFF.
Bytes Pattern(size_t from, size_t count) {
  // Reproduces the fake's pattern output. from shifts the start, so file content can be told apart
  // from offset 0.
  Bytes bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>((from + i) & 0xFF);
  return bytes;
}

// a is taken by value, so the caller's vector is not changed.
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class FileTransfer : public DriverSessionTest {
 protected:
  void SetUp() override {
    DriverSessionTest::SetUp();
    // mkdtemp replaces the XXXXXX in place, giving each test its own empty directory.
    char scratch[] = "/tmp/zor-transfer-XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    directory_ = scratch;
    path_ = directory_ + "/data.bin";
  }
  void TearDown() override {
    // The file goes first because rmdir removes only an empty directory.
    std::remove(path_.c_str());
    rmdir(directory_.c_str());
    DriverSessionTest::TearDown();
  }

  static void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector rather than an error.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
  }

  std::string directory_;
  std::string path_;
};

struct ReadCase {
  const char* name;
  ViInt32 maxBytes;
  ViInt32 fileAction;
  size_t instrumentBytes;
  std::vector<FakeVisaStep> script;
  ViStatus exhausted;  // what a read returns once the instrument has sent everything
  std::vector<uint32_t> reads;
  ViStatus status;
  // With maxBytes 5000 and steps of 10 and 4000 bytes, the reads ask for 4096, 4096 and then the
  // 990 still owed, storing 5000 in all.
  size_t stored;  // bytes of the instrument's output that end up in the file
};

TEST_F(FileTransfer, ReadToFileMovesBlocksUntilTheCountOrTheInstrumentIsDone) {
  const Bytes head = {'h', 'e', 'a', 'd'};
  const std::vector<ReadCase> cases = {
      {"two blocks and 808 bytes", 2 * 4096 + 808, 1, 10000, {}, VI_SUCCESS, {4096, 4096, 808},
       VI_SUCCESS, 9000},
      {"appended", 2 * 4096 + 808, 2, 10000, {}, VI_SUCCESS, {4096, 4096, 808}, VI_SUCCESS, 9000},
      {"nothing asked, created", 0, 1, 100, {}, VI_SUCCESS, {}, VI_SUCCESS, 0},
      {"nothing asked, appended", 0, 2, 100, {}, VI_SUCCESS, {}, VI_SUCCESS, 0},
      {"an empty read ends it", 10000, 1, 5000, {}, VI_SUCCESS, {4096, 4096, 4096}, VI_SUCCESS,
       5000},
      {"a negative count is a large one", -1, 1, 5000, {}, VI_SUCCESS, {4096, 4096, 4096},
       VI_SUCCESS, 5000},
      {"the instrument stops, the read times out", 10000, 1, 5000, {}, kVisaTimeout,
       {4096, 4096, 4096}, kVisaTimeout, 5000},
      {"a time-out after part of a block keeps that part", 10000, 1, 10000,
       {{VI_SUCCESS, 4096}, {kVisaTimeout, 100}}, VI_SUCCESS, {4096, 4096}, kVisaTimeout, 4196},
      {"an error at once", 10000, 2, 10000, {{kVisaIoError, 0}}, VI_SUCCESS, {4096},
       kVisaIoError, 0},
      {"warnings are dropped", 5000, 1, 10000, {{kVisaMaxCount, 4096}, {kVisaMaxCount, 4096}},
       VI_SUCCESS, {4096, 904}, VI_SUCCESS, 5000},
      {"short reads", 5000, 1, 10000, {{VI_SUCCESS, 10}, {VI_SUCCESS, 4000}}, VI_SUCCESS,
       {4096, 4096, 990}, VI_SUCCESS, 5000},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same four-byte file, so append mode (2) must keep "head" in front
    // and create mode (1) must replace it.
    WriteFile(path_, head);
    Model(c.instrumentBytes);
    ScriptReads(c.script);
    fake_->exhaustedStatus = c.exhausted;
    // Preset to -1 so the check proves the function always writes the count.
    ViInt32 count = -1;
    EXPECT_EQ(Zor_ReadToFile(vi_, path_.c_str(), c.maxBytes, c.fileAction, &count), c.status);
    EXPECT_EQ(count, static_cast<ViInt32>(c.stored));
    EXPECT_EQ(ReadCounts(), c.reads);
    // The session is checked only when a read happened. With no reads the comparison is with
    // itself.
    EXPECT_EQ(fake_->session, c.reads.empty() ? fake_->session : kIoSession);
    // For "two blocks and 808 bytes", reads of 4096, 4096 and 808 leave 9000 pattern bytes,
    // preceded by "head" only when appending.
    const Bytes expected = c.fileAction == 2 ? Concat(head, Pattern(0, c.stored)) : Pattern(0, c.stored);
    EXPECT_EQ(ReadFile(path_), expected);
    // The recorded primary error equals the returned status, VI_SUCCESS included.
    EXPECT_EQ(TakeErrorInfo(vi_).primary, c.status);
  }
}

// Neither transfer looks at the simulation state or invalidates; only the write marks the
// status check, and only the read leaves the time-out alone.
TEST_F(FileTransfer, OnlyWritesMarkTheStatusCheckAndNeitherLooksAtSimulationOrCaches) {
  const ViAttr cached = 1200002;
  AddCachedAttribute(cached);
  // Simulation is on, yet the read still reaches the model and moves 100 bytes.
  Data().simulate = VI_TRUE;
  Model(100);
  Data().needToCheckStatus = VI_FALSE;
  ViInt32 count = 0;
  EXPECT_EQ(Zor_ReadToFile(vi_, path_.c_str(), 100, 1, &count), VI_SUCCESS);
  EXPECT_EQ(count, 100);
  // No viSetAttribute calls, so the read leaves the time-out unchanged.
  EXPECT_EQ(fake_->setsLogged, 0);
  EXPECT_EQ(Data().needToCheckStatus, VI_FALSE);
  // Sends back the 100 bytes the read just stored, from offset 0.
  EXPECT_EQ(Zor_WriteFromFile(vi_, path_.c_str(), 100, 0, &count), VI_SUCCESS);
  EXPECT_EQ(count, 100);
  EXPECT_EQ(Data().needToCheckStatus, VI_TRUE);
  EXPECT_TRUE(IsCached(cached));
}

TEST_F(FileTransfer, AnUnknownFileActionIsRefusedAndTheFileLeftAlone) {
  WriteFile(path_, {'k', 'e', 'e', 'p'});
  Model(100);
  // 0, 3 and -1 all fall outside the accepted actions 1 and 2.
  for (ViInt32 action : {0, 3, -1}) {
    ViInt32 count = -1;
    EXPECT_EQ(Zor_ReadToFile(vi_, path_.c_str(), 10, action, &count), ZOR_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(count, 0);
    const ErrorInfo error = TakeErrorInfo(vi_);
    EXPECT_EQ(error.primary, ZOR_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(error.secondary, ZOR_ERROR_PARAMETER5);
    EXPECT_EQ(error.elaboration, "fileAction");
  }
  EXPECT_EQ(ReadFile(path_), (Bytes{'k', 'e', 'e', 'p'}));
  // Refused before any read, and the file keeps its content.
  EXPECT_EQ(fake_->readsLogged, 0);
}

TEST_F(FileTransfer, FilesThatCannotBeOpenedOrWritten) {
  struct Case {
    const char* name;
    std::string path;
    ViStatus status;
    std::vector<uint32_t> reads;
  };
  const std::vector<Case> cases = {
      {"a directory", directory_, ZOR_ERROR_FILE_OPEN_FAILED, {}},
      {"a missing directory", directory_ + "/missing/data.bin", ZOR_ERROR_FILE_OPEN_FAILED, {}},
      {"an empty name", "", ZOR_ERROR_FILE_OPEN_FAILED, {}},
      {"a full disk", "/dev/full", ZOR_ERROR_FILE_WRITE, {4096}},
  };
  for (ViInt32 action : {1, 2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (action == 1 ? " (create)" : " (append)"));
      Model(10000);
      ViInt32 count = -1;
      EXPECT_EQ(Zor_ReadToFile(vi_, c.path.c_str(), 10000, action, &count), c.status);
      EXPECT_EQ(count, 0);
      EXPECT_EQ(ReadCounts(), c.reads);
      EXPECT_EQ(TakeErrorInfo(vi_).primary, c.status);
    }
  }
}

TEST_F(FileTransfer, MissingOutputsAndNamesAreRefused) {
  ViInt32 count = -1;
  // With no returnCount, the call is refused first and names that parameter.
  EXPECT_EQ(Zor_ReadToFile(vi_, path_.c_str(), 10, 1, nullptr), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(TakeErrorInfo(vi_).elaboration, "returnCount");
  EXPECT_EQ(Zor_WriteFromFile(vi_, path_.c_str(), 10, 0, nullptr), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(TakeErrorInfo(vi_).elaboration, "returnCount");
  EXPECT_EQ(Zor_ReadToFile(vi_, nullptr, 10, 1, &count), ZOR_ERROR_INVALID_PARAMETER);
  // A missing filename is refused, but the count is still zeroed.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(TakeErrorInfo(vi_).elaboration, "filename");
  count = -1;
  EXPECT_EQ(Zor_WriteFromFile(vi_, nullptr, 10, 0, &count), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(TakeErrorInfo(vi_).elaboration, "filename");
}

TEST_F(FileTransfer, AHandleThatNamesNoSessionFailsBeforeAnyFileIsTouched) {
  ViInt32 count = -1;
  EXPECT_EQ(Zor_ReadToFile(kNoSuchSession, path_.c_str(), 10, 1, &count),
            ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(count, 0);
  // The handle is checked before the file would be created.
  EXPECT_FALSE(Exists(path_));
  count = -1;
  EXPECT_EQ(Zor_WriteFromFile(kNoSuchSession, path_.c_str(), 10, 0, &count),
            ZOR_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(count, 0);
  // With no valid session, the error is recorded against VI_NULL.
  EXPECT_EQ(TakeErrorInfo(VI_NULL).primary, ZOR_ERROR_INVALID_SESSION_HANDLE);
}

struct Write {
  uint32_t count;
  uint16_t sendEnd;
  // Equality and the printer below let gtest compare vectors of logged writes and show them on
  // failure.
  bool operator==(const Write& other) const {
    return count == other.count && sendEnd == other.sendEnd;
  }
};
std::ostream& operator<<(std::ostream& out, const Write& w) {
  return out << "{" << w.count << ", END " << w.sendEnd << "}";
}

struct WriteCase {
  const char* name;
  size_t fileBytes;
  ViInt32 count;
  ViInt32 offset;
  std::vector<FakeVisaStep> script;
  std::vector<Write> writes;
  ViStatus status;
  // For "the rest after an offset", 1000 file bytes from offset 100 give one 900-byte write with
  // END.
  size_t sentFrom;  // offset in the file of the bytes the instrument got
  size_t sent;      // how many the instrument took
};

TEST_F(FileTransfer, WriteFromFileSendsEveryBlockButTheLastWithoutEnd) {
  const std::vector<WriteCase> cases = {
      {"one block and 904 bytes", 10000, 4096 + 904, 0, {}, {{4096, 0}, {904, 1}}, VI_SUCCESS, 0,
       5000},
      {"the rest after an offset", 1000, 5000, 100, {}, {{900, 1}}, VI_SUCCESS, 100, 900},
      {"a negative offset starts at the beginning", 1000, 10, -5, {}, {{10, 1}}, VI_SUCCESS, 0, 10},
      {"nothing asked", 1000, 0, 0, {}, {}, VI_SUCCESS, 0, 0},
      {"an offset past the end", 1000, 10, 2000, {}, {{0, 1}}, VI_SUCCESS, 0, 0},
      {"a file ending at a block boundary", 8192, 10000, 0, {}, {{4096, 0}, {4096, 0}, {0, 1}},
       VI_SUCCESS, 0, 8192},
      {"an empty file", 0, 10, 0, {}, {{0, 1}}, VI_SUCCESS, 0, 0},
      {"a negative count is a large one", 5000, -1, 0, {}, {{4096, 0}, {904, 1}}, VI_SUCCESS, 0,
       5000},
      {"an error in the middle", 10000, 10000, 0, {{VI_SUCCESS, 4096}, {kVisaIoError, 10}},
       {{4096, 0}, {4096, 0}}, kVisaIoError, 0, 4106},
      {"a time-out at once", 10000, 10000, 0, {{kVisaTimeout, 0}}, {{4096, 0}}, kVisaTimeout, 0, 0},
      {"warnings are dropped", 5000, 5000, 0, {{kVisaMaxCount, 4096}, {kVisaMaxCount, 904}},
       {{4096, 0}, {904, 1}}, VI_SUCCESS, 0, 5000},
  };
  // One sink for all cases. Only the first sent bytes are compared.
  Bytes sink(20000);
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting the pattern at 7 makes file bytes differ from their offsets, so a wrong offset
    // shows in the sink comparison.
    const Bytes content = Pattern(7, c.fileBytes);
    WriteFile(path_, content);
    Model();
    ScriptWrites(c.script);
    // END starts on, so the check below shows the transfer restores it after sending blocks with
    // END off.
    fake_->sendEnd = VI_TRUE;
    fake_->writeSink = sink.data();
    fake_->writeSinkSize = sink.size();
    ViInt32 count = -1;
    EXPECT_EQ(Zor_WriteFromFile(vi_, path_.c_str(), c.count, c.offset, &count), c.status);
    EXPECT_EQ(count, static_cast<ViInt32>(c.sent));
    std::vector<Write> writes;
    for (int i = 0; i < fake_->writesLogged; ++i) {
      writes.push_back({fake_->writes[i].count, fake_->writes[i].sendEnd});
    }
    // Every block but the last goes without END. A file ending on a block boundary gets an extra
    // zero-byte write carrying END. An error ends the transfer with no END write.
    EXPECT_EQ(writes, c.writes);
    EXPECT_EQ(fake_->sendEnd, VI_TRUE) << "END is left as it was";
    EXPECT_EQ(Bytes(sink.begin(), sink.begin() + static_cast<long>(c.sent)),
              Bytes(content.begin() + static_cast<long>(c.sentFrom),
                    content.begin() + static_cast<long>(c.sentFrom + c.sent)));
    EXPECT_EQ(TakeErrorInfo(vi_).primary, c.status);
  }
}

TEST_F(FileTransfer, WriteFromFileNeedsAReadableFile) {
  // path_ does not exist yet here; the directory and the empty name cannot be read as files
  // either.
  for (const std::string& path : {path_, directory_, std::string()}) {
    SCOPED_TRACE(path);
    Model();
    ViInt32 count = -1;
    EXPECT_EQ(Zor_WriteFromFile(vi_, path.c_str(), 0, 0, &count), ZOR_ERROR_FILE_OPEN_FAILED);
    EXPECT_EQ(count, 0);
    // Nothing is sent, even with a count of 0.
    EXPECT_EQ(fake_->writesLogged, 0);
    EXPECT_EQ(TakeErrorInfo(vi_).primary, ZOR_ERROR_FILE_OPEN_FAILED);
  }
}

// Without a way to save END (a library that cannot report it), END is not switched off, so
// the session never stays without END.
TEST_F(FileTransfer, EndIsNotSwitchedWhenItsSettingCannotBeSaved) {
  WriteFile(path_, Pattern(0, 5000));
  Model();
  fake_->sendEnd = VI_TRUE;
  // Reading END back fails, so its setting cannot be saved.
  fake_->result[FAKE_VISA_GET_ATTRIBUTE] = kVisaIoError;
  ViInt32 count = -1;
  EXPECT_EQ(Zor_WriteFromFile(vi_, path_.c_str(), 5000, 0, &count), VI_SUCCESS);
  EXPECT_EQ(count, 5000);
  // No attribute is set at all, yet the 5000 bytes are still sent and END stays on.
  EXPECT_EQ(fake_->setsLogged, 0);
  EXPECT_EQ(fake_->sendEnd, VI_TRUE);
}

}  // namespace
}  // namespace zor::test
