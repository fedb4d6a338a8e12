// viScanf: takes the conversions of a format out of the received bytes as they arrive (or,
// for viSScanf, out of a caller's text), and viQueryf, a formatted write followed by the
// formatted read of its answer.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "format_conversion.h"
#include "session.h"

namespace zor::visalib {

// Received bytes as a stream for the conversions of one viScanf, with the I/O lock held.
class InputStream final : public formatted::Source {
 public:
  InputStream(Instrument& owner, const IoSettings& s)
      : owner_(owner), s_(s), deadline_(Deadline::After(s.timeout)) {}

  int Peek() override {
    if (owner_.inStart_ == owner_.inEnd_ && !Fill()) return -1;
    started_ = true;
    return owner_.in_[owner_.inStart_];
  }
  bool ReadExact(unsigned char* to, size_t count) override {
    IoSettings raw = s_;
    raw.endOnTermChar = false;
    size_t got = 0;
    const ViStatus status = owner_.ReadLocked(to, count, &got, raw, deadline_);
    if (got > 0) {
      started_ = true;
      taken_ += got;
      Mark(to[got - 1]);
    }
    if (status < VI_SUCCESS) status_ = status;
    return status >= VI_SUCCESS;
  }
  bool ended() const override { return ended_; }
  bool endActive() const override { return s_.endOnTermChar; }
  ViStatus status() const override { return status_; }

  // Drops the rest of a message the conversions began but did not read to its end, whether
  // they succeeded or not, so that the next read starts with the next answer. Without a
  // termination character the end of a message is unknown and nothing is dropped.
  void FinishMessage() {
    if (!s_.endOnTermChar || !started_) return;
    while (!ended_ && Get() >= 0) {
    }
  }

 private:
  bool Fill() {
    owner_.inStart_ = owner_.inEnd_ = 0;
    size_t n = 0;
    const IoResult result = owner_.transport_->ReadSome(owner_.in_.data(), owner_.in_.size(), deadline_, &n);
    if (result != IoResult::kOk) {
      status_ = StatusOf(result);
      return false;
    }
    owner_.inEnd_ = n;
    return true;
  }
  void Advance(unsigned char taken) override {
    ++owner_.inStart_;
    Mark(taken);
  }
  // Notes that `last` was the latest byte taken from the stream.
  void Mark(unsigned char last) { ended_ = s_.endOnTermChar && last == s_.termChar; }

  Instrument& owner_;
  IoSettings s_;
  Deadline deadline_;
  ViStatus status_ = VI_SUCCESS;
  bool ended_ = false;
  bool started_ = false;  // some byte of an answer was seen
};

namespace formatted {
namespace {

// A caller's NUL-terminated text for viSScanf: one whole message, ended by its NUL.
class TextSource final : public Source {
 public:
  explicit TextSource(const char* text) : at_(text) {}
  int Peek() override { return *at_ != '\0' ? static_cast<unsigned char>(*at_) : -1; }
  bool ReadExact(unsigned char* to, size_t count) override {
    const size_t n = strnlen(at_, count);
    std::memcpy(to, at_, n);
    at_ += n;
    taken_ += n;
    return n == count;
  }
  bool ended() const override { return *at_ == '\0'; }
  bool exhausted() const override { return *at_ == '\0'; }

 private:
  void Advance(unsigned char) override { ++at_; }
  const char* at_;
};


class Scanner {
 public:
  Scanner(Source& in, va_list* arguments) : in_(in), args_(arguments) {}
  ViStatus Run(const char* format);

 public:
  ViStatus Convert(const Conversion& c);

 private:
  ViStatus Text(const Conversion& c, char* out, size_t room, int* countOut);
  ViStatus Number(const Conversion& c, void* out, size_t index);
  ViStatus Numbers(const Conversion& c, long capacity, int* countOut);
  ViStatus Block(const Conversion& c, unsigned char* out, size_t capacity, int* countOut);
  bool Token(const Conversion& c, std::string* token);
  // The failure to report: the stream's own, or unreadable input.
  ViStatus Failed() const { return in_.status() < VI_SUCCESS ? in_.status() : VI_ERROR_IO; }
  // The conversion's output argument; none when its assignment is suppressed.
  template <typename T>
  T* Output(const Conversion& c) {
    return c.suppress ? nullptr : va_arg(*args_, T*);
  }

  Source& in_;
  va_list* args_;
};

ViStatus Scanner::Run(const char* format) {
  for (const char* at = format; *at != '\0';) {
    const char f = *at;
    if (std::isspace(static_cast<unsigned char>(f))) {
      in_.SkipSpace();
      ++at;
      continue;
    }
    if (f != '%' || at[1] == '%') {
      if (f == '%') ++at;
      if (in_.Get() != static_cast<unsigned char>(*at)) return Failed();
      ++at;
      continue;
    }
    ++at;
    const ViStatus status = ParseAndConvert(at, Direction::kRead, *this);
    if (status != VI_SUCCESS) return status;
  }
  return VI_SUCCESS;
}

// A number's characters: sign, digits, point, exponent, and the letters of INF and NAN.
bool Scanner::Token(const Conversion& c, std::string* token) {
  in_.SkipSpace();
  const bool real = IsReal(c.letter);
  const bool hex = c.letter == 'x' || c.letter == 'X' || c.letter == 'i';
  const size_t limit = c.width > 0 && !c.list ? static_cast<size_t>(c.width) : 64;
  while (token->size() < limit) {
    const int ch = in_.Peek();
    if (ch < 0) break;
    const bool sign = (ch == '+' || ch == '-') &&
                      (token->empty() || (real && (token->back() == 'e' || token->back() == 'E')));
    const bool fits = std::isdigit(ch) || sign || (real && std::strchr(".eEiInNfFaAtTyY", ch) != nullptr) ||
                      (hex && std::isxdigit(ch)) || (hex && (ch == 'x' || ch == 'X'));
    if (!fits) break;
    token->push_back(static_cast<char>(in_.Get()));
  }
  return !token->empty();
}

// One number into element `index` of `out`; a suppressed one (`out` null) is read and dropped.
ViStatus Scanner::Number(const Conversion& c, void* out, size_t index) {
  std::string token;
  if (!Token(c, &token)) return Failed();
  char* end = nullptr;
  errno = 0;
  if (IsReal(c.letter)) {
    const double value = std::strtod(token.c_str(), &end);
    if (*end != '\0') return VI_ERROR_IO;
    if (out == nullptr) return VI_SUCCESS;
    if (c.size == Size::kLong || c.size == Size::kFloat64) {
      std::memcpy(static_cast<double*>(out) + index, &value, sizeof value);
    } else {
      const float narrow = static_cast<float>(value);
      std::memcpy(static_cast<float*>(out) + index, &narrow, sizeof narrow);
    }
    return VI_SUCCESS;
  }
  const int base = c.letter == 'x' || c.letter == 'X' ? 16 : c.letter == 'o' ? 8 : c.letter == 'i' ? 0 : 10;
  long long value;
  if (c.letter == 'd' || c.letter == 'i') value = std::strtoll(token.c_str(), &end, base);
  else value = static_cast<long long>(std::strtoull(token.c_str(), &end, base));
  if (*end != '\0' || errno == ERANGE) return VI_ERROR_IO;
  if (out == nullptr) return VI_SUCCESS;
  switch (c.size) {
    case Size::kShort: {
      const auto v = static_cast<ViInt16>(value);
      std::memcpy(static_cast<ViInt16*>(out) + index, &v, sizeof v);
      break;
    }
    case Size::kLongLong: {
      const auto v = static_cast<ViInt64>(value);
      std::memcpy(static_cast<ViInt64*>(out) + index, &v, sizeof v);
      break;
    }
    default: {
      const auto v = static_cast<ViInt32>(value);
      std::memcpy(static_cast<ViInt32*>(out) + index, &v, sizeof v);
      break;
    }
  }
  return VI_SUCCESS;
}

// %s (a word), %[...] (a run of the set's characters), %t (to the end of the message) and %c
// into `room` bytes, of which one is kept for the terminating NUL except for %c. A suppressed
// one (`out` null) is read and dropped.
ViStatus Scanner::Text(const Conversion& c, char* out, size_t room, int* countOut) {
  size_t n = 0;
  const bool chars = c.letter == 'c';
  const bool word = c.letter == 's' || c.letter == '[';
  const size_t capacity = chars ? room : room - 1;
  if (c.letter == 's') in_.SkipSpace();
  for (;;) {
    // A word or characters stop when the buffer is full; a text (%t) reads on to its end and
    // drops what does not fit.
    if ((chars || word) && n == capacity) break;
    if (!chars && n > 0 && in_.ended()) break;
    const int ch = in_.Peek();
    // The end of a caller's string ends a text, and a word that has begun.
    if (ch < 0 && in_.exhausted() && (c.letter == 't' || (word && n > 0))) break;
    if (ch < 0) {
      if (n > 0 && c.letter == 's') break;
      if (out != nullptr && !chars) out[std::min(n, capacity)] = '\0';
      return Failed();
    }
    if (c.letter == 's' && std::isspace(ch)) break;
    if (c.letter == '[' && !InScanSet(c, static_cast<unsigned char>(ch))) {
      if (n == 0) {
        if (out != nullptr) out[0] = '\0';
        return VI_ERROR_IO;  // not one character of the set
      }
      break;
    }
    in_.Get();
    if (out != nullptr && n < capacity) out[n] = static_cast<char>(ch);
    ++n;
  }
  const size_t kept = std::min(n, capacity);
  if (out != nullptr && !chars) out[kept] = '\0';
  if (countOut != nullptr) *countOut = static_cast<int>(kept);
  return VI_SUCCESS;
}

// A comma-separated list of at most `capacity` numbers (any number when negative and
// suppressed).
ViStatus Scanner::Numbers(const Conversion& c, long capacity, int* countOut) {
  void* out = Output<void>(c);
  if (!c.suppress && out == nullptr) return VI_ERROR_USER_BUF;
  if (!c.list) return Number(c, out, 0);
  if (capacity < 0 && !c.suppress) return VI_ERROR_INV_FMT;
  const size_t most = capacity < 0 ? SIZE_MAX : static_cast<size_t>(capacity);
  size_t n = 0;
  while (n < most) {
    const ViStatus status = Number(c, out, n);
    if (status != VI_SUCCESS) return status;
    ++n;
    if (n == most || in_.ended() || in_.Peek() != ',') break;
    in_.Get();
  }
  if (countOut != nullptr) *countOut = static_cast<int>(n);
  return VI_SUCCESS;
}

// An IEEE 488.2 block (%b) or raw bytes (%y): at most `capacity` elements into `out`, the rest
// read and dropped; a suppressed one (`out` null) drops it all.
ViStatus Scanner::Block(const Conversion& c, unsigned char* out, size_t capacity, int* countOut) {
  const size_t width = BinaryElementSize(c.size);
  if (out == nullptr) capacity = 0;
  size_t bytes = capacity * width;
  bool indefinite = false;
  if (c.letter != 'y') {
    in_.SkipSpace();
    if (in_.Get() != '#') return Failed();
    const int digits = in_.Get();
    if (digits < '0' || digits > '9') return Failed();
    if (digits == '0') {
      indefinite = true;
    } else {
      size_t announced = 0;
      for (int i = 0; i < digits - '0'; ++i) {
        const int d = in_.Get();
        if (d < '0' || d > '9') return Failed();
        announced = announced * 10 + static_cast<size_t>(d - '0');
      }
      bytes = announced;
    }
  } else if (c.suppress) {
    bytes = static_cast<size_t>(c.width) * width;
  }
  if (indefinite) {
    // The data runs to the end of the message.
    std::string data;
    while (!in_.ended() && !in_.exhausted()) {
      const int ch = in_.Get();
      if (ch < 0) return Failed();
      data.push_back(static_cast<char>(ch));
    }
    if (!data.empty() && in_.endActive()) data.pop_back();  // the termination character
    bytes = data.size();
    const size_t elements = std::min(bytes / width, capacity);
    if (elements > 0) CopyElements(out, reinterpret_cast<const unsigned char*>(data.data()), elements, width, c.littleEndian);
    if (countOut != nullptr) *countOut = static_cast<int>(elements);
    return VI_SUCCESS;
  }
  const size_t elements = std::min(bytes / width, capacity);
  const size_t kept = elements * width;
  const bool swap = width > 1 && c.littleEndian != HostIsLittleEndian();
  if (kept > 0 && !in_.ReadExact(out, kept)) return Failed();
  if (swap) {
    for (size_t i = 0; i < elements; ++i) std::reverse(out + i * width, out + (i + 1) * width);
  }
  // Data beyond the caller's capacity (or a partial element) is read and dropped.
  if (bytes > kept && !in_.Skip(bytes - kept)) return Failed();
  if (countOut != nullptr) *countOut = static_cast<int>(elements);
  return VI_SUCCESS;
}

ViStatus Scanner::Convert(const Conversion& c) {
  if (c.widthFromArgs || c.precisionFromArgs || c.precision >= 0) return VI_ERROR_INV_FMT;
  const bool text = std::strchr("stc[", c.letter) != nullptr;
  const bool counted = c.hash && (c.list || IsBinary(c.letter) || text);
  // A suppressed conversion takes no argument, so none can hold its count.
  if (c.suppress && counted) return VI_ERROR_INV_FMT;
  int* countOut = nullptr;
  long capacity = c.width;
  if (counted) {
    countOut = va_arg(*args_, int*);
    if (countOut == nullptr) return VI_ERROR_USER_BUF;
    capacity = *countOut;
    if (capacity < 0) return VI_ERROR_USER_BUF;
  }
  if (c.letter == 'n') {
    // The count of bytes read so far goes to an int pointer.
    if (c.size != Size::kNone || c.list) return VI_ERROR_INV_FMT;
    int* count = Output<int>(c);
    if (count != nullptr) *count = static_cast<int>(std::min<size_t>(in_.taken(), INT_MAX));
    return c.suppress || count != nullptr ? VI_SUCCESS : VI_ERROR_USER_BUF;
  }
  if (text) {
    if (c.size != Size::kNone || c.list) return VI_ERROR_INV_FMT;
    char* out = Output<char>(c);
    if (!c.suppress && out == nullptr) return VI_ERROR_USER_BUF;
    size_t room;
    if (countOut != nullptr) room = static_cast<size_t>(capacity);
    else if (c.letter == 'c') room = c.width > 0 ? static_cast<size_t>(c.width) : 1;
    else room = c.width > 0 ? static_cast<size_t>(c.width) + 1 : static_cast<size_t>(-1) / 2;
    if (room == 0) return VI_ERROR_USER_BUF;
    return Text(c, out, room, countOut);
  }
  if (IsBinary(c.letter)) {
    // A suppressed block needs no count: its header tells its length.
    const bool unbounded = c.suppress && c.letter != 'y';
    if ((capacity < 0 && !unbounded) || c.list) return VI_ERROR_INV_FMT;
    if (c.size == Size::kLongDouble) return VI_ERROR_NSUP_FMT;
    auto* out = Output<unsigned char>(c);
    if (!c.suppress && out == nullptr && capacity > 0) return VI_ERROR_USER_BUF;
    return Block(c, out, capacity < 0 ? 0 : static_cast<size_t>(capacity), countOut);
  }
  if (IsInteger(c.letter) || IsReal(c.letter)) {
    if (c.size == Size::kLongDouble) return VI_ERROR_NSUP_FMT;
    if (IsInteger(c.letter) && (c.size == Size::kFloat32 || c.size == Size::kFloat64)) return VI_ERROR_INV_FMT;
    if (IsReal(c.letter) && (c.size == Size::kShort || c.size == Size::kLongLong)) return VI_ERROR_INV_FMT;
    return Numbers(c, capacity, countOut);
  }
  if (std::strchr("paAST", c.letter) != nullptr) return VI_ERROR_NSUP_FMT;
  return VI_ERROR_INV_FMT;
}

}  // namespace

ViStatus Scan(Source& in, const char* format, va_list* arguments) {
  Scanner scanner(in, arguments);
  return scanner.Run(format);
}

}  // namespace formatted

ViStatus Instrument::ScanfLocked(const char* format, va_list* arguments) {
  InputStream in(*this, Settings());
  const ViStatus status = formatted::Scan(in, format, arguments);
  in.FinishMessage();
  return status;
}

ViStatus Instrument::VSScanf(const ViByte* buffer, const char* format, va_list* arguments) {
  if (buffer == nullptr || format == nullptr) return VI_ERROR_USER_BUF;
  formatted::TextSource in(reinterpret_cast<const char*>(buffer));
  return formatted::Scan(in, format, arguments);
}

ViStatus Instrument::VScanf(const char* format, va_list* arguments) {
  if (format == nullptr) return VI_ERROR_USER_BUF;
  std::lock_guard<std::mutex> hold(ioLock_);
  return ScanfLocked(format, arguments);
}

ViStatus Instrument::VQueryf(const char* writeFormat, const char* readFormat, va_list* arguments) {
  if (writeFormat == nullptr || readFormat == nullptr) return VI_ERROR_USER_BUF;
  std::lock_guard<std::mutex> hold(ioLock_);
  const ViStatus status = PrintfLocked(writeFormat, arguments);
  if (status < VI_SUCCESS) return status;
  return ScanfLocked(readFormat, arguments);
}

}  // namespace zor::visalib
