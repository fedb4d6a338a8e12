// Reading a conversion out of a format, and the layout of binary data.
#include "format_conversion.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace zor::visalib::formatted {
namespace {

// Reads the digits of a written width or precision (no digits read as 0, as in C; a sign is
// no digit); false when the number does not fit an int.
bool ReadNumber(const char*& at, int* number) {
  // The sum is kept in a long long and checked after each digit, so "2147483648" is refused before
  // it is narrowed; a value up to INT_MAX times ten plus a digit still fits.
  long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*at)); ++at) {
    value = value * 10 + (*at - '0');
    if (value > INT_MAX) return false;
  }
  *number = static_cast<int>(value);
  return true;
}

// Reads the set of a "[...]" conversion, `at` just past the '['. A ']' right after "[" or
// "[^" belongs to the set, as in C.
ViStatus ParseScanSet(const char*& at, Conversion* c) {
  // The '^' is consumed before `start` is taken, so `set` never holds it and the negation lives
  // only in setNegated.
  if (*at == '^') {
    c->setNegated = true;
    ++at;
  }
  const char* start = at;
  // A leading ']' is stepped over so strchr finds the next one: "[]a]" gives the set "]a", and
  // "[]" with nothing after it has no closing bracket.
  if (*at == ']') ++at;
  const char* close = std::strchr(at, ']');
  if (close == nullptr) return VI_ERROR_INV_FMT;
  c->set.assign(start, close);
  at = close + 1;
  return VI_SUCCESS;
}

}  // namespace

ViStatus ParseConversion(const char*& at, Direction direction, Conversion* c) {
  // Flags may come in any order and may repeat; each one given is appended to `flags`.
  for (;; ++at) {
    const char f = *at;
    if (f == '*' && direction == Direction::kRead) {
      c->suppress = true;
    } else if (f == '-' || f == '+' || f == ' ' || f == '0' || f == '#') {
      c->flags += f;
      if (f == '#') c->hash = true;
    } else if (f == '@' && direction == Direction::kWrite && at[1] != '\0' && std::strchr("123HQB", at[1])) {
      c->numberForm = at[1];
      ++at;
    } else if (f == ',') {
      c->list = true;
    } else if (f == '!') {
      if (at[1] == 'o' && (at[2] == 'l' || at[2] == 'b')) {
        c->littleEndian = at[2] == 'l';
        // Only the first two characters after '!' are stepped over here; the loop's ++at then
        // moves past the third.
        at += 2;
      } else {
        return VI_ERROR_INV_FMT;
      }
    } else {
      break;
    }
  }
  // Without '*' or digits, the width stays at its default of -1.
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
  // Any character except '\0' is accepted as the letter; whether it fits the direction is left to
  // the converter.
  c->letter = *at;
  if (c->letter == '\0') return VI_ERROR_INV_FMT;
  ++at;
  return c->letter == '[' ? ParseScanSet(at, c) : VI_SUCCESS;
}

bool InScanSet(const Conversion& c, unsigned char ch) {
  const std::string& set = c.set;
  bool found = false;
  for (size_t i = 0; i < set.size() && !found; ++i) {
    const auto from = static_cast<unsigned char>(set[i]);
    // A '-' first or last in the set is itself.
    if (i + 2 < set.size() && set[i + 1] == '-') {
      const auto to = static_cast<unsigned char>(set[i + 2]);
      found = ch >= from && ch <= to;
      i += 2;
    } else {
      found = ch == from;
    }
  }
  // Exclusive or with setNegated inverts the result for a "[^...]" set.
  return found != c.setNegated;
}

ViStatus AppendC(std::string* out, const char* cFormat, ...) {
  char small[128];
  va_list a;
  va_start(a, cFormat);
  va_list again;
  // A va_list that vsnprintf has consumed cannot be used again, so the copy serves the second
  // attempt.
  va_copy(again, a);
  errno = 0;
  int n = std::vsnprintf(small, sizeof small, cFormat, a);
  va_end(a);
  if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
    out->append(small, static_cast<size_t>(n));
  } else if (n >= 0) {
    // A wide field or precision: format again into room that fits.
    const size_t at = out->size();
    // The extra byte holds the NUL that vsnprintf writes. For example, n = 300 grows the string by
    // 301 bytes, and the resize below trims it back to 300.
    out->resize(at + static_cast<size_t>(n) + 1);
    n = std::vsnprintf(&(*out)[at], static_cast<size_t>(n) + 1, cFormat, again);
    // If the second attempt fails, the string returns to its earlier size, as the header promises.
    out->resize(n >= 0 ? at + static_cast<size_t>(n) : at);
  }
  va_end(again);
  if (n >= 0) return VI_SUCCESS;
  // errno was cleared before the call, so ENOMEM here comes from this formatting.
  return errno == ENOMEM ? VI_ERROR_ALLOC : VI_ERROR_INV_FMT;
}

bool Source::Skip(size_t count) {
  // Bytes are discarded in chunks of at most 4096: 10000 bytes are read as 4096, 4096 and 1808.
  // Bytes already read stay consumed when a later read fails.
  unsigned char sink[4096];
  while (count > 0) {
    const size_t n = std::min(count, sizeof sink);
    if (!ReadExact(sink, n)) return false;
    count -= n;
  }
  return true;
}

void Source::SkipSpace() {
  while (!ended()) {
    const int c = Peek();
    // c < 0 is tested first because isspace is undefined for negative values other than EOF.
    if (c < 0 || !std::isspace(c)) return;
    Get();
  }
}

size_t BinaryElementSize(Size size) {
  switch (size) {
    case Size::kShort: return 2;
    case Size::kLong: case Size::kFloat32: return 4;
    case Size::kLongLong: case Size::kFloat64: return 8;
    // kNone and kLongDouble fall through to one-byte elements.
    default: return 1;
  }
}

bool HostIsLittleEndian() {
  const uint16_t probe = 1;
  unsigned char first;
  std::memcpy(&first, &probe, 1);
  // The value 1 stored in 16 bits has 1 in its first byte only on a little-endian host.
  return first == 1;
}

void CopyElements(unsigned char* to, const unsigned char* from, size_t count, size_t width,
                  bool littleEndian) {
  // Single bytes, or data already in the host's order, are copied unchanged. Otherwise each
  // element is reversed: the four bytes 01 02 03 04 become 04 03 02 01.
  if (width == 1 || littleEndian == HostIsLittleEndian()) {
    std::memcpy(to, from, count * width);
    return;
  }
  for (size_t i = 0; i < count; ++i)
    for (size_t b = 0; b < width; ++b) to[i * width + b] = from[i * width + width - 1 - b];
}

}  // namespace zor::visalib::formatted
