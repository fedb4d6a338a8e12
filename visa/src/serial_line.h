// The speed of a serial line in bits per second: any rate the kernel takes, not only the ones
// with a B<rate> constant. Kept in a file of its own because <asm/termbits.h>, which has the
// kernel's termios2, cannot be included together with <termios.h>.
#pragma once

#include "visa.h"

namespace zor::visalib {

// Sets both directions of the line on `fd` to `baud`; 0 on success, else the errno.
int SetLineSpeed(int fd, ViUInt32 baud);
// The rates the kernel holds for the line now; false when it cannot tell.
bool LineSpeed(int fd, ViUInt32* input, ViUInt32* output);
// Whether a line the kernel set to `kept` when asked for `asked` still talks to a device at
// `asked`: a receiver samples mid-bit and keeps in step over a ten-bit frame only when the two
// rates differ by a few percent at the most, which both ends share.
bool RateClose(ViUInt32 asked, ViUInt32 kept);

}  // namespace zor::visalib
