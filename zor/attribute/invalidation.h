// Invalidation: the caches a write makes untrustworthy, and the explicit invalidation steps.
// Everything here runs with the owning session acquired.
#pragma once

#include <cstdint>

#include "attribute/attribute.h"
#include "session/session.h"
#include "zor/types.h"

namespace zor {

// The state bits an invalidation clears.
constexpr auto kInvalidatedBits = static_cast<std::uint8_t>(kCacheValid | kSetByUser | kRequestedValueHeld);

// A whole-session invalidation runs after every raw write to the instrument, so it must not
// walk every instance: it only advances the session's epoch, and an instance's bits stored
// under an earlier epoch are read without the invalidated ones. An attribute marked not
// supported is passed over by that invalidation, so its bits hold whatever the epoch
// (Zor_SetAttributeFlags brings them up to date before the mark changes).
inline std::uint8_t StateOf(const AttributeRecord& record, const AttributeInstance& instance) noexcept {
  const bool current = instance.stateEpoch == record.session->invalidationEpoch ||
                       (record.flags & ZOR_VAL_NOT_SUPPORTED) != 0;
  return current ? instance.storedState : static_cast<std::uint8_t>(instance.storedState & ~kInvalidatedBits);
}

inline std::uint8_t StateOf(const AttributeInstance& instance) noexcept {
  return StateOf(*instance.attribute, instance);
}

// Whether any of `bits` is set. Bits no invalidation clears are read without the epoch.
inline bool HasState(const AttributeRecord& record, const AttributeInstance& instance, std::uint8_t bits) noexcept {
  if ((bits & kInvalidatedBits) == 0) return (instance.storedState & bits) != 0;
  return (StateOf(record, instance) & bits) != 0;
}

inline bool HasState(const AttributeInstance& instance, std::uint8_t bits) noexcept {
  return HasState(*instance.attribute, instance, bits);
}

inline void SetState(AttributeInstance& instance, std::uint8_t state) noexcept {
  instance.storedState = state;
  instance.stateEpoch = instance.attribute->session->invalidationEpoch;
}

inline void AddState(AttributeInstance& instance, std::uint8_t bits) noexcept {
  SetState(instance, static_cast<std::uint8_t>(StateOf(instance) | bits));
}

inline void ClearState(AttributeInstance& instance, std::uint8_t bits) noexcept {
  SetState(instance, static_cast<std::uint8_t>(StateOf(instance) & ~bits));
}

// Clears the cache-valid, set-by-user and requested-value bits of one instance.
inline void InvalidateInstance(AttributeInstance& instance) noexcept { ClearState(instance, kInvalidatedBits); }

// Whether the cached value of `instance` can be trusted, so that a get answers from it: the
// attribute is cacheable under the session's cache switch, the cache is valid, and the value
// did not come from a write the instrument may have adjusted (ZOR_VAL_INSTRUMENT_COERCES).
// Zor_AttributeIsCached does not consult the switch and passes true for it.
inline bool CacheTrusted(const AttributeRecord& record, const AttributeInstance& instance,
                         bool sessionCacheEnabled) noexcept {
  return record.cacheable(sessionCacheEnabled) && HasState(record, instance, kCacheValid) &&
         !(instance.source == kSourceWritten && (record.flags & ZOR_VAL_INSTRUMENT_COERCES) != 0);
}


// Position of the entry naming `target` in `list`, or 0.
inline ViInt32 FindTarget(const OrderedArray<Invalidation>& list, const AttributeRecord* target) {
  return list.FindFirst([target](const Invalidation& entry) { return entry.attribute == target; });
}

// Applies the invalidation list of `written` for a write of its instance at `position` (from
// 1). Returns 0xBFFA0012 when a same-instance entry names an unsupported target (later entries
// are then not applied), else VI_SUCCESS.
ViStatus ApplyInvalidations(AttributeRecord& written, ViInt32 position) noexcept;

// Invalidates every instance of `record`; 0xBFFA0012 (and nothing changed) when it is marked
// not supported.
ViStatus InvalidateAttributeInstances(AttributeRecord& record) noexcept;

// Invalidates every attribute of the session (those marked not supported excepted) in
// constant time; always VI_SUCCESS.
ViStatus InvalidateSessionAttributes(SessionData& session) noexcept;

// Removes `target` from the invalidation list of every attribute of `session`.
void RemoveInvalidationTarget(SessionData& session, const AttributeRecord& target) noexcept;

}  // namespace zor
