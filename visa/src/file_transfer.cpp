// viReadToFile and viWriteFromFile: a read or write of the session whose data comes from or
// goes to a file. The file is handled in pieces, so a large transfer needs no buffer its size.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "guarded.h"
#include "handle_table.h"
#include "session.h"
#include "visa.h"

namespace zor::visalib {
namespace {

constexpr size_t kPiece = 64 * 1024;

// Closes the descriptor when the transfer ends, whichever way it ends.
class File {
 public:
  File(const char* path, int flags) : fd_(path != nullptr && *path != '\0' ? ::open(path, flags | O_CLOEXEC, 0666) : -1) {}
  ~File() {
    if (fd_ >= 0) ::close(fd_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  bool ok() const { return fd_ >= 0; }
  bool WriteAll(const ViByte* data, size_t size) {
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }
  // Fills `data` as far as the file goes; -1 on an error.
  ssize_t ReadFull(ViByte* data, size_t size) {
    size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(fd_, data + got, size - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return -1;
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
  }

 private:
  int fd_;
};

}  // namespace

ViStatus Instrument::ReadToFile(const char* path, ViUInt32 count, ViUInt32* got) {
  if (got != nullptr) *got = 0;
  bool append = false;
  {
    std::lock_guard<std::mutex> hold(settingsLock_);
    append = fileAppend_;
  }
  File file(path, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC));
  if (!file.ok()) return VI_ERROR_FILE_ACCESS;
  if (count == 0) return VI_SUCCESS_MAX_CNT;
  std::lock_guard<std::mutex> hold(ioLock_);
  const IoSettings s = Settings();
  const Deadline deadline = Deadline::After(s.timeout);
  std::vector<ViByte> piece(std::min<size_t>(kPiece, count));
  size_t total = 0;
  ViStatus status = VI_SUCCESS_MAX_CNT;
  // The read goes on over pieces until it ends the way a viRead of `count` bytes would.
  while (total < count && status == VI_SUCCESS_MAX_CNT) {
    size_t n = 0;
    status = ReadLocked(piece.data(), std::min<size_t>(piece.size(), count - total), &n, s, deadline);
    if (!file.WriteAll(piece.data(), n)) status = VI_ERROR_FILE_IO;
    else total += n;
  }
  if (got != nullptr) *got = static_cast<ViUInt32>(total);
  return status;
}

ViStatus Instrument::WriteFromFile(const char* path, ViUInt32 count, ViUInt32* sent) {
  if (sent != nullptr) *sent = 0;
  File file(path, O_RDONLY);
  if (!file.ok()) return VI_ERROR_FILE_ACCESS;
  if (count == 0) return VI_SUCCESS;
  std::lock_guard<std::mutex> hold(ioLock_);
  const IoSettings s = Settings();
  const Deadline deadline = Deadline::After(s.timeout);
  // The end of the message goes after the last piece only.
  IoSettings inner = s;
  inner.appendTermChar = false;
  std::vector<ViByte> piece(std::min<size_t>(kPiece, count));
  size_t total = 0;
  ViStatus status = VI_SUCCESS;
  while (total < count) {
    const ssize_t n = file.ReadFull(piece.data(), std::min<size_t>(piece.size(), count - total));
    if (n < 0) {
      status = VI_ERROR_FILE_IO;
      break;
    }
    if (n == 0) break;  // the file is shorter than `count`: it is all sent
    size_t done = 0;
    status = WriteLocked(piece.data(), static_cast<size_t>(n), &done, inner, deadline);
    total += done;
    if (status < VI_SUCCESS) break;
  }
  if (status >= VI_SUCCESS && total > 0 && s.appendTermChar) {
    size_t done = 0;
    status = StatusOf(transport_->WriteAll(&s.termChar, 1, deadline, &done));
  }
  if (sent != nullptr) *sent = static_cast<ViUInt32>(total);
  return status;
}

}  // namespace zor::visalib

namespace {

// Runs `body` on the instrument session `vi`; other objects have no transfers to make.
template <typename Body>
ViStatus OnInstrument(ViSession vi, Body body) noexcept {
  return zor::visalib::Guarded([&] {
    auto& handles = zor::visalib::HandleTable::Instance();
    auto instrument = handles.FindAs<zor::visalib::Instrument>(vi, zor::visalib::ObjectKind::kInstrument);
    if (instrument != nullptr) return body(*instrument);
    return handles.Find(vi) != nullptr ? VI_ERROR_NSUP_OPER : VI_ERROR_INV_OBJECT;
  });
}

}  // namespace

extern "C" {

ViStatus viReadToFile(ViSession vi, ViConstString filename, ViUInt32 cnt, ViPUInt32 retCnt) {
  if (retCnt != nullptr) *retCnt = 0;
  return OnInstrument(vi, [&](zor::visalib::Instrument& instrument) {
    return instrument.ReadToFile(filename, cnt, retCnt);
  });
}

ViStatus viWriteFromFile(ViSession vi, ViConstString filename, ViUInt32 cnt, ViPUInt32 retCnt) {
  if (retCnt != nullptr) *retCnt = 0;
  return OnInstrument(vi, [&](zor::visalib::Instrument& instrument) {
    return instrument.WriteFromFile(filename, cnt, retCnt);
  });
}

}  // extern "C"
