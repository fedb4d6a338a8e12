// Closing for UniqueFd, kept here so that its users need not see <unistd.h>.
#include "common/unique_fd.h"

#include <unistd.h>

namespace zor {

void UniqueFd::reset(int fd) noexcept {
  // close() is not retried on EINTR: on Linux the descriptor is released either way, and a
  // second close could hit one another thread has just opened.
  if (fd_ >= 0 && fd_ != fd) ::close(fd_);
  fd_ = fd;
}

}  // namespace zor
