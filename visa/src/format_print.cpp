// viPrintf: builds the whole message from the format and the arguments, then sends it at
// once (viSPrintf stores it in the caller's buffer instead). Numbers go through the C formatter; binary data goes out as an IEEE 488.2
// definite-length block (%b), an indefinite-length one (%B) or raw bytes (%y).
#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "format_conversion.h"
#include "session.h"

namespace zor::visalib {
namespace formatted {
namespace {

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

class Formatter {
 public:
  explicit Formatter(va_list* arguments) : args_(arguments) {}
  ViStatus Run(const char* format);
  std::string& text() { return out_; }

 public:
  ViStatus Convert(Conversion& c);

 private:
  ViStatus Integer(const Conversion& c, const std::string& cFormat);
  ViStatus Real(const Conversion& c, const std::string& cFormat);
  ViStatus Binary(const Conversion& c);
  // Appends one C field; the first field the C formatter refuses fails the whole write.
  template <typename... Args>
  void AppendFormatted(const char* cFormat, Args... arguments) {
    const ViStatus status = AppendC(&out_, cFormat, arguments...);
    if (failed_ == VI_SUCCESS) failed_ = status;
  }

  va_list* args_;
  std::string out_;
  ViStatus failed_ = VI_SUCCESS;
};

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
    const ViStatus status = ParseAndConvert(at, Direction::kWrite, *this);
    if (status != VI_SUCCESS) return status;
    if (failed_ != VI_SUCCESS) return failed_;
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
  if (c.numberForm != 0) return VI_ERROR_NSUP_FMT;
  if (c.list && !(IsInteger(c.letter) || IsReal(c.letter))) return VI_ERROR_INV_FMT;
  if (c.hash && IsBinary(c.letter)) {
    // The element count comes from an int pointer, as a read's capacity does; a written count
    // as well would leave two.
    if (c.widthFromArgs || c.width >= 0) return VI_ERROR_INV_FMT;
    const int* count = va_arg(*args_, const int*);
    if (count == nullptr || *count < 0) return VI_ERROR_USER_BUF;
    c.width = *count;
  }
  if (c.letter == 'n') {
    // The count of bytes formatted so far goes to an int pointer.
    if (c.size != Size::kNone || c.list || c.widthFromArgs || c.precisionFromArgs) return VI_ERROR_INV_FMT;
    int* count = va_arg(*args_, int*);
    if (count == nullptr) return VI_ERROR_USER_BUF;
    *count = static_cast<int>(std::min<size_t>(out_.size(), INT_MAX));
    return VI_SUCCESS;
  }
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
  if (std::strchr("paAS", c.letter) != nullptr) return VI_ERROR_NSUP_FMT;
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

ViStatus Print(const char* format, va_list* arguments, std::string* out) {
  Formatter formatter(arguments);
  const ViStatus status = formatter.Run(format);
  if (status == VI_SUCCESS) out->swap(formatter.text());
  return status;
}

}  // namespace formatted

ViStatus Instrument::PrintfLocked(const char* format, va_list* arguments) {
  std::string text;
  const ViStatus status = formatted::Print(format, arguments, &text);
  if (status != VI_SUCCESS) return status;
  if (text.empty()) return VI_SUCCESS;
  // A formatted write starts a new exchange: answers nobody read before it are stale, and a
  // query after it must read its own answer, not theirs.
  inStart_ = inEnd_ = 0;
  transport_->DiscardInput();
  const IoSettings s = Settings();
  size_t sent = 0;
  // Every formatted write goes out whole at once: nothing stays in a write buffer waiting
  // for a flush that a caller of viPrintf may never ask for.
  return WriteLocked(reinterpret_cast<const ViByte*>(text.data()), text.size(), &sent, s,
                     Deadline::After(s.timeout));
}

ViStatus Instrument::VSPrintf(ViByte* buffer, const char* format, va_list* arguments) {
  if (buffer == nullptr || format == nullptr) return VI_ERROR_USER_BUF;
  std::string text;
  const ViStatus status = formatted::Print(format, arguments, &text);
  if (status != VI_SUCCESS) return status;
  // The caller's buffer has no size: like sprintf, it must hold the text and its NUL.
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return VI_SUCCESS;
}

ViStatus Instrument::VPrintf(const char* format, va_list* arguments) {
  if (format == nullptr) return VI_ERROR_USER_BUF;
  std::lock_guard<std::mutex> hold(ioLock_);
  return PrintfLocked(format, arguments);
}

}  // namespace zor::visalib
