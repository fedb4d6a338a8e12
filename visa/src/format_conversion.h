// One conversion of a viPrintf or viScanf format, shared by both directions: what it says,
// how it is read from the format, which letters it may have, and how binary data is laid out.
//
// A conversion is %[flags][width][.precision][size]letter. Flags: "-+ 0#" as in C, ","
// for a comma-separated list (its count is the width, or "*" from the arguments; in a read,
// "#" takes the capacity from an int pointer that receives the count), "!ol" / "!ob" for the
// byte order of binary data (big-endian, the IEEE 488.2 order, by default). Sizes: h 16-bit,
// none or l 32-bit (VISA's own meaning of "l", whatever the C long is), ll 64-bit; for
// binary data z is a 32-bit and Z a 64-bit float; for float arrays and reads l is double.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "visa.h"

namespace zor::visalib::formatted {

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

// Reads one conversion starting after '%'; advances `at` past it. VI_ERROR_INV_FMT when the
// text is no conversion at all.
ViStatus ParseConversion(const char*& at, Conversion* c);

// Parses the conversion at `at` (just past its '%') and hands it to `converter`.
template <typename Converter>
ViStatus ParseAndConvert(const char*& at, Converter& converter) {
  Conversion c;
  const ViStatus status = ParseConversion(at, &c);
  return status != VI_SUCCESS ? status : converter.Convert(c);
}

// Letters of integers, of reals and of binary data.
inline bool IsInteger(char letter) { return std::strchr("diuxXo", letter) != nullptr; }
inline bool IsReal(char letter) { return std::strchr("feEgG", letter) != nullptr; }
inline bool IsBinary(char letter) { return letter == 'b' || letter == 'B' || letter == 'y'; }

// Element width of binary data.
size_t BinaryElementSize(Size size);

bool HostIsLittleEndian();

// Copies `count` elements of `width` bytes, reversing each one when the wanted order is not
// the host's.
void CopyElements(unsigned char* to, const unsigned char* from, size_t count, size_t width,
                  bool littleEndian);

}  // namespace zor::visalib::formatted
