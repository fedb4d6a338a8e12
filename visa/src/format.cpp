// Formatted I/O: viPrintf and viScanf conversions, IEEE 488.2 definite-length blocks.
//
// A conversion is %[flags][width][.precision][size]letter. Flags: "-+ 0#" as in C, ","
// for a comma-separated list (its count is the width, or "*" from the arguments; in a read,
// "#" takes the capacity from an int pointer that receives the count), "!ol" / "!ob" for the
// byte order of binary data (big-endian, the IEEE 488.2 order, by default). Sizes: h 16-bit,
// none or l 32-bit (VISA's own meaning of "l", whatever the C long is), ll 64-bit; for
// binary data z is a 32-bit and Z a 64-bit float; for float arrays and reads l is double.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "session.h"

namespace zor::visalib {
namespace {

enum class Size { kNone, kShort, kLong, kLongLong, kLongDouble, kFloat32, kFloat64 };

struct Conversion {
  std::string flags;  // the C flags "-+ 0#" that were given
  bool hash = false;
  bool list = false;
  bool littleEndian = false;
  bool widthFromArgs = false;
  int width = -1;
  bool precisionFromArgs = false;
  int precision = -1;
  Size size = Size::kNone;
  char letter = 0;
};

// Reads the digits of a written width or precision (no digits read as 0, as in C; a sign is
// no digit); false when the number does not fit an int.
bool ReadNumber(const char*& at, int* number) {
  long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*at)); ++at) {
    value = value * 10 + (*at - '0');
    if (value > INT_MAX) return false;
  }
  *number = static_cast<int>(value);
  return true;
}

// Reads one conversion starting after '%'; advances `at` past it. VI_ERROR_INV_FMT when the
// text is no conversion at all.
ViStatus ParseConversion(const char*& at, Conversion* c) {
  for (;; ++at) {
    const char f = *at;
    if (f == '-' || f == '+' || f == ' ' || f == '0' || f == '#') {
      c->flags += f;
      if (f == '#') c->hash = true;
    } else if (f == ',') {
      c->list = true;
    } else if (f == '!') {
      if (at[1] == 'o' && (at[2] == 'l' || at[2] == 'b')) {
        c->littleEndian = at[2] == 'l';
        at += 2;
      } else {
        return VI_ERROR_INV_FMT;
      }
    } else {
      break;
    }
  }
  if (*at == '*') {
    c->widthFromArgs = true;
    ++at;
  } else if (std::isdigit(static_cast<unsigned char>(*at)) && !ReadNumber(at, &c->width)) {
    return VI_ERROR_INV_FMT;
  }
  if (*at == '.') {
    ++at;
    if (*at == '*') {
      c->precisionFromArgs = true;
      ++at;
    } else if (!ReadNumber(at, &c->precision)) {
      return VI_ERROR_INV_FMT;
    }
  }
  switch (*at) {
    case 'h': c->size = Size::kShort; ++at; break;
    case 'l':
      ++at;
      if (*at == 'l') {
        c->size = Size::kLongLong;
        ++at;
      } else {
        c->size = Size::kLong;
      }
      break;
    case 'L': c->size = Size::kLongDouble; ++at; break;
    case 'z': c->size = Size::kFloat32; ++at; break;
    case 'Z': c->size = Size::kFloat64; ++at; break;
    default: break;
  }
  c->letter = *at;
  if (c->letter == '\0') return VI_ERROR_INV_FMT;
  ++at;
  return VI_SUCCESS;
}

// Parses the conversion at `at` (just past its '%') and hands it to `converter`.
template <typename Converter>
ViStatus ParseAndConvert(const char*& at, Converter& converter) {
  Conversion c;
  const ViStatus status = ParseConversion(at, &c);
  return status != VI_SUCCESS ? status : converter.Convert(c);
}

// The `index`-th element of an array of T, which may lie at any alignment.
template <typename T>
T Element(const void* array, int index) {
  T value;
  std::memcpy(&value, static_cast<const T*>(array) + index, sizeof value);
  return value;
}

// `value` cut to the conversion's size and read with the letter's sign, so that it prints as
// a value of its own C type would: -2 as a signed 32-bit value stays -2, as an unsigned one
// it is 4294967294.
long long OfSize(long long value, Size size, bool isSigned) {
  switch (size) {
    case Size::kShort:
      return isSigned ? static_cast<long long>(static_cast<ViInt16>(value)) : static_cast<ViUInt16>(value);
    case Size::kLongLong:
      return value;
    default:
      return isSigned ? static_cast<long long>(static_cast<ViInt32>(value)) : static_cast<ViUInt32>(value);
  }
}

// The `index`-th element of an integer array, as wide as the conversion's size says.
long long IntegerElement(const void* array, int index, Size size) {
  switch (size) {
    case Size::kShort: return Element<ViInt16>(array, index);
    case Size::kLongLong: return Element<ViInt64>(array, index);
    default: return Element<ViInt32>(array, index);
  }
}

bool IsInteger(char letter) { return std::strchr("diuxXo", letter) != nullptr; }
bool IsReal(char letter) { return std::strchr("feEgG", letter) != nullptr; }
bool IsBinary(char letter) { return letter == 'b' || letter == 'B' || letter == 'y'; }

// Element width of binary data.
size_t BinaryElementSize(Size size) {
  switch (size) {
    case Size::kShort: return 2;
    case Size::kLong: case Size::kFloat32: return 4;
    case Size::kLongLong: case Size::kFloat64: return 8;
    default: return 1;
  }
}

bool HostIsLittleEndian() {
  const uint16_t probe = 1;
  unsigned char first;
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

// Copies `count` elements of `width` bytes, reversing each one when the wanted order is not
// the host's.
void CopyElements(unsigned char* to, const unsigned char* from, size_t count, size_t width,
                  bool littleEndian) {
  if (width == 1 || littleEndian == HostIsLittleEndian()) {
    std::memcpy(to, from, count * width);
    return;
  }
  for (size_t i = 0; i < count; ++i)
    for (size_t b = 0; b < width; ++b) to[i * width + b] = from[i * width + width - 1 - b];
}

// ---- output ----

class Formatter {
 public:
  explicit Formatter(va_list* arguments) : args_(arguments) {}
  ViStatus Run(const char* format);
  const std::string& text() const { return out_; }

 public:
  ViStatus Convert(Conversion& c);

 private:
  ViStatus Integer(const Conversion& c, const std::string& cFormat);
  ViStatus Real(const Conversion& c, const std::string& cFormat);
  ViStatus Binary(const Conversion& c);
  void AppendFormatted(const char* cFormat, ...);

  va_list* args_;
  std::string out_;
};

void Formatter::AppendFormatted(const char* cFormat, ...) {
  char small[128];
  va_list a;
  va_start(a, cFormat);
  va_list again;
  va_copy(again, a);
  const int n = std::vsnprintf(small, sizeof small, cFormat, a);
  va_end(a);
  if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
    out_.append(small, static_cast<size_t>(n));
  } else if (n >= 0) {
    // A wide field or precision: format again into room that fits.
    const size_t at = out_.size();
    out_.resize(at + static_cast<size_t>(n) + 1);
    std::vsnprintf(&out_[at], static_cast<size_t>(n) + 1, cFormat, again);
    out_.resize(at + static_cast<size_t>(n));
  }
  va_end(again);
}

ViStatus Formatter::Run(const char* format) {
  for (const char* at = format; *at != '\0';) {
    if (*at != '%') {
      const char* next = std::strchr(at, '%');
      const size_t n = next != nullptr ? static_cast<size_t>(next - at) : std::strlen(at);
      out_.append(at, n);
      at += n;
      continue;
    }
    ++at;
    if (*at == '%') {
      out_ += '%';
      ++at;
      continue;
    }
    const ViStatus status = ParseAndConvert(at, *this);
    if (status != VI_SUCCESS) return status;
  }
  return VI_SUCCESS;
}

// The widest field and the largest precision a conversion may have: 16 MiB characters, far
// more than any instrument message needs. Beyond it the message would take gigabytes to
// build, and near INT_MAX the C formatter can no longer count its text. A larger one is
// VI_ERROR_INV_FMT whether written in the format or taken from the arguments: an argument's
// width belongs to the conversion, as a negative list count from the arguments already is.
constexpr int kLargestField = 1 << 24;

// Whether the conversion's field width and precision are within kLargestField. The width of
// a list or of binary data is a count of the caller's elements, not a field.
bool FieldsFit(const Conversion& c) {
  const bool widthIsField = !c.list && !IsBinary(c.letter);
  return (!widthIsField || c.width <= kLargestField) && c.precision <= kLargestField;
}

ViStatus Formatter::Convert(Conversion& c) {
  if (c.list && !(IsInteger(c.letter) || IsReal(c.letter))) return VI_ERROR_INV_FMT;
  if (c.widthFromArgs) {
    c.width = va_arg(*args_, int);
    if (c.width < 0) {
      // As in C, a negative field width from the arguments means a left-justified field. A
      // count has no direction; a width beyond the largest field is refused before it is
      // turned around, which INT_MIN could not be.
      if (c.list || IsBinary(c.letter) || c.width < -kLargestField) return VI_ERROR_INV_FMT;
      c.flags += '-';
      c.width = -c.width;
    }
  }
  // A negative precision from the arguments is passed on: C takes it as none at all.
  if (c.precisionFromArgs) c.precision = va_arg(*args_, int);
  if (!FieldsFit(c)) return VI_ERROR_INV_FMT;
  if (IsBinary(c.letter)) return Binary(c);

  // The C conversion with the given flags; width and precision travel as arguments.
  std::string cFormat = "%" + c.flags + "*.*";
  if (c.list && c.width < 0) return VI_ERROR_INV_FMT;
  const int width = c.list ? 0 : std::max(c.width, 0);
  switch (c.letter) {
    case 's': {
      if (c.size != Size::kNone || c.list) return VI_ERROR_INV_FMT;
      const char* text = va_arg(*args_, const char*);
      if (text == nullptr) return VI_ERROR_USER_BUF;
      AppendFormatted((cFormat + "s").c_str(), width, c.precision < 0 ? 0x7FFFFFFF : c.precision, text);
      return VI_SUCCESS;
    }
    case 'c':
      if (c.size != Size::kNone) return VI_ERROR_INV_FMT;
      AppendFormatted(("%" + c.flags + "*c").c_str(), width, va_arg(*args_, int));
      return VI_SUCCESS;
    default:
      break;
  }
  if (IsInteger(c.letter)) return Integer(c, cFormat);
  if (IsReal(c.letter)) return Real(c, cFormat);
  if (std::strchr("pnaAS[", c.letter) != nullptr) return VI_ERROR_NSUP_FMT;
  return VI_ERROR_INV_FMT;
}

ViStatus Formatter::Integer(const Conversion& c, const std::string& cFormat) {
  if (c.size == Size::kLongDouble || c.size == Size::kFloat32 || c.size == Size::kFloat64)
    return VI_ERROR_INV_FMT;
  const bool isSigned = c.letter == 'd' || c.letter == 'i';
  const std::string full = cFormat + "ll" + c.letter;
  const int width = c.list ? 0 : std::max(c.width, 0);
  const int precision = c.precision;
  auto emit = [&](long long value) {
    if (isSigned) AppendFormatted(full.c_str(), width, precision, value);
    else AppendFormatted(full.c_str(), width, precision, static_cast<unsigned long long>(value));
  };
  if (!c.list) {
    // 16-bit arguments arrive promoted to int.
    emit(OfSize(c.size == Size::kLongLong ? va_arg(*args_, long long) : va_arg(*args_, int), c.size, isSigned));
    return VI_SUCCESS;
  }
  const void* array = va_arg(*args_, const void*);
  if (array == nullptr && c.width > 0) return VI_ERROR_USER_BUF;
  for (int i = 0; i < c.width; ++i) {
    if (i > 0) out_ += ',';
    emit(OfSize(IntegerElement(array, i, c.size), c.size, isSigned));
  }
  return VI_SUCCESS;
}

ViStatus Formatter::Real(const Conversion& c, const std::string& cFormat) {
  if (c.size == Size::kLongDouble) return VI_ERROR_NSUP_FMT;
  if (c.size == Size::kShort || c.size == Size::kLongLong) return VI_ERROR_INV_FMT;
  const std::string full = cFormat + c.letter;
  const int width = c.list ? 0 : std::max(c.width, 0);
  const int precision = c.precision;  // negative: the C default
  if (!c.list) {
    AppendFormatted(full.c_str(), width, precision, va_arg(*args_, double));
    return VI_SUCCESS;
  }
  const void* array = va_arg(*args_, const void*);
  if (array == nullptr && c.width > 0) return VI_ERROR_USER_BUF;
  const bool doubles = c.size == Size::kLong || c.size == Size::kFloat64;
  for (int i = 0; i < c.width; ++i) {
    if (i > 0) out_ += ',';
    const double value = doubles ? Element<double>(array, i) : Element<float>(array, i);
    AppendFormatted(full.c_str(), width, precision, value);
  }
  return VI_SUCCESS;
}

ViStatus Formatter::Binary(const Conversion& c) {
  // The element count comes from the width or from the arguments; without one the length of
  // the data is unknown.
  if (c.width < 0 || c.list) return VI_ERROR_INV_FMT;
  if (c.size == Size::kLongDouble) return VI_ERROR_NSUP_FMT;
  const auto* data = va_arg(*args_, const unsigned char*);
  const size_t width = BinaryElementSize(c.size);
  const size_t bytes = static_cast<size_t>(c.width) * width;
  if (data == nullptr && bytes > 0) return VI_ERROR_USER_BUF;
  if (c.letter == 'b') {
    const std::string length = std::to_string(bytes);
    out_ += '#';
    out_ += std::to_string(length.size());
    out_ += length;
  } else if (c.letter == 'B') {
    out_ += "#0";  // indefinite length: the data runs to the end of the message
  }
  const size_t at = out_.size();
  out_.resize(at + bytes);
  if (bytes > 0) CopyElements(reinterpret_cast<unsigned char*>(&out_[at]), data, c.width, width, c.littleEndian);
  return VI_SUCCESS;
}

}  // namespace

// ---- input ----

// Received bytes as a stream for the conversions of one viScanf, with the I/O lock held.
class InputStream {
 public:
  InputStream(Instrument& owner, const IoSettings& s)
      : owner_(owner), s_(s), deadline_(Deadline::After(s.timeout)) {}

  // The next byte, or -1 after a failure (then status() tells which).
  int Peek() {
    if (owner_.inStart_ == owner_.inEnd_ && !Fill()) return -1;
    return owner_.in_[owner_.inStart_];
  }
  int Get() {
    const int c = Peek();
    if (c >= 0) {
      ++owner_.inStart_;
      Mark(static_cast<ViByte>(c));
    }
    return c;
  }
  // Exactly `count` bytes, termination characters included (binary data).
  bool ReadExact(unsigned char* to, size_t count) {
    IoSettings raw = s_;
    raw.endOnTermChar = false;
    size_t got = 0;
    const ViStatus status = owner_.ReadLocked(to, count, &got, raw, deadline_);
    if (got > 0) Mark(to[got - 1]);
    if (status < VI_SUCCESS) status_ = status;
    return status >= VI_SUCCESS;
  }
  bool Skip(size_t count) {
    unsigned char sink[4096];
    while (count > 0) {
      const size_t n = std::min(count, sizeof sink);
      if (!ReadExact(sink, n)) return false;
      count -= n;
    }
    return true;
  }
  // Skips white space up to the end of the message.
  void SkipSpace() {
    while (!ended_) {
      const int c = Peek();
      if (c < 0 || !std::isspace(c)) return;
      Get();
    }
  }
  bool ended() const { return ended_; }
  bool consumedAny() const { return consumedAny_; }
  ViStatus status() const { return status_; }
  bool endActive() const { return s_.endOnTermChar; }

  // Drops the rest of the current message, so the next read starts with the next answer.
  void FinishMessage() {
    if (!s_.endOnTermChar || !consumedAny_) return;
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
  // Notes that `last` was the latest byte taken from the stream.
  void Mark(ViByte last) {
    consumedAny_ = true;
    ended_ = s_.endOnTermChar && last == s_.termChar;
  }

  Instrument& owner_;
  IoSettings s_;
  Deadline deadline_;
  ViStatus status_ = VI_SUCCESS;
  bool ended_ = false;
  bool consumedAny_ = false;
};

namespace {

class Scanner {
 public:
  Scanner(InputStream& in, va_list* arguments) : in_(in), args_(arguments) {}
  ViStatus Run(const char* format);

 public:
  ViStatus Convert(const Conversion& c);

 private:
  ViStatus Text(const Conversion& c, char* out, size_t room, int* countOut);
  ViStatus Number(const Conversion& c, void* out, size_t index);
  ViStatus Block(const Conversion& c, unsigned char* out, size_t capacity, int* countOut);
  bool Token(const Conversion& c, std::string* token);
  // The failure to report: the stream's own, or unreadable input.
  ViStatus Failed() const { return in_.status() < VI_SUCCESS ? in_.status() : VI_ERROR_IO; }

  InputStream& in_;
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
    const ViStatus status = ParseAndConvert(at, *this);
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

ViStatus Scanner::Number(const Conversion& c, void* out, size_t index) {
  std::string token;
  if (!Token(c, &token)) return Failed();
  char* end = nullptr;
  errno = 0;
  if (IsReal(c.letter)) {
    const double value = std::strtod(token.c_str(), &end);
    if (*end != '\0') return VI_ERROR_IO;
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

// %s (a word), %t (to the end of the message) and %c into `room` bytes, of which one is
// kept for the terminating NUL except for %c.
ViStatus Scanner::Text(const Conversion& c, char* out, size_t room, int* countOut) {
  size_t n = 0;
  const bool chars = c.letter == 'c';
  const size_t capacity = chars ? room : room - 1;
  if (c.letter == 's') in_.SkipSpace();
  for (;;) {
    // A word or characters stop when the buffer is full; a text (%t) reads on to its end and
    // drops what does not fit.
    if ((chars || c.letter == 's') && n == capacity) break;
    if (c.letter == 's' && n > 0 && in_.ended()) break;
    if (c.letter == 't' && n > 0 && in_.ended()) break;
    const int ch = in_.Peek();
    if (ch < 0) {
      if (n > 0 && c.letter == 's') break;
      if (out != nullptr && !chars) out[std::min(n, capacity)] = '\0';
      return Failed();
    }
    if (c.letter == 's' && std::isspace(ch)) break;
    in_.Get();
    if (n < capacity) out[n] = static_cast<char>(ch);
    ++n;
  }
  const size_t kept = std::min(n, capacity);
  if (!chars) out[kept] = '\0';
  if (countOut != nullptr) *countOut = static_cast<int>(kept);
  return VI_SUCCESS;
}

ViStatus Scanner::Block(const Conversion& c, unsigned char* out, size_t capacity, int* countOut) {
  const size_t width = BinaryElementSize(c.size);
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
  }
  if (indefinite) {
    // The data runs to the end of the message.
    std::string data;
    while (!in_.ended()) {
      const int ch = in_.Get();
      if (ch < 0) return Failed();
      data.push_back(static_cast<char>(ch));
    }
    if (!data.empty() && in_.endActive()) data.pop_back();  // the termination character
    bytes = data.size();
    const size_t elements = std::min(bytes / width, capacity);
    CopyElements(out, reinterpret_cast<const unsigned char*>(data.data()), elements, width, c.littleEndian);
    if (countOut != nullptr) *countOut = static_cast<int>(elements);
    return VI_SUCCESS;
  }
  const size_t elements = std::min(bytes / width, capacity);
  const size_t kept = elements * width;
  const bool swap = width > 1 && c.littleEndian != HostIsLittleEndian();
  if (!in_.ReadExact(out, kept)) return Failed();
  if (swap) {
    for (size_t i = 0; i < elements; ++i) std::reverse(out + i * width, out + (i + 1) * width);
  }
  // Data beyond the caller's capacity (or a partial element) is read and dropped.
  if (bytes > kept && !in_.Skip(bytes - kept)) return Failed();
  if (countOut != nullptr) *countOut = static_cast<int>(elements);
  return VI_SUCCESS;
}

ViStatus Scanner::Convert(const Conversion& c) {
  if (c.widthFromArgs || c.precisionFromArgs) return VI_ERROR_INV_FMT;
  int* countOut = nullptr;
  long capacity = c.width;
  if (c.hash && (c.list || IsBinary(c.letter) || std::strchr("stc", c.letter) != nullptr)) {
    countOut = va_arg(*args_, int*);
    if (countOut == nullptr) return VI_ERROR_USER_BUF;
    capacity = *countOut;
    if (capacity < 0) return VI_ERROR_USER_BUF;
  }
  switch (c.letter) {
    case 's':
    case 't':
    case 'c': {
      if (c.size != Size::kNone || c.list) return VI_ERROR_INV_FMT;
      char* out = va_arg(*args_, char*);
      if (out == nullptr) return VI_ERROR_USER_BUF;
      size_t room;
      if (countOut != nullptr) room = static_cast<size_t>(capacity);
      else if (c.letter == 'c') room = c.width > 0 ? static_cast<size_t>(c.width) : 1;
      else room = c.width > 0 ? static_cast<size_t>(c.width) + 1 : static_cast<size_t>(-1) / 2;
      if (room == 0) return VI_ERROR_USER_BUF;
      return Text(c, out, room, countOut);
    }
    default:
      break;
  }
  if (IsBinary(c.letter)) {
    if (capacity < 0 || c.list) return VI_ERROR_INV_FMT;
    if (c.size == Size::kLongDouble) return VI_ERROR_NSUP_FMT;
    auto* out = va_arg(*args_, unsigned char*);
    if (out == nullptr && capacity > 0) return VI_ERROR_USER_BUF;
    return Block(c, out, static_cast<size_t>(capacity), countOut);
  }
  if (IsInteger(c.letter) || IsReal(c.letter)) {
    if (c.size == Size::kLongDouble) return VI_ERROR_NSUP_FMT;
    if (IsInteger(c.letter) && (c.size == Size::kFloat32 || c.size == Size::kFloat64)) return VI_ERROR_INV_FMT;
    if (IsReal(c.letter) && (c.size == Size::kShort || c.size == Size::kLongLong)) return VI_ERROR_INV_FMT;
    void* out = va_arg(*args_, void*);
    if (out == nullptr) return VI_ERROR_USER_BUF;
    if (!c.list) return Number(c, out, 0);
    if (capacity < 0) return VI_ERROR_INV_FMT;
    size_t n = 0;
    while (n < static_cast<size_t>(capacity)) {
      const ViStatus status = Number(c, out, n);
      if (status != VI_SUCCESS) return status;
      ++n;
      if (n == static_cast<size_t>(capacity) || in_.ended() || in_.Peek() != ',') break;
      in_.Get();
    }
    if (countOut != nullptr) *countOut = static_cast<int>(n);
    return VI_SUCCESS;
  }
  if (std::strchr("pnaA[", c.letter) != nullptr) return VI_ERROR_NSUP_FMT;
  return VI_ERROR_INV_FMT;
}

}  // namespace

ViStatus Instrument::PrintfLocked(const char* format, va_list* arguments) {
  Formatter formatter(arguments);
  const ViStatus status = formatter.Run(format);
  if (status != VI_SUCCESS) return status;
  const std::string& text = formatter.text();
  if (text.empty()) return VI_SUCCESS;
  const IoSettings s = Settings();
  size_t sent = 0;
  // Every formatted write goes out whole at once: nothing stays in a write buffer waiting
  // for a flush that a caller of viPrintf may never ask for.
  return WriteLocked(reinterpret_cast<const ViByte*>(text.data()), text.size(), &sent, s,
                     Deadline::After(s.timeout));
}

ViStatus Instrument::ScanfLocked(const char* format, va_list* arguments) {
  InputStream in(*this, Settings());
  Scanner scanner(in, arguments);
  const ViStatus status = scanner.Run(format);
  if (status == VI_SUCCESS) in.FinishMessage();
  return status;
}

ViStatus Instrument::VPrintf(const char* format, va_list* arguments) {
  if (format == nullptr) return VI_ERROR_USER_BUF;
  std::lock_guard<std::mutex> hold(ioLock_);
  return PrintfLocked(format, arguments);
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
