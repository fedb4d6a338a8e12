// The serial attributes and operations of our VISA library on a pseudo-terminal that the test
// opens itself: the library has the terminal side, the test the other (master) side, where it
// sees what the library sends and the kernel's view of the line.
//
// What a pseudo-terminal cannot show: it has no modem lines (their states read as unknown and
// cannot be set), a break on it is accepted but never reaches the other side, it never marks a
// byte as received with a parity or framing error (so the replacement of such bytes is tried on
// the decoder directly, in internals_test.cpp), it takes every rate, so no refusal by a driver,
// and its output never waits in a queue, so draining and discarding output only show as the
// flush events of packet mode.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "kernel_line.h"
#include "visa.h"

namespace zor::test {
namespace {

class Serial : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master_, 0);
    char name[128];
    ASSERT_EQ(::grantpt(master_), 0);
    ASSERT_EQ(::unlockpt(master_), 0);
    ASSERT_EQ(::ptsname_r(master_, name, sizeof name), 0);
    ASSERT_EQ(viOpenDefaultRM(&rm_), VI_SUCCESS);
    const std::string resource = std::string("ASRL") + name + "::INSTR";
    ASSERT_EQ(viOpen(rm_, resource.c_str(), VI_NULL, 0, &vi_), VI_SUCCESS) << resource;
    viSetAttribute(vi_, VI_ATTR_TMO_VALUE, 1000);
  }
  void TearDown() override {
    if (rm_ != VI_NULL) viClose(rm_);
    if (master_ >= 0) ::close(master_);
  }

  // Packet mode: every read of the master starts with a byte of flush and flow events.
  void PacketMode() {
    int on = 1;
    ASSERT_EQ(::ioctl(master_, TIOCPKT, &on), 0);
  }
  // What the master reads within `ms` (empty when nothing comes).
  std::string FromMaster(int ms = 1000) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, ms) != 1) return {};
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
  }
  void ToMaster(const std::string& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Waits until the library's side holds `count` bytes.
  void AwaitAvailable(ViUInt32 count) {
    ViUInt32 available = 0;
    for (int i = 0; i < 200 && available < count; ++i) {
      ASSERT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_AVAIL_NUM, &available), VI_SUCCESS);
      if (available < count) ::usleep(5000);
    }
    ASSERT_EQ(available, count);
  }
  std::string Read(ViUInt32 count, ViStatus* status = nullptr) {
    std::vector<char> buffer(count);
    ViUInt32 n = 0;
    const ViStatus s = viRead(vi_, reinterpret_cast<ViPBuf>(buffer.data()), count, &n);
    if (status != nullptr) *status = s;
    return std::string(buffer.data(), n);
  }
  ViStatus Write(const std::string& bytes) {
    ViUInt32 n = 0;
    return viWrite(vi_, reinterpret_cast<ViConstBuf>(bytes.data()), static_cast<ViUInt32>(bytes.size()), &n);
  }

  int master_ = -1;
  ViSession rm_ = VI_NULL;
  ViSession vi_ = VI_NULL;
};

// Any rate goes through termios2, the standard ones and the others alike; the session reports
// what was set and the kernel holds it on the other side of the pair.
TEST_F(Serial, AnyRateTheKernelTakesIsSetAndReadBack) {
  for (ViUInt32 rate : {50u, 9600u, 12345u, 31250u, 74880u, 115200u, 250000u, 1000000u, 7372800u}) {
    ASSERT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_BAUD, rate), VI_SUCCESS) << rate;
    ViUInt32 got = 0;
    EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_BAUD, &got), VI_SUCCESS);
    EXPECT_EQ(got, rate);
    unsigned input = 0, output = 0;
    ASSERT_TRUE(KernelLineSpeed(master_, &input, &output));
    EXPECT_EQ(input, rate);
    EXPECT_EQ(output, rate);
  }
  // Other settings rewrite the line's flags; the rate stays.
  for (const auto& [attribute, value] : std::vector<std::pair<ViAttr, ViAttrState>>{
           {VI_ATTR_ASRL_STOP_BITS, VI_ASRL_STOP_TWO}, {VI_ATTR_ASRL_FLOW_CNTRL, VI_ASRL_FLOW_XON_XOFF},
           {VI_ATTR_ASRL_XON_CHAR, 0x01}}) {
    EXPECT_EQ(viSetAttribute(vi_, attribute, value), VI_SUCCESS) << std::hex << attribute;
    unsigned input = 0, output = 0;
    ASSERT_TRUE(KernelLineSpeed(master_, &input, &output));
    EXPECT_EQ(output, 7372800u) << std::hex << attribute;
  }
  // No rate at all would hang the line up; refusing it leaves the rate as it was.
  EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_BAUD, 0), VI_ERROR_NSUP_ATTR_STATE);
  EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_BAUD, 0x100000000ull), VI_ERROR_NSUP_ATTR_STATE);
  ViUInt32 got = 0;
  EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_BAUD, &got), VI_SUCCESS);
  EXPECT_EQ(got, 7372800u);
}

// Received bytes pass the kernel's marking untouched (a 0xFF comes doubled and is read once),
// and NULs are dropped only when asked.
TEST_F(Serial, ReadsKeepEveryByteAndDropNulsWhenAsked) {
  struct Case {
    std::string sent;
    bool discardNull;
    std::string read;
  };
  const std::vector<Case> cases = {
      {std::string("n\x00l", 3), false, std::string("n\x00l", 3)},
      {std::string("a\xFF" "b", 3), false, std::string("a\xFF" "b", 3)},
      {std::string("\xFF\xFF\x00\x00z", 5), false, std::string("\xFF\xFF\x00\x00z", 5)},
      {std::string("\x00q\x00\xFF\x00", 5), true, std::string("q\xFF", 2)},
      {std::string("\x00\x00\x00", 3) + "end", true, "end"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_DISCARD_NULL, c.discardNull ? VI_TRUE : VI_FALSE), VI_SUCCESS);
    ToMaster(c.sent);
    ViStatus status = VI_SUCCESS;
    std::string got;
    while (got.size() < c.read.size() && status >= VI_SUCCESS)
      got += Read(static_cast<ViUInt32>(c.read.size() - got.size()), &status);
    EXPECT_EQ(got, c.read) << testing::PrintToString(c.sent);
  }
  ViBoolean discard = VI_FALSE;
  ViUInt8 replacement = 1;
  EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_DISCARD_NULL, &discard), VI_SUCCESS);
  EXPECT_EQ(discard, VI_TRUE);
  EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_REPLACE_CHAR, &replacement), VI_SUCCESS);
  EXPECT_EQ(replacement, 0);
  EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_REPLACE_CHAR, '?'), VI_SUCCESS);
  EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_REPLACE_CHAR, &replacement), VI_SUCCESS);
  EXPECT_EQ(replacement, '?');
  EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_REPLACE_CHAR, 0x100), VI_ERROR_NSUP_ATTR_STATE);
  EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_DISCARD_NULL, 2), VI_ERROR_NSUP_ATTR_STATE);
}

// The bytes available are those the kernel holds and those the session already took in.
TEST_F(Serial, AvailableCountsWhatTheSessionAndTheKernelHold) {
  ASSERT_EQ(viSetAttribute(vi_, VI_ATTR_TERMCHAR_EN, VI_TRUE), VI_SUCCESS);
  ToMaster("one\ntwo\n");
  AwaitAvailable(8);
  EXPECT_EQ(Read(100), "one\n");
  ViUInt32 available = 0;
  EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_AVAIL_NUM, &available), VI_SUCCESS);
  EXPECT_EQ(available, 4u);
  EXPECT_EQ(Read(100), "two\n");
  EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_AVAIL_NUM, &available), VI_SUCCESS);
  EXPECT_EQ(available, 0u);
  EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_AVAIL_NUM, 1), VI_ERROR_ATTR_READONLY);
}

// viFlush on the port: input is discarded (the kernel reports the flush of the terminal's
// input to the master), output is sent or discarded as the mask says.
TEST_F(Serial, FlushDiscardsOrSendsThePortBuffersAsTheMaskSays) {
  PacketMode();
  struct Case {
    ViUInt16 mask;
    bool inputGone;
    int event;  // the packet-mode event the master sees, 0 for none
  };
  const std::vector<Case> cases = {
      {VI_ASRL_IN_BUF, true, TIOCPKT_FLUSHREAD},
      {VI_ASRL_IN_BUF_DISCARD, true, TIOCPKT_FLUSHREAD},
      {VI_READ_BUF, true, TIOCPKT_FLUSHREAD},
      {VI_READ_BUF_DISCARD, false, 0},
      {VI_ASRL_OUT_BUF_DISCARD, false, TIOCPKT_FLUSHWRITE},
      {VI_ASRL_OUT_BUF, false, 0},
      {VI_WRITE_BUF, false, 0},
  };
  for (const Case& c : cases) {
    ToMaster("pending");
    AwaitAvailable(7);
    EXPECT_EQ(viFlush(vi_, c.mask), VI_SUCCESS) << c.mask;
    ViUInt32 available = 0;
    EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_AVAIL_NUM, &available), VI_SUCCESS);
    EXPECT_EQ(available, c.inputGone ? 0u : 7u) << c.mask;
    const std::string packet = FromMaster(c.event != 0 ? 1000 : 50);
    EXPECT_EQ(packet.empty() ? 0 : packet[0] & (TIOCPKT_FLUSHREAD | TIOCPKT_FLUSHWRITE), c.event) << c.mask;
    viFlush(vi_, VI_ASRL_IN_BUF_DISCARD);
    FromMaster(50);
  }
  // Output flushed is output sent.
  ASSERT_EQ(Write("sent"), VI_SUCCESS);
  EXPECT_EQ(viFlush(vi_, VI_ASRL_OUT_BUF), VI_SUCCESS);
  EXPECT_EQ(FromMaster(), std::string(1, '\0') + "sent");
}

// Break, transmission and the modem lines: what a pseudo-terminal lets the session do.
TEST_F(Serial, BreakTransmitAndModemLines) {
  PacketMode();
  // Break: held and let go (the pseudo-terminal takes it and shows nothing).
  ViInt16 state = 7;
  EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_BREAK_STATE, &state), VI_SUCCESS);
  EXPECT_EQ(state, VI_STATE_UNASSERTED);
  for (ViInt16 wanted : {ViInt16{VI_STATE_ASSERTED}, ViInt16{VI_STATE_UNASSERTED}}) {
    EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_BREAK_STATE, static_cast<ViAttrState>(wanted)), VI_SUCCESS);
    EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_BREAK_STATE, &state), VI_SUCCESS);
    EXPECT_EQ(state, wanted);
  }
  EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_BREAK_STATE, 2), VI_ERROR_NSUP_ATTR_STATE);
  ViInt16 length = 0;
  EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_BREAK_LEN, &length), VI_SUCCESS);
  EXPECT_EQ(length, 250);
  for (const auto& [value, status] : std::vector<std::pair<ViAttrState, ViStatus>>{
           {1, VI_SUCCESS}, {500, VI_SUCCESS}, {0, VI_ERROR_NSUP_ATTR_STATE}, {501, VI_ERROR_NSUP_ATTR_STATE},
           {static_cast<ViAttrState>(-5), VI_ERROR_NSUP_ATTR_STATE}, {60, VI_SUCCESS}})
    EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_BREAK_LEN, value), status) << value;
  EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_BREAK_LEN, &length), VI_SUCCESS);
  EXPECT_EQ(length, 60);

  // A write ended by a break takes the break's length after the data.
  EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_END_OUT, VI_ASRL_END_BREAK), VI_SUCCESS);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Write("x"), VI_SUCCESS);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
  EXPECT_EQ(FromMaster(), std::string(1, '\0') + "x");
  EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_END_OUT, VI_ASRL_END_NONE), VI_SUCCESS);
  for (ViAttrState end : {VI_ASRL_END_BREAK, VI_ASRL_END_LAST_BIT, 9})
    EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_END_IN, end), VI_ERROR_NSUP_ATTR_STATE) << end;
  EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_END_OUT, VI_ASRL_END_LAST_BIT), VI_ERROR_NSUP_ATTR_STATE);

  // Transmission suspended: the kernel stops the output (the master sees it), writes wait and
  // time out; resumed, they go through.
  ViBoolean allowed = VI_FALSE;
  EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_ALLOW_TRANSMIT, &allowed), VI_SUCCESS);
  EXPECT_EQ(allowed, VI_TRUE);
  ASSERT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_ALLOW_TRANSMIT, VI_FALSE), VI_SUCCESS);
  EXPECT_EQ(FromMaster(), std::string(1, TIOCPKT_STOP));
  viSetAttribute(vi_, VI_ATTR_TMO_VALUE, 100);
  EXPECT_EQ(Write("held"), VI_ERROR_TMO);
  ASSERT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_ALLOW_TRANSMIT, VI_TRUE), VI_SUCCESS);
  EXPECT_EQ(FromMaster(), std::string(1, TIOCPKT_START));
  EXPECT_EQ(Write("free"), VI_SUCCESS);
  EXPECT_EQ(FromMaster(), std::string(1, '\0') + "free");
  EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_ALLOW_TRANSMIT, 3), VI_ERROR_NSUP_ATTR_STATE);

  // Modem lines: none on a pseudo-terminal.
  const ViAttr inputs[] = {VI_ATTR_ASRL_CTS_STATE, VI_ATTR_ASRL_DSR_STATE, VI_ATTR_ASRL_DCD_STATE,
                           VI_ATTR_ASRL_RI_STATE};
  const ViAttr outputs[] = {VI_ATTR_ASRL_DTR_STATE, VI_ATTR_ASRL_RTS_STATE};
  std::vector<ViAttr> lines(std::begin(inputs), std::end(inputs));
  lines.insert(lines.end(), std::begin(outputs), std::end(outputs));
  for (ViAttr line : lines) {
    state = 7;
    EXPECT_EQ(viGetAttribute(vi_, line, &state), VI_SUCCESS) << std::hex << line;
    EXPECT_EQ(state, VI_STATE_UNKNOWN) << std::hex << line;
  }
  for (ViAttr input : inputs)
    EXPECT_EQ(viSetAttribute(vi_, input, VI_STATE_ASSERTED), VI_ERROR_ATTR_READONLY) << std::hex << input;
  for (ViAttr output : outputs) {
    EXPECT_EQ(viSetAttribute(vi_, output, VI_STATE_ASSERTED), VI_ERROR_NSUP_ATTR_STATE) << std::hex << output;
    EXPECT_EQ(viSetAttribute(vi_, output, 5), VI_ERROR_NSUP_ATTR_STATE) << std::hex << output;
  }
}

// What the library does not do on a serial session, and the status it says so with.
TEST_F(Serial, UnsupportedSettingsAndOperationsSayWhy) {
  ViBoolean flag = VI_FALSE;
  ViUInt16 mode = 0;
  EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_CONNECTED, &flag), VI_ERROR_NSUP_ATTR);
  EXPECT_EQ(viGetAttribute(vi_, VI_ATTR_ASRL_WIRE_MODE, &mode), VI_ERROR_NSUP_ATTR);
  EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_FLOW_CNTRL, VI_ASRL_FLOW_DTR_DSR), VI_ERROR_NSUP_ATTR_STATE);
  // Under hardware handshake the kernel drives RTS.
  EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_FLOW_CNTRL, VI_ASRL_FLOW_RTS_CTS), VI_SUCCESS);
  EXPECT_EQ(viSetAttribute(vi_, VI_ATTR_ASRL_RTS_STATE, VI_STATE_UNASSERTED), VI_ERROR_NSUP_ATTR_STATE);
  EXPECT_EQ(viSetBuf(vi_, VI_ASRL_IN_BUF, 8192), VI_WARN_NSUP_BUF);
  EXPECT_EQ(viSetBuf(vi_, VI_ASRL_OUT_BUF | VI_READ_BUF, 8192), VI_WARN_NSUP_BUF);
  EXPECT_EQ(viSetBuf(vi_, VI_READ_BUF, 8192), VI_SUCCESS);
  EXPECT_EQ(viAssertIntrSignal(vi_, 0, 0), VI_ERROR_NSUP_OPER);
  EXPECT_EQ(viAssertIntrSignal(vi_ + 1000, 0, 0), VI_ERROR_INV_OBJECT);
}

}  // namespace
}  // namespace zor::test
