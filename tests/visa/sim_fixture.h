// A simulator on loopback and a pseudo-terminal, and a resource manager of our VISA library,
// for the tests of the library's C interface.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "simulator.h"
#include "visa.h"

namespace zor::test {

class SimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim_.ListenTcp());
    ASSERT_TRUE(sim_.OpenPty());
    ASSERT_EQ(viOpenDefaultRM(&rm_), VI_SUCCESS);
  }
  void TearDown() override {
    if (rm_ != VI_NULL) viClose(rm_);
  }

  // An open session on `resource` with a newline-terminated dialogue and `timeoutMs`.
  ViSession Open(const std::string& resource, ViUInt32 timeoutMs = 2000) {
    ViSession vi = VI_NULL;
    EXPECT_EQ(viOpen(rm_, resource.c_str(), VI_NULL, 0, &vi), VI_SUCCESS) << resource;
    viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE);
    viSetAttribute(vi, VI_ATTR_TMO_VALUE, timeoutMs);
    return vi;
  }
  ViSession OpenTcp(ViUInt32 timeoutMs = 2000) { return Open(sim_.TcpResource(), timeoutMs); }
  ViSession OpenSerial(ViUInt32 timeoutMs = 2000) { return Open(sim_.SerialResource(), timeoutMs); }

  // The answer to `command` (a newline is appended) through viWrite and viRead.
  static std::string Ask(ViSession vi, const std::string& command, ViStatus* status = nullptr) {
    const std::string line = command + "\n";
    ViUInt32 n = 0;
    ViStatus s = viWrite(vi, reinterpret_cast<ViConstBuf>(line.data()), static_cast<ViUInt32>(line.size()), &n);
    char answer[4096];
    if (s >= VI_SUCCESS) s = viRead(vi, reinterpret_cast<ViPBuf>(answer), sizeof answer, &n);
    if (status != nullptr) *status = s;
    return std::string(answer, s >= VI_SUCCESS || n > 0 ? n : 0);
  }

  // What viPrintf makes of `format` and its arguments, sent as a quoted string to the
  // simulator's echo, which hands it back as it came; a failed write gives its status.
  template <typename... Args>
  static std::string Printed(ViSession vi, const std::string& format, Args... args) {
    const std::string command = "SIM:ECHO? \"" + format + "\"\n";
    const ViStatus status = viPrintf(vi, command.c_str(), args...);
    if (status != VI_SUCCESS) return "viPrintf status " + std::to_string(status);
    std::vector<char> answer(1 << 18);
    int length = static_cast<int>(answer.size());
    if (viScanf(vi, "%#t", &length, answer.data()) != VI_SUCCESS) return "no answer";
    // The answer is the quoted text and a newline.
    const std::string quoted(answer.data(), static_cast<size_t>(length));
    return quoted.size() < 3 ? quoted : quoted.substr(1, quoted.size() - 3);
  }

  static double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }

  sim::Simulator sim_;
  ViSession rm_ = VI_NULL;
};

}  // namespace zor::test
