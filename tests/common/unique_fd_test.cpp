// UniqueFd with real descriptors from pipe(): whether a descriptor is still open is asked of
// the kernel (fcntl F_GETFD), so a missed or a second close shows.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>
#include <utility>

#include "common/unique_fd.h"

namespace zor {
namespace {

static_assert(!std::is_copy_constructible_v<UniqueFd> && !std::is_copy_assignable_v<UniqueFd>);
static_assert(std::is_nothrow_move_constructible_v<UniqueFd> && std::is_nothrow_move_assignable_v<UniqueFd>);
// Neither a number nor a test may turn into the other unnoticed.
static_assert(!std::is_convertible_v<int, UniqueFd> && !std::is_convertible_v<UniqueFd, bool>);

bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

struct Pipe {
  int read = -1;
  int write = -1;
};

Pipe NewPipe() {
  int fds[2] = {-1, -1};
  EXPECT_EQ(::pipe(fds), 0);
  return {fds[0], fds[1]};
}

TEST(UniqueFd, HoldsNoneByDefaultOrAfterAFailedOpen) {
  const UniqueFd none;
  const UniqueFd failed(-1);
  for (const UniqueFd* fd : {&none, &failed}) {
    EXPECT_FALSE(*fd);
    EXPECT_EQ(fd->get(), -1);
  }
}

TEST(UniqueFd, ClosesItsDescriptorWhenItGoes) {
  const Pipe pipe = NewPipe();
  {
    const UniqueFd read(pipe.read);
    const UniqueFd write(pipe.write);
    EXPECT_TRUE(read);
    EXPECT_EQ(read.get(), pipe.read);
    EXPECT_EQ(write.get(), pipe.write);
    EXPECT_TRUE(IsOpen(pipe.read));
    EXPECT_TRUE(IsOpen(pipe.write));
  }
  EXPECT_FALSE(IsOpen(pipe.read));
  EXPECT_FALSE(IsOpen(pipe.write));
}

TEST(UniqueFd, ClosesOnlyOnce) {
  const Pipe pipe = NewPipe();
  const UniqueFd write(pipe.write);
  int reused = -1;
  {
    UniqueFd read(pipe.read);
    read.reset();
    EXPECT_FALSE(IsOpen(pipe.read));
    // dup() takes the lowest free number: the one just closed comes back for another owner.
    reused = ::dup(pipe.write);
    ASSERT_EQ(reused, pipe.read);
  }
  // The first owner, gone now, left the number's new descriptor alone.
  EXPECT_TRUE(IsOpen(reused));
  ::close(reused);
}

TEST(UniqueFd, MoveTransfersOwnership) {
  const Pipe pipe = NewPipe();
  {
    UniqueFd target(pipe.write);
    {
      UniqueFd first(pipe.read);
      UniqueFd second(std::move(first));
      EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
      EXPECT_EQ(second.get(), pipe.read);

      // Assignment closes what the target held and takes the other's descriptor.
      target = std::move(second);
      EXPECT_FALSE(second);  // NOLINT(bugprone-use-after-move)
      EXPECT_FALSE(IsOpen(pipe.write));
      EXPECT_EQ(target.get(), pipe.read);
    }
    // The owners moved from went without closing it.
    EXPECT_TRUE(IsOpen(pipe.read));

    // Moving an owner onto itself keeps the descriptor.
    UniqueFd& same = target;
    target = std::move(same);
    EXPECT_EQ(target.get(), pipe.read);
    EXPECT_TRUE(IsOpen(pipe.read));
  }
  EXPECT_FALSE(IsOpen(pipe.read));
}

TEST(UniqueFd, ReleaseGivesUpOwnership) {
  const Pipe pipe = NewPipe();
  const UniqueFd read(pipe.read);
  std::optional<UniqueFd> owner(std::in_place, pipe.write);
  const UniqueFd taker(owner->release());
  EXPECT_FALSE(*owner);
  EXPECT_EQ(owner->get(), -1);
  EXPECT_EQ(taker.get(), pipe.write);
  // The owner that gave it up goes without closing it.
  owner.reset();
  EXPECT_TRUE(IsOpen(pipe.write));
}

TEST(UniqueFd, ResetClosesTheOldOne) {
  const Pipe pipe = NewPipe();
  UniqueFd fd(pipe.read);
  fd.reset(pipe.write);
  EXPECT_FALSE(IsOpen(pipe.read));
  EXPECT_TRUE(IsOpen(pipe.write));
  EXPECT_EQ(fd.get(), pipe.write);

  // Taking the descriptor already held keeps it open: it is still to be closed once.
  fd.reset(fd.get());
  EXPECT_TRUE(IsOpen(pipe.write));
  EXPECT_EQ(fd.get(), pipe.write);

  fd.reset();
  EXPECT_FALSE(fd);
  EXPECT_FALSE(IsOpen(pipe.write));
}

}  // namespace
}  // namespace zor
