/*
 * Runs the simulated instrument's SCPI core. The constructor fills one command table with the
 * common star commands, the SIMulate test commands and then the model's commands. Execute looks up
 * each command of a message in that table, moves the errors of each Reply into a bounded queue
 * that also sets event status bits, and joins the answers into one line. stateLock_ guards the
 * queue and registers for Execute and RefuseTooLong, while the test hooks are atomics.
 */
#include <cstdlib>
#include <string>

#include "simulator.h"

namespace zor::sim {
namespace {

constexpr size_t kErrorQueueLength = 10;
// 64 × 2^20 = 67108864 bytes, the largest size the SIMulate block commands accept.
constexpr size_t kLargestBlock = 64u << 20;

// The ESR bit an SCPI error sets: command, execution, device-specific or query error.
int EventBitOf(int code) {
  // Example: -224 falls in -200..-299 and sets 16; zero or a positive code sets nothing.
  if (code <= -100 && code > -200) return 32;
  if (code <= -200 && code > -300) return 16;
  if (code <= -300 && code > -400) return 8;
  if (code <= -400 && code > -500) return 4;
  return 0;
}

// A non-negative integer parameter; false when it is missing or no number.
bool Count(const Command& command, size_t index, size_t limit, size_t* out) {
  if (command.params.size() <= index) return false;
  char* end = nullptr;
  const char* text = command.params[index].c_str();
  // Base 10 only, and the limit is inclusive: *ESE 255 passes and 256 fails.
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0' || value > limit) return false;
  *out = static_cast<size_t>(value);
  return true;
}



}  // namespace

// A null model is replaced by a GenericModel, so model_ is never null; the model's commands are
// added after the common and test commands.
Instrument::Instrument(std::unique_ptr<Model> model, Hooks& hooks)
    : model_(model != nullptr ? std::move(model) : std::make_unique<GenericModel>()), hooks_(hooks) {
  AddCommonCommands();
  AddTestCommands();
  model_->Register(table_);
}

void Instrument::PushError(int code, const std::string& text) {
  // The event bit is set even when the queue is full. Once ten entries are queued, the newest is
  // overwritten with -350, so the queue stays at ten and ends in the overflow entry.
  eventStatus_ |= EventBitOf(code);
  if (errors_.size() >= kErrorQueueLength) {
    errors_.back() = {-350, "Queue overflow"};
    return;
  }
  errors_.emplace_back(code, text);
}

// Value 4 means errors are queued, 32 that an enabled event bit is set, and 64 that a bit enabled
// by *SRE is on. Example: one queued error and *SRE 4 give 4 + 64 = 68.
int Instrument::StatusByte() const {
  int status = 0;
  if (!errors_.empty()) status |= 4;
  if (eventStatus_ & eventEnable_) status |= 32;
  if (status & serviceEnable_) status |= 64;
  return status;
}

void Instrument::AddCommonCommands() {
  auto setRegister = [](int* target) {
    return [target](const Command& c, Reply& r) {
      size_t value = 0;
      if (!Count(c, 0, 255, &value)) return r.Error(-224, "Illegal parameter value");
      *target = static_cast<int>(value);
    };
  };
  table_.Add("*IDN?", [this](const Command&, Reply& r) { r.Text(model_->Identity()); });
  table_.Add("*RST", [this](const Command&, Reply&) { model_->Reset(); });
  table_.Add("*CLS", [this](const Command&, Reply&) {
    errors_.clear();
    eventStatus_ = 0;
  });
  table_.Add("*OPC?", [](const Command&, Reply& r) { r.Text("1"); });
  table_.Add("*OPC", [this](const Command&, Reply&) { eventStatus_ |= 1; });
  table_.Add("*WAI", [](const Command&, Reply&) {});
  table_.Add("*TST?", [](const Command&, Reply& r) { r.Text("0"); });
  table_.Add("*STB?", [this](const Command&, Reply& r) { r.Text(std::to_string(StatusByte())); });
  // Reading the register clears it, which *STB? does not do.
  table_.Add("*ESR?", [this](const Command&, Reply& r) {
    r.Text(std::to_string(eventStatus_));
    eventStatus_ = 0;
  });
  table_.Add("*ESE", setRegister(&eventEnable_));
  table_.Add("*ESE?", [this](const Command&, Reply& r) { r.Text(std::to_string(eventEnable_)); });
  table_.Add("*SRE", setRegister(&serviceEnable_));
  table_.Add("*SRE?", [this](const Command&, Reply& r) { r.Text(std::to_string(serviceEnable_)); });
  table_.Add("*TRG", [this](const Command&, Reply&) {
    triggers_.fetch_add(1);
    model_->Trigger();
  });
  // Errors leave oldest first; an empty queue answers 0,"No error".
  table_.Add("SYSTem:ERRor[:NEXT]?", [this](const Command&, Reply& r) {
    if (errors_.empty()) return r.Text("0,\"No error\"");
    r.Text(std::to_string(errors_.front().first) + ",\"" + errors_.front().second + "\"");
    errors_.pop_front();
  });
  table_.Add("SYSTem:ERRor:COUNt?", [this](const Command&, Reply& r) { r.Text(std::to_string(errors_.size())); });
  table_.Add("SYSTem:VERSion?", [](const Command&, Reply& r) { r.Text("1999.0"); });
}

// The SIM subsystem: hooks and deliberately odd answers for testing clients.
void Instrument::AddTestCommands() {
  auto hook = [](std::atomic<int>* target) {
    return [target](const Command& c, Reply& r) {
      size_t value = 0;
      // Accepts at most 60000 and writes into the atomics of hooks_ rather than under stateLock_.
      if (!Count(c, 0, 60000, &value)) return r.Error(-224, "Illegal parameter value");
      target->store(static_cast<int>(value));
    };
  };
  table_.Add("SIMulate:DELay", hook(&hooks_.answerDelayMs));
  table_.Add("SIMulate:CHUNk", hook(&hooks_.chunkSize));
  table_.Add("SIMulate:CLOSe", [this](const Command& c, Reply& r) {
    size_t value = 0;
    if (!Count(c, 0, kLargestBlock, &value)) return r.Error(-224, "Illegal parameter value");
    hooks_.closeAfter.store(static_cast<long>(value));
  });
  table_.Add("SIMulate:BLOCk?", [this](const Command& c, Reply& r) {
    size_t size = 0;
    if (!Count(c, 0, kLargestBlock, &size)) return r.Error(-224, "Illegal parameter value");
    r.Block(Pattern(size));
  });
  table_.Add("SIMulate:BLOCk", [this](const Command& c, Reply& r) {
    if (c.params.size() != 1) return r.Error(-109, "Missing parameter");
    uint32_t sum = 0;
    // The byte sum wraps modulo 2^32 in uint32_t.
    for (unsigned char b : c.params[0]) sum += b;
    lastBlockSum_ = sum;
    lastBlockSize_.store(c.params[0].size());
  });
  table_.Add("SIMulate:BLOCk:SIZE?", [this](const Command&, Reply& r) { r.Text(std::to_string(lastBlockSize_.load())); });
  table_.Add("SIMulate:BLOCk:SUM?", [this](const Command&, Reply& r) { r.Text(std::to_string(lastBlockSum_)); });
  table_.Add("SIMulate:GARBage?", [](const Command& c, Reply& r) {
    size_t size = 0;
    if (!Count(c, 0, kLargestBlock, &size)) return r.Error(-224, "Illegal parameter value");
    std::string bytes(size, '\0');
    // Every byte lies between 0x80 and 0xFE, so the answer contains no newline.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(0x80 + (i * 37) % 0x7F);
    r.Raw(bytes);
  });
  // A block whose header announces one length while another follows.
  table_.Add("SIMulate:LIE?", [this](const Command& c, Reply& r) {
    size_t announced = 0, sent = 0;
    // announced is limited to nine digits so the header's single digit count fits. Example:
    // announced 100 and sent 5 give "#3100" followed by 5 pattern bytes.
    if (!Count(c, 0, 999999999, &announced) || !Count(c, 1, kLargestBlock, &sent))
      return r.Error(-224, "Illegal parameter value");
    const std::string length = std::to_string(announced);
    r.Raw("#" + std::to_string(length.size()) + length + Pattern(sent));
  });
  table_.Add("SIMulate:SILent?", [](const Command&, Reply&) {});
  table_.Add("SIMulate:ECHO?", [](const Command& c, Reply& r) {
    std::string joined;
    for (size_t i = 0; i < c.params.size(); ++i) joined += (i > 0 ? "," : "") + c.params[i];
    r.Raw(joined);
  });
}

std::string Instrument::Pattern(size_t size) {
  // Grown on demand and kept, so repeated large blocks cost little more than the copy.
  if (pattern_.size() < size) {
    const size_t from = pattern_.size();
    pattern_.resize(size);
    for (size_t i = from; i < size; ++i) pattern_[i] = static_cast<char>(i % 251);
  }
  return pattern_.substr(0, size);
}

void Instrument::RefuseTooLong() {
  // Locks because PushError changes the queue and event register that Execute also uses.
  std::lock_guard<std::mutex> hold(stateLock_);
  PushError(-223, "Too much data");
}

std::string Instrument::Execute(const std::string& message) {
  // The lock is held for the whole message, so no other message runs between its commands.
  std::lock_guard<std::mutex> hold(stateLock_);
  std::string answer;
  bool answered = false;
  for (const Command& command : SplitMessage(message)) {
    const Handler* handler = table_.Find(command.header);
    Reply reply;
    // An unknown header queues -113, and the commands after it still run.
    if (handler == nullptr) reply.Error(-113, "Undefined header");
    else (*handler)(command, reply);
    for (const auto& [code, text] : reply.errors()) PushError(code, text);
    for (const std::string& part : reply.answers()) {
      if (answered) answer += ';';
      answer += part;
      answered = true;
    }
  }
  // Answers are joined with ';' and end in one newline, and a message with no query returns the
  // empty string. Example: "*IDN?;*OPC?" gives the identity, ';', "1" and '\n'.
  if (answered) answer += '\n';
  return answer;
}

}  // namespace zor::sim
