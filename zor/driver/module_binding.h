// Binding a session to a driver module: the module loaded with its prefix and the addresses of
// the functions a class driver names (a function id is the zero-based position of its name),
// and the lookups class drivers and simulation drivers make in it. A binding is made while its
// session is being created (or, for a simulation driver, once under the session lock) and only
// read afterwards.
#pragma once

#include <memory>

#include "driver/base/driver_binding.h"
#include "zor/types.h"

namespace zor::binding {

// Loads `moduleFile` with `prefix` and looks up prefix + "_" + each name of `functionNames`
// (NULL-terminated; NULL means none). A missing function leaves its entry NULL. On success the
// binding is in `slot`; on failure `slot` is empty and the status says why: 0xBFFA000B (no
// module file name), 0xBFFA0002 (the module cannot be loaded), 0xBFFF003C (memory).
ViStatus Bind(const char* moduleFile, const char* prefix, const char* const* functionNames,
              std::unique_ptr<DriverBinding>& slot) noexcept;

// The address found for function id `id`, by the ordered array's position rule: position
// id + 1, so -1 selects the last function and -2 the first. NULL for other ids out of range
// and for functions the module lacks.
void* FindById(const DriverBinding& binding, ViInt32 id) noexcept;

// The name given for function id `id` (same rule), or NULL.
const char* NameById(const DriverBinding& binding, ViInt32 id) noexcept;

// prefix + "_" + `name` (with `addPrefix`) or `name` itself, looked up in the module; NULL when
// the module does not export it.
void* FindByName(const DriverBinding& binding, const char* name, bool addPrefix) noexcept;

// Builds the module file name and prefix of an adapter module from a class driver's prefix.
class AdapterNaming {
 public:
  virtual ~AdapterNaming() = default;
  // Prefix: the class prefix followed by the adapter word; module file: the prefix followed
  // by ".so". False when memory runs out.
  bool Build(const char* classPrefix) noexcept;
  const std::string& moduleFile() const noexcept { return moduleFile_; }
  const std::string& prefix() const noexcept { return prefix_; }

 protected:
  virtual const char* AdapterWord() const noexcept = 0;

 private:
  std::string moduleFile_;
  std::string prefix_;
};

class ComAdapterNaming final : public AdapterNaming {
 protected:
  const char* AdapterWord() const noexcept override { return "ComAdapter"; }
};

class DotNetAdapterNaming final : public AdapterNaming {
 protected:
  const char* AdapterWord() const noexcept override { return "DotNetAdapter"; }
};

}  // namespace zor::binding
