// Coercion records are kept per attribute, sorted so that the next record to hand out is
// always the last element (removal from the end moves nothing).
#include "attribute/coercion_recording.h"

#include <cmath>
#include <memory>
#include <new>

#include "session/session.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

bool IsRecordedType(ViInt32 type) noexcept {
  return type == ZOR_TYPE_INT32 || type == ZOR_TYPE_INT64 || type == ZOR_TYPE_REAL64;
}

// The sign of a - b. Records are ordered by the values' own comparison, except that a NaN,
// which that comparison finds different from every number in both directions, is placed
// above all numbers: the binary search needs an order that does not contradict itself.
int OrderValues(const Value& a, const Value& b, ViInt32 type) noexcept {
  if (type == ZOR_TYPE_REAL64) {
    const bool aNaN = std::isnan(a.r64());
    const bool bNaN = std::isnan(b.r64());
    if (aNaN || bNaN) return aNaN == bNaN ? 0 : (aNaN ? 1 : -1);
  }
  return -CompareValues(a, b, type);
}

// The sign of a - b over (instance, requested value, coerced value).
int OrderRecords(const CoercionRecord& a, const CoercionRecord& b) noexcept {
  if (a.instanceIndex != b.instanceIndex) return a.instanceIndex < b.instanceIndex ? -1 : 1;
  const int requested = OrderValues(a.requestedValue, b.requestedValue, a.type);
  if (requested != 0) return requested;
  return OrderValues(a.coercedValue, b.coercedValue, a.type);
}

}  // namespace

ViStatus RecordCoercion(AttributeRecord& record, const AttributeInstance& instance,
                        const Value& requested, const Value& coerced) noexcept {
  SessionData* session = record.session;
  if (session == nullptr || session->recordCoercions == VI_FALSE) return VI_SUCCESS;
  if (!IsRecordedType(record.type)) return VI_SUCCESS;
  if (CompareValues(requested, coerced, record.type) == 0) return VI_SUCCESS;
  try {
    CoercionRecord entry;
    entry.requestedValue.Assign(requested, record.type);
    entry.coercedValue.Assign(coerced, record.type);
    entry.instanceIndex = instance.index;
    entry.type = record.type;
    if (!record.coercionRecords) record.coercionRecords = std::make_unique<OrderedArray<CoercionRecord>>();
    auto& records = *record.coercionRecords;
    // Descending order: an element comes before the key when it is the greater one.
    const auto beforeKey = [](const CoercionRecord& element, const CoercionRecord& key) {
      return OrderRecords(key, element);
    };
    ViInt32 insertAt = 1;
    if (records.BinarySearch(entry, beforeKey, &insertAt) == 0) records.InsertAt(insertAt, std::move(entry));
  } catch (const std::bad_alloc&) {
    return VI_ERROR_ALLOC;
  }
  // A new record may belong before the ones the cursor points into.
  session->coercionCursor = nullptr;
  return VI_SUCCESS;
}

}  // namespace zor
