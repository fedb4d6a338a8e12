/*
 * Implements the recording of a refused argument and the scoped stdio file declared in
 * io_support.h.
 */
#include "io/io_support.h"

#include <sys/stat.h>

#include <cerrno>

#include "session/error_recording.h"
#include "zor/errors.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor::io {

ViStatus RecordInvalidParameter(ViSession vi, ViInt32 position, const char* name) noexcept {
  return RecordError(vi, ZOR_ERROR_INVALID_PARAMETER, name, Zor_ParamPositionError(position));
}

bool File::Open(const char* path, const char* mode, bool unbuffered) noexcept {
  // Closing first means reopening never leaks the file that was open before.
  Close();
  if (path == nullptr || path[0] == '\0') return false;
  file_ = std::fopen(path, mode);
  if (file_ == nullptr) return false;
  struct stat info {};
  if (fstat(fileno(file_), &info) != 0 || S_ISDIR(info.st_mode)) {
    Close();
    // errno is set after Close, so whatever fclose left in errno does not hide the directory case.
    errno = EISDIR;
    return false;
  }
  // Switching buffering is only allowed before the first access, which is now.
  if (unbuffered) std::setvbuf(file_, nullptr, _IONBF, 0);
  return true;
}

bool File::Close() noexcept {
  // Closing with nothing open counts as success, so the destructor may run after an explicit
  // Close.
  if (file_ == nullptr) return true;
  const bool closed = std::fclose(file_) == 0;
  // The pointer is cleared even when fclose fails, because the stream cannot be used after fclose
  // either way.
  file_ = nullptr;
  return closed;
}

}  // namespace zor::io
