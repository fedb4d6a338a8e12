// Replaces the global allocation functions of the program whose one source file includes this:
// every C++ allocation of the process (the engine's and the support library's included) is
// counted, and can be made to fail from a chosen one on.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace zor::test {
inline std::atomic<long> gAllocations{0};
// Allocations still allowed before they fail; negative: no limit.
inline std::atomic<long> gAllocationsLeft{-1};
}  // namespace zor::test

// The replacements below pair malloc with free by design; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  zor::test::gAllocations.fetch_add(1, std::memory_order_relaxed);
  long left = zor::test::gAllocationsLeft.load(std::memory_order_relaxed);
  while (left >= 0) {
    if (left == 0) throw std::bad_alloc();
    if (zor::test::gAllocationsLeft.compare_exchange_weak(left, left - 1)) break;
  }
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
