// What the zdcp tests share: the simulated supply on loopback, a driver session that closes
// itself, and the error the driver reports.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include <memory>
#include <string>

#include "dcpower_model.h"
#include "simulator.h"
#include "visa.h"
#include "zdcp.h"
#include "zor.h"

namespace zdcp_test {

// Short enough that a silent instrument fails a call well inside a test's few seconds.
constexpr const char* kShortTimeout = "DriverSetup=Timeout:300";

struct Error {
  ViStatus code = 0;
  std::string text;
};

// The driver's error for the session (VI_NULL: the thread), which reading clears; another
// driver's GetError (the class driver's) may be given.
using GetErrorFunction = ViStatus (*)(ViSession, ViStatus*, ViInt32, ViChar[]);
inline Error TakeError(ViSession vi, GetErrorFunction getError = zdcp_GetError) {
  Error error;
  ViChar text[512] = "";
  EXPECT_GE(getError(vi, &error.code, sizeof text, text), VI_SUCCESS);
  error.text = text;
  return error;
}

// A demo program run as a user runs it, with its exit status and everything it printed.
struct Outcome {
  int exitStatus = -1;
  std::string output;
};

inline Outcome RunProgram(const std::string& command) {
  Outcome outcome;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return outcome;
  char chunk[512];
  size_t got = 0;
  while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) outcome.output.append(chunk, got);
  const int status = pclose(pipe);
  outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// A driver session, closed when it goes.
class Driver {
 public:
  Driver() = default;
  Driver(const std::string& resource, const std::string& options, bool idQuery = true, bool reset = true) {
    Open(resource, options, idQuery, reset);
  }
  ~Driver() { Close(); }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;
  ViStatus Open(const std::string& resource, const std::string& options, bool idQuery = true, bool reset = true) {
    Close();
    status_ = zdcp_InitWithOptions(const_cast<ViRsrc>(resource.c_str()), idQuery ? VI_TRUE : VI_FALSE,
                                   reset ? VI_TRUE : VI_FALSE, options.c_str(), &vi_);
    return status_;
  }
  ViStatus Close() {
    const ViStatus status = vi_ != VI_NULL ? zdcp_close(vi_) : VI_SUCCESS;
    vi_ = VI_NULL;
    return status;
  }
  ViSession vi() const { return vi_; }
  ViStatus status() const { return status_; }

 private:
  ViSession vi_ = VI_NULL;
  ViStatus status_ = VI_SUCCESS;
};

// The simulated supply listening on a free loopback port.
class SimulatedSupply {
 public:
  explicit SimulatedSupply(std::unique_ptr<zor::sim::Model> model = std::make_unique<zor::sim::DcPowerModel>())
      : simulator_(std::move(model)) {
    EXPECT_TRUE(simulator_.ListenTcp());
  }
  std::string resource() const { return simulator_.TcpResource(); }
  // Asks the instrument directly, behind the driver's back.
  std::string Ask(const std::string& query) {
    std::string answer = simulator_.instrument().Execute(query);
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
  }
  long SettingsReceived() { return std::stol(Ask("DIAG:SETT:COUN?")); }
  zor::sim::Simulator& simulator() { return simulator_; }

 private:
  zor::sim::Simulator simulator_;
};

}  // namespace zdcp_test
