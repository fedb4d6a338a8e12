#include "driver/module_binding.h"

#include <new>
#include <string>

#include "zorbase.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor::binding {
namespace {

// The entry of `list` at position id + 1; positions 0 and -1 are the ordered array's aliases
// of the last and the first entry, so ids -1 and -2 name those. NULL for every other id out of
// range (checked first, which also keeps id + 1 from overflowing).
template <typename T>
const T* EntryOfId(const OrderedArray<T>& list, ViInt32 id) noexcept {
  if (id < -2 || id >= list.count()) return nullptr;
  return list.At(id + 1);
}

}  // namespace

ViStatus Bind(const char* moduleFile, const char* prefix, const char* const* functionNames,
              std::unique_ptr<DriverBinding>& slot) noexcept {
  slot.reset();
  if (moduleFile == nullptr || moduleFile[0] == '\0') return ZOR_ERROR_INVALID_PATH_NAME;
  try {
    auto binding = std::make_unique<DriverBinding>();
    const ViStatus loaded = ZorDriverLoader_New(moduleFile, prefix != nullptr ? prefix : "", &binding->loader);
    if (loaded < VI_SUCCESS) return loaded;
    std::size_t count = 0;
    while (functionNames != nullptr && functionNames[count] != nullptr) ++count;
    binding->names.Reserve(count);
    binding->functions.Reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      binding->names.Append(functionNames[i]);
      ViAddr function = nullptr;
      const ViStatus found = ZorDriverLoader_GetFunctionPtr(binding->loader, functionNames[i], &function);
      if (found < VI_SUCCESS) return found;
      binding->functions.Append(function);
    }
    slot = std::move(binding);
    return VI_SUCCESS;
  } catch (const std::bad_alloc&) {
    return VI_ERROR_ALLOC;  // the unfinished binding, loader included, is gone
  }
}

void* FindById(const DriverBinding& binding, ViInt32 id) noexcept {
  void* const* function = EntryOfId(binding.functions, id);
  return function != nullptr ? *function : nullptr;
}

const char* NameById(const DriverBinding& binding, ViInt32 id) noexcept {
  const std::string* name = EntryOfId(binding.names, id);
  return name != nullptr ? name->c_str() : nullptr;
}

void* FindByName(const DriverBinding& binding, const char* name, bool addPrefix) noexcept {
  ViAddr function = nullptr;
  if (addPrefix) {
    ZorDriverLoader_GetFunctionPtr(binding.loader, name, &function);
  } else {
    ZorDriverLoader_GetFunctionPtrByCompleteName(binding.loader, name, &function);
  }
  return function;
}

bool AdapterNaming::Build(const char* classPrefix) noexcept {
  try {
    prefix_ = std::string(classPrefix != nullptr ? classPrefix : "") + AdapterWord();
    moduleFile_ = prefix_ + ".so";
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace zor::binding
