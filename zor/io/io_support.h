// Small helpers shared by the instrument I/O functions, the file transfers and the message
// lookups: the exported session lock held for a scope, the record of a refused argument, and a
// stdio file that is closed on every path.
#pragma once

#include <cstdio>

#include "session/session.h"
#include "zor/types.h"

namespace zor::io {

// Holds the session lock of an exported call for a scope, as Zor_LockSession and
// Zor_UnlockSession would: a session that cannot be locked is recorded on the calling thread,
// and only a lock really taken is released. The session's record is at hand while it is held,
// so the switches and the I/O session are read without looking the handle up again.
class LockedSession {
 public:
  explicit LockedSession(ViSession vi) noexcept;
  LockedSession(const LockedSession&) = delete;
  LockedSession& operator=(const LockedSession&) = delete;

  bool held() const noexcept { return guard_.acquired(); }
  ViStatus status() const noexcept { return guard_.status(); }
  SessionData& data() const noexcept { return guard_.data(); }

 private:
  SessionGuard guard_;
};

// Records ZOR_ERROR_INVALID_PARAMETER on `vi` with the parameter-position status of
// `position` as secondary and the parameter's name as elaboration; returns the status.
ViStatus RecordInvalidParameter(ViSession vi, ViInt32 position, const char* name) noexcept;

// A stdio file owned for a scope. Directories are refused at opening: on this platform fopen
// accepts a directory for reading, which then fails only at the first read.
class File {
 public:
  File() = default;
  ~File() { Close(); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens `path` with `mode`; false (and nothing open) when that fails or `path` names a
  // directory. `unbuffered` switches stdio buffering off, so every read or write reaches the
  // file system at once.
  bool Open(const char* path, const char* mode, bool unbuffered) noexcept;
  // Closes now; false when closing reported a failure (data possibly not stored).
  bool Close() noexcept;

  std::FILE* get() const noexcept { return file_; }

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace zor::io
