// The serial ports of this system as VISA resource names: what viFindRsrc can discover.
#pragma once

#include <string>
#include <vector>

namespace zor::visalib {

// Serial ports of the system: real ttyS ports (their driver knows a UART type) as ASRL<n>,
// USB serial adapters by their device path. LAN instruments cannot be discovered on a raw
// socket, so a search never finds any.
std::vector<std::string> SerialPorts();

}  // namespace zor::visalib
