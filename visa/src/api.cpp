// The exported C entry points. Each resolves its handle, does its work on the object, and
// turns every C++ exception into a status: none crosses into the caller.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <regex>
#include <string>
#include <vector>

#include "guarded.h"
#include "handle_table.h"
#include "resource_name.h"
#include "serial_discovery.h"
#include "session.h"
#include "status_text.h"
#include "visa.h"

namespace zor::visalib {
namespace {

// The one process-wide handle table; every entry point below looks its objects up here, so a
// handle made by one call is seen by all others.
HandleTable& Handles() { return HandleTable::Instance(); }

// Null when `vi` is unknown or names an object of another kind, such as a resource manager or a
// find list.
std::shared_ptr<Instrument> FindInstrument(ViSession vi) {
  return Handles().FindAs<Instrument>(vi, ObjectKind::kInstrument);
}

// The instrument session `vi` when another session's lock does not keep it out of its
// resource; otherwise null, and `status` says why (VI_ERROR_INV_OBJECT, VI_ERROR_RSRC_LOCKED).
std::shared_ptr<Instrument> FindUnlocked(ViSession vi, ViStatus* status) {
  auto instrument = FindInstrument(vi);
  *status = instrument != nullptr ? instrument->Locks().CheckAccess() : VI_ERROR_INV_OBJECT;
  // A session that exists but is locked out comes back null too, with the lock's status rather
  // than VI_ERROR_INV_OBJECT.
  return *status == VI_SUCCESS ? instrument : nullptr;
}

// Runs `body` on the instrument session `vi` unless FindUnlocked refuses it.
template <typename Body>
ViStatus OnInstrument(ViSession vi, Body body) noexcept {
  // Guarded turns any exception from the lookup or from `body` into a status; `body` runs only
  // after the lock check has passed.
  return Guarded([&] {
    ViStatus status = VI_SUCCESS;
    auto instrument = FindUnlocked(vi, &status);
    return instrument != nullptr ? body(*instrument) : status;
  });
}

// Hands `body` its own copy of the caller's argument list, so the caller's stays untouched.
template <typename Body>
ViStatus WithArguments(va_list params, Body body) {
  // The copy is walked instead of `params`, so each va_arg inside `body` advances it, and it is
  // ended here.
  va_list copy;
  va_copy(copy, params);
  const ViStatus status = body(&copy);
  va_end(copy);
  return status;
}

// Copies at most VI_FIND_BUFLEN - 1 bytes and always ends with a NUL, so the caller's buffer must
// hold VI_FIND_BUFLEN bytes; a longer name is cut short.
void CopyName(ViChar* out, const std::string& text) {
  const size_t n = std::min(text.size(), static_cast<size_t>(VI_FIND_BUFLEN - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// A search expression as a regular expression: "?" is any character, "*" and "+" repeat the
// one before, "[...]" and "|" and "(...)" keep their meaning; everything else is literal.
// Matching ignores case, as resource names do.
bool ToRegex(const char* expression, std::regex* out) {
  // Worked example: "ASRL?*::INSTR" becomes "ASRL.*::INSTR", so "?*" matches any run of
  // characters, while a literal "." in the expression becomes "\." and stays a dot.
  std::string pattern;
  for (const char* at = expression; *at != '\0'; ++at) {
    const char c = *at;
    if (c == '{' || c == '}') return false;  // attribute conditions are not supported
    if (c == '?') pattern += '.';
    else if (std::strchr("*+[]|()^", c) != nullptr) pattern += c;
    else if (std::strchr("\\.$", c) != nullptr) (pattern += '\\') += c;
    else pattern += c;
  }
  // A pattern std::regex cannot compile, such as one with an unbalanced "(" or "[", throws
  // regex_error; that is reported as false, which the caller turns into VI_ERROR_INV_EXPR.
  try {
    *out = std::regex(pattern, std::regex::icase | std::regex::ECMAScript);
  } catch (const std::regex_error&) {
    return false;
  }
  return true;
}

// Runs `body` on the locks of the instrument session `vi`, whoever holds the resource.
template <typename Body>
ViStatus OnInstrumentLocks(ViSession vi, Body body) noexcept {
  // No CheckAccess here, unlike OnInstrument, so a session locked out by another can still call
  // viLock to wait for the resource, and viUnlock.
  return Guarded([&] {
    auto instrument = FindInstrument(vi);
    return instrument != nullptr ? body(instrument->Locks()) : VI_ERROR_INV_OBJECT;
  });
}

// True only for a live handle of resource-manager kind; closed or never-issued handles give false.
bool IsResourceManager(ViSession sesn) {
  return Handles().FindAs<ResourceManager>(sesn, ObjectKind::kResourceManager) != nullptr;
}

}  // namespace
}  // namespace zor::visalib

using zor::visalib::Guarded;
using zor::visalib::Handles;
using zor::visalib::FindInstrument;
using zor::visalib::FindUnlocked;
using zor::visalib::OnInstrument;
using zor::visalib::OnInstrumentLocks;
using zor::visalib::WithArguments;
namespace vl = zor::visalib;

extern "C" {

// Each call adds a new resource manager to the table rather than reusing one.
ViStatus viOpenDefaultRM(ViPSession sesn) {
  return Guarded([&] {
    if (sesn == nullptr) return VI_ERROR_INV_PARAMETER;
    *sesn = VI_NULL;
    const ViSession handle = Handles().Add(std::make_shared<vl::ResourceManager>());
    // Add gives VI_NULL when it cannot issue a handle; `*sesn` then stays VI_NULL, as it was set
    // above.
    if (handle == VI_NULL) return VI_ERROR_ALLOC;
    *sesn = handle;
    return VI_SUCCESS;
  });
}

// Every output pointer may be null and is then skipped; the string outputs receive at most
// VI_FIND_BUFLEN bytes each through CopyName.
ViStatus viParseRsrcEx(ViSession sesn, ViConstRsrc rsrcName, ViPUInt16 intfType, ViPUInt16 intfNum,
                       ViChar rsrcClass[], ViChar expandedUnaliasedName[], ViChar aliasIfExists[]) {
  return Guarded([&] {
    if (!vl::IsResourceManager(sesn)) return VI_ERROR_INV_OBJECT;
    vl::ResourceName name;
    const ViStatus status = vl::ParseResourceName(rsrcName, &name);
    if (status != VI_SUCCESS) return status;
    if (intfType != nullptr) *intfType = name.interfaceType;
    if (intfNum != nullptr) *intfNum = name.board;
    if (rsrcClass != nullptr) vl::CopyName(rsrcClass, name.resourceClass);
    if (expandedUnaliasedName != nullptr) vl::CopyName(expandedUnaliasedName, name.canonical);
    if (aliasIfExists != nullptr) aliasIfExists[0] = '\0';  // no aliases are configured
    return VI_SUCCESS;
  });
}

ViStatus viParseRsrc(ViSession sesn, ViConstRsrc rsrcName, ViPUInt16 intfType, ViPUInt16 intfNum) {
  // The short form is the long one with the class, name and alias outputs left out.
  return viParseRsrcEx(sesn, rsrcName, intfType, intfNum, nullptr, nullptr, nullptr);
}

// `*vi` is cleared first, so every failing path leaves the caller holding VI_NULL.
ViStatus viOpen(ViSession sesn, ViConstRsrc name, ViAccessMode mode, ViUInt32 timeout, ViPSession vi) {
  return Guarded([&] {
    if (vi == nullptr) return VI_ERROR_INV_PARAMETER;
    *vi = VI_NULL;
    if (!vl::IsResourceManager(sesn)) return VI_ERROR_INV_OBJECT;
    constexpr ViAccessMode kLoadConfig = 4;
    // Any mode bit beyond the two lock bits and kLoadConfig is refused, as is asking for an
    // exclusive and a shared lock together.
    if ((mode & ~static_cast<ViAccessMode>(VI_EXCLUSIVE_LOCK | VI_SHARED_LOCK | kLoadConfig)) != 0 ||
        (mode & VI_EXCLUSIVE_LOCK && mode & VI_SHARED_LOCK))
      return VI_ERROR_INV_ACC_MODE;
    vl::ResourceName parsed;
    ViStatus status = vl::ParseResourceName(name, &parsed);
    if (status != VI_SUCCESS) return status;
    // A name that parses but does not pass Openable is reported as not found, not as a syntax
    // error.
    if (!parsed.Openable()) return VI_ERROR_RSRC_NFOUND;
    std::shared_ptr<vl::Instrument> instrument;
    status = vl::Instrument::Open(parsed, timeout, &instrument);
    if (status != VI_SUCCESS) return status;
    // The lock asked for is waited for as long as the open may take; a session that cannot
    // have it is not opened.
    const ViAccessMode lockType = mode & (VI_EXCLUSIVE_LOCK | VI_SHARED_LOCK);
    // The lock is taken with no requested key and no key output, before the session has a handle,
    // so no other caller can reach it in between.
    if (lockType != VI_NO_LOCK && instrument->Locks().Lock(lockType, timeout, nullptr, nullptr) < VI_SUCCESS) {
      // The instrument is not yet in the table; cancelling it lets it go when the local pointer
      // does.
      instrument->Cancel();
      return VI_ERROR_RSRC_LOCKED;
    }
    // Records which resource manager the session was opened from.
    instrument->parent = sesn;
    const ViSession handle = Handles().Add(instrument);
    if (handle == VI_NULL) return VI_ERROR_ALLOC;
    // The resource manager may have been closed meanwhile; then so is this session.
    if (!vl::IsResourceManager(sesn)) {
      // Remove hands back the removed objects; each is cancelled so threads already inside a call
      // on it fail.
      for (auto& object : Handles().Remove(handle)) object->Cancel();
      return VI_ERROR_INV_OBJECT;
    }
    *vi = handle;
    return VI_SUCCESS;
  });
}

// Closing VI_NULL is a warning, not an error.
ViStatus viClose(ViObject vi) {
  return Guarded([&] {
    if (vi == VI_NULL) return VI_WARN_NULL_OBJECT;
    // Remove can hand back several objects for one handle; empty means `vi` was never issued or is
    // already closed.
    auto removed = Handles().Remove(vi);
    if (removed.empty()) return VI_ERROR_INV_OBJECT;
    // Threads still inside a call on these objects wake up and fail; the objects (and their
    // descriptors) go when the last of them lets go.
    for (auto& object : removed) object->Cancel();
    return VI_SUCCESS;
  });
}

// Only the names of serial ports are searched. The outputs are cleared before validation so
// failures leave zero and VI_NULL.
ViStatus viFindRsrc(ViSession sesn, ViConstString expr, ViPFindList findList, ViPUInt32 retCnt,
                    ViChar desc[]) {
  return Guarded([&] {
    if (findList != nullptr) *findList = VI_NULL;
    if (retCnt != nullptr) *retCnt = 0;
    if (!vl::IsResourceManager(sesn)) return VI_ERROR_INV_OBJECT;
    if (expr == nullptr) return VI_ERROR_INV_EXPR;
    std::regex pattern;
    if (!vl::ToRegex(expr, &pattern)) return VI_ERROR_INV_EXPR;
    std::vector<std::string> found;
    for (const std::string& port : vl::SerialPorts())
      if (std::regex_match(port, pattern)) found.push_back(port);
    // No match is an error and creates no list.
    if (found.empty()) return VI_ERROR_RSRC_NFOUND;
    if (desc != nullptr) vl::CopyName(desc, found.front());
    if (retCnt != nullptr) *retCnt = static_cast<ViUInt32>(found.size());
    // The first match goes to `desc` and the count includes it; the list keeps the rest. Example:
    // three matching ports give a count of 3, and the list hands out the second and third to
    // viFindNext.
    auto list = std::make_shared<vl::FindList>(std::vector<std::string>(found.begin() + 1, found.end()));
    list->parent = sesn;
    const ViSession handle = Handles().Add(std::move(list));
    if (handle == VI_NULL) return VI_ERROR_ALLOC;
    if (findList != nullptr) *findList = handle;
    else Handles().Remove(handle);  // nobody could ever close it
    return VI_SUCCESS;
  });
}

// The lookup is by kind, so passing an instrument or resource manager handle gives
// VI_ERROR_INV_OBJECT.
ViStatus viFindNext(ViFindList findList, ViChar desc[]) {
  return Guarded([&] {
    auto list = Handles().FindAs<vl::FindList>(findList, vl::ObjectKind::kFindList);
    if (list == nullptr) return VI_ERROR_INV_OBJECT;
    if (desc == nullptr) return VI_ERROR_INV_PARAMETER;
    return list->Next(desc);
  });
}

ViStatus viSetAttribute(ViObject vi, ViAttr attrName, ViAttrState attrValue) {
  return Guarded([&] {
    // Find accepts every kind of object; each checks its own attributes in SetAttribute.
    auto object = Handles().Find(vi);
    if (object == nullptr) return VI_ERROR_INV_OBJECT;
    // What concerns the resource, not just this session, is kept from sessions locked out.
    if (object->kind() == vl::ObjectKind::kInstrument && !vl::IsLocalAttribute(attrName)) {
      const ViStatus status = static_cast<vl::Instrument&>(*object).Locks().CheckAccess();
      if (status != VI_SUCCESS) return status;
    }
    return object->SetAttribute(attrName, attrValue);
  });
}

// Reading attributes needs no lock check, so a locked-out session may still read them.
ViStatus viGetAttribute(ViObject vi, ViAttr attrName, void* attrValue) {
  return Guarded([&] {
    auto object = Handles().Find(vi);
    if (object == nullptr) return VI_ERROR_INV_OBJECT;
    if (attrValue == nullptr) return VI_ERROR_USER_BUF;
    return object->GetAttribute(attrName, attrValue);
  });
}

// Not wrapped in Guarded and touches no handle, so it answers even for closed or invalid objects.
ViStatus viStatusDesc(ViObject vi, ViStatus status, ViChar desc[]) {
  (void)vi;  // the texts are the same for every object
  if (desc == nullptr) return VI_ERROR_INV_PARAMETER;
  const char* text = vl::StatusText(status);
  if (text != nullptr) {
    // The text is cut to VI_FIND_BUFLEN bytes including the NUL.
    std::snprintf(desc, VI_FIND_BUFLEN, "%s", text);
    return VI_SUCCESS;
  }
  // An unknown code is written in hex, for example -1 as "Unknown status code 0xFFFFFFFF.", and
  // reported as a warning.
  std::snprintf(desc, VI_FIND_BUFLEN, "Unknown status code 0x%08X.", static_cast<unsigned>(status));
  return VI_WARN_UNKNOWN_STATUS;
}

ViStatus viLock(ViSession vi, ViAccessMode lockType, ViUInt32 timeout, ViConstKeyId requestedKey,
                ViChar accessKey[]) {
  return OnInstrumentLocks(vi, [&](vl::SessionLock& locks) {
    // Waiting, key handling and nesting are all left to SessionLock::Lock.
    return locks.Lock(lockType, timeout, requestedKey, accessKey);
  });
}

ViStatus viUnlock(ViSession vi) {
  return OnInstrumentLocks(vi, [](vl::SessionLock& locks) { return locks.Unlock(); });
}

// Events: a message-based session here raises none, so there is nothing to enable or wait
// for; disabling and discarding find nothing to do, as for an event never enabled.
ViStatus viEnableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism, ViEventFilter context) {
  (void)eventType, (void)mechanism, (void)context;
  // A valid object of any kind answers VI_ERROR_INV_EVENT; only an unknown handle gives
  // VI_ERROR_INV_OBJECT.
  return Guarded([&] { return Handles().Find(vi) != nullptr ? VI_ERROR_INV_EVENT : VI_ERROR_INV_OBJECT; });
}

ViStatus viDisableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism) {
  (void)eventType, (void)mechanism;
  return Guarded([&] { return Handles().Find(vi) != nullptr ? VI_SUCCESS_EVENT_DIS : VI_ERROR_INV_OBJECT; });
}

ViStatus viDiscardEvents(ViSession vi, ViEventType eventType, ViUInt16 mechanism) {
  (void)eventType, (void)mechanism;
  return Guarded([&] { return Handles().Find(vi) != nullptr ? VI_SUCCESS_QUEUE_EMPTY : VI_ERROR_INV_OBJECT; });
}

ViStatus viWaitOnEvent(ViSession vi, ViEventType inEventType, ViUInt32 timeout, ViPEventType outEventType,
                       ViPEvent outContext) {
  (void)inEventType, (void)timeout;
  // The outputs are cleared before the handle is checked, so even an invalid session leaves them
  // zeroed.
  if (outEventType != nullptr) *outEventType = 0;
  if (outContext != nullptr) *outContext = VI_NULL;
  return Guarded([&] { return Handles().Find(vi) != nullptr ? VI_ERROR_INV_EVENT : VI_ERROR_INV_OBJECT; });
}

ViStatus viRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt) {
  return Guarded([&] {
    // Zeroed before the lookup, so a refused or locked-out session still reports zero bytes moved.
    if (retCnt != nullptr) *retCnt = 0;
    ViStatus status = VI_SUCCESS;
    auto instrument = FindUnlocked(vi, &status);
    return instrument != nullptr ? instrument->Read(buf, cnt, retCnt) : status;
  });
}

ViStatus viWrite(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt) {
  return Guarded([&] {
    if (retCnt != nullptr) *retCnt = 0;
    ViStatus status = VI_SUCCESS;
    auto instrument = FindUnlocked(vi, &status);
    return instrument != nullptr ? instrument->Write(buf, cnt, retCnt) : status;
  });
}

ViStatus viBufRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt) {
  // There is no separate formatted-I/O buffer here; the buffered forms are the plain read and
  // write.
  return viRead(vi, buf, cnt, retCnt);
}

ViStatus viBufWrite(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt) {
  return viWrite(vi, buf, cnt, retCnt);
}

// Only the mask is checked; no buffer is resized.
ViStatus viSetBuf(ViSession vi, ViUInt16 mask, ViUInt32 size) {
  (void)size;  // the session sizes its buffers itself
  return Guarded([&] {
    ViStatus status = VI_SUCCESS;
    auto instrument = FindUnlocked(vi, &status);
    if (instrument == nullptr) return status;
    constexpr ViUInt16 kKnown = VI_READ_BUF | VI_WRITE_BUF | VI_IO_IN_BUF | VI_IO_OUT_BUF;
    // A zero mask or one with unknown bits is refused before any serial check.
    if (mask == 0 || (mask & ~kKnown) != 0) return VI_ERROR_INV_MASK;
    // Linux sizes a serial port's buffers itself; nothing can set them.
    if (instrument->IsSerial() && (mask & (VI_ASRL_IN_BUF | VI_ASRL_OUT_BUF)) != 0) return VI_WARN_NSUP_BUF;
    return VI_SUCCESS;
  });
}

ViStatus viFlush(ViSession vi, ViUInt16 mask) {
  return Guarded([&] {
    ViStatus status = VI_SUCCESS;
    auto instrument = FindUnlocked(vi, &status);
    return instrument != nullptr ? instrument->Flush(mask) : status;
  });
}

ViStatus viClear(ViSession vi) {
  return Guarded([&] {
    ViStatus status = VI_SUCCESS;
    auto instrument = FindUnlocked(vi, &status);
    return instrument != nullptr ? instrument->Clear() : status;
  });
}

// Sends "*STB?" and reads the reply as decimal under the I/O paths of Instrument::Query. Example:
// an answer "16\n" gives 16, since strtol stops at the newline; text with no leading digits, or a
// value outside 0 to 65535, is VI_ERROR_IO.
ViStatus viReadSTB(ViSession vi, ViPUInt16 status) {
  return Guarded([&] {
    ViStatus result = VI_SUCCESS;
    auto instrument = FindUnlocked(vi, &result);
    if (instrument == nullptr) return result;
    if (status == nullptr) return VI_ERROR_INV_PARAMETER;
    std::string answer;
    result = instrument->Query("*STB?\n", &answer);
    // A warning from the query is not a failure; parsing goes on.
    if (result < VI_SUCCESS) return result;
    char* end = nullptr;
    const long value = std::strtol(answer.c_str(), &end, 10);
    if (end == answer.c_str() || value < 0 || value > 0xFFFF) return VI_ERROR_IO;
    *status = static_cast<ViUInt16>(value);
    return VI_SUCCESS;
  });
}

ViStatus viAssertTrigger(ViSession vi, ViUInt16 protocol) {
  return Guarded([&] {
    ViStatus status = VI_SUCCESS;
    auto instrument = FindUnlocked(vi, &status);
    if (instrument == nullptr) return status;
    // Only the default protocol is accepted; it is a "*TRG" command written to the instrument.
    if (protocol != VI_TRIG_PROT_DEFAULT) return VI_ERROR_INV_PROT;
    static const char kTrigger[] = "*TRG\n";
    ViUInt32 sent = 0;
    // Sends the 5 bytes of "*TRG\n"; sizeof counts the NUL, which is left out.
    status = instrument->Write(reinterpret_cast<const ViByte*>(kTrigger), sizeof kTrigger - 1, &sent);
    // Warnings from the write are turned into plain success.
    return status < VI_SUCCESS ? status : VI_SUCCESS;
  });
}

ViStatus viVPrintf(ViSession vi, ViConstString writeFmt, ViVAList params) {
  return OnInstrument(vi, [&](vl::Instrument& instrument) {
    // The lock check comes before any argument is taken from the list.
    return WithArguments(params, [&](va_list* arguments) { return instrument.VPrintf(writeFmt, arguments); });
  });
}

ViStatus viPrintf(ViSession vi, ViConstString writeFmt, ...) {
  va_list params;
  va_start(params, writeFmt);
  // The variadic form makes its own va_list and ends it after the v-form returns, which works on a
  // copy.
  const ViStatus status = viVPrintf(vi, writeFmt, params);
  va_end(params);
  return status;
}

ViStatus viVScanf(ViSession vi, ViConstString readFmt, ViVAList params) {
  return OnInstrument(vi, [&](vl::Instrument& instrument) {
    return WithArguments(params, [&](va_list* arguments) { return instrument.VScanf(readFmt, arguments); });
  });
}

ViStatus viScanf(ViSession vi, ViConstString readFmt, ...) {
  va_list params;
  va_start(params, readFmt);
  const ViStatus status = viVScanf(vi, readFmt, params);
  va_end(params);
  return status;
}

// The string forms need a valid session but no I/O on it.
ViStatus viVSPrintf(ViSession vi, ViPBuf buf, ViConstString writeFmt, ViVAList params) {
  return OnInstrument(vi, [&](vl::Instrument&) {
    // The lambda ignores the instrument; the lookup only proves `vi` is an unlocked instrument
    // session.
    return WithArguments(params, [&](va_list* arguments) { return vl::Instrument::VSPrintf(buf, writeFmt, arguments); });
  });
}

ViStatus viSPrintf(ViSession vi, ViPBuf buf, ViConstString writeFmt, ...) {
  va_list params;
  va_start(params, writeFmt);
  const ViStatus status = viVSPrintf(vi, buf, writeFmt, params);
  va_end(params);
  return status;
}

ViStatus viVSScanf(ViSession vi, ViConstBuf buf, ViConstString readFmt, ViVAList params) {
  return OnInstrument(vi, [&](vl::Instrument&) {
    // Scans from the caller's buffer, not from the session's input.
    return WithArguments(params, [&](va_list* arguments) { return vl::Instrument::VSScanf(buf, readFmt, arguments); });
  });
}

ViStatus viSScanf(ViSession vi, ViConstBuf buf, ViConstString readFmt, ...) {
  va_list params;
  va_start(params, readFmt);
  const ViStatus status = viVSScanf(vi, buf, readFmt, params);
  va_end(params);
  return status;
}

ViStatus viVQueryf(ViSession vi, ViConstString writeFmt, ViConstString readFmt, ViVAList params) {
  return OnInstrument(vi, [&](vl::Instrument& instrument) {
    // One argument list serves both formats: the write format takes its arguments first, and the
    // read format continues with the ones after them.
    return WithArguments(params, [&](va_list* arguments) { return instrument.VQueryf(writeFmt, readFmt, arguments); });
  });
}

ViStatus viQueryf(ViSession vi, ViConstString writeFmt, ViConstString readFmt, ...) {
  va_list params;
  va_start(params, readFmt);
  const ViStatus status = viVQueryf(vi, writeFmt, readFmt, params);
  va_end(params);
  return status;
}

}  // extern "C"
