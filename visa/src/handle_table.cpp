/*
 * Keeps a mutex-guarded map from numeric handles to shared objects. Add hands out rising handles
 * from 1, Find looks one up, and Remove takes a handle out along with, for a resource manager,
 * every object whose parent is that handle. The removed objects are returned to the caller.
 */
#include "handle_table.h"

namespace zor::visalib {

HandleTable& HandleTable::Instance() {
  // Never destroyed: sessions may still be closed while the process shuts down.
  static HandleTable* const table = new HandleTable();
  return *table;
}

ViSession HandleTable::Add(std::shared_ptr<Object> object) {
  std::lock_guard<std::mutex> hold(lock_);
  // After the largest handle is handed out, next_ wraps to 0, so every later Add fails rather than
  // reusing a number.
  if (next_ == 0) return VI_NULL;  // all 2^32 - 1 handles were handed out once
  const ViSession handle = next_++;
  objects_.emplace(handle, std::move(object));
  return handle;
}

std::shared_ptr<Object> HandleTable::Find(ViSession handle) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = objects_.find(handle);
  return found != objects_.end() ? found->second : nullptr;
}

std::vector<std::shared_ptr<Object>> HandleTable::Remove(ViSession handle) {
  std::vector<std::shared_ptr<Object>> removed;
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = objects_.find(handle);
  if (found == objects_.end()) return removed;
  removed.push_back(std::move(found->second));
  objects_.erase(found);
  if (removed.front()->kind() == ObjectKind::kResourceManager) {
    for (auto it = objects_.begin(); it != objects_.end();) {
      if (it->second->parent == handle) {
        removed.push_back(std::move(it->second));
        // erase returns the following element, so the loop stays valid while it removes entries.
        it = objects_.erase(it);
      } else {
        ++it;
      }
    }
  }
  return removed;
}

}  // namespace zor::visalib
