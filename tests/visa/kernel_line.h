// What the kernel holds as a terminal's line speed, read apart from our VISA library.
#pragma once

namespace zor::test {

// The input and output rates of the terminal behind `fd` (either side of a pseudo-terminal
// pair); false when the kernel cannot tell.
bool KernelLineSpeed(int fd, unsigned* input, unsigned* output);

}  // namespace zor::test
