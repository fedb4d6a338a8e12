// Building and maintaining range tables: creation on a session's memory, freeing, rows and the
// end row, validation and the row count.
#include <limits>

#include "session/error_recording.h"
#include "range/base/range_table.h"
#include "zor/memory.h"
#include "zor/range_tables.h"
#include "zor/sessions.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

// Bytes of `rows` table rows as a Zor_Alloc size; -1 (which Zor_Alloc refuses as out of
// memory) when the count is negative or the size does not fit.
ViInt32 RowBlockSize(ViInt32 rows) noexcept {
  constexpr auto kRowSize = static_cast<ViInt32>(sizeof(RangeTableEntry));
  if (rows < 0 || rows > std::numeric_limits<ViInt32>::max() / kRowSize) return -1;
  return rows * kRowSize;
}

// Runs with the session (if any) locked by the caller.
ViStatus NewTable(ViSession vi, ViInt32 numberOfEntries, ViInt32 tableType, ViBoolean hasMin,
                  ViBoolean hasMax, RangeTablePtr* rangeTable) noexcept {
  if (!IsValidTableType(tableType) || rangeTable == nullptr) return ZOR_ERROR_INVALID_PARAMETER;

  // Zor_Alloc records its own failures, and zero-fills what it gives.
  ViAddr header = nullptr;
  ViStatus status = Zor_Alloc(vi, static_cast<ViInt32>(sizeof(RangeTable)), &header);
  if (status < VI_SUCCESS) return status;
  ViAddr rows = nullptr;
  status = Zor_Alloc(vi, RowBlockSize(numberOfEntries), &rows);
  if (status < VI_SUCCESS) {
    Zor_Free(vi, header);
    return status;
  }

  auto* entries = static_cast<RangeTableEntry*>(rows);
  MakeEndRow(entries[numberOfEntries - 1]);
  auto* table = static_cast<RangeTable*>(header);
  table->type = tableType;
  table->hasMin = hasMin != VI_FALSE ? VI_TRUE : VI_FALSE;
  table->hasMax = hasMax != VI_FALSE ? VI_TRUE : VI_FALSE;
  table->reserved = nullptr;
  table->entries = entries;
  *rangeTable = table;
  return VI_SUCCESS;
}

// Runs with the session (if any) locked by the caller. Failures are recorded, never returned.
void FreeTable(ViSession vi, RangeTable* table, ViBoolean freeCmdStrings) noexcept {
  if (table == nullptr) {
    RecordError(vi, ZOR_ERROR_INVALID_RANGE_TABLE);
    return;
  }
  if (freeCmdStrings != VI_FALSE) {
    const ViInt32 count = CountRangeTableEntries(table);
    for (ViInt32 i = 0; i < count; ++i) {
      ViString cmdString = nullptr;
      const ViStatus status =
          Zor_GetViReal64EntryFromIndex(i, table, nullptr, nullptr, nullptr, &cmdString, nullptr);
      if (status < VI_SUCCESS) {
        RecordError(vi, status);
        return;
      }
      // A string that is not ours stops everything: Zor_Free has recorded why.
      if (cmdString != nullptr && Zor_Free(vi, cmdString) < VI_SUCCESS) return;
    }
  }
  if (table->entries != nullptr && Zor_Free(vi, table->entries) < VI_SUCCESS) return;
  Zor_Free(vi, table);
}

}  // namespace
}  // namespace zor

extern "C" {

ZOR_EXPORT ViStatus Zor_RangeTableNew(ViSession vi, ViInt32 numberOfEntries, ViInt32 tableType,
                                      ViBoolean hasMin, ViBoolean hasMax,
                                      RangeTablePtr* rangeTable) {
  ViBoolean locked = VI_FALSE;
  if (vi != VI_NULL) {
    const ViStatus status = Zor_LockSession(vi, &locked);  // records its own failure
    if (status < VI_SUCCESS) return status;
  }
  const ViStatus status =
      zor::NewTable(vi, numberOfEntries, tableType, hasMin, hasMax, rangeTable);
  if (locked != VI_FALSE) Zor_UnlockSession(vi, &locked);
  return status;
}

ZOR_EXPORT ViStatus Zor_RangeTableFree(ViSession vi, RangeTablePtr rangeTable,
                                       ViBoolean freeCmdStrings) {
  ViBoolean locked = VI_FALSE;
  if (vi != VI_NULL && Zor_LockSession(vi, &locked) < VI_SUCCESS) return VI_SUCCESS;
  zor::FreeTable(vi, rangeTable, freeCmdStrings);
  if (locked != VI_FALSE) Zor_UnlockSession(vi, &locked);
  // Failures show only in the error information.
  return VI_SUCCESS;
}

ZOR_EXPORT ViStatus Zor_SetRangeTableEntry(RangeTablePtr rangeTable, ViInt32 index,
                                           ViReal64 minValue, ViReal64 maxValue,
                                           ViReal64 coercedValue, ViString cmdString,
                                           ViInt32 cmdValue) {
  if (rangeTable == nullptr) return ZOR_ERROR_INVALID_RANGE_TABLE;
  if (index < 0 || index >= zor::CountRangeTableEntries(rangeTable)) {
    return ZOR_ERROR_INVALID_PARAMETER;
  }
  RangeTableEntry& row = rangeTable->entries[index];
  row.minValue = minValue;
  row.maxValue = maxValue;
  row.coercedValue = coercedValue;
  row.cmdString = cmdString;  // ZOR_RANGE_TABLE_END_STRING shortens the table; that is allowed
  row.cmdValue = cmdValue;
  return VI_SUCCESS;
}

ZOR_EXPORT ViStatus Zor_SetRangeTableEntryViInt64(RangeTablePtr rangeTable, ViInt32 index,
                                                  ViInt64 minValue, ViInt64 maxValue,
                                                  ViInt64 coercedValue, ViString cmdString,
                                                  ViInt32 cmdValue) {
  return Zor_SetRangeTableEntry(rangeTable, index, zor::Int64AsValue(minValue),
                                zor::Int64AsValue(maxValue), zor::Int64AsValue(coercedValue),
                                cmdString, cmdValue);
}

ZOR_EXPORT ViStatus Zor_SetRangeTableEnd(RangeTablePtr rangeTable, ViInt32 index) {
  if (rangeTable == nullptr) return VI_SUCCESS;
  // Rows beyond the allocation cannot be detected, but a negative index certainly lies
  // before it: refuse it rather than write there.
  if (index < 0 || rangeTable->entries == nullptr) return ZOR_ERROR_INVALID_PARAMETER;
  RangeTableEntry* rows = rangeTable->entries;
  const ViInt32 currentEnd = zor::CountRangeTableEntries(rangeTable);
  rows[currentEnd].cmdString = nullptr;  // the old end row becomes an ordinary row
  zor::MakeEndRow(rows[index]);
  return VI_SUCCESS;
}

ZOR_EXPORT ViStatus Zor_ValidateRangeTable(RangeTablePtr rangeTable) {
  return zor::ValidateTable(rangeTable);
}

ZOR_EXPORT ViStatus Zor_GetRangeTableNumEntries(RangeTablePtr rangeTable, ViInt32* numEntries) {
  if (numEntries != nullptr) *numEntries = zor::CountRangeTableEntries(rangeTable);
  return VI_SUCCESS;
}

}  // extern "C"
