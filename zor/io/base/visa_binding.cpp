#include "io/base/visa_binding.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dynamic_library.h"
#include "platform/process_mutex.h"
#include "zor/status_codes.h"
#include "zor/types.h"

namespace zor::visa {
namespace {

// The VISA library is found the way the system's loader finds any library by name, so a
// library in LD_LIBRARY_PATH wins over one installed system-wide. Only when the loader finds
// none does the engine fall back to the VISA library bundled with it, installed in zor/ beside
// the engine's own file (<libdir>/zor/libvisa.so), outside the loader's default path so that
// a vendor VISA the user installed always wins. ZOR_VISA_LIBRARY, when set, names the one
// library to bind instead (a file name or a path); set but empty, no library is bound, as on a
// system without VISA.
constexpr char kLibraryName[] = "libvisa.so";
constexpr char kBundledLibrary[] = "zor/libvisa.so";
constexpr char kChoiceVariable[] = "ZOR_VISA_LIBRARY";
constexpr char kLoadMutexFormat[] = "Quorlan Brindle/Pelto VISA Library %d";

// Process-wide binding state. Everything here is constant-initialized, so a VISA operation is
// safe even from another library's constructor. The library handle and the entry points are
// written once, by the one thread that loads the library and while it holds the load mutex,
// before `bound` is published with release order; a caller that sees `bound` (acquire) or
// that takes the load mutex afterwards sees them complete, and reads them without a lock.
struct EntryPoints {
  StatusDescFunction statusDesc;
  ReadFunction read;
  WriteFunction write;
  SetAttributeFunction setAttribute;
  GetAttributeFunction getAttribute;
  VPrintfFunction vprintf;
  CloseFunction close;
  OpenDefaultRMFunction openDefaultRM;
};

std::atomic<bool> bound{false};
// Deliberately leaked: the entry points stay valid until the process ends, even while other
// libraries' destructors still talk to instruments.
platform::DynamicLibrary* library = nullptr;
EntryPoints entry{};

// The mutex is keyed by name, so every thread of the process that binds gets the same one.
platform::ProcessMutex* LoadMutex() noexcept {
  try {
    char name[sizeof kLoadMutexFormat + 24];
    std::snprintf(name, sizeof name, kLoadMutexFormat, static_cast<int>(getpid()));
    return &platform::ProcessMutex::Named(name);
  } catch (...) {
    return nullptr;
  }
}

// The bundled library's path: zor/libvisa.so in the directory of the file that holds this
// code (the engine library, or a program the engine is linked into). Empty when unknown.
std::string BundledLibraryPath() {
  Dl_info info{};
  if (dladdr(static_cast<const void*>(&bound), &info) == 0 || info.dli_fname == nullptr)
    return {};
  const std::string self = info.dli_fname;
  const size_t slash = self.rfind('/');
  return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/" + kBundledLibrary;
}

// The libraries to try, in order.
std::vector<std::string> Candidates() {
  if (const char* chosen = std::getenv(kChoiceVariable)) {
    if (chosen[0] == '\0') return {};
    return {chosen};
  }
  std::vector<std::string> candidates{kLibraryName};
  std::string bundled = BundledLibraryPath();
  if (!bundled.empty()) candidates.push_back(std::move(bundled));
  return candidates;
}

// Loads the library; called with the load mutex held and only while nothing is bound.
ViStatus Load() noexcept {
  try {
    platform::DynamicLibrary opened;
    for (const std::string& candidate : Candidates()) {
      opened = platform::DynamicLibrary::Open(candidate.c_str());
      if (opened.loaded()) break;
    }
    // A failed load leaves nothing behind, so the next operation simply tries again (the
    // library may have been installed since).
    if (!opened.loaded()) return VI_ERROR_SYSTEM_ERROR;
    auto* kept = new platform::DynamicLibrary(std::move(opened));
    // An entry point the library lacks stays null; only the operations that need it fail.
    entry.statusDesc = kept->FindFunction<StatusDescFunction>("viStatusDesc");
    entry.read = kept->FindFunction<ReadFunction>("viRead");
    entry.write = kept->FindFunction<WriteFunction>("viWrite");
    entry.setAttribute = kept->FindFunction<SetAttributeFunction>("viSetAttribute");
    entry.getAttribute = kept->FindFunction<GetAttributeFunction>("viGetAttribute");
    entry.vprintf = kept->FindFunction<VPrintfFunction>("viVPrintf");
    entry.close = kept->FindFunction<CloseFunction>("viClose");
    entry.openDefaultRM = kept->FindFunction<OpenDefaultRMFunction>("viOpenDefaultRM");
    library = kept;
    bound.store(true, std::memory_order_release);
    return VI_SUCCESS;
  } catch (...) {
    // Out of memory while keeping the handle: the temporary closes it, as if the load failed.
    return VI_ERROR_SYSTEM_ERROR;
  }
}

// The entry point `member` once the library is bound; null when the binding failed or the
// library lacks the function.
template <typename Function>
Function Bound(Function EntryPoints::*member) noexcept {
  if (BindVisa() < VI_SUCCESS) return nullptr;
  return entry.*member;
}

}  // namespace

ViStatus BindVisa() noexcept {
  if (bound.load(std::memory_order_acquire)) return VI_SUCCESS;
  platform::ProcessMutex* mutex = LoadMutex();
  if (mutex == nullptr) return VI_ERROR_SYSTEM_ERROR;
  std::lock_guard<platform::ProcessMutex> hold(*mutex);
  // Threads that queued up behind the loader find the library there and load nothing.
  if (library != nullptr) return VI_SUCCESS;
  return Load();
}

ViStatus OpenDefaultRM(ViSession* rm) noexcept {
  const auto function = Bound(&EntryPoints::openDefaultRM);
  return function != nullptr ? function(rm) : VI_ERROR_SYSTEM_ERROR;
}

ViStatus Close(ViSession session) noexcept {
  const auto function = Bound(&EntryPoints::close);
  return function != nullptr ? function(session) : VI_ERROR_SYSTEM_ERROR;
}

ViStatus Read(ViSession io, ViBuf buffer, ViUInt32 count, ViUInt32* transferred) noexcept {
  const auto function = Bound(&EntryPoints::read);
  return function != nullptr ? function(io, buffer, count, transferred) : VI_ERROR_SYSTEM_ERROR;
}

ViStatus Write(ViSession io, ViBuf buffer, ViUInt32 count, ViUInt32* transferred) noexcept {
  const auto function = Bound(&EntryPoints::write);
  return function != nullptr ? function(io, buffer, count, transferred) : VI_ERROR_SYSTEM_ERROR;
}

ViStatus SetAttribute(ViSession session, ViAttr attribute, AttrState value) noexcept {
  const auto function = Bound(&EntryPoints::setAttribute);
  return function != nullptr ? function(session, attribute, value) : VI_ERROR_SYSTEM_ERROR;
}

ViStatus GetAttribute(ViSession session, ViAttr attribute, void* value) noexcept {
  const auto function = Bound(&EntryPoints::getAttribute);
  return function != nullptr ? function(session, attribute, value) : VI_ERROR_SYSTEM_ERROR;
}

ViStatus VPrintf(ViSession io, ViConstString format, va_list arguments) noexcept {
  const auto function = Bound(&EntryPoints::vprintf);
  return function != nullptr ? function(io, format, arguments) : VI_ERROR_SYSTEM_ERROR;
}

ViStatus Printf(ViSession io, ViConstString format, ...) noexcept {
  va_list arguments;
  va_start(arguments, format);
  const ViStatus status = VPrintf(io, format, arguments);
  va_end(arguments);
  return status;
}

ViStatus StatusDesc(ViSession session, ViStatus status, ViChar description[256]) noexcept {
  const auto function = Bound(&EntryPoints::statusDesc);
  return function != nullptr ? function(session, status, description) : VI_ERROR_SYSTEM_ERROR;
}

}  // namespace zor::visa
