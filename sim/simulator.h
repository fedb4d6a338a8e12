// An SCPI instrument simulator for tests, benchmarks and demos. It answers on loopback TCP
// (raw SCPI, one newline-terminated message per request) and on a pseudo-terminal, with the
// IEEE 488.2 common commands and an error queue. A message longer than kLargestMessage (16 MiB,
// blocks included) is dropped up to its newline and queues error -223 "Too much data". What
// the instrument measures and sets comes from a Model plugged into its command table.
//
// Locks, outermost first: the simulator's connection list lock (taken only to add or reap
// connection threads), then the instrument state lock (held while one program message runs).
// Test hooks are atomics and take no lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/unique_fd.h"
#include "scpi.h"

namespace zor::sim {

// The instrument-specific part of a simulated instrument, such as a power supply. Its
// handlers run one message at a time, with the instrument's state lock held, so a model
// needs no locking of its own.
class Model {
 public:
  virtual ~Model() = default;
  // The *IDN? answer: manufacturer, model, serial number, firmware.
  virtual std::string Identity() const = 0;
  // Adds the model's commands; called once, before the simulator answers anything.
  virtual void Register(CommandTable& table) = 0;
  // Back to the power-on settings (*RST).
  virtual void Reset() = 0;
  // A trigger arrived (*TRG).
  virtual void Trigger() {}
};

// A model with no commands of its own: only the common and test commands.
class GenericModel final : public Model {
 public:
  std::string Identity() const override { return "Zor,Simulator,0,1.0"; }
  void Register(CommandTable&) override {}
  void Reset() override {}
};

// Changes to how answers are sent, for tests of a client's I/O paths. Also reachable through
// the SIM commands, so a client in another process can set them.
struct Hooks {
  std::atomic<int> answerDelayMs{0};  // wait before each answer
  std::atomic<int> chunkSize{0};      // send answers in pieces this large (0: whole)
  std::atomic<long> closeAfter{-1};   // cut the next answer after this many bytes and hang up
};

// The instrument: common commands, error queue, status byte and the model's commands.
class Instrument {
 public:
  explicit Instrument(std::unique_ptr<Model> model, Hooks& hooks);
  // Runs one program message; the answer (with its newline) or empty when nothing was asked.
  std::string Execute(const std::string& message);
  // A program message too long to take was dropped: queues -223 "Too much data".
  void RefuseTooLong();

  int triggers() const { return triggers_.load(); }
  size_t lastBlockSize() const { return lastBlockSize_.load(); }

 private:
  void AddCommonCommands();
  void AddTestCommands();
  void PushError(int code, const std::string& text);
  int StatusByte() const;
  // The first `size` bytes of 0, 1, ..., 250, 0, 1, ...: block data a client can check.
  std::string Pattern(size_t size);

  std::unique_ptr<Model> model_;
  Hooks& hooks_;
  CommandTable table_;
  std::mutex stateLock_;  // guards the fields below and the model
  std::deque<std::pair<int, std::string>> errors_;
  int eventStatus_ = 0;
  int eventEnable_ = 0;
  int serviceEnable_ = 0;
  std::atomic<int> triggers_{0};
  std::atomic<size_t> lastBlockSize_{0};
  uint32_t lastBlockSum_ = 0;
  std::string pattern_;
};

class Simulator {
 public:
  explicit Simulator(std::unique_ptr<Model> model = nullptr);
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Listens on 127.0.0.1:`port` (0: a free port the system chooses). False on failure.
  bool ListenTcp(uint16_t port = 0);
  // Opens a pseudo-terminal and answers on it. False on failure.
  bool OpenPty();
  // Stops listening, hangs up every client and waits for every thread.
  void Stop();

  uint16_t port() const { return port_; }
  const std::string& ptyPath() const { return ptyPath_; }
  // "TCPIP::127.0.0.1::<port>::SOCKET" and "ASRL<pty path>::INSTR".
  std::string TcpResource() const;
  std::string SerialResource() const;
  Hooks& hooks() { return hooks_; }
  Instrument& instrument() { return instrument_; }

 private:
  struct Connection {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  void AcceptLoop();
  // Answers on `fd` until the peer leaves or the simulator stops.
  void Serve(const UniqueFd& fd, bool isSocket);
  // Runs every message `framer` has complete; false when the line was hung up meanwhile.
  bool Answer(int fd, bool isSocket, MessageFramer& framer);
  bool Send(int fd, bool isSocket, const std::string& answer);
  void Spawn(UniqueFd fd, bool isSocket);

  Hooks hooks_;
  Instrument instrument_;
  UniqueFd stopFd_;    // an eventfd made readable by Stop()
  UniqueFd listenFd_;
  bool ptyOpen_ = false;  // the terminal's master side belongs to its connection thread
  UniqueFd ptySlave_;     // kept open so the terminal stays usable between clients
  uint16_t port_ = 0;
  std::string ptyPath_;
  std::thread acceptThread_;
  std::mutex connectionsLock_;  // guards connections_
  std::vector<Connection> connections_;
  std::atomic<bool> stopped_{false};
};

}  // namespace zor::sim
