// The simulated instrument: common commands, error queue, a plugged-in model, and the test
// hooks seen from a plain socket and the pseudo-terminal.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "simulator.h"

namespace zor::sim {
namespace {

// A model like the power supply to come: one setting, its query, and a reset.
class SupplyModel final : public Model {
 public:
  std::string Identity() const override { return "Zor,Supply,7,2.0"; }
  void Register(CommandTable& table) override {
    table.Add("[SOURce]:VOLTage", [this](const Command& c, Reply& r) {
      if (c.params.size() != 1) return r.Error(-109, "Missing parameter");
      volts_ = std::stod(c.params[0]);
    });
    table.Add("[SOURce]:VOLTage?", [this](const Command&, Reply& r) { r.Text(std::to_string(volts_)); });
  }
  void Reset() override { volts_ = 0; }
  void Trigger() override { ++triggers_; }
  double volts_ = 0;
  int triggers_ = 0;
};

TEST(SimulatedInstrument, CommonCommandsAndTheErrorQueue) {
  Hooks hooks;
  Instrument instrument(nullptr, hooks);
  EXPECT_EQ(instrument.Execute("*IDN?"), "Zor,Simulator,0,1.0\n");
  EXPECT_EQ(instrument.Execute("*OPC?;*STB?"), "1;0\n");
  EXPECT_EQ(instrument.Execute("*CLS"), "");
  EXPECT_EQ(instrument.Execute("BOGUS"), "");
  EXPECT_EQ(instrument.Execute("*STB?"), "4\n");  // an error is queued
  EXPECT_EQ(instrument.Execute("*ESR?"), "32\n");  // a command error
  EXPECT_EQ(instrument.Execute("SYST:ERR?"), "-113,\"Undefined header\"\n");
  EXPECT_EQ(instrument.Execute("SYST:ERR?"), "0,\"No error\"\n");
  // Eleven errors overflow the queue of ten: the last entry says so.
  for (int i = 0; i < 11; ++i) instrument.Execute("BOGUS");
  EXPECT_EQ(instrument.Execute("SYST:ERR:COUN?"), "10\n");
  for (int i = 0; i < 9; ++i) instrument.Execute("SYST:ERR?");
  EXPECT_EQ(instrument.Execute("SYST:ERR?"), "-350,\"Queue overflow\"\n");
  instrument.Execute("BOGUS");
  EXPECT_EQ(instrument.Execute("*CLS;SYST:ERR?"), "0,\"No error\"\n");
  EXPECT_EQ(instrument.Execute("*ESE 32;*SRE 32;BOGUS;*STB?"), "100\n");  // ESB and MSS
  EXPECT_EQ(instrument.Execute("*TRG;*TRG"), "");
  EXPECT_EQ(instrument.triggers(), 2);
}

TEST(SimulatedInstrument, AModelPlugsItsCommandsIn) {
  Hooks hooks;
  auto model = std::make_unique<SupplyModel>();
  SupplyModel* supply = model.get();
  Instrument instrument(std::move(model), hooks);
  EXPECT_EQ(instrument.Execute("*IDN?"), "Zor,Supply,7,2.0\n");
  EXPECT_EQ(instrument.Execute("VOLT 2.5;:SOUR:VOLT?"), "2.500000\n");
  EXPECT_EQ(instrument.Execute("*RST;VOLT?"), "0.000000\n");
  instrument.Execute("*TRG");
  EXPECT_EQ(supply->triggers_, 1);
  instrument.Execute("VOLT");
  EXPECT_EQ(instrument.Execute("SYST:ERR?"), "-109,\"Missing parameter\"\n");
}

// A plain client socket: what the simulator sends, byte for byte.
class RawClient {
 public:
  explicit RawClient(uint16_t port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { close(fd_); }
  bool connected() const { return connected_; }
  void Send(const std::string& text) { ASSERT_EQ(send(fd_, text.data(), text.size(), 0), static_cast<ssize_t>(text.size())); }
  // Every read until the peer closes or 300 ms pass without data.
  std::vector<std::string> Reads() {
    std::vector<std::string> reads;
    for (;;) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 300) <= 0) return reads;
      char buffer[4096];
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        reads.push_back("<closed>");
        return reads;
      }
      reads.emplace_back(buffer, static_cast<size_t>(n));
    }
  }
  // One answer, through its newline, however long the simulator takes over it. A long one is
  // cut, so that a failure does not print megabytes.
  std::string Line() {
    std::string line = WholeLine();
    return line.size() <= 200 ? line : line.substr(0, 100) + "... (" + std::to_string(line.size()) + " bytes)";
  }

 private:
  std::string WholeLine() {
    std::string line;
    while (line.empty() || line.back() != '\n') {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 60000) <= 0) return line + "<no answer>";
      char buffer[4096];
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) return line + "<closed>";
      line.append(buffer, static_cast<size_t>(n));
    }
    return line;
  }

  int fd_;
  bool connected_ = false;
};

TEST(SimulatorHooks, DelayPiecesAndHangUp) {
  Simulator sim;
  ASSERT_TRUE(sim.ListenTcp());
  RawClient client(sim.port());
  ASSERT_TRUE(client.connected());
  // Pieces of 4 bytes with a pause between them: a busy client may take two at once, but it
  // never sees a piece cut, and one read never takes the whole answer.
  client.Send("SIM:CHUNK 4;*IDN?\n");
  const std::vector<std::string> pieces = client.Reads();
  std::string joined;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i + 1 < pieces.size()) {
      EXPECT_EQ(pieces[i].size() % 4, 0u) << pieces[i];
    }
    joined += pieces[i];
  }
  EXPECT_EQ(joined, "Zor,Simulator,0,1.0\n");
  EXPECT_GT(pieces.size(), 1u);
  client.Send("SIM:CHUNK 0;SIM:DEL 150\n");
  const auto start = std::chrono::steady_clock::now();
  client.Send("*OPC?\n");
  EXPECT_EQ(client.Reads(), (std::vector<std::string>{"1\n"}));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
  client.Send("SIM:DEL 0;SIM:CLOS 3\n*IDN?\n");
  EXPECT_EQ(client.Reads(), (std::vector<std::string>{"Zor", "<closed>"}));
}

TEST(SimulatorHooks, BrokenAnswersAndBlocks) {
  Simulator sim;
  ASSERT_TRUE(sim.ListenTcp());
  RawClient client(sim.port());
  client.Send("SIM:LIE? 9,3\n");
  EXPECT_EQ(client.Reads(), (std::vector<std::string>{std::string("#19\0\1\2\n", 7)}));
  client.Send("SIM:BLOC #15\n\n\n\n\n;SIM:BLOC:SIZE?;SIM:BLOC:SUM?\n");
  EXPECT_EQ(client.Reads(), (std::vector<std::string>{"5;50\n"}));
  client.Send("SIM:BLOC? 3;SIM:ECHO? a,b\n");
  EXPECT_EQ(client.Reads(), (std::vector<std::string>{std::string("#13\0\1\2;a,b\n", 11)}));
}

// The block command with its header: "SIM:BLOC #8" and eight digits, then the data, making a
// program message of `size` bytes.
std::string BlockMessage(size_t size) {
  const std::string digits = std::to_string(size - 19);
  EXPECT_EQ(digits.size(), 8u);
  return "SIM:BLOC #8" + digits + std::string(size - 19, 'b');
}

TEST(SimulatorLimits, AMessageOverTheLimitIsRefusedAndTheNextOneRuns) {
  Simulator sim;
  ASSERT_TRUE(sim.ListenTcp());
  RawClient client(sim.port());
  const std::string identity = ";Zor,Simulator,0,1.0\n";
  const std::string accepted = std::to_string(kLargestMessage - 19);
  struct Case {
    const char* name;
    std::string message;
    std::string answer;  // to the block size, the next error, the event status and *IDN?
  };
  // In order: a refused block leaves the size of the block taken before it.
  const Case cases[] = {
      {"a block filling the limit", BlockMessage(kLargestMessage), accepted + ";0,\"No error\";0" + identity},
      {"a block one byte over", BlockMessage(kLargestMessage + 1),
       accepted + ";-223,\"Too much data\";16" + identity},
      {"text twice the limit", "SIM:ECHO? " + std::string(2 * kLargestMessage, 'x'),
       accepted + ";-223,\"Too much data\";16" + identity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    client.Send(c.message + "\nSIM:BLOC:SIZE?;SYST:ERR?;*ESR?;*IDN?\n");
    EXPECT_EQ(client.Line(), c.answer);
  }
}

TEST(SimulatorLimits, AnotherClientIsAnsweredWhileOneStreamsAnEndlessLine) {
  Simulator sim;
  ASSERT_TRUE(sim.ListenTcp());
  RawClient streamer(sim.port());
  RawClient other(sim.port());
  std::atomic<size_t> sent{0};
  std::atomic<bool> stop{false};
  std::thread stream([&] {
    const std::string piece(64 * 1024, 'x');
    // Bounded, so that the test ends even if nobody stops it.
    while (!stop.load() && sent.load() < 64 * kLargestMessage) {
      streamer.Send(piece);
      sent += piece.size();
    }
  });
  // Well past the limit, so the simulator is dropping the line when the other client asks.
  while (sent.load() < 2 * kLargestMessage) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  other.Send("*IDN?\n");
  EXPECT_EQ(other.Line(), "Zor,Simulator,0,1.0\n");
  stop.store(true);
  stream.join();
  streamer.Send("\nSYST:ERR?;*IDN?\n");
  EXPECT_EQ(streamer.Line(), "-223,\"Too much data\";Zor,Simulator,0,1.0\n");
}

TEST(SimulatorPty, AnswersOnTheTerminalAcrossClients) {
  Simulator sim;
  ASSERT_TRUE(sim.OpenPty());
  EXPECT_EQ(sim.SerialResource(), "ASRL" + sim.ptyPath() + "::INSTR");
  for (int client = 0; client < 2; ++client) {
    const int fd = open(sim.ptyPath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "*IDN?\n", 6), 6);
    std::string answer;
    while (answer.find('\n') == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      ASSERT_GT(poll(&p, 1, 2000), 0);
      char buffer[64];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      ASSERT_GT(n, 0);
      answer.append(buffer, static_cast<size_t>(n));
    }
    EXPECT_EQ(answer, "Zor,Simulator,0,1.0\n");
    close(fd);
  }
}

}  // namespace
}  // namespace zor::sim
