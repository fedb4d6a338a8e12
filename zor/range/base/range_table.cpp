// The range-table primitives every part of the engine shares: validation, the walk of a
// table's rows, the comparison to significant digits and the field conversions.
#include "range/base/range_table.h"
#include "zor/status_codes.h"
#include "zor/types.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace zor {

int PrecisionCompare(ViInt32 digits, ViReal64 a, ViReal64 b) noexcept {
  if (a == b) return 0;
  // pow reports trouble only through errno, so clear it first and trust the threshold only if
  // it is still clear afterwards.
  errno = 0;
  const ViReal64 difference = (a == 0.0) ? std::fabs(b) : std::fabs(a - b) / std::fabs(a);
  const ViReal64 threshold = std::pow(10.0, static_cast<ViReal64>(1 - digits));
  if (threshold > difference && errno == 0) return 0;
  // A NaN fails every ordered comparison and lands here as "greater".
  return a < b ? -1 : 1;
}

bool MatchResponseString(const char* stored, const char* given) noexcept {
  if (stored == nullptr || given == nullptr) return stored == given;
  const std::size_t length = std::strlen(stored);
  if (std::strncmp(stored, given, length) != 0) return false;
  // An instrument's response arrives with its line terminator; whatever follows it is noise.
  const char next = given[length];
  return next == '\0' || next == '\r' || next == '\n';
}

ViInt32 CountRangeTableEntries(const RangeTable* table) noexcept {
  if (table == nullptr || table->entries == nullptr) return 0;
  ViInt32 count = 0;
  while (!IsEndRow(table->entries[count])) ++count;
  return count;
}

ViInt32 TruncateToInt32(ViReal64 value) noexcept {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<ViReal64>(std::numeric_limits<ViInt32>::min())) {
    return std::numeric_limits<ViInt32>::min();
  }
  if (value >= static_cast<ViReal64>(std::numeric_limits<ViInt32>::max())) {
    return std::numeric_limits<ViInt32>::max();
  }
  return static_cast<ViInt32>(value);  // truncates toward zero
}

std::int64_t ValueAsInt64(ViReal64 field) noexcept {
  std::int64_t value = 0;
  std::memcpy(&value, &field, sizeof value);
  return value;
}

ViReal64 Int64AsValue(std::int64_t value) noexcept {
  ViReal64 field = 0.0;
  std::memcpy(&field, &value, sizeof field);
  return field;
}


bool IsValidTableType(ViInt32 type) noexcept {
  return type == ZOR_RANGE_DISCRETE || type == ZOR_RANGE_RANGED || type == ZOR_RANGE_COERCED;
}

ViStatus ValidateTable(const RangeTable* table) noexcept {
  if (table == nullptr) return VI_SUCCESS;  // no table: the caller decides what that means
  // A header without rows cannot be read at all; it is as unusable as one without entries.
  if (!IsValidTableType(table->type) || table->entries == nullptr ||
      IsEndRow(table->entries[0])) {
    return ZOR_ERROR_INVALID_RANGE_TABLE;
  }
  return VI_SUCCESS;
}

void MakeEndRow(RangeTableEntry& row) noexcept {
  row.minValue = 0.0;
  row.maxValue = 0.0;
  row.coercedValue = 0.0;
  row.cmdString = ZOR_RANGE_TABLE_END_STRING;
  row.cmdValue = 0;
}

}  // namespace zor
