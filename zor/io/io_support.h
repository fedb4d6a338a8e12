// Small helpers shared by the instrument I/O functions and the file transfers: the record of a
// refused argument, and a stdio file that is closed on every path.
#pragma once

#include <cstdio>

#include "zor/types.h"

namespace zor::io {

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
