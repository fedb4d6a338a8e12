// The engine's status table, made from the status lists of zor/status_list.h: VISA's rows first,
// then the engine's own, each in the lists' order.
#include "errors/status_table.h"
#include "zor/status_list.h"
#include "zor/types.h"

namespace zor {
namespace {

// Stored order matters: lookups walk the rows from the top and take the first match.
constexpr StatusMessage kRows[] = {
#define ZOR_ENGINE_ROW(name, code, message, supportMessage) \
  {static_cast<ViStatus>(code), #name, message},
    ZOR_VISA_STATUS_MAP(ZOR_ENGINE_ROW) ZOR_STATUS_MAP(ZOR_ENGINE_ROW)
#undef ZOR_ENGINE_ROW
};

static_assert(sizeof(kRows) / sizeof(kRows[0]) == kStatusTableSize,
              "the status table has one row per listed status");

}  // namespace

StatusTableView StatusTable() noexcept { return StatusTableView{kRows, kStatusTableSize}; }

const StatusMessage* FindStatusMessage(ViStatus code) noexcept {
  for (const StatusMessage& row : kRows) {
    if (row.code == code) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace zor
