// One conversion of a viPrintf or viScanf format, shared by both directions: what it says,
// how it is read from the format, which letters it may have, and how binary data is laid out.
//
// A conversion is %[flags][width][.precision][size]letter. Flags: "-+ 0#" as in C, ","
// for a comma-separated list (its count is the width, or "*" from the arguments; in a read,
// "#" takes the capacity from an int pointer that receives the count), "!ol" / "!ob" for the
// byte order of binary data (big-endian, the IEEE 488.2 order, by default). Sizes: h 16-bit,
// none or l 32-bit (VISA's own meaning of "l", whatever the C long is), ll 64-bit; for
// binary data z is a 32-bit and Z a 64-bit float; for float arrays and reads l is double.
// In a read, "*" suppresses the assignment (the conversion takes no argument) and
// "[set]" / "[^set]" read the longest run of characters in (or not in) the set.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <string>

#include "visa.h"

namespace zor::visalib::formatted {

enum class Size { kNone, kShort, kLong, kLongLong, kLongDouble, kFloat32, kFloat64 };

struct Conversion {
  std::string flags;  // the C flags "-+ 0#" that were given
  bool hash = false;
  bool suppress = false;  // reads only: "*"
  char numberForm = 0;    // writes only: the IEEE 488.2 form of "@1".."@3", "@H", "@Q", "@B"
  bool list = false;
  bool littleEndian = false;
  bool widthFromArgs = false;
  int width = -1;
  bool precisionFromArgs = false;
  int precision = -1;
  Size size = Size::kNone;
  char letter = 0;
  std::string set;  // the characters between the brackets of "[...]", without a leading "^"
  bool setNegated = false;
};

enum class Direction { kWrite, kRead };

// Reads one conversion starting after '%'; advances `at` past it. VI_ERROR_INV_FMT when the
// text is no conversion at all, or a scan set has no closing bracket.
ViStatus ParseConversion(const char*& at, Direction direction, Conversion* c);

// Parses the conversion at `at` (just past its '%') and hands it to `converter`.
template <typename Converter>
ViStatus ParseAndConvert(const char*& at, Direction direction, Converter& converter) {
  Conversion c;
  const ViStatus status = ParseConversion(at, direction, &c);
  return status != VI_SUCCESS ? status : converter.Convert(c);
}

// Whether `ch` belongs to the scan set of `c`; "a-z" inside the brackets is a range.
bool InScanSet(const Conversion& c, unsigned char ch);

// Appends what the C formatter makes of `cFormat` and its arguments to `out`. A field the C
// formatter refuses (it reports an error) is VI_ERROR_INV_FMT, or VI_ERROR_ALLOC when it ran
// out of memory; `out` is then as it was.
ViStatus AppendC(std::string* out, const char* cFormat, ...);

// The text of a formatted write: what viPrintf sends and viSPrintf stores.
ViStatus Print(const char* format, va_list* arguments, std::string* out);

// Where a formatted read takes its bytes: an instrument's answers or a caller's string.
class Source {
 public:
  virtual ~Source() = default;
  // The next byte, or -1 when none comes (then status() may tell why).
  virtual int Peek() = 0;
  int Get() {
    const int c = Peek();
    if (c >= 0) {
      Advance(static_cast<unsigned char>(c));
      ++taken_;
    }
    return c;
  }
  // Exactly `count` bytes, termination characters included (binary data).
  virtual bool ReadExact(unsigned char* to, size_t count) = 0;
  bool Skip(size_t count);
  // Skips white space up to the end of the message.
  void SkipSpace();
  // The last byte taken ended a message.
  virtual bool ended() const = 0;
  // No byte can ever follow (the end of a caller's string).
  virtual bool exhausted() const { return false; }
  // The termination character ends messages (it is then no part of indefinite-length data).
  virtual bool endActive() const { return false; }
  virtual ViStatus status() const { return VI_SUCCESS; }
  // How many bytes the conversions took so far.
  size_t taken() const { return taken_; }

 protected:
  virtual void Advance(unsigned char taken) = 0;
  size_t taken_ = 0;
};

// Takes the conversions of `format` out of `in` into the arguments.
ViStatus Scan(Source& in, const char* format, va_list* arguments);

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
