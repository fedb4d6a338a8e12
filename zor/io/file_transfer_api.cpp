// Transfers between the instrument and files, in blocks of at most 4096 bytes through one
// buffer on the stack. Files are unbuffered, so each block is one read or write of the file
// system and a reader of the file sees every byte the call has counted.
#include <algorithm>
#include <cstdio>

#include "session/error_recording.h"
#include "session/export_guard.h"
#include "io/io_support.h"
#include "io/base/visa_binding.h"
#include "zor/errors.h"
#include "zor/io.h"
#include "zor/status_codes.h"

using namespace zor;
using zor::io::File;
using zor::io::RecordInvalidParameter;

namespace {

constexpr ViUInt32 kBlockSize = 4096;
constexpr ViInt32 kCreateFile = 1;
constexpr ViInt32 kAppendToFile = 2;

// The running count of a transfer, kept current in the caller's variable after every block so
// that it is right whatever ends the transfer.
class TransferCount {
 public:
  explicit TransferCount(ViInt32* out) noexcept : out_(out) { *out_ = 0; }
  void Add(ViUInt32 bytes) noexcept {
    total_ += bytes;
    *out_ = static_cast<ViInt32>(total_);
  }

 private:
  ViInt32* out_;
  ViUInt32 total_ = 0;
};

ViStatus ReadToFileCore(ViSession vi, ViConstString filename, ViUInt32 maxBytes,
                        ViInt32 fileAction, TransferCount& count) noexcept {
  return WithAcquiredSession<OutOfMemory::kRecorded, RecordNotAcquiredOnThread>(vi, [&](SessionData& session) -> ViStatus {
    if (fileAction != kCreateFile && fileAction != kAppendToFile) {
      return RecordError(vi, ZOR_ERROR_INVALID_PARAMETER, "fileAction", Zor_ParamPositionError(5));
    }
    const ViSession io = session.ioSession;
    File file;
    if (!file.Open(filename, fileAction == kCreateFile ? "wb" : "ab", true)) {
      return RecordError(vi, ZOR_ERROR_FILE_OPEN_FAILED);
    }
    unsigned char block[kBlockSize];
    ViStatus status = VI_SUCCESS;
    for (ViUInt32 remaining = maxBytes; remaining != 0;) {
      const ViUInt32 asked = std::min(remaining, kBlockSize);
      ViUInt32 received = 0;
      const ViStatus read = visa::Read(io, block, asked, &received);
      received = std::min(received, asked);  // never trust a count beyond the buffer
      // Bytes delivered together with an error (a time-out after part of a block) are kept:
      // the instrument sent them, and the count tells the caller how far the data goes.
      const std::size_t written = std::fwrite(block, 1, received, file.get());
      count.Add(static_cast<ViUInt32>(written));
      if (read < VI_SUCCESS) {
        status = RecordError(vi, read);
        break;
      }
      if (written < received) {
        status = RecordError(vi, ZOR_ERROR_FILE_WRITE);
        break;
      }
      if (received == 0) break;  // the instrument has nothing more to send
      remaining -= received;
    }
    // Closing can be the first moment the system reports that data was not stored.
    if (!file.Close() && status >= VI_SUCCESS) status = RecordError(vi, ZOR_ERROR_FILE_WRITE);
    return status;
  });
}

// Writes one block. Every block but the last goes without END, so that the instrument takes
// the whole transfer as one message; the last one uses the I/O session's own END setting.
ViStatus WriteBlock(ViSession io, unsigned char* block, ViUInt32 size, bool final,
                    ViUInt32& written) noexcept {
  // END is switched off only when its setting could be saved: restoring a value never read
  // would leave the session without END for good.
  visa::AttrState savedEnd = 0;
  const bool switchEnd =
      !final && visa::GetAttribute(io, VI_ATTR_SEND_END_EN, &savedEnd) >= VI_SUCCESS;
  if (switchEnd) visa::SetAttribute(io, VI_ATTR_SEND_END_EN, VI_FALSE);
  const ViStatus status = visa::Write(io, block, size, &written);
  if (switchEnd) visa::SetAttribute(io, VI_ATTR_SEND_END_EN, static_cast<ViUInt16>(savedEnd));
  written = std::min(written, size);
  return status;
}

ViStatus WriteFromFileCore(ViSession vi, ViConstString filename, ViUInt32 bytesToWrite,
                           ViInt32 byteOffset, TransferCount& count) noexcept {
  return WithAcquiredSession<OutOfMemory::kRecorded, RecordNotAcquiredOnThread>(vi, [&](SessionData& session) -> ViStatus {
    const ViSession io = session.ioSession;
    session.needToCheckStatus = VI_TRUE;
    File file;
    if (!file.Open(filename, "rb", true)) return RecordError(vi, ZOR_ERROR_FILE_OPEN_FAILED);
    std::FILE* in = file.get();
    if (byteOffset > 0 && std::fseek(in, byteOffset, SEEK_SET) != 0) {
      return RecordError(vi, ZOR_ERROR_FILE_READ);
    }
    std::clearerr(in);
    unsigned char block[kBlockSize];
    bool final = false;
    for (ViUInt32 remaining = bytesToWrite; remaining != 0;) {
      if (std::feof(in)) break;
      const std::size_t got = std::fread(block, 1, kBlockSize, in);
      if (std::ferror(in)) return RecordError(vi, ZOR_ERROR_FILE_READ);
      const ViUInt32 size = std::min(static_cast<ViUInt32>(got), remaining);
      if (size == remaining || std::feof(in)) final = true;
      ViUInt32 written = 0;
      const ViStatus status = WriteBlock(io, block, size, final, written);
      count.Add(written);
      if (status < VI_SUCCESS) return RecordError(vi, status);
      remaining -= size;
    }
    return VI_SUCCESS;
  });
}

}  // namespace

extern "C" {

ZOR_EXPORT ViStatus Zor_ReadToFile(ViSession vi, ViConstString filename, ViInt32 maxBytesToRead,
                                   ViInt32 fileAction, ViInt32* returnCount) {
  if (returnCount == nullptr) return RecordInvalidParameter(vi, 5, "returnCount");
  TransferCount count(returnCount);
  if (filename == nullptr) return RecordInvalidParameter(vi, 2, "filename");
  return ReadToFileCore(vi, filename, static_cast<ViUInt32>(maxBytesToRead), fileAction, count);
}

ZOR_EXPORT ViStatus Zor_WriteFromFile(ViSession vi, ViConstString filename,
                                      ViInt32 numberOfBytesToWrite, ViInt32 byteOffset,
                                      ViInt32* returnCount) {
  if (returnCount == nullptr) return RecordInvalidParameter(vi, 5, "returnCount");
  TransferCount count(returnCount);
  if (filename == nullptr) return RecordInvalidParameter(vi, 2, "filename");
  return WriteFromFileCore(vi, filename, static_cast<ViUInt32>(numberOfBytesToWrite), byteOffset,
                           count);
}

}  // extern "C"
