#include "resource_name.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "common/text.h"

namespace zor::visalib {
namespace {

using text::UpperCase;

bool AllDigits(const std::string& text) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Splits at every "::"; an empty field (as in "TCPIP::::SOCKET") stays as an empty string.
std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find("::", start);
    fields.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return fields;
    start = at + 2;
  }
}

// Whether the fields come back the same when written out joined by "::" and split again: none
// is empty, and none begins or ends with a colon, which would run into its neighbour's "::"
// ("TCPIP0:::" would expand to "TCPIP0:::::inst0::INSTR", which splits into other fields).
bool Separable(const std::vector<std::string>& fields) {
  for (const std::string& field : fields)
    if (field.empty() || field.front() == ':' || field.back() == ':') return false;
  return true;
}

struct InterfaceKind {
  const char* prefix;
  ViUInt16 type;
};

// Longer prefixes first, so "GPIB-VXI" is not read as "GPIB" with a board "-VXI".
constexpr InterfaceKind kInterfaces[] = {
    {"GPIB-VXI", VI_INTF_GPIB_VXI}, {"TCPIP", VI_INTF_TCPIP}, {"GPIB", VI_INTF_GPIB},
    {"ASRL", VI_INTF_ASRL},         {"USB", VI_INTF_USB},     {"VXI", VI_INTF_VXI},
    {"PXI", VI_INTF_PXI},
};

constexpr const char* kClasses[] = {"INSTR", "SOCKET", "INTFC", "BACKPLANE", "SERVANT",
                                    "MEMACC", "RAW"};

bool KnownClass(const std::string& upper) {
  for (const char* c : kClasses)
    if (upper == c) return true;
  return false;
}

ViStatus Malformed() { return VI_ERROR_INV_RSRC_NAME; }

ViStatus ParseTcpip(const std::vector<std::string>& fields, ResourceName* out) {
  // TCPIP[board]::host::port::SOCKET, TCPIP[board]::host[::device][::INSTR],
  // TCPIP[board]::INTFC (the last two recognized, not openable).
  const std::string last = UpperCase(fields.back());
  if (fields.size() == 2 && last == "INTFC") {
    out->resourceClass = "INTFC";
    return VI_SUCCESS;
  }
  if (fields.size() < 2 || fields[1].empty()) return Malformed();
  out->host = fields[1];
  if (last == "SOCKET") {
    if (fields.size() != 4 || !AllDigits(fields[2])) return Malformed();
    const unsigned long port = std::strtoul(fields[2].c_str(), nullptr, 10);
    if (port == 0 || port > 65535) return Malformed();
    out->port = static_cast<ViUInt16>(port);
    out->resourceClass = "SOCKET";
    out->canonical = "TCPIP" + std::to_string(out->board) + "::" + out->host +
                     "::" + std::to_string(port) + "::SOCKET";
    return VI_SUCCESS;
  }
  const bool hasClass = last == "INSTR";
  const size_t named = fields.size() - (hasClass ? 1 : 0);
  if (named < 2 || named > 3) return Malformed();
  if (named == 3 && fields[2].empty()) return Malformed();
  out->resourceClass = "INSTR";
  out->canonical = "TCPIP" + std::to_string(out->board) + "::" + out->host + "::" +
                   (named == 3 ? fields[2] : std::string("inst0")) + "::INSTR";
  return VI_SUCCESS;
}

ViStatus ParseSerial(const std::string& board, const std::vector<std::string>& fields,
                     ResourceName* out) {
  if (fields.size() > 2) return Malformed();
  if (fields.size() == 2 && UpperCase(fields[1]) != "INSTR") return Malformed();
  out->resourceClass = "INSTR";
  if (!board.empty() && board[0] == '/') {
    // ASRL/dev/<tty>: the device path itself; only device files qualify.
    if (board.compare(0, 5, "/dev/") != 0 || board.size() == 5) return Malformed();
    out->device = board;
    out->board = 0;
    out->canonical = "ASRL" + board + "::INSTR";
    return VI_SUCCESS;
  }
  if (!AllDigits(board)) return Malformed();
  const unsigned long number = std::strtoul(board.c_str(), nullptr, 10);
  if (number == 0 || number > 0xFFFF) return Malformed();
  // ASRL<n> is the n-th port of the system: ASRL1 is /dev/ttyS0.
  out->board = static_cast<ViUInt16>(number);
  out->device = "/dev/ttyS" + std::to_string(number - 1);
  out->canonical = "ASRL" + std::to_string(number) + "::INSTR";
  return VI_SUCCESS;
}

// Hands out `name` when its expansion is itself a name this parser takes: no longer than the
// longest name, as the board number and the class it adds may make it.
ViStatus Expandable(ResourceName name, ResourceName* parsed) {
  if (name.canonical.size() > kMaxResourceName) return Malformed();
  *parsed = std::move(name);
  return VI_SUCCESS;
}

}  // namespace

bool ResourceName::Openable() const {
  return (interfaceType == VI_INTF_TCPIP && resourceClass == "SOCKET") ||
         (interfaceType == VI_INTF_ASRL && resourceClass == "INSTR");
}

ViStatus ParseResourceName(const char* text, ResourceName* parsed) {
  if (text == nullptr || parsed == nullptr) return Malformed();
  const size_t length = strnlen(text, kMaxResourceName + 1);
  if (length == 0 || length > kMaxResourceName) return Malformed();
  for (size_t i = 0; i < length; ++i)
    if (std::isspace(static_cast<unsigned char>(text[i])) || !std::isprint(static_cast<unsigned char>(text[i])))
      return Malformed();

  ResourceName out;
  const std::vector<std::string> fields = Fields(text);
  if (!Separable(fields)) return Malformed();
  const std::string head = UpperCase(fields[0]);
  const InterfaceKind* kind = nullptr;
  for (const auto& candidate : kInterfaces) {
    if (head.compare(0, std::strlen(candidate.prefix), candidate.prefix) == 0) {
      kind = &candidate;
      break;
    }
  }
  if (kind == nullptr) return Malformed();
  out.interfaceType = kind->type;
  const std::string board = fields[0].substr(std::strlen(kind->prefix));
  if (kind->type == VI_INTF_ASRL) {
    const ViStatus status = ParseSerial(board, fields, &out);
    if (status != VI_SUCCESS) return status;
    return Expandable(std::move(out), parsed);
  }
  if (!board.empty()) {
    if (!AllDigits(board)) return Malformed();
    const unsigned long number = std::strtoul(board.c_str(), nullptr, 10);
    if (number > 0xFFFF) return Malformed();
    out.board = static_cast<ViUInt16>(number);
  }
  const std::string interfaceName = kind->prefix + std::to_string(out.board);

  if (kind->type == VI_INTF_TCPIP) {
    const ViStatus status = ParseTcpip(fields, &out);
    if (status != VI_SUCCESS) return status;
  } else {
    // The other interfaces: at least one field after the interface, and when the last one
    // names a class it must be a published one. They are recognized, never opened.
    std::string last = UpperCase(fields.back());
    if (fields.size() < 2) return Malformed();
    const bool isClass = !std::isdigit(static_cast<unsigned char>(last[0])) &&
                         last.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
    if (isClass && !KnownClass(last)) return Malformed();
    if (isClass && fields.size() == 2 && last == "INSTR") return Malformed();
    out.resourceClass = isClass ? last : "INSTR";
    out.canonical = interfaceName + UpperCase(std::string(text + fields[0].size()));
    if (!isClass) out.canonical += "::INSTR";
  }
  if (out.canonical.empty()) out.canonical = interfaceName + "::" + out.resourceClass;
  return Expandable(std::move(out), parsed);
}

}  // namespace zor::visalib
