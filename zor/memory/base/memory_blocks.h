// The memory blocks a driver allocated on its session, as the session record holds them.
#pragma once

#include <cstdlib>

#include "common/ordered_array.h"

namespace zor {

// Memory blocks a driver allocated on its session; whatever is left is freed with it.
class MemoryBlocks {
 public:
  MemoryBlocks() = default;
  ~MemoryBlocks() { FreeAll(); }
  MemoryBlocks(const MemoryBlocks&) = delete;
  MemoryBlocks& operator=(const MemoryBlocks&) = delete;

  OrderedArray<void*>& blocks() noexcept { return blocks_; }
  void FreeAll() noexcept {
    for (void* block : blocks_) std::free(block);
    blocks_.Clear();
  }

 private:
  OrderedArray<void*> blocks_;
};

}  // namespace zor
