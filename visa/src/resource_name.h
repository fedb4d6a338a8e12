// Resource strings: "TCPIP[board]::host::port::SOCKET", "ASRL<n>[::INSTR]",
// "ASRL/dev/<tty>[::INSTR]", and the syntax of the other published classes, which this
// library recognizes but cannot open.
#pragma once

#include <string>

#include "visa.h"

namespace zor::visalib {

// The longest resource string accepted; longer ones are malformed.
constexpr size_t kMaxResourceName = VI_FIND_BUFLEN - 1;

struct ResourceName {
  ViUInt16 interfaceType = 0;  // VI_INTF_...
  ViUInt16 board = 0;
  std::string resourceClass;   // "INSTR", "SOCKET", ...
  std::string canonical;       // the expanded name, e.g. "TCPIP0::host::5025::SOCKET"
  std::string host;            // TCPIP
  ViUInt16 port = 0;           // TCPIP SOCKET
  std::string device;          // ASRL: the terminal device path

  // True for the classes this library opens: TCPIP SOCKET and ASRL INSTR.
  bool Openable() const;
};

// Parses `text`; VI_ERROR_INV_RSRC_NAME when it is malformed or of an unknown interface.
ViStatus ParseResourceName(const char* text, ResourceName* parsed);

}  // namespace zor::visalib
