/*
 * Runs the set and get pipelines for one attribute instance. A set goes through write permission,
 * the check callback, and either coercion or a plain copy into the pending value. It is then
 * compared with the cache, and ends in invalidation of dependents followed by the write callback,
 * or in a direct store into the cache. A get hands out the cached current value, or runs the read
 * callback into it first; while a write is in progress it hands out the pending value. The
 * instance's state bits carry results from one call to the next, and the session's
 * needToCheckStatus flag links every write or read to a later status check.
 */
#include "attribute/pipeline.h"

#include "attribute/invalidation.h"
#include "attribute/base/value_traits.h"
#include "session/error_recording.h"
#include "attribute/coercion_recording.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

// Innermost context of this thread. Each PipelineContextScope saves the previous pointer and puts
// it back on destruction, so a callback that re-enters the engine for another attribute unwinds to
// the outer context.
thread_local const PipelineContext* tPipelineContext = nullptr;

bool Has(ViInt32 bits, ViInt32 flag) noexcept { return (bits & flag) != 0; }

// Leaves the coerced value in instance.pendingValue; callers run it only when
// record.coerceCallback is set. The context scope lets default callbacks read this record without
// acquiring the session again.
ViStatus CallCoerce(const SessionData& session, AttributeRecord& record,
                    AttributeInstance& instance, const Value& value) {
  const ViAttr id = record.id;
  const PipelineContextScope context(session.handle, record, instance);
  if (record.type == ZOR_TYPE_STRING) {
    // The callback delivers its text through Zor_SetValInStringCallback into the pending slot;
    // starting that slot from the given text means a callback that delivers nothing leaves
    // the value it was given (and a write callback never sees a missing text).
    instance.pendingValue.SetText(value.text());
    auto coerce = FromAnyCallback<ZorCoerceCallbackViString>(record.coerceCallback);
    // The target is held on the record only for the length of the call and is cleared right after,
    // so it never points at this instance's slot outside the callback.
    record.valueInStringTarget = &instance.pendingValue;
    const ViStatus status = coerce(session.handle, instance.repCapName, id, value.text());
    record.valueInStringTarget = nullptr;
    return status;
  }
  return DispatchScalar(record.type, [&](auto traits) {
    using Traits = decltype(traits);
    auto coerce = FromAnyCallback<typename Traits::CoerceCallback>(record.coerceCallback);
    // Starting from the input means a callback that writes nothing yields the input. For example,
    // input 5 with an untouched output gives pending 5.
    typename Traits::Type coerced = Traits::Get(value);
    const ViStatus status = coerce(session.handle, instance.repCapName, id, Traits::Get(value), &coerced);
    // The pending value is replaced on success or warning only; an error leaves the earlier
    // pending value.
    if (status >= VI_SUCCESS) instance.pendingValue = Traits::Make(coerced);
    return status;
  }, ZOR_ERROR_INVALID_TYPE);
}

// True when the compare step finds the pending value different from the cached one. A compare
// callback that fails counts as "different"; its status is dropped.
bool DiffersFromCache(const SessionData& session, const AttributeRecord& record,
                      const AttributeInstance& instance) {
  // Without a compare callback the values are compared directly by type.
  if (record.compareCallback == nullptr) {
    return CompareValues(instance.currentValue, instance.pendingValue, record.type) != 0;
  }
  ViInt32 result = 0;
  ViStatus status = VI_SUCCESS;
  const PipelineContextScope context(session.handle, record, instance);
  if (record.type == ZOR_TYPE_STRING) {
    auto compare = FromAnyCallback<ZorCompareCallbackViString>(record.compareCallback);
    status = compare(session.handle, instance.repCapName, record.id, instance.pendingValue.text(),
                     instance.currentValue.text(), &result);
  } else {
    status = DispatchScalar(record.type, [&](auto traits) {
      using Traits = decltype(traits);
      auto compare = FromAnyCallback<typename Traits::CompareCallback>(record.compareCallback);
      return compare(session.handle, instance.repCapName, record.id, Traits::Get(instance.pendingValue),
                     Traits::Get(instance.currentValue), &result);
    }, ZOR_ERROR_INVALID_TYPE);
  }
  // A callback returning a warning with result 0 counts as equal. An error status counts as
  // different whatever it wrote to result.
  return status < VI_SUCCESS || result != 0;
}

// Decides whether a cacheable set must still reach the instrument; an invalid cache always does.
// Example for a read cache on an instrument that coerces: it was asked for 1.0001 and read back
// 1.0. Setting 1.0001 again differs from the cached 1.0 but equals the held requested value, so no
// write happens.
bool WriteNeeded(const SessionData& session, const AttributeRecord& record,
                 const AttributeInstance& instance) {
  if (!HasState(instance, kCacheValid)) return true;
  if (instance.source == kSourceRead) {
    if (!DiffersFromCache(session, record, instance)) return false;
    // An instrument that adjusts what it is given: compare with what was last asked for.
    if (Has(record.flags, ZOR_VAL_INSTRUMENT_COERCES) && HasState(instance, kRequestedValueHeld)) {
      return CompareValues(instance.requestedValue, instance.pendingValue, record.type) != 0;
    }
    return true;
  }
  // A cache that came from a write or a default is compared plainly, without the compare callback.
  return CompareValues(instance.currentValue, instance.pendingValue, record.type) != 0;
}

// Sends the pending value; SetCore reaches this only when record.writeCallback is set.
ViStatus CallWrite(const SessionData& session, const AttributeRecord& record,
                   const AttributeInstance& instance) {
  if (record.type == ZOR_TYPE_STRING) {
    auto write = FromAnyCallback<ZorWriteCallbackViString>(record.writeCallback);
    return write(session.handle, session.ioSession, instance.repCapName, record.id,
                 instance.pendingValue.text());
  }
  return DispatchScalar(record.type, [&](auto traits) {
    using Traits = decltype(traits);
    auto write = FromAnyCallback<typename Traits::WriteCallback>(record.writeCallback);
    return write(session.handle, session.ioSession, instance.repCapName, record.id,
                 Traits::Get(instance.pendingValue));
  }, ZOR_ERROR_INVALID_TYPE);
}

// Copies the pending value into both the cache and the requested value. A following set of the
// same value then finds WriteNeeded false.
void CacheStore(const AttributeRecord& record, AttributeInstance& instance) {
  instance.currentValue.Assign(instance.pendingValue, record.type);
  instance.requestedValue.Assign(instance.pendingValue, record.type);
  AddState(instance, kCacheValid | kRequestedValueHeld);
  instance.source = kSourceWritten;
}

// Clears the write-in-progress bit on every way out of the write path.
class WriteInProgress {
 public:
  // Clearing the cache-valid and requested-held bits before the callback runs means a failed write
  // leaves nothing trusted. The write-in-progress bit makes a re-entrant get during the callback
  // return the pending value.
  explicit WriteInProgress(AttributeInstance& instance) noexcept : instance_(instance) {
    SetState(instance_, static_cast<std::uint8_t>((StateOf(instance_) & ~(kCacheValid | kRequestedValueHeld)) |
                                                  kWriteInProgress));
  }
  // Only the write bit is cleared here; on success CacheStore has already set the other two.
  ~WriteInProgress() { ClearState(instance_, kWriteInProgress); }
  WriteInProgress(const WriteInProgress&) = delete;
  WriteInProgress& operator=(const WriteInProgress&) = delete;

 private:
  AttributeInstance& instance_;
};

ViStatus WritePath(SessionData& session, const AttributeRecord& record, AttributeInstance& instance,
                   ViInt32 optionFlags) {
  WriteInProgress writing(instance);
  // The status check is marked due before the write runs, so even a failing write leaves it
  // pending for a later call.
  if (!Has(record.flags, ZOR_VAL_NO_STATUS_CHECK)) session.needToCheckStatus = VI_TRUE;
  ViStatus status = VI_SUCCESS;
  if (KeepFirstWarning(&status, CallWrite(session, record, instance))) return status;  // cache stays invalid
  CacheStore(record, instance);
  // The wait runs after CacheStore, so its failure returns an error while the cache already holds
  // the new value.
  if (Has(record.flags, ZOR_VAL_OPC_AFTER_WRITE) && session.opcCallback != nullptr) {
    if (KeepFirstWarning(&status, session.opcCallback(session.handle, session.ioSession))) return status;
  }
  // Only end-user calls check instrument status here; internal sets leave the check due.
  if (Has(optionFlags, ZOR_VAL_USER_CALL)) KeepFirstWarning(&status, StatusCheck(session, record));
  return status;
}

ViStatus CallRead(SessionData& session, AttributeRecord& record, AttributeInstance& instance) {
  if (record.type == ZOR_TYPE_STRING) {
    // The callback gets the current text and delivers the new one into a separate slot, so the
    // text it was given stays valid for the whole call.
    Value delivered;
    auto read = FromAnyCallback<ZorReadCallbackViString>(record.readCallback);
    record.valueInStringTarget = &delivered;
    const ViStatus status = read(session.handle, session.ioSession, instance.repCapName, record.id,
                                 instance.currentValue.text());
    record.valueInStringTarget = nullptr;
    // A successful text read that delivers nothing leaves the cached text as it was.
    if (status >= VI_SUCCESS && delivered.holdsText()) instance.currentValue.Swap(delivered);
    return status;
  }
  return DispatchScalar(record.type, [&](auto traits) {
    using Traits = decltype(traits);
    auto read = FromAnyCallback<typename Traits::ReadCallback>(record.readCallback);
    // Starting from the cached value means a callback that writes nothing leaves it unchanged.
    typename Traits::Type value = Traits::Get(instance.currentValue);
    const ViStatus status = read(session.handle, session.ioSession, instance.repCapName, record.id, &value);
    if (status >= VI_SUCCESS) instance.currentValue = Traits::Make(value);
    return status;
  }, ZOR_ERROR_INVALID_TYPE);
}

ViStatus ReadPath(SessionData& session, AttributeRecord& record, AttributeInstance& instance,
                  ViInt32 optionFlags) {
  // The requested-held bit is saved so a successful read can restore it. The requested value
  // itself is untouched, so WriteNeeded can still compare against it after the read.
  const auto requestedHeld = static_cast<std::uint8_t>(StateOf(instance) & kRequestedValueHeld);
  // Cleared first so a failing wait or read leaves the cache invalid and the next get reads again.
  ClearState(instance, kCacheValid | kRequestedValueHeld);
  if (!Has(record.flags, ZOR_VAL_NO_STATUS_CHECK)) session.needToCheckStatus = VI_TRUE;
  ViStatus status = VI_SUCCESS;
  if (Has(record.flags, ZOR_VAL_OPC_BEFORE_READ) && session.opcCallback != nullptr) {
    if (KeepFirstWarning(&status, session.opcCallback(session.handle, session.ioSession))) return status;
  }
  const ViStatus read = CallRead(session, record, instance);
  if (record.type == ZOR_TYPE_STRING) {
    status = read;  // a text read's own status replaces an earlier warning
    if (read < VI_SUCCESS) return status;
  } else if (KeepFirstWarning(&status, read)) {
    return status;
  }
  instance.source = kSourceRead;
  // The cache becomes valid and the requested-held bit returns to what it was before the read.
  AddState(instance, static_cast<std::uint8_t>(kCacheValid | requestedHeld));
  if (Has(optionFlags, ZOR_VAL_USER_CALL)) KeepFirstWarning(&status, StatusCheck(session, record));
  return status;
}

}  // namespace

const PipelineContext* CurrentPipelineContext() noexcept { return tPipelineContext; }

PipelineContextScope::PipelineContextScope(ViSession vi, const AttributeRecord& record,
                                           const AttributeInstance& instance) noexcept
    : context_{vi, &record, &instance}, outer_(tPipelineContext) {
  // Scopes are stack objects, so the restore in the destructor runs in reverse order of the
  // pushes.
  tPipelineContext = &context_;
}

PipelineContextScope::~PipelineContextScope() { tPipelineContext = outer_; }

ViStatus WritePermission(const SessionData& session, const AttributeRecord& record,
                         ViInt32 optionFlags) noexcept {
  // Until session creation completes, every attribute may be written, including read-only ones.
  if (session.creationComplete == VI_FALSE) return VI_SUCCESS;
  if (Has(record.flags, ZOR_VAL_NOT_WRITABLE)) return ZOR_ERROR_ATTRIBUTE_READ_ONLY;
  // This restriction applies to end-user calls only; internal sets pass.
  if (Has(optionFlags, ZOR_VAL_USER_CALL) && Has(record.flags, ZOR_VAL_NOT_USER_WRITABLE)) {
    return ZOR_ERROR_ATTRIBUTE_READ_ONLY;
  }
  return VI_SUCCESS;
}

ViStatus CallCheck(ViSession vi, const AttributeRecord& record, const AttributeInstance& instance,
                   const Value& value) {
  if (record.checkCallback == nullptr) return VI_SUCCESS;
  // Scope set so default check callbacks can consult this record directly.
  const PipelineContextScope context(vi, record, instance);
  if (record.type == ZOR_TYPE_STRING) {
    auto check = FromAnyCallback<ZorCheckCallbackViString>(record.checkCallback);
    return check(vi, instance.repCapName, record.id, value.text());
  }
  return DispatchScalar(record.type, [&](auto traits) {
    using Traits = decltype(traits);
    auto check = FromAnyCallback<typename Traits::CheckCallback>(record.checkCallback);
    return check(vi, instance.repCapName, record.id, Traits::Get(value));
  }, ZOR_ERROR_INVALID_TYPE);
}

ViStatus StatusCheck(SessionData& session, const AttributeRecord& record) {
  // Any one of these conditions skips the check and leaves needToCheckStatus unchanged.
  if (Has(record.flags, ZOR_VAL_NO_STATUS_CHECK) || session.needToCheckStatus == VI_FALSE ||
      session.simulate != VI_FALSE || session.queryInstrStatus == VI_FALSE ||
      session.checkStatusCallback == nullptr) {
    return VI_SUCCESS;
  }
  const ViStatus status = session.checkStatusCallback(session.handle, session.ioSession);
  // The flag is cleared only when the check does not fail, so a failed check is retried on the
  // next call.
  if (status >= VI_SUCCESS) session.needToCheckStatus = VI_FALSE;
  return status;
}

ViStatus SetCore(SessionData& session, AttributeRecord& record, AttributeInstance& instance,
                 const Value& newValue, ViInt32 optionFlags) {
  // Computed once; it decides both the cache-only shortcut and whether the comparison can skip the
  // write.
  const bool cacheable = record.cacheable(session.cacheEnabled != VI_FALSE);
  ViStatus status = WritePermission(session, record, optionFlags);
  if (status < VI_SUCCESS) return status;
  const bool cacheOnly = Has(optionFlags, ZOR_VAL_CACHE_ONLY);
  if (cacheOnly) {
    if (Has(record.flags, ZOR_VAL_NEVER_CACHE)) return ZOR_ERROR_NEVER_CACHE_ATTRIBUTE;
    // A cache-only set on an uncacheable attribute returns here, with no check, no store and no
    // set-by-user marking.
    if (!cacheable) return status;
  }
  if (session.rangeCheckEnabled != VI_FALSE &&
      KeepFirstWarning(&status, CallCheck(session.handle, record, instance, newValue))) {
    return status;
  }
  if (record.coerceCallback != nullptr) {
    if (KeepFirstWarning(&status, CallCoerce(session, record, instance, newValue))) return status;
    // RecordCoercion receives both the caller's value and the coerced pending value.
    if (KeepFirstWarning(&status, RecordCoercion(record, instance, newValue, instance.pendingValue))) return status;
  } else {
    instance.pendingValue.Assign(newValue, record.type);
  }
  // An uncacheable attribute always proceeds; a cacheable one proceeds only when WriteNeeded says
  // so.
  if (!cacheable || WriteNeeded(session, record, instance)) {
    if (!cacheOnly) {
      // Dependents are invalidated before the write runs, so they stay invalidated even if the
      // write then fails.
      ApplyInvalidations(record, instance.index);  // its status is not looked at
      const bool writes = record.writeCallback != nullptr &&
                          (session.simulate == VI_FALSE || Has(record.flags, ZOR_VAL_CALLBACKS_IN_SIMULATION));
      if (writes) {
        if (KeepFirstWarning(&status, WritePath(session, record, instance, optionFlags))) return status;
      } else {
        // With no write callback, or while simulating without the flag, the value goes straight
        // into the cache.
        CacheStore(record, instance);
      }
    } else {
      CacheStore(record, instance);
    }
  }
  // Marked even when an unchanged value skipped the write; a failed write has already returned.
  if (!Has(optionFlags, ZOR_VAL_NOT_SET_BY_USER)) AddState(instance, kSetByUser | kEverSetByUser);
  return status;
}

ViStatus GetCore(SessionData& session, AttributeRecord& record, AttributeInstance& instance,
                 ViInt32 optionFlags, const Value** result) {
  *result = nullptr;
  if (session.creationComplete != VI_FALSE) {
    if (Has(record.flags, ZOR_VAL_NOT_READABLE)) return ZOR_ERROR_ATTRIBUTE_WRITE_ONLY;
    if (Has(optionFlags, ZOR_VAL_USER_CALL) && Has(record.flags, ZOR_VAL_NOT_USER_READABLE)) {
      return ZOR_ERROR_ATTRIBUTE_WRITE_ONLY;
    }
  }
  // A get from inside this instance's write callback sees the value being written.
  if (HasState(record, instance, kWriteInProgress)) {
    *result = &instance.pendingValue;
    return VI_SUCCESS;
  }
  ViStatus status = VI_SUCCESS;
  if (!CacheTrusted(record, instance, session.cacheEnabled != VI_FALSE)) {
    if (record.readCallback != nullptr &&
        (session.simulate == VI_FALSE || Has(record.flags, ZOR_VAL_CALLBACKS_IN_SIMULATION))) {
      status = ReadPath(session, record, instance, optionFlags);
      if (status < VI_SUCCESS) return status;
    } else {
      // Without a usable read callback the current value is handed out as is. It is marked valid
      // only when a read callback exists but simulation suppressed it.
      instance.source = kSourceRead;
      if (record.readCallback != nullptr) AddState(instance, kCacheValid);
    }
  }
  *result = &instance.currentValue;
  return status;
}

Value ValueFromArguments(ViInt32 type, va_list& arguments) {
  if (type == ZOR_TYPE_STRING) return Value::OfText(va_arg(arguments, const char*));
  // An unknown type reads nothing from the list and yields an empty Value.
  return DispatchScalar(type, [&](auto traits) {
    using Traits = decltype(traits);
    // Narrowing a promoted ViBoolean keeps its low 16 bits, which are the value.
    return Traits::Make(static_cast<typename Traits::Type>(va_arg(arguments, typename Traits::Promoted)));
  }, Value());
}

}  // namespace zor
