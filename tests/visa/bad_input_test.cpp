// What our VISA library answers to input that is wrong: malformed resource strings, hosts
// that refuse or never answer, instruments that send garbage or lie about a block, bad
// formats, empty buffers, invalid and closed sessions. Never a crash, never a leaked
// descriptor.
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "sim_fixture.h"

namespace zor::test {
namespace {

// Counts the entries listed under /proc/self/fd. The listing also holds "." and ".." and the
// descriptor that opendir itself uses, so the result is the open-descriptor count plus a constant,
// which is enough for a before-and-after comparison. If the directory cannot be opened, the result
// is 0.
size_t OpenDescriptors() {
  size_t count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
  }
  return count;
}

// A port on loopback where nothing listens: bound, then closed again.
ViUInt16 UnusedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // sin_port is still 0 from the value-initialised address, so bind lets the kernel choose a free
  // port on loopback; getsockname then reads back the number it picked.
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  // Once this socket is closed nothing listens on that port, so a connection to it is refused.
  close(fd);
  return ntohs(address.sin_port);
}

using BadInput = SimulatorTest;

// The parser and viOpen must both reject each name with VI_ERROR_INV_RSRC_NAME. The names cover
// missing and empty fields, ports 0, 65536 and -1, a non-numeric port, unknown interfaces and
// classes, a space in the host, and overlong text.
TEST_F(BadInput, MalformedResourceStringsAreRejected) {
  // Worked example for the last group: "TCPIP::" plus 245 characters is 252 characters and fits a
  // 256-byte VI_FIND_BUFLEN buffer, but its expansion "TCPIP0::" + host + "::inst0::INSTR" would
  // be 8 + 245 + 14 = 267 characters.
  const std::vector<std::string> malformed = {
      "", "TCPIP", "TCPIP::", "TCPIP::host::SOCKET", "TCPIP::::5025::SOCKET",
      "TCPIP::host::::SOCKET", "TCPIP::host::0::SOCKET", "TCPIP::host::65536::SOCKET",
      "TCPIP::host::12ab::SOCKET", "TCPIP::host::-1::SOCKET", "TCPIP::host::5025::SOCKET::x",
      "TCPIPx::host::5025::SOCKET", "TCPIP::host::5025::BOGUS", "FOO0::INSTR", "ASRL",
      "ASRL::INSTR", "ASRLx::INSTR", "ASRL0::INSTR", "ASRL1::SOCKET", "ASRL/tmp/tty::INSTR",
      "ASRL/dev/::INSTR", "GPIB0::INSTR", "TCPIP::ho st::5025::SOCKET", std::string(300, 'A'),
      "TCPIP::" + std::string(260, 'h') + "::5025::SOCKET",
      // Fields that begin or end with a colon, whose expansion would split differently.
      "TCPIP0:::", "TCPIP1::/::INSTR/:", "USB0:::;:::", "USB::0:::INSTR", "TCPIP::host:", "ASRL/dev/x:",
      "GPIB0::5::INSTR:", "GPIB0:::5",
      // Names that fit while their expansions would be too long.
      "TCPIP::" + std::string(245, 'h'), "GPIB0::" + std::string(244, '5')};
  for (const std::string& name : malformed) {
    // 77 is a sentinel: the check after the parse shows that a rejected name leaves the type
    // output untouched.
    ViUInt16 type = 77, board = 77;
    char rclass[VI_FIND_BUFLEN], expanded[VI_FIND_BUFLEN], alias[VI_FIND_BUFLEN];
    ASSERT_EQ(viParseRsrcEx(rm_, name.c_str(), &type, &board, rclass, expanded, alias), VI_ERROR_INV_RSRC_NAME)
        << name;
    EXPECT_EQ(type, 77);
    // Starting from 123 shows that a failed viOpen writes VI_NULL to the session output rather
    // than leaving the old value.
    ViSession vi = 123;
    EXPECT_EQ(viOpen(rm_, name.c_str(), VI_NULL, 0, &vi), VI_ERROR_INV_RSRC_NAME) << name;
    EXPECT_EQ(vi, VI_NULL);
  }
  // A null name with null outputs gets the same invalid-name status instead of a crash.
  EXPECT_EQ(viParseRsrc(rm_, nullptr, nullptr, nullptr), VI_ERROR_INV_RSRC_NAME);
}

// Each well-formed name parses to its interface type, board, class and a canonical upper-case
// expansion. Even so, viOpen answers VI_ERROR_RSRC_NFOUND for every case listed.
TEST_F(BadInput, WellFormedNamesParseAndOnlyOurClassesOpen) {
  struct Case {
    const char* name;
    ViUInt16 type, board;
    const char* rclass;
    const char* expanded;
    ViStatus open;
  };
  // Normalisation examples: "tcpip3::...::socket" keeps board 3 and is upper-cased. "TCPIP::host"
  // gains board 0, device name inst0 and class INSTR. "gpib-vxi00" reads board 00 as 0, and
  // "TCPIP07" becomes 7. USB hex prefixes become "0X". The host "a:b", which holds single colons,
  // stays one field.
  const Case cases[] = {
      {"tcpip3::127.0.0.1::1::socket", VI_INTF_TCPIP, 3, "SOCKET", "TCPIP3::127.0.0.1::1::SOCKET", VI_ERROR_RSRC_NFOUND},
      {"TCPIP::192.168.0.2::INSTR", VI_INTF_TCPIP, 0, "INSTR", "TCPIP0::192.168.0.2::inst0::INSTR", VI_ERROR_RSRC_NFOUND},
      {"TCPIP::host", VI_INTF_TCPIP, 0, "INSTR", "TCPIP0::host::inst0::INSTR", VI_ERROR_RSRC_NFOUND},
      {"TCPIP0::host::hislip0", VI_INTF_TCPIP, 0, "INSTR", "TCPIP0::host::hislip0::INSTR", VI_ERROR_RSRC_NFOUND},
      {"GPIB0::5::INSTR", VI_INTF_GPIB, 0, "INSTR", "GPIB0::5::INSTR", VI_ERROR_RSRC_NFOUND},
      {"gpib-vxi00::3", VI_INTF_GPIB_VXI, 0, "INSTR", "GPIB-VXI0::3::INSTR", VI_ERROR_RSRC_NFOUND},
      {"VXI::1::backplane", VI_INTF_VXI, 0, "BACKPLANE", "VXI0::1::BACKPLANE", VI_ERROR_RSRC_NFOUND},
      {"TCPIP::a:b::intfc::instr", VI_INTF_TCPIP, 0, "INSTR", "TCPIP0::a:b::intfc::INSTR", VI_ERROR_RSRC_NFOUND},
      {"TCPIP07::INTFC", VI_INTF_TCPIP, 7, "INTFC", "TCPIP7::INTFC", VI_ERROR_RSRC_NFOUND},
      {"USB0::0x1234::0x5678::SN1::INSTR", VI_INTF_USB, 0, "INSTR", "USB0::0X1234::0X5678::SN1::INSTR", VI_ERROR_RSRC_NFOUND},
      {"ASRL999", VI_INTF_ASRL, 999, "INSTR", "ASRL999::INSTR", VI_ERROR_RSRC_NFOUND},
      {"ASRL/dev/no-such-tty::INSTR", VI_INTF_ASRL, 0, "INSTR", "ASRL/dev/no-such-tty::INSTR", VI_ERROR_RSRC_NFOUND},
      {"ASRL/dev/null::INSTR", VI_INTF_ASRL, 0, "INSTR", "ASRL/dev/null::INSTR", VI_ERROR_RSRC_NFOUND},
  };
  for (const Case& c : cases) {
    ViUInt16 type = 0, board = 99;
    // alias starts as "x" so the check below shows that a name without an alias gets an empty
    // alias written back.
    char rclass[VI_FIND_BUFLEN], expanded[VI_FIND_BUFLEN], alias[VI_FIND_BUFLEN] = "x";
    ASSERT_EQ(viParseRsrcEx(rm_, c.name, &type, &board, rclass, expanded, alias), VI_SUCCESS) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(board, c.board) << c.name;
    EXPECT_STREQ(rclass, c.rclass) << c.name;
    EXPECT_STREQ(expanded, c.expanded) << c.name;
    EXPECT_STREQ(alias, "");
    ViSession vi = 1;
    EXPECT_EQ(viOpen(rm_, c.name, VI_NULL, 0, &vi), c.open) << c.name;
  }
}

// Three failure modes, each bounded in time. A refused port and an unresolvable host fail at once
// with VI_ERROR_RSRC_NFOUND. A listener that accepts but never replies makes the query time out. A
// listener whose queue is full makes the open itself time out.
TEST_F(BadInput, HostsThatRefuseOrNeverAnswerFailInTime) {
  ViSession vi = VI_NULL;
  const std::string refused = "TCPIP::127.0.0.1::" + std::to_string(UnusedPort()) + "::SOCKET";
  EXPECT_EQ(viOpen(rm_, refused.c_str(), VI_NULL, 0, &vi), VI_ERROR_RSRC_NFOUND);
  // Names under the reserved .invalid top-level domain never resolve, so this open fails in name
  // lookup.
  EXPECT_EQ(viOpen(rm_, "TCPIP::no-such-host.invalid::5025::SOCKET", VI_NULL, 0, &vi), VI_ERROR_RSRC_NFOUND);

  // A host that accepts the connection (the kernel does) but never answers a query.
  const int quiet = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(quiet, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // With a backlog of 0 and no accept call, the kernel still completes and queues at least one
  // handshake. The open below takes such a slot, so its connect succeeds even though nobody ever
  // reads.
  ASSERT_EQ(listen(quiet, 0), 0);
  getsockname(quiet, reinterpret_cast<sockaddr*>(&address), &length);
  const ViSession silent = Open("TCPIP::127.0.0.1::" + std::to_string(ntohs(address.sin_port)) + "::SOCKET", 100);
  const auto start = std::chrono::steady_clock::now();
  char text[32];
  // The query goes into the queued connection. Without a reply it must end in VI_ERROR_TMO, and
  // the elapsed check shows it gave up within a second.
  EXPECT_EQ(viQueryf(silent, "*IDN?\n", "%t", text), VI_ERROR_TMO);
  EXPECT_LT(MillisecondsSince(start), 1000.0);
  viClose(silent);

  // A host that never completes the connection: the listener's queue is full and nobody
  // accepts, so further connection requests go unanswered until the open time-out.
  const std::string full = "TCPIP::127.0.0.1::" + std::to_string(ntohs(address.sin_port)) + "::SOCKET";
  ViStatus status = VI_SUCCESS;
  double elapsed = 0;
  // How many extra connections the kernel queues is not fixed, so opens are repeated, up to 8
  // times, while they still succeed. Each success occupies another slot until an attempt finds the
  // queue full and runs into the 200 ms open time-out.
  for (int attempt = 0; attempt < 8 && status == VI_SUCCESS; ++attempt) {
    const auto begin = std::chrono::steady_clock::now();
    status = viOpen(rm_, full.c_str(), VI_NULL, 200, &vi);
    // Only the last attempt's time is kept, which is the one that timed out. The lower bound of
    // 195 rather than 200 leaves room for clock granularity.
    elapsed = MillisecondsSince(begin);
  }
  EXPECT_EQ(status, VI_ERROR_TMO);
  EXPECT_GE(elapsed, 195.0);
  EXPECT_LT(elapsed, 1000.0);
  // The listener is closed only now because the full-queue part reuses its port.
  close(quiet);
}

TEST_F(BadInput, APeerThatClosesIsReportedAsConnectionLost) {
  const ViSession vi = OpenTcp();
  // The answer breaks off after five characters, "Zor,S". Ask hands back that partial text and
  // reports VI_ERROR_CONN_LOST through status.
  sim_.hooks().closeAfter = 5;
  ViStatus status = VI_SUCCESS;
  EXPECT_EQ(Ask(vi, "*IDN?", &status), "Zor,S");
  EXPECT_EQ(status, VI_ERROR_CONN_LOST);
  char text[32];
  // The session stays lost: a later query fails the same way rather than succeeding.
  EXPECT_EQ(viQueryf(vi, "*IDN?\n", "%t", text), VI_ERROR_CONN_LOST);
  // A lost session can still be closed normally.
  EXPECT_EQ(viClose(vi), VI_SUCCESS);
}

// Each malformed reply gives an error, and the viClear after it discards what is left so the next
// query starts clean. The final *IDN? shows the session survived all of them.
TEST_F(BadInput, GarbageAndLyingBlocksGiveErrorsAndLeaveTheSessionUsable) {
  const ViSession vi = OpenTcp(150);
  int number = 5;
  // A reply that is not a number fails the %d conversion with VI_ERROR_IO and leaves the argument
  // at its old value, 5.
  EXPECT_EQ(viQueryf(vi, "SIM:GARB? 40\n", "%d", &number), VI_ERROR_IO);
  EXPECT_EQ(number, 5);
  viClear(vi);
  unsigned char block[64];
  // With %#b the count is in-out: it carries the buffer's room in and the number of bytes stored
  // back out.
  int count = sizeof block;
  EXPECT_EQ(viQueryf(vi, "SIM:GARB? 40\n", "%#b", &count, block), VI_ERROR_IO);
  viClear(vi);
  // The header announces more than comes: the read waits for it and times out.
  count = sizeof block;
  EXPECT_EQ(viQueryf(vi, "SIM:LIE? 50,10\n", "%#b", &count, block), VI_ERROR_TMO);
  viClear(vi);
  // More data than the buffer holds: it is filled, the rest dropped.
  count = 16;
  // With room for 16 of the 60 bytes, the read still succeeds and reports 16.
  EXPECT_EQ(viQueryf(vi, "SIM:BLOC? 60\n", "%#b", &count, block), VI_SUCCESS);
  EXPECT_EQ(count, 16);
  // A header announcing less than comes: the extra bytes go with the rest of the message.
  count = sizeof block;
  EXPECT_EQ(viQueryf(vi, "SIM:LIE? 4,8\n", "%#b", &count, block), VI_SUCCESS);
  // Only the 4 announced bytes count as block data.
  EXPECT_EQ(count, 4);
  char text[64];
  // If the four surplus bytes had stayed in the input, this query would read them instead of the
  // identification string.
  EXPECT_EQ(viQueryf(vi, "*IDN?\n", "%t", text), VI_SUCCESS);
  EXPECT_STREQ(text, "Zor,Simulator,0,1.0\n");
}

// viPrintf itself refuses each write format here. Unknown conversions and malformed flags give
// VI_ERROR_INV_FMT, while the recognised but unsupported %Lf and %p give VI_ERROR_NSUP_FMT.
TEST_F(BadInput, BadFormatsAreRefusedBeforeAnythingIsSent) {
  const ViSession vi = OpenTcp(100);
  const std::vector<std::pair<const char*, ViStatus>> writes = {
      {"%k", VI_ERROR_INV_FMT}, {"%", VI_ERROR_INV_FMT},     {"%b", VI_ERROR_INV_FMT},
      {"%,d", VI_ERROR_INV_FMT}, {"%!x", VI_ERROR_INV_FMT},  {"%Lf", VI_ERROR_NSUP_FMT},
      {"%p", VI_ERROR_NSUP_FMT}, {"%hs", VI_ERROR_INV_FMT}, {"%lle", VI_ERROR_INV_FMT}};
  // The extra arguments 1 and 2 give each format something to consume if it got as far as reading
  // arguments.
  for (const auto& [format, status] : writes) EXPECT_EQ(viPrintf(vi, format, 1, 2), status) << format;
  // A null string argument and a null format are both user-buffer errors.
  EXPECT_EQ(viPrintf(vi, "%s", nullptr), VI_ERROR_USER_BUF);
  EXPECT_EQ(viPrintf(vi, nullptr), VI_ERROR_USER_BUF);
  // Nothing was sent: the instrument's error queue is empty.
  int code = -1;
  // code starts at -1, so a 0 here can only come from a parsed reply.
  ASSERT_EQ(viQueryf(vi, "SYST:ERR?\n", "%d", &code), VI_SUCCESS);
  EXPECT_EQ(code, 0);

  double value = 0;
  const std::vector<std::pair<const char*, ViStatus>> reads = {
      {"%k", VI_ERROR_INV_FMT}, {"%Lf", VI_ERROR_NSUP_FMT}, {"%b", VI_ERROR_INV_FMT},
      {"%.2d", VI_ERROR_INV_FMT}, {"%[a", VI_ERROR_INV_FMT}};
  // Read formats are checked the same way: a precision on an integer read (%.2d) and the
  // unterminated set %[a are invalid.
  for (const auto& [format, status] : reads) EXPECT_EQ(viScanf(vi, format, &value), status) << format;
  // A null destination for %d is refused as a user-buffer error.
  EXPECT_EQ(viScanf(vi, "%d", nullptr), VI_ERROR_USER_BUF);
}

// A field wider or more precise than 16 MiB, written or from the arguments, is a format the
// library refuses before anything is sent; below it, a negative width from the arguments
// left-justifies and a negative precision counts as none, as in C. Counts of lists and
// binary data have no direction.
TEST_F(BadInput, FieldWidthsAndPrecisionsBeyondTheLargestFieldAreRefused) {
  // 1 << 24 is 16,777,216, the largest width or precision accepted; 16777217 in the table is the
  // first refused value.
  constexpr int kLargestField = 1 << 24;
  const ViSession vi = OpenTcp();
  // In "%*.*d" the 5 is an acceptable width, and the INT_MAX after it becomes the precision, which
  // is refused. "%.-1d" and "%.+1d" show that a written precision takes no sign. Written numbers
  // past int, such as 2147483648, are refused as well.
  const std::vector<std::pair<const char*, int>> refused = {
      {"%*d", INT_MIN},          {"%*d", INT_MAX},           {"%*d", kLargestField + 1},
      {"%*d", -kLargestField - 1}, {"%-*d", INT_MIN},        {"%.*d", INT_MAX},
      {"%.*d", kLargestField + 1}, {"%*.*d", 5},             {"%,*d", INT_MIN},
      {"%*b", INT_MIN},          {"%99999999999d", 0},       {"%2147483647d", 0},
      {"%2147483648d", 0},       {"%16777217d", 0},          {"%.99999999999d", 0},
      {"%.2147483647d", 0},      {"%.16777217d", 0},         {"%.-1d", 0},
      {"%.+1d", 0}};
  // The value after a width or precision argument is never read once the format is refused.
  for (const auto& [format, argument] : refused)
    EXPECT_EQ(viPrintf(vi, format, argument, INT_MAX, 5), VI_ERROR_INV_FMT) << format << " " << argument;
  // The same limits apply to %s, %f and %c. The error-queue check after them shows none of these
  // calls sent anything.
  EXPECT_EQ(viPrintf(vi, "%*s", INT_MIN, "text"), VI_ERROR_INV_FMT);
  EXPECT_EQ(viPrintf(vi, "%.*s", kLargestField + 1, "text"), VI_ERROR_INV_FMT);
  EXPECT_EQ(viPrintf(vi, "%.*f", INT_MAX, 1.5), VI_ERROR_INV_FMT);
  EXPECT_EQ(viPrintf(vi, "%*c", INT_MIN, 'x'), VI_ERROR_INV_FMT);
  int code = -1;
  ASSERT_EQ(viQueryf(vi, "SYST:ERR?\n", "%d", &code), VI_SUCCESS);
  EXPECT_EQ(code, 0);

  // Width -5 means left-justify in 5 columns: "42" plus three spaces. With the - flag already set,
  // width -4 gives "7" plus three spaces.
  EXPECT_EQ(Printed(vi, "%*d|%-*d", -5, 42, -4, 7), "42   |7   ");
  // Precisions -1 and INT_MIN both count as none, so 42 and 43 print unchanged; precision 3 pads 4
  // to "004".
  EXPECT_EQ(Printed(vi, "%.*d|%.*d|%.*d", -1, 42, INT_MIN, 43, 3, 4), "42|43|004");
  // "%.*f" with -3 falls back to the default six decimals. kLargestField itself is still accepted
  // as a precision, so "word" prints whole.
  EXPECT_EQ(Printed(vi, "%.*f|%.*s|%.*s", -3, 1.5, INT_MIN, "text", kLargestField, "word"), "1.500000|text|word");
  // Large but legal fields are honoured in full: width 100000 gives 99998 spaces before the two
  // digits, and precision 100000 gives 100000 digits after the sign.
  EXPECT_EQ(Printed(vi, "%*d", 100000, 42), std::string(99998, ' ') + "42");
  EXPECT_EQ(Printed(vi, "%.100000d", -42), "-" + std::string(99998, '0') + "42");
  viClose(vi);
}

TEST_F(BadInput, EmptyBuffersAndNullPointers) {
  const ViSession vi = OpenTcp(100);
  ViUInt32 n = 99;
  // A zero-length read into a null buffer is allowed. It reports VI_SUCCESS_MAX_CNT, the status
  // for a read that filled its buffer, with 0 bytes.
  EXPECT_EQ(viRead(vi, nullptr, 0, &n), VI_SUCCESS_MAX_CNT);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(viWrite(vi, nullptr, 0, &n), VI_SUCCESS);
  // A null buffer with a nonzero count is a user-buffer error for both directions.
  EXPECT_EQ(viRead(vi, nullptr, 10, &n), VI_ERROR_USER_BUF);
  EXPECT_EQ(viWrite(vi, nullptr, 10, &n), VI_ERROR_USER_BUF);
  char text[4] = "xyz";
  int room = 0;
  // With room 0 there is no space even for the terminating NUL, so the read fails and text keeps
  // "xyz". viClear then drops the unread reply.
  EXPECT_EQ(viQueryf(vi, "*IDN?\n", "%#t", &room, text), VI_ERROR_USER_BUF);
  EXPECT_STREQ(text, "xyz");
  viClear(vi);
  room = 1;  // room for the terminating NUL only
  // The reply is cut to nothing, yet the read succeeds and stores an empty string.
  EXPECT_EQ(viQueryf(vi, "*IDN?\n", "%#t", &room, text), VI_SUCCESS);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, nullptr), VI_ERROR_USER_BUF);
  // Null outputs for a new session, a resource manager or a description are parameter errors, not
  // user-buffer errors.
  EXPECT_EQ(viOpen(rm_, sim_.TcpResource().c_str(), VI_NULL, 0, nullptr), VI_ERROR_INV_PARAMETER);
  EXPECT_EQ(viOpenDefaultRM(nullptr), VI_ERROR_INV_PARAMETER);
  EXPECT_EQ(viStatusDesc(vi, VI_SUCCESS, nullptr), VI_ERROR_INV_PARAMETER);
}

TEST_F(BadInput, InvalidAndClosedSessions) {
  const ViSession vi = OpenTcp();
  EXPECT_EQ(viClose(vi), VI_SUCCESS);
  // A second close of the same handle fails with VI_ERROR_INV_OBJECT, while closing VI_NULL only
  // warns.
  EXPECT_EQ(viClose(vi), VI_ERROR_INV_OBJECT);
  EXPECT_EQ(viClose(VI_NULL), VI_WARN_NULL_OBJECT);
  char buffer[8];
  ViUInt32 n = 5;
  ViUInt16 stb = 0;
  // Every operation on the closed handle, and on an arbitrary value, must fail with
  // VI_ERROR_INV_OBJECT.
  for (ViSession bad : {vi, ViSession{0xDEADBEEF}}) {
    EXPECT_EQ(viRead(bad, reinterpret_cast<ViPBuf>(buffer), sizeof buffer, &n), VI_ERROR_INV_OBJECT);
    // n was 5 before the call, so a failed read is seen to reset the returned count to 0.
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(viWrite(bad, reinterpret_cast<ViConstBuf>("x"), 1, &n), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viPrintf(bad, "*IDN?\n"), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viScanf(bad, "%t", buffer), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viQueryf(bad, "*IDN?\n", "%t", buffer), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viSetAttribute(bad, VI_ATTR_TMO_VALUE, 5), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viGetAttribute(bad, VI_ATTR_TMO_VALUE, &n), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClear(bad), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viFlush(bad, VI_READ_BUF), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viReadSTB(bad, &stb), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viAssertTrigger(bad, VI_TRIG_PROT_DEFAULT), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viOpen(bad, sim_.TcpResource().c_str(), VI_NULL, 0, &n), VI_ERROR_INV_OBJECT);
  }
  // A session is no resource manager, and closing a resource manager closes its sessions.
  const ViSession a = OpenTcp(), b = OpenSerial();
  EXPECT_EQ(viOpen(a, sim_.TcpResource().c_str(), VI_NULL, 0, &n), VI_ERROR_INV_OBJECT);
  EXPECT_EQ(viParseRsrc(a, "ASRL1::INSTR", nullptr, nullptr), VI_ERROR_INV_OBJECT);
  EXPECT_EQ(viClose(rm_), VI_SUCCESS);
  // After the manager's close both of its sessions are gone, and closing them again fails.
  EXPECT_EQ(viClose(a), VI_ERROR_INV_OBJECT);
  EXPECT_EQ(viClose(b), VI_ERROR_INV_OBJECT);
  // rm_ is reset because the handle it held is already closed.
  rm_ = VI_NULL;
}

// A round opens a TCP and a serial session and queries both. It then fails two opens, closes
// everything, and opens through a second resource manager that is closed afterwards. Twenty rounds
// must leave the same descriptor count as one round.
TEST_F(BadInput, NoDescriptorLeaksAcrossOpensFailuresAndCloses) {
  // One round first, so that lazily created process state is not counted as a leak.
  auto round = [&] {
    const ViSession tcp = OpenTcp(), serial = OpenSerial();
    char text[64];
    EXPECT_EQ(viQueryf(tcp, "*IDN?\n", "%t", text), VI_SUCCESS);
    EXPECT_EQ(viQueryf(serial, "*IDN?\n", "%t", text), VI_SUCCESS);
    ViSession failed = VI_NULL;
    // A fresh unused port is taken each round.
    const std::string refused = "TCPIP::127.0.0.1::" + std::to_string(UnusedPort()) + "::SOCKET";
    EXPECT_EQ(viOpen(rm_, refused.c_str(), VI_NULL, 0, &failed), VI_ERROR_RSRC_NFOUND);
    // Opening /dev/null as a serial line fails, and the failed open must not leave a descriptor
    // behind.
    EXPECT_EQ(viOpen(rm_, "ASRL/dev/null::INSTR", VI_NULL, 0, &failed), VI_ERROR_RSRC_NFOUND);
    viClose(tcp);
    viClose(serial);
    ViSession other = VI_NULL;
    ASSERT_EQ(viOpenDefaultRM(&other), VI_SUCCESS);
    // The status is not checked; if a session opened, closing other releases it.
    viOpen(other, sim_.TcpResource().c_str(), VI_NULL, 0, &failed);
    viClose(other);  // closes the session opened through it
  };
  // The in-process simulator closes its side of each connection on its own thread, a moment
  // after the client: the count is compared once those threads caught up.
  auto settled = [] {
    // Samples the count every 20 ms, at most 20 times (about 400 ms), and returns once two samples
    // in a row agree.
    size_t count = OpenDescriptors();
    for (int wait = 0; wait < 20; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const size_t again = OpenDescriptors();
      if (again == count) break;
      count = again;
    }
    return count;
  };
  round();
  const size_t before = settled();
  // A leak of even one descriptor per round would raise the count by 20.
  for (int i = 0; i < 20; ++i) round();
  EXPECT_EQ(settled(), before);
}

TEST_F(BadInput, StatusDescriptionsAndAttributes) {
  char text[VI_FIND_BUFLEN];
  EXPECT_EQ(viStatusDesc(VI_NULL, VI_ERROR_TMO, text), VI_SUCCESS);
  EXPECT_STREQ(text, "Timeout expired before operation completed.");
  // An unknown status code gets the warning VI_WARN_UNKNOWN_STATUS rather than an error.
  EXPECT_EQ(viStatusDesc(VI_NULL, 0x12345, text), VI_WARN_UNKNOWN_STATUS);

  const ViSession vi = OpenTcp();
  ViUInt32 timeout = 0;
  ViUInt16 type = 0, port = 0;
  ViBoolean nodelay = VI_FALSE;
  char name[VI_FIND_BUFLEN];
  EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, &timeout), VI_SUCCESS);
  // A session from OpenTcp() without an argument reads back a 2000 ms time-out.
  EXPECT_EQ(timeout, 2000u);
  EXPECT_EQ(viGetAttribute(vi, VI_ATTR_INTF_TYPE, &type), VI_SUCCESS);
  EXPECT_EQ(type, VI_INTF_TCPIP);
  EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TCPIP_PORT, &port), VI_SUCCESS);
  EXPECT_EQ(port, sim_.port());
  EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TCPIP_NODELAY, &nodelay), VI_SUCCESS);
  EXPECT_EQ(nodelay, VI_TRUE);
  EXPECT_EQ(viGetAttribute(vi, VI_ATTR_RSRC_NAME, name), VI_SUCCESS);
  // The name reads back in expanded form, with board 0 added.
  EXPECT_EQ(name, "TCPIP0::127.0.0.1::" + std::to_string(sim_.port()) + "::SOCKET");
  EXPECT_EQ(viGetAttribute(vi, VI_ATTR_RSRC_CLASS, name), VI_SUCCESS);
  EXPECT_STREQ(name, "SOCKET");
  // 0x100 does not fit an 8-bit termination character and 2 is not a boolean, so both are
  // unsupported states. Below that, the resource name and port are read-only, and an ASRL
  // attribute on a TCP session and an unknown attribute id are both unsupported.
  EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR, 0x100), VI_ERROR_NSUP_ATTR_STATE);
  EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, 2), VI_ERROR_NSUP_ATTR_STATE);
  EXPECT_EQ(viSetAttribute(vi, VI_ATTR_RSRC_NAME, 0), VI_ERROR_ATTR_READONLY);
  EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TCPIP_PORT, 1), VI_ERROR_ATTR_READONLY);
  EXPECT_EQ(viGetAttribute(vi, VI_ATTR_ASRL_BAUD, &timeout), VI_ERROR_NSUP_ATTR);
  EXPECT_EQ(viSetAttribute(vi, 0x3FFF7777, 1), VI_ERROR_NSUP_ATTR);

  const ViSession serial = OpenSerial();
  // A pseudo-terminal takes speeds, stop bits and flow control, and refuses other frame
  // sizes and parity (EINVAL); a refused value leaves the line as it was.
  const std::vector<std::pair<ViAttr, ViAttrState>> accepted = {
      {VI_ATTR_ASRL_BAUD, 115200}, {VI_ATTR_ASRL_STOP_BITS, VI_ASRL_STOP_TWO},
      {VI_ATTR_ASRL_FLOW_CNTRL, VI_ASRL_FLOW_XON_XOFF}, {VI_ATTR_ASRL_DATA_BITS, 7},
      {VI_ATTR_ASRL_PARITY, VI_ASRL_PAR_EVEN}};
  for (const auto& [attribute, value] : accepted) {
    ViUInt32 before = 0, after = 0;  // wide enough for each; only the attribute's width is written
    EXPECT_EQ(viGetAttribute(serial, attribute, &before), VI_SUCCESS);
    const ViStatus status = viSetAttribute(serial, attribute, value);
    EXPECT_EQ(viGetAttribute(serial, attribute, &after), VI_SUCCESS);
    // Data bits and parity depend on the pseudo-terminal. Either the call succeeds and the new
    // value reads back, or it returns VI_ERROR_NSUP_ATTR_STATE and the old value stays.
    if (attribute == VI_ATTR_ASRL_DATA_BITS || attribute == VI_ATTR_ASRL_PARITY) {
      EXPECT_TRUE(status == VI_SUCCESS || status == VI_ERROR_NSUP_ATTR_STATE) << std::hex << attribute;
      EXPECT_EQ(after, status == VI_SUCCESS ? value : before) << std::hex << attribute;
    } else {
      EXPECT_EQ(status, VI_SUCCESS) << std::hex << attribute;
      EXPECT_EQ(after, value) << std::hex << attribute;
    }
  }
  const std::vector<std::pair<ViAttr, ViAttrState>> refused = {
      {VI_ATTR_ASRL_BAUD, 0}, {VI_ATTR_ASRL_DATA_BITS, 9}, {VI_ATTR_ASRL_PARITY, 7},
      {VI_ATTR_ASRL_STOP_BITS, VI_ASRL_STOP_ONE5}, {VI_ATTR_ASRL_FLOW_CNTRL, 64}};
  // Each value here is outside what the line accepts and must be refused; the baud rate of 115200
  // set above stays in place.
  for (const auto& [attribute, value] : refused)
    EXPECT_EQ(viSetAttribute(serial, attribute, value), VI_ERROR_NSUP_ATTR_STATE) << std::hex << attribute;
  ViUInt32 baud = 0;
  EXPECT_EQ(viGetAttribute(serial, VI_ATTR_ASRL_BAUD, &baud), VI_SUCCESS);
  EXPECT_EQ(baud, 115200u);  // a refused value changes nothing
}

TEST_F(BadInput, SearchesFindNoLanInstrumentsAndRejectBadExpressions) {
  ViFindList list = 7;
  ViUInt32 count = 7;
  char found[VI_FIND_BUFLEN];
  // No TCPIP resources are found, and list and count are reset from their sentinel 7 to VI_NULL
  // and 0.
  EXPECT_EQ(viFindRsrc(rm_, "TCPIP?*", &list, &count, found), VI_ERROR_RSRC_NFOUND);
  EXPECT_EQ(list, VI_NULL);
  EXPECT_EQ(count, 0u);
  // An attribute expression in braces and a lone "[" are both invalid expressions.
  EXPECT_EQ(viFindRsrc(rm_, "?*{VI_ATTR_ASRL_BAUD==9600}", &list, &count, found), VI_ERROR_INV_EXPR);
  EXPECT_EQ(viFindRsrc(rm_, "[", &list, &count, found), VI_ERROR_INV_EXPR);
  // Whether serial INSTR resources exist depends on the machine, so both outcomes are accepted.
  const ViStatus any = viFindRsrc(rm_, "?*::INSTR", &list, &count, found);
  if (any == VI_SUCCESS) {
    EXPECT_GE(count, 1u);
    // viFindRsrc already wrote the first match into found, so count-1 calls to viFindNext succeed
    // and one more returns VI_ERROR_RSRC_NFOUND.
    for (ViUInt32 i = 1; i < count; ++i) EXPECT_EQ(viFindNext(list, found), VI_SUCCESS);
    EXPECT_EQ(viFindNext(list, found), VI_ERROR_RSRC_NFOUND);
    // The find list is a handle of its own and is closed with viClose.
    EXPECT_EQ(viClose(list), VI_SUCCESS);
  } else {
    EXPECT_EQ(any, VI_ERROR_RSRC_NFOUND);  // a machine without serial ports
  }
}

}  // namespace
}  // namespace zor::test
