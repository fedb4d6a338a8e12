// Raw instrument I/O for drivers: unformatted and formatted reads and writes on a session's
// I/O session, a formatted binary write on a VISA session, and the do-nothing buffered-I/O
// callback. A simulating session never reaches VISA.
#include <cstdint>

#include "attribute/invalidation.h"
#include "session/export_guard.h"
#include "session/session.h"
#include "session/error_recording.h"
#include "io/io_support.h"
#include "io/base/visa_binding.h"
#include "zor/attribute_ids.h"
#include "zor/attributes.h"
#include "zor/io.h"
#include "zor/status_codes.h"

using namespace zor;
using zor::io::RecordInvalidParameter;

namespace {

// VISA counts are 32-bit: a count that does not fit (or is negative) cannot be passed on
// without moving a different number of bytes than the caller asked for.
bool FitsVisaCount(ViInt64 count) noexcept { return count >= 0 && count <= INT64_C(0xFFFFFFFF); }

// The steps of every write: the status flag, the write itself (`write` with the I/O session),
// the record of its failure and the invalidation after its success.
template <typename Write>
ViStatus InstrumentWrite(ViSession vi, Write write) noexcept {
  return WithAcquiredSession<OutOfMemory::kRecorded, RecordNotAcquiredOnThread>(vi, [&](SessionData& session) -> ViStatus {
    if (session.simulate != VI_FALSE) return VI_SUCCESS;
    // The next status check has to ask the instrument: the write may have caused an error.
    session.needToCheckStatus = VI_TRUE;
    const ViStatus written = write(session.ioSession);
    if (written < VI_SUCCESS) return RecordError(vi, written);
    // The instrument may have changed any setting, so no cached value can be trusted. The
    // session is held already: invalidate its record directly, as Zor_InvalidateAllAttributes
    // would after acquiring it once more.
    return InvalidateSessionAttributes(session);
  });
}

ViStatus WriteCore(ViSession vi, ViBuf buffer, ViUInt32 count, ViUInt32& transferred) noexcept {
  return InstrumentWrite(vi,
                         [&](ViSession io) { return visa::Write(io, buffer, count, &transferred); });
}

ViStatus ReadCore(ViSession vi, ViBuf buffer, ViUInt32 count, ViUInt32& transferred) noexcept {
  return WithAcquiredSession<OutOfMemory::kRecorded, RecordNotAcquiredOnThread>(vi, [&](SessionData& session) -> ViStatus {
    if (session.simulate != VI_FALSE) return VI_SUCCESS;
    const ViSession io = session.ioSession;
    // Wide enough for a library that writes a whole attribute-state word.
    visa::AttrState saved = 0;
    ViStatus status = visa::GetAttribute(io, VI_ATTR_TMO_VALUE, &saved);
    if (status < VI_SUCCESS) return RecordError(vi, status);
    ViInt32 timeout = 0;
    status = Zor_GetAttributeViInt32(vi, nullptr, ZOR_ATTR_SYSTEM_IO_TIMEOUT, 0, &timeout);
    if (status < VI_SUCCESS) return status;
    status = visa::SetAttribute(io, VI_ATTR_TMO_VALUE, static_cast<ViUInt32>(timeout));
    if (status < VI_SUCCESS) return RecordError(vi, status);
    // After a failed read the session keeps the engine's time-out; the caller has to deal with
    // the failure anyway.
    status = visa::Read(io, buffer, count, &transferred);
    if (status < VI_SUCCESS) return RecordError(vi, status);
    status = visa::SetAttribute(io, VI_ATTR_TMO_VALUE, static_cast<ViUInt32>(saved));
    if (status < VI_SUCCESS) return RecordError(vi, status);
    return VI_SUCCESS;
  });
}

ViStatus ReadDataCore(ViSession vi, ViBuf buffer, ViUInt32 count, ViUInt32& transferred) noexcept {
  return WithAcquiredSession<OutOfMemory::kRecorded, RecordNotAcquiredOnThread>(vi, [&](SessionData& session) -> ViStatus {
    if (session.simulate != VI_FALSE) return VI_SUCCESS;
    const ViStatus read = visa::Read(session.ioSession, buffer, count, &transferred);
    return read < VI_SUCCESS ? RecordError(vi, read) : VI_SUCCESS;
  });
}

// Where a counted call's count and buffer stand among its parameters, for the record of a
// refusal.
struct CountedParameters {
  ViInt32 countPosition;
  const char* countName;
  ViInt32 bufferPosition;
  const char* bufferName;
};

using CountedCore = ViStatus (*)(ViSession vi, ViBuf buffer, ViUInt32 count, ViUInt32& transferred);

// Refuses a count VISA cannot take and a missing buffer, then runs `core`; hands out the count
// transferred (0 after a refusal) in the caller's width.
template <typename Count>
ViStatus RunCounted(ViSession vi, ViBuf buffer, ViInt64 count, const CountedParameters& parameters,
                    CountedCore core, Count* returnCount) noexcept {
  ViUInt32 transferred = 0;
  ViStatus status = VI_SUCCESS;
  if (!FitsVisaCount(count)) {
    status = RecordInvalidParameter(vi, parameters.countPosition, parameters.countName);
  } else if (buffer == nullptr && count > 0) {
    status = RecordInvalidParameter(vi, parameters.bufferPosition, parameters.bufferName);
  } else {
    status = core(vi, buffer, static_cast<ViUInt32>(count), transferred);
  }
  if (returnCount != nullptr) *returnCount = static_cast<ViInt32>(transferred);
  return status;
}

}  // namespace

extern "C" {

ZOR_EXPORT ViStatus Zor_viWrite(ViSession vi, ViBuf buffer, ViInt64 count, ViInt64* returnCount) {
  return RunCounted(vi, buffer, count, {3, "count", 2, "buffer"}, &WriteCore, returnCount);
}

ZOR_EXPORT ViStatus Zor_viRead(ViSession vi, ViInt64 bufferSize, ViBuf buffer, ViInt64* returnCount) {
  return RunCounted(vi, buffer, bufferSize, {2, "bufferSize", 3, "buffer"}, &ReadCore, returnCount);
}

ZOR_EXPORT ViStatus Zor_WriteInstrData(ViSession vi, ViConstString writeString) {
  if (writeString == nullptr) return RecordInvalidParameter(vi, 2, "writeString");
  return InstrumentWrite(vi, [&](ViSession io) { return visa::Printf(io, "%s", writeString); });
}

ZOR_EXPORT ViStatus Zor_ReadInstrData(ViSession vi, ViInt32 numberBytesToRead, ViBuf readBuffer,
                                      ViInt32* numBytesRead) {
  return RunCounted(vi, readBuffer, numberBytesToRead, {2, "numberBytesToRead", 3, "readBuffer"},
                    &ReadDataCore, numBytesRead);
}

ZOR_EXPORT ViStatus Zor_BufWrite(ViSession io, ViBuf buffer, ViInt32 count, ViInt32* returnCount) {
  // There is no engine session here: refusals are recorded on the calling thread only.
  if (count < 0) return RecordInvalidParameter(VI_NULL, 3, "count");
  if (buffer == nullptr && count > 0) return RecordInvalidParameter(VI_NULL, 2, "buffer");
  const ViStatus printed = visa::Printf(io, "%*y", static_cast<int>(count), buffer);
  if (printed < VI_SUCCESS) return printed;
  // Formatted I/O reports no count of its own; without an error everything was taken.
  if (returnCount != nullptr) *returnCount = count;
  return VI_SUCCESS;
}

ZOR_EXPORT ViStatus Zor_DefaultBufferedIOCallback(ViSession vi, ViSession /*io*/) {
  return WithAcquiredSession(vi, [](SessionData&) { return VI_SUCCESS; });
}

}  // extern "C"
