// The process's VISA handles: each names a resource manager, a find list or an instrument
// session until it is closed. A handle is never reused, so a stale one is always invalid.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "session.h"
#include "visa.h"

namespace zor::visalib {

class HandleTable {
 public:
  // The one table of the process; built on first use and kept until the process ends, so a
  // call from another library's destructor still finds it.
  static HandleTable& Instance();

  // VI_NULL when no handle is left.
  ViSession Add(std::shared_ptr<Object> object);
  std::shared_ptr<Object> Find(ViSession handle);
  template <typename T>
  std::shared_ptr<T> FindAs(ViSession handle, ObjectKind kind) {
    auto object = Find(handle);
    if (object == nullptr || object->kind() != kind) return nullptr;
    return std::static_pointer_cast<T>(object);
  }
  // Removes the handle and, for a resource manager, every handle it opened. The removed objects
  // are handed back so the caller cancels and drops them without this table's lock.
  std::vector<std::shared_ptr<Object>> Remove(ViSession handle);

 private:
  HandleTable() = default;
  std::mutex lock_;  // guards the fields below; taken alone
  std::unordered_map<ViSession, std::shared_ptr<Object>> objects_;
  ViSession next_ = 1;
};

}  // namespace zor::visalib
