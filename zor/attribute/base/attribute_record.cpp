/*
 * Maps a ZOR_CALLBACK_ kind code to the address of the matching callback field, so one pointer can
 * read or replace it; other kinds give nullptr.
 */
#include "attribute/base/attribute_record.h"
#include "zor/types.h"

namespace zor {

AnyCallback* AttributeRecord::CallbackSlot(ViInt32 kind) noexcept {
  switch (kind) {
    case ZOR_CALLBACK_READ: return &readCallback;
    case ZOR_CALLBACK_WRITE: return &writeCallback;
    case ZOR_CALLBACK_COMPARE: return &compareCallback;
    case ZOR_CALLBACK_CHECK: return &checkCallback;
    case ZOR_CALLBACK_COERCE: return &coerceCallback;
    default: return nullptr;
  }
}

}  // namespace zor
