// The zdcp driver given bad input: resources that are not there, an instrument that is not a
// ZDC-2030 or stops answering, option strings it does not know. Each fails at once or within
// the short time-out, says why through zdcp_GetError, and leaves no session behind.
#include <chrono>
#include <filesystem>
#include <iterator>
#include <functional>
#include <string>
#include <thread>

#include "zdcp_support.h"

namespace zdcp_test {
namespace {

using Clock = std::chrono::steady_clock;

// Port 1 on loopback: nothing listens there, so the connection is refused at once.
constexpr const char* kRefusingResource = "TCPIP::127.0.0.1::1::SOCKET";

// Open descriptors of this process; a failed init must give back every one it took.
int OpenDescriptors() {
  std::filesystem::directory_iterator entries("/proc/self/fd");
  return static_cast<int>(std::distance(begin(entries), end(entries)));
}

// The simulator closes its side of a dropped connection on its own thread: give it a moment.
int DescriptorsSettledAt(int expected) {
  int count = OpenDescriptors();
  for (int i = 0; i < 100 && count != expected; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    count = OpenDescriptors();
  }
  return count;
}

struct InitCase {
  const char* name;
  std::function<std::string(SimulatedSupply&)> resource;
  std::string options;
  bool idQuery;
  ViStatus expected;
  const char* textHas;
};

TEST(ZdcpBadInput, FailedInitsSayWhyAndLeaveNothing) {
  const auto simulator = [](SimulatedSupply& s) { return s.resource(); };
  const std::string quick = kShortTimeout;
  const InitCase cases[] = {
      {"no such resource", [](SimulatedSupply&) { return std::string("TCPIP::127.0.0.1::SOCKET::NONSENSE"); }, quick,
       true, VI_ERROR_INV_RSRC_NAME, "NONSENSE"},
      {"connection refused", [](SimulatedSupply&) { return std::string(kRefusingResource); }, quick, true, VI_ERROR_RSRC_NFOUND,
       "127.0.0.1"},
      {"empty resource", [](SimulatedSupply&) { return std::string(); }, quick, true, ZOR_ERROR_INVALID_PARAMETER,
       "Resource name"},
      {"unknown option", simulator, "Simulate=0,Bogus=1", true, ZOR_ERROR_UNKNOWN_OPTION_NAME, "Bogus"},
      {"unknown option value", simulator, "Simulate=maybe", true, ZOR_ERROR_UNKNOWN_OPTION_VALUE, "maybe"},
      {"option without value", simulator, "Cache", true, ZOR_ERROR_OPTION_VALUE_MISSING, ""},
      {"unknown driver setup", simulator, "DriverSetup=Speed:9", true, ZOR_ERROR_INVALID_VALUE, "Speed:9"},
      {"silent instrument", [](SimulatedSupply& s) {
         s.simulator().hooks().answerDelayMs.store(1000);
         return s.resource();
       }, quick, true, VI_ERROR_TMO, "*IDN?"},
  };
  for (const InitCase& c : cases) {
    SCOPED_TRACE(c.name);
    zdcp_ClearError(VI_NULL);
    SimulatedSupply supply;
    Driver driver;
    const std::string resource = c.resource(supply);
    const int descriptors = OpenDescriptors();
    const auto start = Clock::now();
    EXPECT_EQ(driver.Open(resource, c.options), c.expected);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(driver.vi(), VI_NULL);
    const Error error = TakeError(VI_NULL);
    EXPECT_EQ(error.code, c.expected);
    EXPECT_NE(error.text.find(c.textHas), std::string::npos) << error.text;
    EXPECT_EQ(DescriptorsSettledAt(descriptors), descriptors);
    supply.simulator().hooks().answerDelayMs.store(0);
  }
}

TEST(ZdcpBadInput, AnotherInstrumentFailsTheIdQueryOnly) {
  SimulatedSupply generic(std::make_unique<zor::sim::GenericModel>());
  Driver checked(generic.resource(), kShortTimeout, true, false);
  EXPECT_EQ(checked.status(), ZDCP_ERROR_WRONG_INSTRUMENT);
  EXPECT_EQ(checked.vi(), VI_NULL);
  const Error error = TakeError(VI_NULL);
  EXPECT_EQ(error.code, ZDCP_ERROR_WRONG_INSTRUMENT);
  EXPECT_NE(error.text.find("not a Zor Instruments ZDC"), std::string::npos) << error.text;
  EXPECT_NE(error.text.find("Zor,Simulator"), std::string::npos) << error.text;
  Driver unchecked(generic.resource(), kShortTimeout, false, false);
  EXPECT_EQ(unchecked.status(), VI_SUCCESS);
}

TEST(ZdcpBadInput, AnInstrumentThatStopsAnsweringTimesOutAndStillCloses) {
  SimulatedSupply supply;
  Driver driver(supply.resource(), kShortTimeout);
  ASSERT_EQ(driver.status(), VI_SUCCESS) << TakeError(VI_NULL).text;
  supply.simulator().hooks().answerDelayMs.store(1000);
  ViReal64 volts = 0;
  const auto start = Clock::now();
  EXPECT_EQ(zdcp_Measure(driver.vi(), "CH1", ZDCP_VAL_MEASURE_VOLTAGE, &volts), VI_ERROR_TMO);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(900));
  const Error error = TakeError(driver.vi());
  EXPECT_EQ(error.code, VI_ERROR_TMO);
  EXPECT_NE(error.text.find("ZDCP_ATTR_MEASURED_VOLTAGE"), std::string::npos) << error.text;
  supply.simulator().hooks().answerDelayMs.store(0);
  EXPECT_EQ(driver.Close(), VI_SUCCESS);
}

TEST(ZdcpBadInput, AnInstrumentThatHangsUpFailsTheNextCall) {
  SimulatedSupply supply;
  Driver driver(supply.resource(), kShortTimeout);
  ASSERT_EQ(driver.status(), VI_SUCCESS) << TakeError(VI_NULL).text;
  supply.simulator().Stop();
  ViReal64 volts = 0;
  const auto start = Clock::now();
  EXPECT_LT(zdcp_Measure(driver.vi(), "CH1", ZDCP_VAL_MEASURE_VOLTAGE, &volts), VI_SUCCESS);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(900));
  EXPECT_LT(TakeError(driver.vi()).code, VI_SUCCESS);
  EXPECT_EQ(driver.Close(), VI_SUCCESS);
  // A closed session is gone: its handle is refused, and the error stays on the thread.
  EXPECT_LT(zdcp_reset(driver.vi()), VI_SUCCESS);
  EXPECT_LT(TakeError(VI_NULL).code, VI_SUCCESS);
}

TEST(ZdcpBadInput, NullArgumentsAreRefused) {
  zdcp_ClearError(VI_NULL);  // what earlier tests left on this thread
  EXPECT_EQ(zdcp_InitWithOptions(const_cast<ViRsrc>(""), VI_FALSE, VI_FALSE, "Simulate=1", nullptr),
            ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(TakeError(VI_NULL).code, ZOR_ERROR_INVALID_PARAMETER);
  Driver driver("", "Simulate=1");
  ASSERT_EQ(driver.status(), VI_SUCCESS);
  EXPECT_EQ(zdcp_error_query(driver.vi(), nullptr, nullptr), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(zdcp_self_test(driver.vi(), nullptr, nullptr), ZOR_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(zdcp_SetAttributeViString(driver.vi(), "", ZDCP_ATTR_DISPLAY_TEXT, "A \"QUOTED\" TEXT"),
            ZOR_ERROR_INVALID_VALUE);
  EXPECT_LT(zdcp_close(0x7FFFFFF0), VI_SUCCESS);  // no such session
  EXPECT_LT(TakeError(VI_NULL).code, VI_SUCCESS);
}

}  // namespace
}  // namespace zdcp_test
