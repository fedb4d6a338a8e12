// Parts of our VISA library below its C interface: the status texts and the resource-name
// parser.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "format_conversion.h"
#include "resource_name.h"
#include "serial_line.h"
#include "status_text.h"
#include "transport.h"
#include "visa.h"

namespace zor::visalib {
namespace {

// Every status of the published set has a description.
TEST(StatusTexts, EveryPublishedStatusHasOne) {
  const ViStatus all[] = {
#define STATUS(name) name,
#include "status_list.inc"
#undef STATUS
  };
  EXPECT_EQ(sizeof all / sizeof all[0], 100u);
  for (ViStatus status : all) {
    const char* text = StatusText(status);
    ASSERT_NE(text, nullptr) << std::hex << status;
    EXPECT_GT(std::char_traits<char>::length(text), 10u);
  }
  EXPECT_EQ(StatusText(static_cast<ViStatus>(0xBFFF7777)), nullptr);
  EXPECT_EQ(StatusText(1), nullptr);
}

// Everything a parse gives.
auto Parsed(const ResourceName& name) {
  return std::make_tuple(name.interfaceType, name.board, name.resourceClass, name.canonical, name.host, name.port,
                         name.device);
}

// Names of the published shapes, their pieces picked by a fixed pseudo-random sequence, with
// one piece in eight and one separator in eight swapped for an odd one.
class NameMaker {
 public:
  std::string Next() {
    using Pool = std::vector<std::string>;
    static const Pool kTcpip = {"TCPIP", "tcpip0", "TCPIP1", "TCPIP00", "TCPIP65535", "TCPIP65536", "TCPIPx"};
    static const Pool kSerial = {"ASRL1", "asrl2", "ASRL01", "ASRL0", "ASRL/dev/ttyS0", "ASRL/dev/", "ASRL/dev/x:"};
    static const Pool kOthers = {"USB0", "usb", "GPIB", "GPIB00", "GPIB-VXI3", "VXI0", "PXI1", "FOO0"};
    static const Pool kHosts = {"host", "127.0.0.1", "h.example", "a:b", "INSTR", std::string(120, 'h')};
    static const Pool kPorts = {"5025", "1", "65535", "05025", "0", "65536", "x"};
    static const Pool kDevices = {"inst0", "hislip0", "5", "0x1234", "SN1", "INTFC", std::string(120, '7')};
    static const Pool kClasses = {"SOCKET", "socket", "INSTR", "instr", "INTFC", "BACKPLANE", "RAW", "BOGUS"};
    static const Pool kOdd = {"", ":", "/", ";", "-", ":x", "x:", "[fe80::1]", std::string(250, '9')};
    static const Pool kOddSeparators = {":", ":::", "::::", ""};
    static const std::vector<std::vector<const Pool*>> kShapes = {
        {&kTcpip, &kHosts, &kPorts, &kClasses},   {&kTcpip, &kHosts},
        {&kTcpip, &kHosts, &kDevices},            {&kTcpip, &kHosts, &kDevices, &kClasses},
        {&kTcpip, &kClasses},                     {&kSerial},
        {&kSerial, &kClasses},                    {&kOthers, &kDevices},
        {&kOthers, &kDevices, &kClasses},         {&kOthers, &kDevices, &kDevices, &kDevices, &kClasses},
        {&kOthers, &kClasses},                    {&kTcpip, &kHosts, &kPorts, &kClasses, &kDevices}};
    const std::vector<const Pool*>& shape = Pick(kShapes);
    std::string name;
    for (size_t i = 0; i < shape.size(); ++i) {
      if (i > 0) name += Below(8) == 0 ? Pick(kOddSeparators) : "::";
      name += Below(8) == 0 ? Pick(kOdd) : Pick(*shape[i]);
    }
    return name;
  }

 private:
  template <typename T>
  const T& Pick(const std::vector<T>& from) {
    return from[Below(from.size())];
  }
  uint32_t Below(size_t n) {
    // xorshift32: the same names on every run and every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ % static_cast<uint32_t>(n);
  }
  uint32_t state_ = 0x2545F491;
};

// Whatever name the parser accepts, its expansion parses again to the same resource and
// expands to itself.
TEST(ResourceNames, EveryAcceptedNameExpandsToANameThatExpandsToItself) {
  NameMaker maker;
  int accepted = 0;
  for (int i = 0; i < 5000; ++i) {
    const std::string name = maker.Next();
    ResourceName first;
    if (ParseResourceName(name.c_str(), &first) != VI_SUCCESS) continue;
    ++accepted;
    ResourceName again;
    ASSERT_EQ(ParseResourceName(first.canonical.c_str(), &again), VI_SUCCESS) << name << " -> " << first.canonical;
    EXPECT_EQ(Parsed(again), Parsed(first)) << name;
  }
  EXPECT_GT(accepted, 1000);  // the pieces make well-formed names often enough to mean something
}

// The kernel's marks in received serial bytes, undone: a pseudo-terminal never marks a byte
// as received in error, so the marks are made up here, whole and split between two reads.
TEST(ReceivedSerialBytes, MarksBecomeTheByteOrTheReplacement) {
  struct Case {
    std::string first, second;  // what two reads gave
    unsigned char replacement;
    bool dropNul;
    std::string decoded;
  };
  const std::string ff(1, '\xFF'), nul(1, '\0');
  const std::vector<Case> cases = {
      {"plain", "", 0, false, "plain"},
      {"a" + ff + ff + "b", "", 0, false, "a" + ff + "b"},
      {"a" + ff + nul + "x" + "b", "", '?', false, "a?b"},
      {"a" + ff + nul + "x" + "b", "", 0, false, "a" + nul + "b"},
      {"a" + ff + nul + "x" + "b", "", 0, true, "ab"},
      {"brk" + ff + nul + nul, "", '#', false, "brk#"},
      {"a" + ff, ff + "b", 0, false, "a" + ff + "b"},
      {"a" + ff, nul + "zb", '?', false, "a?b"},
      {"a" + ff + nul, "zb", '?', false, "a?b"},
      {nul + "n" + nul, nul, 0, true, "n"},
      {ff + ff + ff, ff, 0, false, ff + ff},
  };
  for (const Case& c : cases) {
    ReceivedBytes decoder;
    std::string decoded;
    for (std::string part : {c.first, c.second}) {
      const size_t kept = decoder.Decode(reinterpret_cast<unsigned char*>(part.data()), part.size(), c.replacement,
                                         c.dropNul);
      decoded += part.substr(0, kept);
    }
    EXPECT_EQ(decoded, c.decoded) << testing::PrintToString(c.first) << " + " << testing::PrintToString(c.second);
  }
}

// A rate a driver kept instead of the one asked still works while it is within 2 %.
TEST(SerialRates, KeptRateCloseEnoughToTheAskedOne) {
  const std::vector<std::tuple<ViUInt32, ViUInt32, bool>> cases = {
      {9600, 9600, true},       {12345, 12345, true},     {115200, 117500, true}, {115200, 112941, true},
      {115200, 118000, false},  {12345, 9600, false},     {250000, 245000, true}, {250000, 244999, false},
      {4000000000u, 4000000000u, true}, {0, 0, true},     {9600, 0, false},       {0, 9600, false},
  };
  for (const auto& [asked, kept, close] : cases) EXPECT_EQ(RateClose(asked, kept), close) << asked << " " << kept;
}

// A field the C formatter refuses fails the write instead of being left out of it.
TEST(FormattedText, AFieldTheCFormatterRefusesIsAnError) {
  std::string out = "kept";
  // No multibyte form exists for this character in the C locale.
  const wchar_t wide[] = {static_cast<wchar_t>(0x20AC), 0};
  EXPECT_EQ(formatted::AppendC(&out, "%ls", wide), VI_ERROR_INV_FMT);
  EXPECT_EQ(out, "kept");
  EXPECT_EQ(formatted::AppendC(&out, "%*d", 200, 7), VI_SUCCESS);  // beyond the first try's room
  EXPECT_EQ(out, "kept" + std::string(199, ' ') + "7");
}

}  // namespace
}  // namespace zor::visalib
