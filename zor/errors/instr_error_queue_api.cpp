// The instrument-specific error queue: errors a driver read from its instrument, kept per
// session (at most kInstrErrorQueueCapacity; a full queue drops new entries) until the driver
// takes them out, oldest first.
#include <cstring>

#include "common/text.h"
#include "session/error_recording.h"
#include "session/export_guard.h"
#include "session/session.h"
#include "zor/errors.h"
#include "zor/status_codes.h"

using namespace zor;

extern "C" {

ZOR_EXPORT ViStatus Zor_QueueInstrSpecificError(ViSession vi, ViInt32 errorCode,
                                                ViConstString errorMessage) {
  return WithAcquiredSession(vi, [&](SessionData& session) -> ViStatus {
    auto& queue = session.instrErrorQueue;
    if (queue.count() < kInstrErrorQueueCapacity) {  // a full queue drops the new entry
      QueuedInstrError entry;
      entry.code = errorCode;
      text::CopyBounded(errorMessage, entry.message, sizeof entry.message);
      queue.Append(entry);  // room for the whole capacity was reserved with the session
    }
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_DequeueInstrSpecificError(ViSession vi, ViInt32* errorCode,
                                                  ViChar errorMessage[256]) {
  return WithAcquiredSession(vi, [&](SessionData& session) -> ViStatus {
    auto& queue = session.instrErrorQueue;
    if (queue.empty()) return RecordError(vi, ZOR_ERROR_ITEM_NOT_AVAILABLE);
    const QueuedInstrError oldest = queue.RemoveAt(1);
    if (errorCode != nullptr) *errorCode = oldest.code;
    if (errorMessage != nullptr) std::memcpy(errorMessage, oldest.message, sizeof oldest.message);
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_ClearInstrSpecificErrorQueue(ViSession vi) {
  return WithAcquiredSession(vi, [&](SessionData& session) -> ViStatus {
    session.instrErrorQueue.Clear();
    return VI_SUCCESS;
  });
}

ZOR_EXPORT ViStatus Zor_InstrSpecificErrorQueueSize(ViSession vi, ViInt32* queueSize) {
  return WithAcquiredSession(vi, [&](SessionData& session) -> ViStatus {
    if (queueSize != nullptr) *queueSize = session.instrErrorQueue.count();
    return VI_SUCCESS;
  });
}

}  // extern "C"
