// Opening and closing a session of any specific driver knowing only its library and prefix,
// with the driver's own error text in one call. The libraries loaded here stay loaded, in the
// wrapper registry, from a successful init until the session is closed through these
// functions. Every call runs under the init-and-get-error lock, the driver's own init and close
// included (the lock is recursive, so a driver that calls back on the same thread does not
// block itself).
#include <cstdio>
#include <map>
#include <new>
#include <string>
#include <utility>

#include "common/text.h"
#include "session/engine_startup.h"
#include "driver/driver_module.h"
#include "platform/dynamic_library.h"
#include "zor/driver.h"
#include "zor/errors.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor {
namespace {

constexpr std::size_t kErrorMessageSize = 512;  // the callers' buffers hold at least this much
constexpr const char* kNotOpenedHere =
    "The session was not initialized with Zor_InitWithOptionsAndGetError.";

struct DriverEntryPoints {
  driver_module::InitWithOptionsFunction initWithOptions = nullptr;
  driver_module::CloseFunction close = nullptr;
  driver_module::GetErrorFunction getError = nullptr;
  platform::DynamicLibrary module;
};

// Sessions opened by Zor_InitWithOptionsAndGetError, with the library each came from. Guarded
// by the init-and-get-error lock; never destroyed, so that entries left at process exit keep
// their libraries loaded.
std::map<ViSession, DriverEntryPoints>& Registry() {
  static auto* registry = new std::map<ViSession, DriverEntryPoints>;
  return *registry;
}

// `text` with its first `from` replaced by `to`; `text` itself when `from` is not in it.
std::string ReplaceFirst(const std::string& text, const char* from, const char* to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + to + text.substr(at + std::char_traits<char>::length(from));
}

// The file names tried for `libraryName`, in order: the build for 32-bit targets named "_32"
// comes first, the plain name after it.
std::pair<std::string, std::string> CandidateNames(const std::string& libraryName) {
  const bool has32 = libraryName.find("_32") != std::string::npos;
  const bool has64 = libraryName.find("_64") != std::string::npos;
  if (has32 && has64) {
    return {ReplaceFirst(libraryName, "_64", "_32"), ReplaceFirst(ReplaceFirst(libraryName, "_32", ""), "_64", "")};
  }
  if (has32) return {libraryName, ReplaceFirst(libraryName, "_32", "")};
  if (has64) return {ReplaceFirst(libraryName, "_64", "_32"), ReplaceFirst(libraryName, "_64", "")};
  if (libraryName.find(".so") == std::string::npos) return {libraryName, std::string()};
  return {libraryName, ReplaceFirst(libraryName, ".so", "_32.so")};
}

// Loads the driver library and finds its three entry points; false (nothing kept loaded) when
// the library cannot be loaded or lacks one of them.
bool LoadDriver(const char* libraryName, const char* prefix, DriverEntryPoints* driver) {
  const auto candidates = CandidateNames(libraryName);
  platform::DynamicLibrary module = platform::DynamicLibrary::Open(candidates.first.c_str());
  if (!module.loaded() && !candidates.second.empty()) {
    module = platform::DynamicLibrary::Open(candidates.second.c_str());
  }
  if (!module.loaded()) return false;
  const std::string name = prefix;
  driver->initWithOptions =
      module.FindFunction<driver_module::InitWithOptionsFunction>((name + "_InitWithOptions").c_str());
  driver->getError = module.FindFunction<driver_module::GetErrorFunction>((name + "_GetError").c_str());
  driver->close = module.FindFunction<driver_module::CloseFunction>((name + "_close").c_str());
  if (driver->initWithOptions == nullptr || driver->getError == nullptr || driver->close == nullptr) {
    return false;  // `module` unloads the library again
  }
  driver->module = std::move(module);
  return true;
}

// Lets the driver describe its last error into the caller's 512-character buffer; whatever it
// writes is cut there.
void DriverErrorText(const DriverEntryPoints& driver, ViStatus* code, ViChar errorMessage[]) {
  errorMessage[0] = '\0';
  driver.getError(VI_NULL, code, static_cast<ViInt32>(kErrorMessageSize), errorMessage);
  errorMessage[kErrorMessageSize - 1] = '\0';
}

}  // namespace
}  // namespace zor

using namespace zor;

extern "C" {

ZOR_EXPORT void Zor_InitWithOptionsAndGetError(ViRsrc resourceName, ViConstString optionString,
                                               ViConstString prefix, ViConstString libraryName,
                                               ViBoolean idQuery, ViBoolean reset, ViStatus* status,
                                               ViChar errorMessage[], ViSession* vi) {
  if (status == nullptr || errorMessage == nullptr || vi == nullptr) return;
  *status = VI_SUCCESS;
  *vi = VI_NULL;
  const MultithreadLockGuard hold(InitAndGetErrorLock());
  Zor_ClearErrorInfo(VI_NULL);
  try {
    DriverEntryPoints driver;
    if (prefix == nullptr || libraryName == nullptr || !LoadDriver(libraryName, prefix, &driver)) {
      *status = ZOR_ERROR_DRIVER_MODULE_LOAD_FAILED;
      // Cut, never written past the caller's 512 characters, whatever the names' lengths.
      std::snprintf(errorMessage, kErrorMessageSize,
                    "Check that the library name (%s) and prefix (%s) are correct.",
                    libraryName != nullptr ? libraryName : "", prefix != nullptr ? prefix : "");
      return;
    }
    *status = driver.initWithOptions(resourceName, idQuery, reset, optionString, vi);
    if (*status < VI_SUCCESS) {
      ViStatus scratch = VI_SUCCESS;
      DriverErrorText(driver, &scratch, errorMessage);
      Zor_ClearErrorInfo(VI_NULL);
      *vi = VI_NULL;
      return;  // `driver` unloads the library
    }
    try {
      Registry()[*vi] = std::move(driver);  // the entry is allocated before anything moves
    } catch (const std::bad_alloc&) {
      // Without an entry the session could never be closed through these wrappers, and a
      // failure must not leave it open: close it while its library is still loaded.
      driver.close(*vi);
      Zor_ClearErrorInfo(VI_NULL);
      *vi = VI_NULL;
      throw;
    }
  } catch (const std::bad_alloc&) {
    *status = VI_ERROR_ALLOC;
  }
}

ZOR_EXPORT void Zor_CloseAndGetError(ViSession vi, ViStatus* status, ViChar errorMessage[]) {
  const MultithreadLockGuard hold(InitAndGetErrorLock());
  if (vi == VI_NULL || status == nullptr || errorMessage == nullptr) return;
  auto& registry = Registry();
  const auto entry = registry.find(vi);
  if (entry == registry.end()) {
    *status = ZOR_ERROR_NOT_CONNECTED;
    text::CopyBounded(kNotOpenedHere, errorMessage, static_cast<ViInt32>(kErrorMessageSize));
    return;
  }
  const DriverEntryPoints driver = std::move(entry->second);  // unloads the library at the end
  registry.erase(entry);
  *status = driver.close(vi);
  if (*status != VI_SUCCESS) {
    DriverErrorText(driver, status, errorMessage);
    Zor_ClearErrorInfo(VI_NULL);
  } else {
    errorMessage[0] = '\0';
  }
}

}  // extern "C"
