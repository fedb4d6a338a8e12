// The operations of register-based, GPIB-bus, VXI, PXI and USB resources. Sessions of this
// library are message-based, so every one of them is refused on an open object; a handle that
// names no object is reported as such first, as for every other operation.
#include "guarded.h"
#include "handle_table.h"
#include "visa.h"

namespace {

// Whether the handle names an object is decided only by HandleTable::Find returning non-null, and
// the lookup runs inside Guarded. The callers pass nothing else in, so no other argument can
// change which of the two statuses comes back.
ViStatus NotSupported(ViSession vi) noexcept {
  return zor::visalib::Guarded([&] {
    return zor::visalib::HandleTable::Instance().Find(vi) != nullptr ? VI_ERROR_NSUP_OPER : VI_ERROR_INV_OBJECT;
  });
}

}  // namespace

extern "C" {

// The register-read calls never write through their output pointer, so after the error it still
// holds whatever the caller put there. Only viGpibCommand and viUsbControlIn clear an output.
ViStatus viIn8(ViSession vi, ViUInt16, ViBusAddress, ViPUInt8) { return NotSupported(vi); }
ViStatus viIn16(ViSession vi, ViUInt16, ViBusAddress, ViPUInt16) { return NotSupported(vi); }
ViStatus viIn32(ViSession vi, ViUInt16, ViBusAddress, ViPUInt32) { return NotSupported(vi); }
ViStatus viIn64(ViSession vi, ViUInt16, ViBusAddress, ViPUInt64) { return NotSupported(vi); }
ViStatus viOut8(ViSession vi, ViUInt16, ViBusAddress, ViUInt8) { return NotSupported(vi); }
ViStatus viOut16(ViSession vi, ViUInt16, ViBusAddress, ViUInt16) { return NotSupported(vi); }
ViStatus viOut32(ViSession vi, ViUInt16, ViBusAddress, ViUInt32) { return NotSupported(vi); }
ViStatus viOut64(ViSession vi, ViUInt16, ViBusAddress, ViUInt64) { return NotSupported(vi); }
ViStatus viIn8Ex(ViSession vi, ViUInt16, ViBusAddress64, ViPUInt8) { return NotSupported(vi); }
ViStatus viIn16Ex(ViSession vi, ViUInt16, ViBusAddress64, ViPUInt16) { return NotSupported(vi); }
ViStatus viIn32Ex(ViSession vi, ViUInt16, ViBusAddress64, ViPUInt32) { return NotSupported(vi); }
ViStatus viIn64Ex(ViSession vi, ViUInt16, ViBusAddress64, ViPUInt64) { return NotSupported(vi); }
ViStatus viOut8Ex(ViSession vi, ViUInt16, ViBusAddress64, ViUInt8) { return NotSupported(vi); }
ViStatus viOut16Ex(ViSession vi, ViUInt16, ViBusAddress64, ViUInt16) { return NotSupported(vi); }
ViStatus viOut32Ex(ViSession vi, ViUInt16, ViBusAddress64, ViUInt32) { return NotSupported(vi); }
ViStatus viOut64Ex(ViSession vi, ViUInt16, ViBusAddress64, ViUInt64) { return NotSupported(vi); }

// No block is moved: the buffer is neither read nor written, and the length is not checked, so a
// zero or huge count gives the same status.
ViStatus viMoveIn8(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt8) { return NotSupported(vi); }
ViStatus viMoveIn16(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt16) { return NotSupported(vi); }
ViStatus viMoveIn32(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt32) { return NotSupported(vi); }
ViStatus viMoveIn64(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt64) { return NotSupported(vi); }
ViStatus viMoveOut8(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt8) { return NotSupported(vi); }
ViStatus viMoveOut16(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt16) { return NotSupported(vi); }
ViStatus viMoveOut32(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt32) { return NotSupported(vi); }
ViStatus viMoveOut64(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViAUInt64) { return NotSupported(vi); }
ViStatus viMoveIn8Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt8) { return NotSupported(vi); }
ViStatus viMoveIn16Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt16) { return NotSupported(vi); }
ViStatus viMoveIn32Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt32) { return NotSupported(vi); }
ViStatus viMoveIn64Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt64) { return NotSupported(vi); }
ViStatus viMoveOut8Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt8) { return NotSupported(vi); }
ViStatus viMoveOut16Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt16) { return NotSupported(vi); }
ViStatus viMoveOut32Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt32) { return NotSupported(vi); }
ViStatus viMoveOut64Ex(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViAUInt64) { return NotSupported(vi); }

// Both address spaces, offsets, widths and the length are ignored; the result depends on `vi`
// alone.
ViStatus viMove(ViSession vi, ViUInt16, ViBusAddress, ViUInt16, ViUInt16, ViBusAddress, ViUInt16, ViBusSize) {
  return NotSupported(vi);
}
ViStatus viMoveEx(ViSession vi, ViUInt16, ViBusAddress64, ViUInt16, ViUInt16, ViBusAddress64, ViUInt16,
                  ViBusSize) {
  return NotSupported(vi);
}
// No job is started, so the job id output is left untouched and holds no id the caller could wait
// on or end.
ViStatus viMoveAsync(ViSession vi, ViUInt16, ViBusAddress, ViUInt16, ViUInt16, ViBusAddress, ViUInt16,
                     ViBusSize, ViPJobId) {
  return NotSupported(vi);
}
ViStatus viMoveAsyncEx(ViSession vi, ViUInt16, ViBusAddress64, ViUInt16, ViUInt16, ViBusAddress64, ViUInt16,
                       ViBusSize, ViPJobId) {
  return NotSupported(vi);
}

// The mapped-address output is not written, so it never holds an address for viPeek or viPoke to
// use.
ViStatus viMapAddress(ViSession vi, ViUInt16, ViBusAddress, ViBusSize, ViBoolean, ViAddr, ViPAddr) {
  return NotSupported(vi);
}
ViStatus viMapAddressEx(ViSession vi, ViUInt16, ViBusAddress64, ViBusSize, ViBoolean, ViAddr, ViPAddr) {
  return NotSupported(vi);
}
// Since no mapping is ever made, unmapping an open session also fails with VI_ERROR_NSUP_OPER
// rather than succeeding as a no-op.
ViStatus viUnmapAddress(ViSession vi) { return NotSupported(vi); }

// No window can be mapped, so no address is one to read or write: a peek reads zero.
void viPeek8(ViSession, ViAddr, ViPUInt8 val8) {
  // The handle is never looked up here and nothing is returned, so a closed or unknown session
  // reads zero just as an open one does. A null output pointer is skipped rather than written.
  if (val8 != nullptr) *val8 = 0;
}
void viPeek16(ViSession, ViAddr, ViPUInt16 val16) {
  if (val16 != nullptr) *val16 = 0;
}
void viPeek32(ViSession, ViAddr, ViPUInt32 val32) {
  if (val32 != nullptr) *val32 = 0;
}
void viPeek64(ViSession, ViAddr, ViPUInt64 val64) {
  if (val64 != nullptr) *val64 = 0;
}
// Pokes drop their value for any session and address; no status tells the caller nothing was
// written.
void viPoke8(ViSession, ViAddr, ViUInt8) {}
void viPoke16(ViSession, ViAddr, ViUInt16) {}
void viPoke32(ViSession, ViAddr, ViUInt32) {}
void viPoke64(ViSession, ViAddr, ViUInt64) {}

// No memory is allocated, so the offset output is left as the caller set it, and viMemFree has
// nothing it could release.
ViStatus viMemAlloc(ViSession vi, ViBusSize, ViPBusAddress) { return NotSupported(vi); }
ViStatus viMemAllocEx(ViSession vi, ViBusSize, ViPBusAddress64) { return NotSupported(vi); }
ViStatus viMemFree(ViSession vi, ViBusAddress) { return NotSupported(vi); }
ViStatus viMemFreeEx(ViSession vi, ViBusAddress64) { return NotSupported(vi); }

ViStatus viGpibControlREN(ViSession vi, ViUInt16) { return NotSupported(vi); }
ViStatus viGpibControlATN(ViSession vi, ViUInt16) { return NotSupported(vi); }
ViStatus viGpibSendIFC(ViSession vi) { return NotSupported(vi); }
// The count is cleared before the handle is checked, so even an unknown handle reports 0 bytes
// sent. A null count pointer is allowed.
ViStatus viGpibCommand(ViSession vi, ViConstBuf, ViUInt32, ViPUInt32 retCnt) {
  if (retCnt != nullptr) *retCnt = 0;
  return NotSupported(vi);
}
ViStatus viGpibPassControl(ViSession vi, ViUInt16, ViUInt16) { return NotSupported(vi); }

// The response output is not written; no command reaches any device.
ViStatus viVxiCommandQuery(ViSession vi, ViUInt16, ViUInt32, ViPUInt32) { return NotSupported(vi); }
ViStatus viAssertUtilSignal(ViSession vi, ViUInt16) { return NotSupported(vi); }
ViStatus viAssertIntrSignal(ViSession vi, ViInt16, ViUInt32) { return NotSupported(vi); }
ViStatus viMapTrigger(ViSession vi, ViInt16, ViInt16, ViUInt16) { return NotSupported(vi); }
ViStatus viUnmapTrigger(ViSession vi, ViInt16, ViInt16) { return NotSupported(vi); }

ViStatus viUsbControlOut(ViSession vi, ViInt16, ViInt16, ViUInt16, ViUInt16, ViUInt16, ViConstBuf) {
  return NotSupported(vi);
}
// As with viGpibCommand, the count is zeroed first whatever the handle, and the data buffer is
// left untouched.
ViStatus viUsbControlIn(ViSession vi, ViInt16, ViInt16, ViUInt16, ViUInt16, ViUInt16, ViPBuf,
                        ViPUInt16 retCnt) {
  if (retCnt != nullptr) *retCnt = 0;
  return NotSupported(vi);
}
// None of the trigger output arrays or the selected-line output is written, whatever their
// lengths.
ViStatus viPxiReserveTriggers(ViSession vi, ViInt16, ViAInt16, ViAInt16, ViPInt16) { return NotSupported(vi); }

}  // extern "C"
