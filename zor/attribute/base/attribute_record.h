// Attribute records and their instances: what a driver declares about one instrument setting
// and the per-instance (per channel) cache, as the session record holds them. The operations
// on them are in attribute/attribute.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "attribute/base/value.h"
#include "common/ordered_array.h"
#include "interchange/base/interchange_records.h"
#include "zor/types.h"

namespace zor {

struct SessionData;
struct RepCapTable;
struct AttributeRecord;

// Instance state bits.
enum InstanceState : std::uint8_t {
  kCacheValid = 0x01,
  kSetByUser = 0x04,         // since the last invalidation
  kEverSetByUser = 0x08,
  kRequestedValueHeld = 0x10,
  kWriteInProgress = 0x20,
};

// Where an instance's currentValue came from.
enum ValueSource : ViInt32 { kSourceDefault = 0, kSourceRead = 1, kSourceWritten = 2 };

struct AttributeInstance {
  Value currentValue;
  Value requestedValue;
  Value pendingValue;
  ViInt32 source = kSourceDefault;
  AttributeRecord* attribute = nullptr;
  const char* repCapName = nullptr;  // owned by the RepCapTable
  ViInt32 index = 1;                 // position, from 1
  ViInt32 interchangeCheckMethod = ZOR_INTERCHANGE_CHECK_NONE;
  // InstanceState bits as of the session's invalidation epoch `stateEpoch`; read and change
  // them only through the functions of attribute/invalidation.h, which account for later
  // whole-session invalidations.
  std::uint8_t storedState = 0;
  std::uint64_t stateEpoch = 0;
};

// Significant digits of ViReal64 comparisons: what an attribute starts with (and what 0 asks
// for), what range-table lookups use, and the range a driver may choose from.
constexpr ViInt32 kDefaultComparePrecision = 14;
constexpr ViInt32 kMinComparePrecision = 1;
constexpr ViInt32 kMaxComparePrecision = 14;

// A callback of any signature; the record's type says which one to call it as.
using AnyCallback = void (*)();

template <typename F>
AnyCallback ToAnyCallback(F callback) noexcept {
  return reinterpret_cast<AnyCallback>(callback);
}
template <typename F>
F FromAnyCallback(AnyCallback callback) noexcept {
  return reinterpret_cast<F>(callback);
}

struct Invalidation {
  AttributeRecord* attribute;
  bool allInstances;
};

struct AttributeRecord {
  ViAttr id = 0;
  std::string name;
  ViInt32 flags = 0;
  ViInt32 type = 0;
  SessionData* session = nullptr;
  RepCapTable* repCapTable = nullptr;
  OrderedArray<std::unique_ptr<AttributeInstance>> instances;  // NULL where restricted away
  AnyCallback writeCallback = nullptr;
  AnyCallback readCallback = nullptr;
  AnyCallback checkCallback = nullptr;
  AnyCallback coerceCallback = nullptr;
  AnyCallback compareCallback = nullptr;
  ZorRangeTableCallback rangeTableCallback = nullptr;
  RangeTablePtr rangeTable = nullptr;  // not owned
  ViInt32 comparePrecision = kDefaultComparePrecision;
  std::unique_ptr<OrderedArray<Invalidation>> invalidations;        // created on first use
  std::unique_ptr<OrderedArray<CoercionRecord>> coercionRecords;    // created on first use
  Value* valueInStringTarget = nullptr;  // set while a string read or coerce callback runs
  Value defaultValue;

  // The callback slot of `kind` (ZOR_CALLBACK_...), or nullptr for another kind.
  AnyCallback* CallbackSlot(ViInt32 kind) noexcept;

  bool cacheable(bool sessionCacheEnabled) const noexcept {
    return (flags & ZOR_VAL_ALWAYS_CACHE) != 0 ||
           (sessionCacheEnabled && (flags & ZOR_VAL_NEVER_CACHE) == 0);
  }
};

}  // namespace zor
