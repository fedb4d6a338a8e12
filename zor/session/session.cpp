#include "session/session.h"

#include <algorithm>
#include <new>

#include "session/engine_state.h"
#include "session/error_recording.h"
#include "io/base/visa_binding.h"
#include "zorbase.h"
#include "zor/status_codes.h"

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

// The engine's own lock of a linked session, for a link made without the specific driver's
// lock functions: the specific session is acquired as any engine call acquires it (its own
// link included) and released the same way.
ViStatus AcquireLinkedSession(ViSession vi, ViBoolean* /*callerHasLock*/) noexcept {
  SessionData* record = nullptr;
  return AcquireSession(vi, &record);
}
ViStatus ReleaseLinkedSession(ViSession vi, ViBoolean* /*callerHasLock*/) noexcept {
  return ReleaseSession(vi);
}

SessionData::HeldLink LinkToHold(const SessionData& record) noexcept {
  if (record.specificLockSession != nullptr && record.specificUnlockSession != nullptr) {
    return {record.specificDriverSession, record.specificLockSession, record.specificUnlockSession};
  }
  return {record.specificDriverSession, &AcquireLinkedSession, &ReleaseLinkedSession};
}

// Calls the link's lock or unlock function with `record` marked as following its link.
ViStatus FollowLink(SessionData& record, SessionLockFunction step, ViSession linked) noexcept {
  record.followingLink = true;
  const ViStatus status = step(linked, nullptr);
  record.followingLink = false;
  return status;
}

// Links made by hand may form a ring, which has no class-before-specific order: two threads
// entering it at different sessions would each hold one and wait for the other. So the first
// acquisition that follows a hand-made link looks ahead along the links as they are now;
// when they come back to a session, the acquisition gives its lock back and takes the locks
// of every session on the way in ascending handle order, before following the links again,
// which then only enters locks already held. `tHandMadeLinkDepth` counts the hand-made links
// this thread is following: acquisitions inside need no look ahead of their own, and none goes
// further than a walk along links can reach.
thread_local int tHandMadeLinkDepth = 0;

// The handles on the chain of links from a session as they are now, read without any lock.
struct LinkChain {
  ViSession handles[kLongestLinkChain];
  int count = 0;
  bool loops = false;
};

// `start` is a session whose link leads to `next`. False when a session on the way is gone
// (which ends the chain); the lookup of it records on the thread, so callers look inside
// AttemptKeepingThreadError.
bool LookAlongLinks(ViSession start, ViSession next, LinkChain* chain) noexcept {
  chain->handles[chain->count++] = start;
  while (next != 0 && chain->count < kLongestLinkChain) {
    for (int i = 0; i < chain->count; ++i) {
      if (chain->handles[i] == next) {
        chain->loops = true;
        return true;
      }
    }
    chain->handles[chain->count++] = next;
    const UnlockedRead read(next);
    if (read.record() == nullptr) return false;
    next = read.record()->specificDriverSession;
  }
  return true;
}

// Holds one level of each session's lock on a looping chain, taken in ascending handle order.
class RingOrderLocks {
 public:
  explicit RingOrderLocks(LinkChain& chain) noexcept : chain_(chain) {
    std::sort(chain_.handles, chain_.handles + chain_.count);
    AttemptKeepingThreadError([&] {
      for (int i = 0; i < chain_.count; ++i) {
        if (ZorSession_Lock(chain_.handles[i], nullptr) < VI_SUCCESS) chain_.handles[i] = 0;
      }
      return true;
    });
  }
  ~RingOrderLocks() {
    for (int i = chain_.count; i-- > 0;) {
      if (chain_.handles[i] != 0) ZorSession_Unlock(chain_.handles[i], nullptr);
    }
  }
  RingOrderLocks(const RingOrderLocks&) = delete;
  RingOrderLocks& operator=(const RingOrderLocks&) = delete;

 private:
  LinkChain& chain_;
};

// Takes the linked specific session's lock for an acquisition of `record`, whose session lock
// the caller has just taken. Only acquisitions that lock a specific session are counted.
// When the links from `record` loop and must first be locked in ring order, it takes nothing
// and hands out the chain in `*ring` instead (ring->loops). Out of line: unlinked
// acquisitions, the common case, never come here.
[[gnu::noinline]] ViStatus LockLink(SessionData& record, LinkChain* ring) noexcept {
  if (record.followingLink) return VI_SUCCESS;  // back through a ring: its locks are being taken
  SessionData::HeldLink& link = record.heldLink;
  const bool first = record.acquisitions == 0;
  if (first) link = LinkToHold(record);
  ViStatus status = VI_SUCCESS;
  if (link.lock == &AcquireLinkedSession) {
    // Beyond what a walk reaches, a first acquisition leaves the link alone.
    if (first && tHandMadeLinkDepth >= kLongestLinkChain) {
      link = {};
      return VI_SUCCESS;
    }
    // A session linked by hand that is gone leaves the class session usable on its own: its
    // first acquisition goes on without the link (lookups along it find nothing), and neither
    // the look ahead nor the failed attempt leaves a trace on the thread. A nested acquisition
    // cannot go on without the link the outer ones hold, so it fails with the lookup's status.
    AttemptKeepingThreadError([&] {
      bool clean = true;
      if (first && tHandMadeLinkDepth == 0) {
        clean = LookAlongLinks(record.handle, record.specificDriverSession, ring);
        if (ring->loops) return clean;
      }
      ++tHandMadeLinkDepth;
      status = FollowLink(record, link.lock, link.session);
      --tHandMadeLinkDepth;
      return clean && status >= VI_SUCCESS;
    });
    if (ring->loops || (status < VI_SUCCESS && first)) {
      link = {};
      return VI_SUCCESS;
    }
  } else {
    status = FollowLink(record, link.lock, link.session);
  }
  if (status < VI_SUCCESS) {
    if (first) link = {};
    return status;
  }
  if (record.acquisitions++ == 0) record.acquirer.store(pthread_self(), std::memory_order_relaxed);
  return VI_SUCCESS;
}

inline ViStatus LockHeldLink(SessionData& record, LinkChain* ring) noexcept {
  if (record.acquisitions == 0 && record.specificDriverSession == 0) return VI_SUCCESS;
  return LockLink(record, ring);
}

// Gives back the specific session's lock that the innermost counted acquisition of `record`
// took. Unless the caller knows it acquired the session on this thread, it is asked: a thread
// that holds no counted acquisition (its session lock was taken while unlinked, by other means,
// or not at all) has nothing of the link to give back.
ViStatus UnlockHeldLink(SessionData& record, bool acquiredHere) noexcept {
  if (!acquiredHere && pthread_equal(record.acquirer.load(std::memory_order_relaxed), pthread_self()) == 0) {
    return VI_SUCCESS;
  }
  if (record.acquisitions == 0 || record.followingLink) return VI_SUCCESS;
  const SessionData::HeldLink link = record.heldLink;
  if (--record.acquisitions == 0) {
    record.heldLink = {};
    record.acquirer.store(pthread_t{}, std::memory_order_relaxed);
  }
  return FollowLink(record, link.unlock, link.session);
}

}  // namespace

ViStatus LookupSession(ViSession vi, SessionData** data) noexcept {
  return FindLiveRecord(vi, data, false);
}

UnlockedRead::UnlockedRead(ViSession vi) noexcept : status_(FindLiveRecord(vi, &record_, true)) {}

UnlockedRead::~UnlockedRead() {
  if (record_ != nullptr) RecordReaders::Announce(nullptr);
}

namespace {

// AcquireSession's steps once the unloading flag is checked; `*ring` as for LockHeldLink.
[[gnu::always_inline]] inline ViStatus LockAndFind(ViSession vi, SessionData** data, LinkChain* ring) noexcept {
  ViBoolean held = VI_FALSE;
  ViStatus status = ZorSession_Lock(vi, &held);
  if (status < VI_SUCCESS) return status;
  SessionData* record = nullptr;
  status = LookupSession(vi, &record);
  if (status >= VI_SUCCESS) status = LockHeldLink(*record, ring);
  if (status < VI_SUCCESS || ring->loops) {
    if (held != VI_FALSE) ZorSession_Unlock(vi, &held);
    return status;
  }
  *data = record;
  return VI_SUCCESS;  // warnings of these steps are not passed on
}

// The acquisition again, with every session on the looping chain `ring` (as the first attempt
// found it) locked in ascending handle order first (see tHandMadeLinkDepth).
[[gnu::noinline]] ViStatus AcquireInRingOrder(ViSession vi, SessionData** data, LinkChain& ring) noexcept {
  const RingOrderLocks ordered(ring);
  ++tHandMadeLinkDepth;
  LinkChain again;
  const ViStatus status = LockAndFind(vi, data, &again);
  --tHandMadeLinkDepth;
  return status;
}

}  // namespace

ViStatus AcquireSession(ViSession vi, SessionData** data) noexcept {
  *data = nullptr;
  if (EngineUnloading()) return ZOR_ERROR_UNRECOVERABLE_FAILURE;
  LinkChain ring;
  const ViStatus status = LockAndFind(vi, data, &ring);
  return ring.loops ? AcquireInRingOrder(vi, data, ring) : status;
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
  // A call disposing of the session it holds gives back the links its acquisitions hold, as
  // the registry gives back its levels of the session's own lock: no linked session stays
  // locked by a record that is gone.
  while (data->LinkHeldByCaller() != 0 && !data->followingLink) UnlockHeldLink(*data, true);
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
