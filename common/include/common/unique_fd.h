// UniqueFd: the one owner of an open file descriptor (socket, terminal, eventfd, pipe) in the
// VISA library and the simulator. The descriptor is closed exactly once, by whichever owner
// holds it last; -1 means none is held.
#pragma once

namespace zor {

class UniqueFd {
 public:
  UniqueFd() noexcept = default;
  // Takes `fd` as it comes from open(), socket() and the like: a failure's -1 holds nothing.
  explicit UniqueFd(int fd) noexcept : fd_(fd) {}
  ~UniqueFd() { reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    reset(other.release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const noexcept { return fd_; }
  explicit operator bool() const noexcept { return fd_ >= 0; }

  // Gives the descriptor up without closing it: the caller owns it now; this holds none.
  int release() noexcept {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

  // Closes the descriptor held and takes `fd` instead. Taking the one already held keeps it
  // open, so it is still closed only once.
  void reset(int fd = -1) noexcept;

 private:
  int fd_ = -1;
};

}  // namespace zor
