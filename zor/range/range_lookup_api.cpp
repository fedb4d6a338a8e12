// The fifteen lookups drivers use to translate between attribute values, command strings and
// command numbers. A table is plain data that drivers may declare statically, so every lookup
// reads it in place, walks it row by row up to its end row and caches nothing: a table may be
// changed while it is attached to an attribute.
#include <cstdint>

#include "attribute/attribute.h"
#include "session/error_recording.h"
#include "range/base/range_table.h"
#include "zor/range_tables.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

// Each ViReal64 and ViInt32 matcher passes this count to PrecisionCompare, whose threshold is 10
// to the power (1 - digits), here 1e-13 relative: a value of 1.0 matches a field of
// 1.00000000000001, since their relative difference of 1e-14 is below it.
constexpr ViInt32 kLookupDigits = kDefaultComparePrecision;

// Every pointer is optional: LookupRow fills only the non-null ones, so a caller asks for just the
// outputs it wants and leaves the rest nullptr.
template <typename T>
struct RowOutputs {
  T* minValue = nullptr;
  T* maxValue = nullptr;
  T* coercedValue = nullptr;
  // The position of the matched row, counted from 0.
  ViInt32* index = nullptr;
  // Receives the row's own cmdString pointer, so the text stays owned by the table and is not
  // copied.
  ViString* cmdString = nullptr;
  ViInt32* cmdValue = nullptr;
};

// Finds the first row of `table` that `matches(type, row, index)` accepts and writes the
// requested outputs from it, each value field converted by `convert`. A failure writes
// nothing and is recorded on the calling thread only: lookups have no session.
template <typename T, typename Matches, typename Convert>
ViStatus LookupRow(const RangeTable* table, Matches matches, Convert convert,
                   const RowOutputs<T>& out) noexcept {
  // The result when a valid table has no row that matches: the loop below then falls through to
  // the record with this status.
  ViStatus status = ZOR_ERROR_INVALID_VALUE;
  if (table == nullptr) {
    // Checked before ValidateTable, which passes a null table as success; without this order the
    // loop would read through a null pointer.
    status = ZOR_ERROR_NO_RANGE_TABLE;
  } else if (ValidateTable(table) < VI_SUCCESS) {
    // ValidateTable guarantees a known type, a non-null entries pointer and at least one row
    // before the end row; the loop still relies on the table having an end row to stop.
    status = ZOR_ERROR_INVALID_RANGE_TABLE;
  } else {
    for (ViInt32 i = 0; !IsEndRow(table->entries[i]); ++i) {
      const RangeTableEntry& row = table->entries[i];
      // The first matching row wins: in a ranged table with rows [0, 10] and [5, 20], the value 7
      // reports index 0, and duplicate command values report the earlier row.
      if (!matches(table->type, row, i)) continue;
      // Each value field goes through the family's conversion, so one walk serves the ViReal64,
      // ViInt32 and ViInt64 lookups.
      if (out.minValue != nullptr) *out.minValue = convert(row.minValue);
      if (out.maxValue != nullptr) *out.maxValue = convert(row.maxValue);
      if (out.coercedValue != nullptr) *out.coercedValue = convert(row.coercedValue);
      if (out.index != nullptr) *out.index = i;
      if (out.cmdString != nullptr) *out.cmdString = row.cmdString;
      if (out.cmdValue != nullptr) *out.cmdValue = row.cmdValue;
      // Success records nothing on the calling thread.
      return VI_SUCCESS;
    }
  }
  // VI_NULL as the session: the failure is recorded on the calling thread only, and no output has
  // been written.
  return RecordError(VI_NULL, status);
}

// Row matchers of the ViReal64 family (which the ViInt32 family shares): values compare to
// 14 significant digits.
auto Real64ByValue(ViReal64 value) noexcept {
  // A discrete row is one value held in minValue; ranged and coerced rows accept the closed
  // interval from minValue to maxValue, both bounds within the precision.
  return [value](ViInt32 type, const RangeTableEntry& row, ViInt32) {
    if (type == ZOR_RANGE_DISCRETE) return PrecisionCompare(kLookupDigits, value, row.minValue) == 0;
    // For a row from 1.0 to 10.0, the value 10.000000000000001 still matches: its comparison with
    // 10.0 gives 0 rather than 1, because the relative difference is below 1e-13.
    return PrecisionCompare(kLookupDigits, value, row.minValue) != -1 &&
           PrecisionCompare(kLookupDigits, value, row.maxValue) != 1;
  };
}
// Ignores the table type and compares only the coercedValue field.
auto Real64ByCoercedValue(ViReal64 key) noexcept {
  // The difference is taken relative to the key, as PrecisionCompare always takes it relative to
  // its first value.
  return [key](ViInt32, const RangeTableEntry& row, ViInt32) {
    return PrecisionCompare(kLookupDigits, key, row.coercedValue) == 0;
  };
}

// Row matchers of the ViInt64 family: exact signed 64-bit comparisons, no trip through double.
auto Int64ByValue(std::int64_t value) noexcept {
  // Rows of such tables hold ViInt64 bit patterns, so minValue and maxValue are reinterpreted
  // rather than compared as doubles.
  return [value](ViInt32 type, const RangeTableEntry& row, ViInt32) {
    const std::int64_t low = ValueAsInt64(row.minValue);
    // A discrete row matches only the exact value of its minValue field; other types accept the
    // inclusive range.
    if (type == ZOR_RANGE_DISCRETE) return value == low;
    return low <= value && value <= ValueAsInt64(row.maxValue);
  };
}
// Exact equality with the coercedValue field's bit pattern, whatever the table type.
auto Int64ByCoercedValue(std::int64_t key) noexcept {
  return [key](ViInt32, const RangeTableEntry& row, ViInt32) {
    return key == ValueAsInt64(row.coercedValue);
  };
}

// Matchers common to every family.
auto ByString(const char* key) noexcept {
  // Matches through MatchResponseString, so an instrument reply "VOLT\n" finds the row whose
  // cmdString is "VOLT"; a null key matches only a row whose cmdString is null.
  return [key](ViInt32, const RangeTableEntry& row, ViInt32) {
    return MatchResponseString(row.cmdString, key);
  };
}
// Exact equality on cmdValue; the table type plays no part.
auto ByCmdValue(ViInt32 key) noexcept {
  return [key](ViInt32, const RangeTableEntry& row, ViInt32) { return row.cmdValue == key; };
}
// Rows are only visited up to the end row, so this also enforces 0 <= key < entries.
auto ByIndex(ViInt32 key) noexcept {
  // A negative or too large index therefore ends in ZOR_ERROR_INVALID_VALUE, the same status as
  // any other miss.
  return [key](ViInt32, const RangeTableEntry&, ViInt32 index) { return index == key; };
}

template <typename Matches>
ViStatus LookupReal64(const RangeTable* table, Matches matches,
                      const RowOutputs<ViReal64>& out) noexcept {
  // FieldAsReal64 hands the fields out unchanged.
  return LookupRow(table, matches, FieldAsReal64, out);
}
template <typename Matches>
ViStatus LookupInt32(const RangeTable* table, Matches matches,
                     const RowOutputs<ViInt32>& out) noexcept {
  // TruncateToInt32 keeps every output defined: a coercedValue of 1e10 comes out as 2147483647 and
  // a NaN field as 0.
  return LookupRow(table, matches, TruncateToInt32, out);
}
template <typename Matches>
ViStatus LookupInt64(const RangeTable* table, Matches matches,
                     const RowOutputs<ViInt64>& out) noexcept {
  // ValueAsInt64 reinterprets the field's bits; a table meant for these lookups has to store its
  // values as bit patterns, such as those Int64AsValue makes, not as converted doubles.
  return LookupRow(table, matches, ValueAsInt64, out);
}

}  // namespace
}  // namespace zor

using zor::RowOutputs;

extern "C" {

// ---- ViReal64 lookups ----

ZOR_EXPORT ViStatus Zor_GetViReal64EntryFromValue(ViReal64 value, RangeTablePtr rangeTable,
                                                ViReal64* minValue, ViReal64* maxValue,
                                                ViReal64* coercedValue, ViInt32* index,
                                                ViString* cmdString, ViInt32* cmdValue) {
  return zor::LookupReal64(rangeTable, zor::Real64ByValue(value),
                           RowOutputs<ViReal64>{minValue, maxValue, coercedValue, index,
                                                cmdString, cmdValue});
}

// The string is the key here, so there is no cmdString output and nullptr takes its place.
ZOR_EXPORT ViStatus Zor_GetViReal64EntryFromString(ViConstString string, RangeTablePtr rangeTable,
                                                 ViReal64* minValue, ViReal64* maxValue,
                                                 ViReal64* coercedValue, ViInt32* index,
                                                 ViInt32* cmdValue) {
  return zor::LookupReal64(rangeTable, zor::ByString(string),
                           RowOutputs<ViReal64>{minValue, maxValue, coercedValue, index,
                                                nullptr, cmdValue});
}

// The index is the key here, so there is no index output.
ZOR_EXPORT ViStatus Zor_GetViReal64EntryFromIndex(ViInt32 index, RangeTablePtr rangeTable,
                                                ViReal64* minValue, ViReal64* maxValue,
                                                ViReal64* coercedValue, ViString* cmdString,
                                                ViInt32* cmdValue) {
  return zor::LookupReal64(rangeTable, zor::ByIndex(index),
                           RowOutputs<ViReal64>{minValue, maxValue, coercedValue, nullptr,
                                                cmdString, cmdValue});
}

// The command value is the key here, so there is no cmdValue output.
ZOR_EXPORT ViStatus Zor_GetViReal64EntryFromCmdValue(ViInt32 cmdValue, RangeTablePtr rangeTable,
                                                   ViReal64* minValue, ViReal64* maxValue,
                                                   ViReal64* coercedValue, ViInt32* index,
                                                   ViString* cmdString) {
  return zor::LookupReal64(rangeTable, zor::ByCmdValue(cmdValue),
                           RowOutputs<ViReal64>{minValue, maxValue, coercedValue, index,
                                                cmdString, nullptr});
}

// The coerced value is the key here, so there is no coercedValue output.
ZOR_EXPORT ViStatus Zor_GetViReal64EntryFromCoercedVal(ViReal64 coercedValue,
                                                     RangeTablePtr rangeTable,
                                                     ViReal64* minValue, ViReal64* maxValue,
                                                     ViInt32* index, ViString* cmdString,
                                                     ViInt32* cmdValue) {
  return zor::LookupReal64(rangeTable, zor::Real64ByCoercedValue(coercedValue),
                           RowOutputs<ViReal64>{minValue, maxValue, nullptr, index, cmdString,
                                                cmdValue});
}

// ---- ViInt32 lookups: the ViReal64 lookups with the key widened exactly and the value
// outputs truncated toward zero ----

ZOR_EXPORT ViStatus Zor_GetViInt32EntryFromValue(ViInt32 value, RangeTablePtr rangeTable,
                                                ViInt32* minValue, ViInt32* maxValue,
                                                ViInt32* coercedValue, ViInt32* index,
                                                ViString* cmdString, ViInt32* cmdValue) {
  // Every ViInt32 converts to a double exactly, and two different integers below 2^31 differ by
  // more than 4.7e-10 relative, well above 1e-13, so the 14-digit comparison tells integer keys
  // and integer fields apart exactly.
  return zor::LookupInt32(rangeTable, zor::Real64ByValue(static_cast<ViReal64>(value)),
                          RowOutputs<ViInt32>{minValue, maxValue, coercedValue, index,
                                              cmdString, cmdValue});
}

ZOR_EXPORT ViStatus Zor_GetViInt32EntryFromString(ViConstString string, RangeTablePtr rangeTable,
                                                 ViInt32* minValue, ViInt32* maxValue,
                                                 ViInt32* coercedValue, ViInt32* index,
                                                 ViInt32* cmdValue) {
  return zor::LookupInt32(rangeTable, zor::ByString(string),
                          RowOutputs<ViInt32>{minValue, maxValue, coercedValue, index, nullptr,
                                              cmdValue});
}

ZOR_EXPORT ViStatus Zor_GetViInt32EntryFromIndex(ViInt32 index, RangeTablePtr rangeTable,
                                                ViInt32* minValue, ViInt32* maxValue,
                                                ViInt32* coercedValue, ViString* cmdString,
                                                ViInt32* cmdValue) {
  return zor::LookupInt32(rangeTable, zor::ByIndex(index),
                          RowOutputs<ViInt32>{minValue, maxValue, coercedValue, nullptr,
                                              cmdString, cmdValue});
}

ZOR_EXPORT ViStatus Zor_GetViInt32EntryFromCmdValue(ViInt32 cmdValue, RangeTablePtr rangeTable,
                                                   ViInt32* minValue, ViInt32* maxValue,
                                                   ViInt32* coercedValue, ViInt32* index,
                                                   ViString* cmdString) {
  return zor::LookupInt32(rangeTable, zor::ByCmdValue(cmdValue),
                          RowOutputs<ViInt32>{minValue, maxValue, coercedValue, index, cmdString,
                                              nullptr});
}

ZOR_EXPORT ViStatus Zor_GetViInt32EntryFromCoercedVal(ViInt32 coercedValue,
                                                     RangeTablePtr rangeTable,
                                                     ViInt32* minValue, ViInt32* maxValue,
                                                     ViInt32* index, ViString* cmdString,
                                                     ViInt32* cmdValue) {
  // The same exact widening as in Zor_GetViInt32EntryFromValue, matched against coercedValue;
  // minValue and maxValue are truncated on output.
  return zor::LookupInt32(rangeTable,
                          zor::Real64ByCoercedValue(static_cast<ViReal64>(coercedValue)),
                          RowOutputs<ViInt32>{minValue, maxValue, nullptr, index, cmdString,
                                              cmdValue});
}

// ---- ViInt64 lookups ----

ZOR_EXPORT ViStatus Zor_GetViInt64EntryFromValue(ViInt64 value, RangeTablePtr rangeTable,
                                                ViInt64* minValue, ViInt64* maxValue,
                                                ViInt64* coercedValue, ViInt32* index,
                                                ViString* cmdString, ViInt32* cmdValue) {
  // Compared as signed 64-bit integers, so values beyond 2^53 keep their full precision, which a
  // trip through double would lose.
  return zor::LookupInt64(rangeTable, zor::Int64ByValue(value),
                          RowOutputs<ViInt64>{minValue, maxValue, coercedValue, index,
                                                   cmdString, cmdValue});
}

ZOR_EXPORT ViStatus Zor_GetViInt64EntryFromString(ViConstString string, RangeTablePtr rangeTable,
                                                 ViInt64* minValue, ViInt64* maxValue,
                                                 ViInt64* coercedValue, ViInt32* index,
                                                 ViInt32* cmdValue) {
  return zor::LookupInt64(rangeTable, zor::ByString(string),
                          RowOutputs<ViInt64>{minValue, maxValue, coercedValue, index,
                                                   nullptr, cmdValue});
}

ZOR_EXPORT ViStatus Zor_GetViInt64EntryFromIndex(ViInt32 index, RangeTablePtr rangeTable,
                                                ViInt64* minValue, ViInt64* maxValue,
                                                ViInt64* coercedValue, ViString* cmdString,
                                                ViInt32* cmdValue) {
  return zor::LookupInt64(rangeTable, zor::ByIndex(index),
                          RowOutputs<ViInt64>{minValue, maxValue, coercedValue, nullptr,
                                                   cmdString, cmdValue});
}

ZOR_EXPORT ViStatus Zor_GetViInt64EntryFromCmdValue(ViInt32 cmdValue, RangeTablePtr rangeTable,
                                                   ViInt64* minValue, ViInt64* maxValue,
                                                   ViInt64* coercedValue, ViInt32* index,
                                                   ViString* cmdString) {
  return zor::LookupInt64(rangeTable, zor::ByCmdValue(cmdValue),
                          RowOutputs<ViInt64>{minValue, maxValue, coercedValue, index,
                                                   cmdString, nullptr});
}

ZOR_EXPORT ViStatus Zor_GetViInt64EntryFromCoercedVal(ViInt64 coercedValue,
                                                     RangeTablePtr rangeTable,
                                                     ViInt64* minValue, ViInt64* maxValue,
                                                     ViInt32* index, ViString* cmdString,
                                                     ViInt32* cmdValue) {
  // Exact bit-pattern equality with coercedValue; there is no tolerance as in the ViReal64
  // lookups.
  return zor::LookupInt64(rangeTable, zor::Int64ByCoercedValue(coercedValue),
                          RowOutputs<ViInt64>{minValue, maxValue, nullptr, index,
                                                   cmdString, cmdValue});
}

}  // extern "C"
