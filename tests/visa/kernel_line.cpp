// Alone in its file: <asm/termbits.h> cannot be included together with <termios.h>.
#include "kernel_line.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace zor::test {

bool KernelLineSpeed(int fd, unsigned* input, unsigned* output) {
  termios2 t{};
  if (::ioctl(fd, TCGETS2, &t) != 0) return false;
  *input = t.c_ispeed;
  *output = t.c_ospeed;
  return true;
}

}  // namespace zor::test
