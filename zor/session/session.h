// SessionData: what the engine keeps per session, and the three steps through which every
// engine function reaches it: AcquireSession (the session lock, then the record, then the
// linked specific session's lock), ReleaseSession (the reverse) and LookupSession (the record,
// without locking). SessionGuard pairs the first two for an exported function.
//
// Lock order: the class session's lock, then the linked specific session's lock (through the
// specific driver's own LockSession, or the engine's own acquisition of it for a link made
// without lock functions); released in reverse. The live-set locks are leaves.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "attribute/base/attribute_record.h"
#include "common/ordered_array.h"
#include "driver/base/driver_binding.h"
#include "errors/base/instr_error_queue.h"
#include "interchange/base/interchange_records.h"
#include "memory/base/memory_blocks.h"
#include "repcap/base/repcap_table.h"
#include "zor/types.h"

namespace zor {

// A specific driver's own "LockSession" / "UnlockSession": a class session linked to it locks
// it through these. An error means the specific session is not locked.
using SessionLockFunction = ViStatus (*)(ViSession vi, ViBoolean* callerHasLock);

// A field that functions read, and two of them write, without the session lock while a
// holder of the lock may change it too. Relaxed atomic access: plain loads and stores on the
// machine, but a racing reader gets the old value or the new one instead of undefined
// behaviour. Nothing else is ordered by these fields.
template <typename T>
class LockFreeField {
 public:
  LockFreeField(T value) noexcept : value_(value) {}  // NOLINT: initialised like the plain field
  LockFreeField(const LockFreeField&) = delete;
  LockFreeField& operator=(const LockFreeField&) = delete;

  operator T() const noexcept { return value_.load(std::memory_order_relaxed); }
  LockFreeField& operator=(T value) noexcept {
    value_.store(value, std::memory_order_relaxed);
    return *this;
  }

 private:
  std::atomic<T> value_;
};

struct SessionData {
  explicit SessionData(ViSession vi);
  ~SessionData();
  SessionData(const SessionData&) = delete;
  SessionData& operator=(const SessionData&) = delete;

  ViSession handle;
  std::unique_ptr<MemoryBlocks> memoryBlocks;                    // created on first use
  OrderedArray<std::unique_ptr<AttributeRecord>> attributes;      // ascending id
  // The ids of `attributes`, position for position: lookups search this compact array so that
  // a search touches no record until it has found one.
  OrderedArray<ViAttr> attributeIds;
  OrderedArray<InterchangeWarning> interchangeWarnings;
  ZorOPCCallback opcCallback = nullptr;
  ZorCheckStatusCallback checkStatusCallback = nullptr;
  ZorUserInterchangeCheckCallback userInterchangeCheckCallback = nullptr;
  // The fields the fast getters and the status-flag and link functions reach without the
  // session lock are LockFreeField<T>s.
  ViSession visaRMSession = 0;
  LockFreeField<ViSession> ioSession = 0;
  ViBoolean cacheEnabled = VI_TRUE;
  // Advanced by every whole-session invalidation; see attribute/invalidation.h.
  std::uint64_t invalidationEpoch = 0;
  LockFreeField<ViBoolean> rangeCheckEnabled = VI_TRUE;
  LockFreeField<ViBoolean> queryInstrStatus = VI_FALSE;
  LockFreeField<ViBoolean> simulate = VI_FALSE;
  LockFreeField<ViBoolean> useSpecificSimulation = VI_TRUE;
  ViBoolean simulateFixed = VI_FALSE;
  LockFreeField<ViBoolean> spy = VI_TRUE;
  ViBoolean recordCoercions = VI_FALSE;
  LockFreeField<ViBoolean> interchangeCheck = VI_FALSE;
  std::string simulationSetup;
  ViStatus secondaryError = 0;
  AttributeRecord* coercionCursor = nullptr;
  VirtualNameMap virtualNames;
  RepCapSet repCapTables;
  std::unique_ptr<DriverBinding> driverBinding;
  LockFreeField<ViSession> specificDriverSession = 0;
  SessionLockFunction specificLockSession = nullptr;
  SessionLockFunction specificUnlockSession = nullptr;
  std::unique_ptr<DriverBinding> simulationBinding;
  ViSession simulationSession = 0;
  ViBoolean simulationLoadTried = VI_FALSE;
  OrderedArray<QueuedInstrError> instrErrorQueue;
  ViBoolean creationComplete = VI_FALSE;
  LockFreeField<ViBoolean> needToCheckStatus = VI_TRUE;

  // The link as the first acquisition that found one (while none was counted) saw it: that
  // acquisition and every one nested in it lock this specific session, `acquisitions` counts
  // them, and each of their releases unlocks it. So a link made or removed while the session
  // is held cannot unbalance the specific session's lock; a changed link applies once the
  // count is back at 0. A link without the specific driver's lock functions (one made by hand)
  // is held with the engine's own acquisition of the specific session, so whatever a call
  // reaches through a link stays alive and unchanged by other threads until the call ends.
  // Touched only by the thread holding the session lock, which stores itself in `acquirer`
  // while it counts.
  struct HeldLink {
    ViSession session = 0;
    SessionLockFunction lock = nullptr;
    SessionLockFunction unlock = nullptr;
  };
  HeldLink heldLink;
  int acquisitions = 0;
  std::atomic<pthread_t> acquirer{};
  // Set while this record's link is being locked or unlocked: an acquisition or release of the
  // record meanwhile comes back to it through a ring of links and leaves the link alone.
  bool followingLink = false;

  // The specific session that the calling thread's acquisitions of this record hold through
  // its link, or 0 when they hold none (no link, a link to a session that was gone, a link
  // made since, or a thread that does not hold the record). Only a held link may be followed.
  ViSession LinkHeldByCaller() const noexcept {
    const pthread_t holder = acquirer.load(std::memory_order_relaxed);
    if (pthread_equal(holder, pthread_t{}) != 0) return 0;  // nobody counts: skip asking who we are
    return pthread_equal(holder, pthread_self()) != 0 ? heldLink.session : 0;
  }
};

// Why a walk along specific-driver links ended.
enum class LinkWalkEnd {
  kStopped,   // the visitor found what it looked for
  kChainEnd,  // the last session has no link, or its link comes back to a session visited
  kDeadLink,  // a link names no live session
};

// Visits `start` and then, link by link, each specific session the chain leads to, until
// `visit(session)` returns true. Links that loop end the walk where the chain would repeat
// (so does an absurdly long chain). The one way every lookup follows class-session links: it
// follows only links the calling thread's acquisitions hold, never one as it is now, so it
// never enters a session it does not hold.
template <typename Visit>
LinkWalkEnd WalkSessionLinks(SessionData& start, Visit visit);

// The record hung on `vi`, if it is live. No lock is taken: only a caller that holds the
// session (or is certain nobody disposes of it) may read the record; others use UnlockedRead.
ViStatus LookupSession(ViSession vi, SessionData** data) noexcept;

// A read of `vi`'s record without the session lock that cannot meet a record being freed (see
// RecordReaders): record() is the live record, or nullptr with status() saying why, as
// LookupSession would. The record may be read while the guard lives; such reads do not nest.
class UnlockedRead {
 public:
  explicit UnlockedRead(ViSession vi) noexcept;
  ~UnlockedRead();
  UnlockedRead(const UnlockedRead&) = delete;
  UnlockedRead& operator=(const UnlockedRead&) = delete;

  SessionData* record() const noexcept { return record_; }
  ViStatus status() const noexcept { return status_; }

 private:
  SessionData* record_ = nullptr;
  ViStatus status_;
};

// Locks `vi` (and its linked specific session) and gives its record.
ViStatus AcquireSession(ViSession vi, SessionData** data) noexcept;
// Gives back what AcquireSession (or Zor_LockSession) took. `acquired` is the record the
// acquisition gave, when the caller still has it: if it is still the live record of `vi`, the
// handle need not be resolved again.
ViStatus ReleaseSession(ViSession vi, ViBoolean* callerHasLock = nullptr,
                        const SessionData* acquired = nullptr) noexcept;

// Acquires in the constructor, releases in the destructor when the acquisition succeeded.
class SessionGuard {
 public:
  explicit SessionGuard(ViSession vi) noexcept : vi_(vi) { status_ = AcquireSession(vi, &data_); }
  ~SessionGuard() { Release(); }
  SessionGuard(const SessionGuard&) = delete;
  SessionGuard& operator=(const SessionGuard&) = delete;

  bool acquired() const noexcept { return status_ >= VI_SUCCESS; }
  ViStatus status() const noexcept { return status_; }
  SessionData& data() const noexcept { return *data_; }
  ViSession vi() const noexcept { return vi_; }

  // Releases now; returns ReleaseSession's status (0 when nothing was held).
  ViStatus Release() noexcept {
    if (!acquired() || released_) return VI_SUCCESS;
    released_ = true;
    return ReleaseSession(vi_, nullptr, data_);
  }

 private:
  ViSession vi_;
  SessionData* data_ = nullptr;
  ViStatus status_;
  bool released_ = false;
};

// Session lifecycle steps shared by every creation path.
// Builds the record for `vi`; nullptr when memory ran out.
std::unique_ptr<SessionData> BuildSessionData(ViSession vi) noexcept;
// Enters the record in the live set. Throws std::bad_alloc.
void PublishSessionData(const SessionData& data);
// Takes the record out of the live set and frees it with everything it owns.
void DestroySessionData(std::unique_ptr<SessionData> data) noexcept;

// Fills a record before it is published (nobody else can reach it yet).
using PrepareSessionData = ViStatus (*)(SessionData& data);

// Issues a handle, builds its record, lets `prepare` (when given) fill it, publishes it and
// hangs it on the handle. Session creation builds on this; tests use it without `prepare` to
// open bare sessions. On failure nothing is left; a record that could not be built or
// prepared gives VI_ERROR_ALLOC.
ViStatus NewEngineSession(ViSession* vi, PrepareSessionData prepare = nullptr) noexcept;

// The most sessions one chain of specific-driver links reaches: a walk along links ends there,
// and so does the locking of links made by hand, which need not hold what no walk can visit.
constexpr int kLongestLinkChain = 32;

namespace detail {
// The sessions a walk has visited; only walks that leave their start pay for it.
class VisitedSessions {
 public:
  explicit VisitedSessions(const SessionData* start) noexcept { visited_[count_++] = start; }
  // Records `next`; false when it was visited before (or the chain is absurdly long).
  bool Visit(const SessionData* next) noexcept {
    for (int i = 0; i < count_; ++i) {
      if (visited_[i] == next) return false;
    }
    if (count_ == kLongestLinkChain) return false;
    visited_[count_++] = next;
    return true;
  }

 private:
  const SessionData* visited_[kLongestLinkChain];
  int count_ = 0;
};
}  // namespace detail

template <typename Visit>
LinkWalkEnd WalkSessionLinks(SessionData& start, Visit visit) {
  if (visit(start)) return LinkWalkEnd::kStopped;
  SessionData* current = &start;
  ViSession held = current->LinkHeldByCaller();
  if (held == 0 && current->specificDriverSession == 0) return LinkWalkEnd::kChainEnd;
  detail::VisitedSessions visited(&start);
  for (;;) {
    // A link this thread does not hold names no session it may enter.
    if (held == 0) return current->specificDriverSession != 0 ? LinkWalkEnd::kDeadLink : LinkWalkEnd::kChainEnd;
    SessionData* next = nullptr;
    if (LookupSession(held, &next) < VI_SUCCESS) return LinkWalkEnd::kDeadLink;
    if (!visited.Visit(next)) return LinkWalkEnd::kChainEnd;
    current = next;
    if (visit(*current)) return LinkWalkEnd::kStopped;
    held = current->LinkHeldByCaller();
  }
}

}  // namespace zor
