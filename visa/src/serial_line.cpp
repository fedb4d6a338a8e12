#include "serial_line.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstdint>

namespace zor::visalib {

int SetLineSpeed(int fd, ViUInt32 baud) {
  termios2 t{};
  if (::ioctl(fd, TCGETS2, &t) != 0) return errno;
  // BOTHER takes the rate from c_ospeed / c_ispeed as it is; the input field set to BOTHER as
  // well keeps the input rate from following an old B<rate> code.
  t.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
  t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  t.c_ispeed = baud;
  t.c_ospeed = baud;
  return ::ioctl(fd, TCSETS2, &t) == 0 ? 0 : errno;
}

bool LineSpeed(int fd, ViUInt32* input, ViUInt32* output) {
  termios2 t{};
  if (::ioctl(fd, TCGETS2, &t) != 0) return false;
  *input = t.c_ispeed;
  *output = t.c_ospeed;
  return true;
}

bool RateClose(ViUInt32 asked, ViUInt32 kept) {
  if (asked == 0 || kept == 0) return asked == kept;
  const uint64_t difference = asked > kept ? asked - kept : kept - asked;
  return difference * 50 <= asked;  // within 2 %
}

}  // namespace zor::visalib
