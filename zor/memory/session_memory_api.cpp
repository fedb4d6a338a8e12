// Memory that lives as long as a session: drivers allocate blocks on their session and the
// session frees whatever is left when it goes. Without a session the same calls are plain heap
// allocations, so that code such as Zor_RangeTableNew works either way.
#include <cstdlib>
#include <new>

#include "session/export_guard.h"
#include "session/session.h"
#include "session/error_recording.h"
#include "zor/memory.h"
#include "zor/status_codes.h"

namespace zor {
namespace {

// A zero-filled heap block of `size` bytes. A negative size stands for a huge unsigned one
// and cannot be allocated.
ViStatus AllocateBlock(ViInt32 size, ViAddr* block) noexcept {
  *block = nullptr;
  if (size == 0) return ZOR_ERROR_INVALID_PARAMETER;
  if (size < 0) return VI_ERROR_ALLOC;
  *block = std::calloc(1, static_cast<std::size_t>(size));
  return *block != nullptr ? VI_SUCCESS : VI_ERROR_ALLOC;
}

// Registers `block` on the session, creating the list on first use.
ViStatus RegisterBlock(SessionData& data, ViAddr block) noexcept {
  try {
    if (!data.memoryBlocks) data.memoryBlocks = std::make_unique<MemoryBlocks>();
    data.memoryBlocks->blocks().Append(block);
    return VI_SUCCESS;
  } catch (...) {
    return VI_ERROR_ALLOC;
  }
}

ViStatus AllocOnSession(ViSession vi, ViInt32 size, ViAddr* memBlockPtr) noexcept {
  *memBlockPtr = nullptr;
  return WithAcquiredSession(vi, [&](SessionData& session) {
    ViAddr block = nullptr;
    ViStatus status = AllocateBlock(size, &block);
    if (status >= VI_SUCCESS) status = RegisterBlock(session, block);
    if (status < VI_SUCCESS) {
      std::free(block);
      return RecordError(vi, status);
    }
    *memBlockPtr = block;
    return status;
  });
}

ViStatus FreeOnSession(ViSession vi, ViAddr memBlock) noexcept {
  return WithAcquiredSession(vi, [&](SessionData& session) -> ViStatus {
    if (memBlock == nullptr) return VI_SUCCESS;
    MemoryBlocks* owned = session.memoryBlocks.get();
    // Oldest blocks first: they are the cheapest to free.
    const auto position =
        owned != nullptr ? owned->blocks().FindFirst([memBlock](void* b) { return b == memBlock; })
                         : 0;
    if (position == 0) return RecordError(vi, ZOR_ERROR_UNKNOWN_MEMORY_POINTER);
    std::free(owned->blocks().RemoveAt(position));
    return VI_SUCCESS;
  });
}

}  // namespace

}  // namespace zor

extern "C" {

ZOR_EXPORT ViStatus Zor_Alloc(ViSession vi, ViInt32 memBlockSize, ViAddr* memBlockPtr) {
  if (memBlockPtr == nullptr) {
    // Nowhere to put the block: allocate nothing.
    return zor::RefuseNullOutput(vi, vi == VI_NULL ? zor::NullOutput::kNotRecorded : zor::NullOutput::kRecorded);
  }
  if (vi == VI_NULL) return zor::AllocateBlock(memBlockSize, memBlockPtr);
  return zor::AllocOnSession(vi, memBlockSize, memBlockPtr);
}

ZOR_EXPORT ViStatus Zor_Free(ViSession vi, ViAddr memBlock) {
  if (vi == VI_NULL) {
    // The session lists are not consulted: the caller vouches that the block is a heap block.
    std::free(memBlock);
    return VI_SUCCESS;
  }
  return zor::FreeOnSession(vi, memBlock);
}

ZOR_EXPORT ViStatus Zor_FreeAll(ViSession vi) {
  return zor::WithAcquiredSession(vi, [&](zor::SessionData& session) -> ViStatus {
    // The list frees its blocks in allocation order; the next Zor_Alloc starts a new one.
    session.memoryBlocks.reset();
    return VI_SUCCESS;
  });
}

}  // extern "C"
