// viReadToFile and viWriteFromFile against the simulator over both lines, and the operations
// of other interfaces, which every session refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "sim_fixture.h"

namespace zor::test {
namespace {

// Chooses the transport each parameterized test runs over: loopback TCP or a pseudo-terminal.
enum class Line { kTcp, kSerial };

// Reads the whole file as bytes, newlines and zero bytes included; a file that cannot be opened
// gives an empty string, since the iterators start at end-of-stream.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the file's contents with `bytes`. The unnamed stream is destroyed at the end of the
// statement, which flushes and closes it, so the file is complete before the next call reads or
// sends it.
void Spill(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives each test its own temporary directory for the files "in" and "out", and runs every test
// once per line.
class VisaFileTransfer : public SimulatorTest, public ::testing::WithParamInterface<Line> {
 protected:
  // The base fixture is set up first so the simulator and `rm_` exist before any test body runs.
  // mkdtemp replaces the Xs in place, so the template must be a writable array, not a string
  // literal.
  void SetUp() override {
    SimulatorTest::SetUp();
    char dir[] = "/tmp/zor-visa-file-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  // Only "in" and "out" are removed, and the files go before the directory because rmdir removes
  // only empty directories. Removing a file that was never created just fails, and that failure is
  // ignored. The base fixture is torn down last, the reverse of SetUp.
  void TearDown() override {
    for (const char* name : {"in", "out"}) std::remove(Path(name).c_str());
    ::rmdir(dir_.c_str());
    SimulatorTest::TearDown();
  }
  std::string Path(const char* name) const { return dir_ + "/" + name; }
  // The default time-out of 10 s leaves room for blocks of kBlock bytes over the slower
  // pseudo-terminal.
  ViSession OpenLine(ViUInt32 timeoutMs = 10000) {
    return GetParam() == Line::kTcp ? OpenTcp(timeoutMs) : OpenSerial(timeoutMs);
  }
  // Writes the text raw, with nothing added by formatting. A failed ASSERT ends only this helper,
  // not the calling test.
  static void Send(ViSession vi, const std::string& text) {
    ViUInt32 n = 0;
    ASSERT_EQ(viWrite(vi, reinterpret_cast<ViConstBuf>(text.data()), static_cast<ViUInt32>(text.size()), &n),
              VI_SUCCESS);
  }
  std::string dir_;
};

// The lambda names the two instances, so test names end in "Tcp" or "Serial".
INSTANTIATE_TEST_SUITE_P(Lines, VisaFileTransfer, ::testing::Values(Line::kTcp, Line::kSerial),
                         [](const auto& line) { return line.param == Line::kTcp ? "Tcp" : "Serial"; });

// Larger than one of the pieces the file is moved in, so pieces join up.
constexpr size_t kBlock = 150000;

// Checks that viReadToFile stores the bytes viRead would return and honours the append attribute.
TEST_P(VisaFileTransfer, ReadToFileStoresWhatViReadWouldReturn) {
  const ViSession vi = OpenLine();
  const std::string out = Path("out");
  // A block holds newlines of its own: the whole answer is read only without the termination
  // character, ending at the count.
  ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_FALSE), VI_SUCCESS);
  // On a serial line the end-of-input mode can also end a read at the termination character, so it
  // is turned off as well.
  if (GetParam() == Line::kSerial) {
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_ASRL_END_IN, VI_ASRL_END_NONE), VI_SUCCESS);
  }
  Send(vi, "SIM:BLOC? " + std::to_string(kBlock) + "\n");
  // For kBlock = 150000 the header is "#6150000", 8 bytes. The '6' is written out, so it matches
  // only while kBlock has six digits.
  const std::string header = "#6" + std::to_string(kBlock);
  // The header, the data and the trailing newline: 8 + 150000 + 1 = 150009 bytes.
  const ViUInt32 whole = static_cast<ViUInt32>(header.size() + kBlock + 1);
  // A value the call must overwrite, so a count left untouched fails the check.
  ViUInt32 got = 12345;
  // Asking for exactly the answer's length ends the read at the count, hence VI_SUCCESS_MAX_CNT.
  ASSERT_EQ(viReadToFile(vi, out.c_str(), whole, &got), VI_SUCCESS_MAX_CNT);
  EXPECT_EQ(got, whole);
  const std::string stored = Slurp(out);
  ASSERT_EQ(stored.size(), whole);
  EXPECT_EQ(stored.substr(0, header.size()), header);
  // The simulator's block holds byte i equal to i % 251.
  for (size_t i = 0; i < kBlock; ++i) ASSERT_EQ(static_cast<unsigned char>(stored[header.size() + i]), i % 251) << i;
  EXPECT_EQ(stored.back(), '\n');

  // With the termination character the read ends after it; the file is replaced, or appended
  // to once the session says so.
  ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
  const std::string idn = "Zor,Simulator,0,1.0\n";
  // The first pass replaces the file, the second appends to it.
  for (const ViBoolean append : {ViBoolean{VI_FALSE}, ViBoolean{VI_TRUE}}) {
    SCOPED_TRACE(append);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_FILE_APPEND_EN, append), VI_SUCCESS);
    // Neither VI_FALSE nor VI_TRUE, so the check proves viGetAttribute wrote the value.
    ViBoolean value = 7;
    ASSERT_EQ(viGetAttribute(vi, VI_ATTR_FILE_APPEND_EN, &value), VI_SUCCESS);
    EXPECT_EQ(value, append);
    // The file is rewritten before each pass, so replace and append leave different contents.
    Spill(out, "before\n");
    Send(vi, "*IDN?\n");
    // 1000 is more than the 20-byte answer, so the read ends at the newline.
    ASSERT_EQ(viReadToFile(vi, out.c_str(), 1000, &got), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(got, idn.size());
    EXPECT_EQ(Slurp(out), append ? "before\n" + idn : idn);
  }
  // What arrived before a time-out is in the file too.
  ASSERT_EQ(viSetAttribute(vi, VI_ATTR_FILE_APPEND_EN, VI_FALSE), VI_SUCCESS);
  // Without the termination character and with a 300 ms time-out, a 1000-byte read waits past the
  // 20-byte answer and times out.
  ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_FALSE), VI_SUCCESS);
  ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 300), VI_SUCCESS);
  Send(vi, "*IDN?\n");
  EXPECT_EQ(viReadToFile(vi, out.c_str(), 1000, &got), VI_ERROR_TMO);
  EXPECT_EQ(got, idn.size());
  // Append is off again, so the file holds only the bytes that came before the time-out.
  EXPECT_EQ(Slurp(out), idn);
  viClose(vi);
}

// Checks that viWriteFromFile sends the whole file, or only its first count bytes.
TEST_P(VisaFileTransfer, WriteFromFileSendsTheFileOrItsFirstBytes) {
  const ViSession vi = OpenLine();
  const std::string in = Path("in");
  // Built with a size, so the zero bytes in the data stay part of the string.
  std::string data(kBlock, '\0');
  // The pattern is truncated to a char, so the data holds newlines and zero bytes that must travel
  // as data.
  for (size_t i = 0; i < kBlock; ++i) data[i] = static_cast<char>(i * 7 + (i >> 9));
  // A definite-length block command: "#6", the six-digit count, the data, then a newline.
  const std::string message = "SIM:BLOC #6" + std::to_string(kBlock) + data + "\n";
  // A count beyond the file's end sends the file; a shorter one its first bytes, which here
  // leave out the unused tail that follows the message.
  for (const std::string& tail : {std::string(), std::string("NOT SENT")}) {
    SCOPED_TRACE(tail);
    Spill(in, message + tail);
    // With no tail the count goes 100 bytes past the file's end. With the tail the count is
    // exactly the message, which leaves "NOT SENT" out.
    const ViUInt32 count = tail.empty() ? static_cast<ViUInt32>(message.size() + 100) : static_cast<ViUInt32>(message.size());
    ViUInt32 sent = 0;
    ASSERT_EQ(viWriteFromFile(vi, in.c_str(), count, &sent), VI_SUCCESS);
    // In both passes the sent count is the message length, never the file's length.
    EXPECT_EQ(sent, message.size());
    EXPECT_EQ(Ask(vi, "SIM:BLOC:SIZE?"), std::to_string(kBlock) + "\n");
    // Error code 0 shows the simulator took the message whole and saw no stray text after it.
    EXPECT_EQ(Ask(vi, "SYST:ERR?").substr(0, 2), "0,");
  }
  if (GetParam() == Line::kSerial) {
    // The termination character a serial session ends its messages with follows the last
    // piece only.
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_ASRL_END_OUT, VI_ASRL_END_TERMCHAR), VI_SUCCESS);
    // The file holds the query with no newline. The session adds the termination character after
    // the last piece, so the simulator still gets a complete command.
    Spill(in, "*IDN?");
    ViUInt32 sent = 0;
    ASSERT_EQ(viWriteFromFile(vi, in.c_str(), 100, &sent), VI_SUCCESS);
    // The count covers only the file's 5 bytes, not the termination character the session adds.
    EXPECT_EQ(sent, 5u);
    char answer[64] = {};
    ViUInt32 got = 0;
    ASSERT_EQ(viRead(vi, reinterpret_cast<ViPBuf>(answer), sizeof answer, &got), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(std::string(answer, got), "Zor,Simulator,0,1.0\n");
  }
  viClose(vi);
}

// Checks that both file operations refuse bad files and bad objects, and that every refusal sets
// the count to zero.
TEST_P(VisaFileTransfer, FilesThatCannotBeOpenedAndOtherObjectsAreRefused) {
  const ViSession vi = OpenLine();
  // A path below the test directory whose folders do not exist, so the file cannot be opened.
  const std::string nowhere = Path("no/such/dir");
  struct Case {
    const char* what;
    ViSession session;
    const char* file;
    ViStatus read, write;
  };
  const Case cases[] = {
      {"missing file or folder", vi, nowhere.c_str(), VI_ERROR_FILE_ACCESS, VI_ERROR_FILE_ACCESS},
      {"no file name", vi, nullptr, VI_ERROR_FILE_ACCESS, VI_ERROR_FILE_ACCESS},
      {"empty file name", vi, "", VI_ERROR_FILE_ACCESS, VI_ERROR_FILE_ACCESS},
      {"a resource manager", rm_, nowhere.c_str(), VI_ERROR_NSUP_OPER, VI_ERROR_NSUP_OPER},
      {"no object", 0xBADBAD, nowhere.c_str(), VI_ERROR_INV_OBJECT, VI_ERROR_INV_OBJECT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A value each call must reset to zero, even when it fails.
    ViUInt32 count = 99;
    EXPECT_EQ(viReadToFile(c.session, c.file, 10, &count), c.read);
    EXPECT_EQ(count, 0u);
    count = 99;
    EXPECT_EQ(viWriteFromFile(c.session, c.file, 10, &count), c.write);
    EXPECT_EQ(count, 0u);
  }
  // A count of 0 does no I/O and returns VI_SUCCESS_MAX_CNT, and the call accepts a null return
  // count.
  EXPECT_EQ(viReadToFile(vi, Path("out").c_str(), 0, nullptr), VI_SUCCESS_MAX_CNT);  // no count, no I/O
  // Slurp gives an empty string whether the file is empty or was never created.
  EXPECT_EQ(Slurp(Path("out")), "");
  viClose(vi);
}

using Operation = std::function<ViStatus(ViSession)>;

// Each operation of other interfaces, called with arguments that would be valid for it.
std::vector<std::pair<const char*, Operation>> OtherOperations() {
  // Static storage lets the lambdas below use these buffers without capturing them, and the
  // buffers outlive this function, so the returned operations can run later.
  static ViUInt8 u8[4];
  static ViUInt16 u16[4];
  static ViUInt32 u32[4];
  static ViUInt64 u64[4];
  static ViInt16 i16[4];
  static ViBusAddress address;
  static ViBusAddress64 address64;
  static ViAddr mapped;
  static ViJobId job;
  static ViByte bytes[4];
  // Each entry pairs an operation's name, used in failure messages, with a call of that operation
  // on a given session.
  return {
      {"viIn8", [](ViSession vi) { return viIn8(vi, VI_A16_SPACE, 0, u8); }},
      {"viIn16", [](ViSession vi) { return viIn16(vi, VI_A16_SPACE, 0, u16); }},
      {"viIn32", [](ViSession vi) { return viIn32(vi, VI_A24_SPACE, 0, u32); }},
      {"viIn64", [](ViSession vi) { return viIn64(vi, VI_A32_SPACE, 0, u64); }},
      {"viOut8", [](ViSession vi) { return viOut8(vi, VI_A16_SPACE, 0, 1); }},
      {"viOut16", [](ViSession vi) { return viOut16(vi, VI_A16_SPACE, 0, 1); }},
      {"viOut32", [](ViSession vi) { return viOut32(vi, VI_A24_SPACE, 0, 1); }},
      {"viOut64", [](ViSession vi) { return viOut64(vi, VI_A32_SPACE, 0, 1); }},
      {"viIn8Ex", [](ViSession vi) { return viIn8Ex(vi, VI_A64_SPACE, 0, u8); }},
      {"viIn16Ex", [](ViSession vi) { return viIn16Ex(vi, VI_A64_SPACE, 0, u16); }},
      {"viIn32Ex", [](ViSession vi) { return viIn32Ex(vi, VI_A64_SPACE, 0, u32); }},
      {"viIn64Ex", [](ViSession vi) { return viIn64Ex(vi, VI_A64_SPACE, 0, u64); }},
      {"viOut8Ex", [](ViSession vi) { return viOut8Ex(vi, VI_A64_SPACE, 0, 1); }},
      {"viOut16Ex", [](ViSession vi) { return viOut16Ex(vi, VI_A64_SPACE, 0, 1); }},
      {"viOut32Ex", [](ViSession vi) { return viOut32Ex(vi, VI_A64_SPACE, 0, 1); }},
      {"viOut64Ex", [](ViSession vi) { return viOut64Ex(vi, VI_A64_SPACE, 0, 1); }},
      {"viMoveIn8", [](ViSession vi) { return viMoveIn8(vi, VI_A16_SPACE, 0, 4, u8); }},
      {"viMoveIn16", [](ViSession vi) { return viMoveIn16(vi, VI_A16_SPACE, 0, 4, u16); }},
      {"viMoveIn32", [](ViSession vi) { return viMoveIn32(vi, VI_A16_SPACE, 0, 4, u32); }},
      {"viMoveIn64", [](ViSession vi) { return viMoveIn64(vi, VI_A16_SPACE, 0, 4, u64); }},
      {"viMoveOut8", [](ViSession vi) { return viMoveOut8(vi, VI_A16_SPACE, 0, 4, u8); }},
      {"viMoveOut16", [](ViSession vi) { return viMoveOut16(vi, VI_A16_SPACE, 0, 4, u16); }},
      {"viMoveOut32", [](ViSession vi) { return viMoveOut32(vi, VI_A16_SPACE, 0, 4, u32); }},
      {"viMoveOut64", [](ViSession vi) { return viMoveOut64(vi, VI_A16_SPACE, 0, 4, u64); }},
      {"viMoveIn8Ex", [](ViSession vi) { return viMoveIn8Ex(vi, VI_A64_SPACE, 0, 4, u8); }},
      {"viMoveIn16Ex", [](ViSession vi) { return viMoveIn16Ex(vi, VI_A64_SPACE, 0, 4, u16); }},
      {"viMoveIn32Ex", [](ViSession vi) { return viMoveIn32Ex(vi, VI_A64_SPACE, 0, 4, u32); }},
      {"viMoveIn64Ex", [](ViSession vi) { return viMoveIn64Ex(vi, VI_A64_SPACE, 0, 4, u64); }},
      {"viMoveOut8Ex", [](ViSession vi) { return viMoveOut8Ex(vi, VI_A64_SPACE, 0, 4, u8); }},
      {"viMoveOut16Ex", [](ViSession vi) { return viMoveOut16Ex(vi, VI_A64_SPACE, 0, 4, u16); }},
      {"viMoveOut32Ex", [](ViSession vi) { return viMoveOut32Ex(vi, VI_A64_SPACE, 0, 4, u32); }},
      {"viMoveOut64Ex", [](ViSession vi) { return viMoveOut64Ex(vi, VI_A64_SPACE, 0, 4, u64); }},
      {"viMove", [](ViSession vi) { return viMove(vi, VI_A16_SPACE, 0, VI_WIDTH_8, VI_LOCAL_SPACE, 0, VI_WIDTH_8, 4); }},
      {"viMoveEx", [](ViSession vi) { return viMoveEx(vi, VI_A64_SPACE, 0, VI_WIDTH_8, VI_LOCAL_SPACE, 0, VI_WIDTH_8, 4); }},
      {"viMoveAsync",
       [](ViSession vi) { return viMoveAsync(vi, VI_A16_SPACE, 0, VI_WIDTH_8, VI_LOCAL_SPACE, 0, VI_WIDTH_8, 4, &job); }},
      {"viMoveAsyncEx",
       [](ViSession vi) { return viMoveAsyncEx(vi, VI_A64_SPACE, 0, VI_WIDTH_8, VI_LOCAL_SPACE, 0, VI_WIDTH_8, 4, &job); }},
      {"viMapAddress", [](ViSession vi) { return viMapAddress(vi, VI_A16_SPACE, 0, 16, VI_FALSE, VI_NULL, &mapped); }},
      {"viMapAddressEx", [](ViSession vi) { return viMapAddressEx(vi, VI_A64_SPACE, 0, 16, VI_FALSE, VI_NULL, &mapped); }},
      {"viUnmapAddress", [](ViSession vi) { return viUnmapAddress(vi); }},
      {"viMemAlloc", [](ViSession vi) { return viMemAlloc(vi, 16, &address); }},
      {"viMemAllocEx", [](ViSession vi) { return viMemAllocEx(vi, 16, &address64); }},
      {"viMemFree", [](ViSession vi) { return viMemFree(vi, 0); }},
      {"viMemFreeEx", [](ViSession vi) { return viMemFreeEx(vi, 0); }},
      {"viGpibControlREN", [](ViSession vi) { return viGpibControlREN(vi, VI_GPIB_REN_ASSERT); }},
      {"viGpibControlATN", [](ViSession vi) { return viGpibControlATN(vi, VI_GPIB_ATN_ASSERT); }},
      {"viGpibSendIFC", [](ViSession vi) { return viGpibSendIFC(vi); }},
      {"viGpibCommand", [](ViSession vi) { return viGpibCommand(vi, bytes, 1, u32); }},
      {"viGpibPassControl", [](ViSession vi) { return viGpibPassControl(vi, 1, VI_NO_SEC_ADDR); }},
      {"viVxiCommandQuery", [](ViSession vi) { return viVxiCommandQuery(vi, VI_VXI_CMD16_RESP16, 0, u32); }},
      {"viAssertUtilSignal", [](ViSession vi) { return viAssertUtilSignal(vi, VI_UTIL_ASSERT_SYSRESET); }},
      {"viAssertIntrSignal", [](ViSession vi) { return viAssertIntrSignal(vi, VI_ASSERT_IRQ1, 0); }},
      {"viMapTrigger", [](ViSession vi) { return viMapTrigger(vi, VI_TRIG_TTL0, VI_TRIG_TTL1, VI_NULL); }},
      {"viUnmapTrigger", [](ViSession vi) { return viUnmapTrigger(vi, VI_TRIG_TTL0, VI_TRIG_TTL1); }},
      {"viUsbControlOut", [](ViSession vi) { return viUsbControlOut(vi, 0x40, 1, 0, 0, 0, bytes); }},
      {"viUsbControlIn", [](ViSession vi) { return viUsbControlIn(vi, 0xC0, 1, 0, 0, 4, bytes, u16); }},
      {"viPxiReserveTriggers", [](ViSession vi) { return viPxiReserveTriggers(vi, 1, i16, i16 + 1, i16 + 2); }},
  };
}

// Calls every operation from OtherOperations on each kind of object and expects each call to be
// refused.
TEST_F(SimulatorTest, OperationsOfOtherInterfacesAreNotSupportedOnAnyObject) {
  const ViSession tcp = OpenTcp();
  const ViSession serial = OpenSerial();
  ViFindList list = VI_NULL;
  // The status is ignored; when the search finds nothing, the list stays VI_NULL.
  viFindRsrc(rm_, "?*", &list, nullptr, nullptr);  // a find list when this machine has ports
  struct Target {
    const char* what;
    ViSession session;
    ViStatus expected;
  };
  // Real sessions and the resource manager refuse with VI_ERROR_NSUP_OPER; a made-up handle and
  // VI_NULL give VI_ERROR_INV_OBJECT.
  std::vector<Target> targets = {{"socket", tcp, VI_ERROR_NSUP_OPER},
                                 {"serial port", serial, VI_ERROR_NSUP_OPER},
                                 {"resource manager", rm_, VI_ERROR_NSUP_OPER},
                                 {"no object", 0xBADBAD, VI_ERROR_INV_OBJECT},
                                 {"null", VI_NULL, VI_ERROR_INV_OBJECT}};
  // A find list is tested only when viFindRsrc made one.
  if (list != VI_NULL) targets.push_back({"find list", list, VI_ERROR_NSUP_OPER});
  // Every operation runs on every target, and a failure names both.
  for (const auto& [name, operation] : OtherOperations())
    for (const Target& target : targets) EXPECT_EQ(operation(target.session), target.expected) << name << " on " << target.what;

  // No window is ever mapped: a peek reads zero and a poke changes nothing.
  ViUInt8 v8 = 1;
  ViUInt16 v16 = 1;
  ViUInt32 v32 = 1;
  ViUInt64 v64 = 1;
  // The statuses are ignored. Each value starts at 1, so a peek that leaves its value untouched
  // shows up in the sum.
  viPeek8(tcp, VI_NULL, &v8);
  viPeek16(tcp, VI_NULL, &v16);
  viPeek32(tcp, VI_NULL, &v32);
  viPeek64(tcp, VI_NULL, &v64);
  EXPECT_EQ(v8 + v16 + v32 + v64, 0u);
  // The statuses are ignored; the queries below check that the pokes left both sessions working.
  viPoke8(tcp, VI_NULL, 1);
  viPoke16(tcp, VI_NULL, 1);
  viPoke32(tcp, VI_NULL, 1);
  viPoke64(tcp, VI_NULL, 1);
  // The sessions still work.
  EXPECT_EQ(Ask(tcp, "*IDN?"), "Zor,Simulator,0,1.0\n");
  EXPECT_EQ(Ask(serial, "*IDN?"), "Zor,Simulator,0,1.0\n");
}

}  // namespace
}  // namespace zor::test
