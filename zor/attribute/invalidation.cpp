// Applying invalidation lists during a set, and invalidating instances, attributes and whole
// sessions; pruning the lists when an attribute goes away.
#include "attribute/invalidation.h"

#include "session/session.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {

ViStatus InvalidateAttributeInstances(AttributeRecord& record) noexcept {
  if ((record.flags & ZOR_VAL_NOT_SUPPORTED) != 0) return ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED;
  for (auto& instance : record.instances) {
    if (instance) InvalidateInstance(*instance);  // NULL: restricted away
  }
  return VI_SUCCESS;
}

ViStatus InvalidateSessionAttributes(SessionData& session) noexcept {
  ++session.invalidationEpoch;  // 64 bits: no wrap-around in any process's lifetime
  return VI_SUCCESS;
}

ViStatus ApplyInvalidations(AttributeRecord& written, ViInt32 position) noexcept {
  if (!written.invalidations) return VI_SUCCESS;
  for (const Invalidation& entry : *written.invalidations) {
    AttributeRecord& target = *entry.attribute;
    if (written.repCapTable == nullptr || entry.allInstances || target.repCapTable == nullptr) {
      InvalidateAttributeInstances(target);  // an unsupported target is passed over
      continue;
    }
    if ((target.flags & ZOR_VAL_NOT_SUPPORTED) != 0) return ZOR_ERROR_ATTRIBUTE_NOT_SUPPORTED;
    // The target may have no instance at that position (restricted away, or a shorter
    // repeated capability): there is nothing cached there to distrust.
    if (position < 1) continue;  // At() reads 0 and -1 as "last" and "first"
    auto* slot = target.instances.At(position);
    if (slot != nullptr && *slot) InvalidateInstance(**slot);
  }
  return VI_SUCCESS;
}

void RemoveInvalidationTarget(SessionData& session, const AttributeRecord& target) noexcept {
  for (auto& record : session.attributes) {
    if (!record || !record->invalidations) continue;
    const ViInt32 at = FindTarget(*record->invalidations, &target);
    if (at != 0) record->invalidations->RemoveAt(at);  // a target occurs at most once per list
  }
}

}  // namespace zor
