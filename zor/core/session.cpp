#include "core/session.h"

#include <new>

#include "core/engine_state.h"
#include "core/visa_binding.h"
#include "zorbase.h"

namespace zor {

SessionData::SessionData(ViSession vi) : handle(vi) {
  instrErrorQueue.Reserve(kInstrErrorQueueCapacity);
}

SessionData::~SessionData() {
  // Attributes go from the last to the first. Their invalidation lists need no pruning here:
  // every attribute that could name them goes too.
  while (!attributes.empty()) attributes.RemoveAt(attributes.count());
  attributeIds.Clear();
  coercionCursor = nullptr;
}

namespace {

// The record hung on `vi` if it is live; with `announce`, the calling thread announces it as
// read before asking the live set (and withdraws the announcement when it is not live).
ViStatus FindLiveRecord(ViSession vi, SessionData** data, bool announce) noexcept {
  *data = nullptr;
  if (EngineUnloading()) return ZOR_ERROR_UNRECOVERABLE_FAILURE;
  ViAddr record = nullptr;
  const ViStatus status = ZorSession_GetDataPtr(vi, &record);
  if (status < VI_SUCCESS) return status;
  auto* candidate = static_cast<SessionData*>(record);
  if (announce && (candidate == nullptr || !RecordReaders::Announce(candidate))) {
    return ZOR_ERROR_INVALID_SESSION_HANDLE;
  }
  // A handle being disposed may still give the address of its freed record, and a new session
  // may already live at that address: an unlocked reader checks that the record is this
  // handle's (safe to read once announced). A caller holding the session's lock cannot meet
  // that case, since disposal takes the lock.
  if (!LiveSessionSet::Contains(candidate) || (announce && candidate->handle != vi)) {
    if (announce) RecordReaders::Announce(nullptr);
    return ZOR_ERROR_INVALID_SESSION_HANDLE;
  }
  *data = candidate;
  return VI_SUCCESS;
}

// Takes the linked specific session's lock for an acquisition of `record`, whose session lock
// the caller has just taken. Only acquisitions that lock a specific session are counted.
ViStatus LockHeldLink(SessionData& record) noexcept {
  SessionData::HeldLink& link = record.heldLink;
  if (record.acquisitions == 0) {
    if (!record.linked()) return VI_SUCCESS;  // the common case: nothing to lock or count
    link = {record.specificDriverSession, record.specificLockSession, record.specificUnlockSession};
  }
  const ViStatus status = link.lock(link.session, nullptr);
  if (status < VI_SUCCESS) {
    if (record.acquisitions == 0) link = {};
    return status;
  }
  if (record.acquisitions++ == 0) record.acquirer.store(pthread_self(), std::memory_order_relaxed);
  return VI_SUCCESS;
}

// Gives back the specific session's lock that the innermost counted acquisition of `record`
// took. Unless the caller knows it acquired the session on this thread, it is asked: a thread
// that holds no counted acquisition (its session lock was taken while unlinked, by other means,
// or not at all) has nothing of the link to give back.
ViStatus UnlockHeldLink(SessionData& record, bool acquiredHere) noexcept {
  if (!acquiredHere && pthread_equal(record.acquirer.load(std::memory_order_relaxed), pthread_self()) == 0) {
    return VI_SUCCESS;
  }
  if (record.acquisitions == 0) return VI_SUCCESS;
  const SessionData::HeldLink link = record.heldLink;
  if (--record.acquisitions == 0) {
    record.heldLink = {};
    record.acquirer.store(pthread_t{}, std::memory_order_relaxed);
  }
  return link.unlock(link.session, nullptr);
}

}  // namespace

ViStatus LookupSession(ViSession vi, SessionData** data) noexcept {
  return FindLiveRecord(vi, data, false);
}

UnlockedRead::UnlockedRead(ViSession vi) noexcept : status_(FindLiveRecord(vi, &record_, true)) {}

UnlockedRead::~UnlockedRead() {
  if (record_ != nullptr) RecordReaders::Announce(nullptr);
}

ViStatus AcquireSession(ViSession vi, SessionData** data) noexcept {
  *data = nullptr;
  if (EngineUnloading()) return ZOR_ERROR_UNRECOVERABLE_FAILURE;
  ViBoolean held = VI_FALSE;
  ViStatus status = ZorSession_Lock(vi, &held);
  if (status < VI_SUCCESS) return status;
  SessionData* record = nullptr;
  status = LookupSession(vi, &record);
  if (status >= VI_SUCCESS) status = LockHeldLink(*record);
  if (status < VI_SUCCESS) {
    if (held != VI_FALSE) ZorSession_Unlock(vi, &held);
    return status;
  }
  *data = record;
  return VI_SUCCESS;  // warnings of these steps are not passed on
}

ViStatus ReleaseSession(ViSession vi, ViBoolean* callerHasLock, const SessionData* acquired) noexcept {
  SessionData* record = nullptr;
  ViStatus status = VI_SUCCESS;
  // The caller held the session throughout, so its record can only have gone if the operation
  // itself disposed of the session; a live record with the same handle is still the one.
  const bool acquiredHere = acquired != nullptr && !EngineUnloading() && LiveSessionSet::Contains(acquired) &&
                            acquired->handle == vi;
  if (acquiredHere) {
    record = const_cast<SessionData*>(acquired);
  } else {
    status = LookupSession(vi, &record);
  }
  if (status >= VI_SUCCESS) status = UnlockHeldLink(*record, acquiredHere);
  const ViStatus unlocked = ZorSession_Unlock(vi, callerHasLock);
  return status >= VI_SUCCESS ? unlocked : status;
}

std::unique_ptr<SessionData> BuildSessionData(ViSession vi) noexcept {
  try {
    return std::make_unique<SessionData>(vi);
  } catch (...) {
    return nullptr;
  }
}

void PublishSessionData(const SessionData& data) { LiveSessionSet::Insert(&data); }

void DestroySessionData(std::unique_ptr<SessionData> data) noexcept {
  if (!data) return;
  LiveSessionSet::Erase(data.get());
  // Readers without the session lock that found the record live finish before it goes.
  RecordReaders::WaitUntilUnread(data.get());
  // The resource manager opened for ZOR_ATTR_VISA_RM_SESSION belongs to this record. Nothing
  // can be done about a close that fails, so its status is not looked at.
  if (data->visaRMSession != 0) visa::Close(data->visaRMSession);
  data.reset();
}

ViStatus NewEngineSession(ViSession* vi, PrepareSessionData prepare) noexcept {
  *vi = 0;
  ViSession handle = 0;
  ViStatus status = ZorSession_New(&handle);
  if (status < VI_SUCCESS) return status;
  std::unique_ptr<SessionData> data = BuildSessionData(handle);
  // Whatever stops the record from being completed, the caller hears one status: the record
  // could not be made.
  if (!data || (prepare != nullptr && prepare(*data) < VI_SUCCESS)) {
    DestroySessionData(std::move(data));
    ZorSession_Dispose(handle);
    return VI_ERROR_ALLOC;
  }
  try {
    PublishSessionData(*data);
  } catch (...) {
    ZorSession_Dispose(handle);
    return VI_ERROR_ALLOC;
  }
  status = ZorSession_SetDataPtr(handle, data.get());
  if (status < VI_SUCCESS) {
    DestroySessionData(std::move(data));
    ZorSession_Dispose(handle);
    return status;
  }
  data.release();  // hung on the handle; Zor_Dispose frees it
  *vi = handle;
  return VI_SUCCESS;
}

}  // namespace zor
