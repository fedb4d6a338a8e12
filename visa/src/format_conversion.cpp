// Reading a conversion out of a format, and the layout of binary data.
#include "format_conversion.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>

namespace zor::visalib::formatted {
namespace {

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

}  // namespace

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

void CopyElements(unsigned char* to, const unsigned char* from, size_t count, size_t width,
                  bool littleEndian) {
  if (width == 1 || littleEndian == HostIsLittleEndian()) {
    std::memcpy(to, from, count * width);
    return;
  }
  for (size_t i = 0; i < count; ++i)
    for (size_t b = 0; b < width; ++b) to[i * width + b] = from[i * width + width - 1 - b];
}

}  // namespace zor::visalib::formatted
