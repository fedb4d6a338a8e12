// The attributes of a serial session: the line settings, the modem lines, break, and what
// reads make of received bytes.
#include <sys/ioctl.h>

#include <mutex>

#include "attribute_value.h"
#include "session.h"

namespace zor::visalib {
namespace {

// A line state attribute value must be VI_STATE_ASSERTED or VI_STATE_UNASSERTED.
bool ToLineState(ViAttrState value, bool* asserted) {
  if (value != VI_STATE_ASSERTED && value != VI_STATE_UNASSERTED) return false;
  *asserted = value == VI_STATE_ASSERTED;
  return true;
}

// The modem line each line state attribute reads, and whether the session may drive it.
struct ModemLine {
  ViAttr attribute;
  int bit;
  bool output;
};
constexpr ModemLine kModemLines[] = {
    {VI_ATTR_ASRL_CTS_STATE, TIOCM_CTS, false}, {VI_ATTR_ASRL_DSR_STATE, TIOCM_DSR, false},
    {VI_ATTR_ASRL_DCD_STATE, TIOCM_CAR, false}, {VI_ATTR_ASRL_RI_STATE, TIOCM_RNG, false},
    {VI_ATTR_ASRL_DTR_STATE, TIOCM_DTR, true},  {VI_ATTR_ASRL_RTS_STATE, TIOCM_RTS, true},
};

const ModemLine* FindModemLine(ViAttr attribute) {
  for (const ModemLine& line : kModemLines)
    if (line.attribute == attribute) return &line;
  return nullptr;
}

}  // namespace

ViStatus Instrument::GetSerialAttribute(ViAttr attribute, void* value, bool* handled) {
  *handled = true;
  if (const ModemLine* line = FindModemLine(attribute)) {
    int bits = 0;
    // A port without modem lines (a pseudo-terminal) cannot tell.
    if (!serial_->ModemLines(&bits)) return Put<ViInt16>(value, VI_STATE_UNKNOWN);
    return Put<ViInt16>(value, (bits & line->bit) != 0 ? VI_STATE_ASSERTED : VI_STATE_UNASSERTED);
  }
  if (attribute == VI_ATTR_ASRL_AVAIL_NUM) {
    // What the session holds counts too; while another thread reads, that is its own.
    size_t held = 0;
    std::unique_lock<std::mutex> io(ioLock_, std::try_to_lock);
    if (io.owns_lock()) held = inEnd_ - inStart_;
    return Put<ViUInt32>(value, static_cast<ViUInt32>(held + transport_->Available()));
  }
  std::lock_guard<std::mutex> hold(settingsLock_);
  const SerialSettings& s = serialSettings_;
  switch (attribute) {
    case VI_ATTR_ASRL_BAUD: return Put<ViUInt32>(value, s.baud);
    case VI_ATTR_ASRL_DATA_BITS: return Put<ViUInt16>(value, s.dataBits);
    case VI_ATTR_ASRL_PARITY: return Put<ViUInt16>(value, s.parity);
    case VI_ATTR_ASRL_STOP_BITS: return Put<ViUInt16>(value, s.stopBits);
    case VI_ATTR_ASRL_FLOW_CNTRL: return Put<ViUInt16>(value, s.flow);
    case VI_ATTR_ASRL_XON_CHAR: return Put<ViUInt8>(value, s.xonChar);
    case VI_ATTR_ASRL_XOFF_CHAR: return Put<ViUInt8>(value, s.xoffChar);
    case VI_ATTR_ASRL_END_IN: return Put<ViUInt16>(value, endIn_);
    case VI_ATTR_ASRL_END_OUT: return Put<ViUInt16>(value, endOut_);
    case VI_ATTR_ASRL_BREAK_STATE: return Put<ViInt16>(value, breakState_);
    case VI_ATTR_ASRL_BREAK_LEN: return Put<ViInt16>(value, breakLength_);
    case VI_ATTR_ASRL_ALLOW_TRANSMIT: return PutBoolean(value, allowTransmit_);
    case VI_ATTR_ASRL_DISCARD_NULL: return PutBoolean(value, discardNull_);
    case VI_ATTR_ASRL_REPLACE_CHAR: return Put<ViUInt8>(value, replaceChar_);
    default: *handled = false; return VI_ERROR_NSUP_ATTR;
  }
}

ViStatus Instrument::SetSerialAttribute(ViAttr attribute, ViAttrState value, bool* handled) {
  *handled = true;
  bool flag = false;
  if (const ModemLine* line = FindModemLine(attribute)) {
    if (!line->output) return VI_ERROR_ATTR_READONLY;
    if (!ToLineState(value, &flag)) return VI_ERROR_NSUP_ATTR_STATE;
    // Under hardware handshake RTS belongs to the kernel.
    if (line->bit == TIOCM_RTS && (serialSettings_.flow & VI_ASRL_FLOW_RTS_CTS) != 0)
      return VI_ERROR_NSUP_ATTR_STATE;
    return serial_->SetModemLine(line->bit, flag) ? VI_SUCCESS : VI_ERROR_NSUP_ATTR_STATE;
  }
  switch (attribute) {
    case VI_ATTR_ASRL_END_IN:
    case VI_ATTR_ASRL_END_OUT: {
      // A break ends what is sent, not what is read: reads see no break apart from bad bytes.
      const bool known = value == VI_ASRL_END_NONE || value == VI_ASRL_END_TERMCHAR ||
                         (attribute == VI_ATTR_ASRL_END_OUT && value == VI_ASRL_END_BREAK);
      if (!known) return VI_ERROR_NSUP_ATTR_STATE;
      (attribute == VI_ATTR_ASRL_END_IN ? endIn_ : endOut_) = static_cast<ViUInt16>(value);
      return VI_SUCCESS;
    }
    case VI_ATTR_ASRL_BREAK_STATE:
      if (!ToLineState(value, &flag)) return VI_ERROR_NSUP_ATTR_STATE;
      if (!serial_->SetBreak(flag)) return VI_ERROR_NSUP_ATTR_STATE;
      breakState_ = flag ? VI_STATE_ASSERTED : VI_STATE_UNASSERTED;
      return VI_SUCCESS;
    case VI_ATTR_ASRL_BREAK_LEN:
      if (value < 1 || value > 500) return VI_ERROR_NSUP_ATTR_STATE;
      breakLength_ = static_cast<ViInt16>(value);
      return VI_SUCCESS;
    case VI_ATTR_ASRL_ALLOW_TRANSMIT:
      return SetBoolean(value, &allowTransmit_, [&](bool on) { return serial_->AllowTransmit(on); });
    case VI_ATTR_ASRL_DISCARD_NULL:
    case VI_ATTR_ASRL_REPLACE_CHAR:
      if (attribute == VI_ATTR_ASRL_DISCARD_NULL) {
        if (!ToBoolean(value, &discardNull_)) return VI_ERROR_NSUP_ATTR_STATE;
      } else {
        if (value > 0xFF) return VI_ERROR_NSUP_ATTR_STATE;
        replaceChar_ = static_cast<ViUInt8>(value);
      }
      serial_->SetInputHandling(replaceChar_, discardNull_);
      return VI_SUCCESS;
    case VI_ATTR_ASRL_AVAIL_NUM:
      return VI_ERROR_ATTR_READONLY;
    default:
      break;
  }
  SerialSettings next = serialSettings_;
  switch (attribute) {
    case VI_ATTR_ASRL_BAUD: next.baud = static_cast<ViUInt32>(value); break;
    case VI_ATTR_ASRL_DATA_BITS: next.dataBits = static_cast<ViUInt16>(value); break;
    case VI_ATTR_ASRL_PARITY: next.parity = static_cast<ViUInt16>(value); break;
    case VI_ATTR_ASRL_STOP_BITS: next.stopBits = static_cast<ViUInt16>(value); break;
    case VI_ATTR_ASRL_FLOW_CNTRL: next.flow = static_cast<ViUInt16>(value); break;
    case VI_ATTR_ASRL_XON_CHAR: next.xonChar = static_cast<ViUInt8>(value); break;
    case VI_ATTR_ASRL_XOFF_CHAR: next.xoffChar = static_cast<ViUInt8>(value); break;
    default: *handled = false; return VI_ERROR_NSUP_ATTR;
  }
  // Values beyond the attribute's width were cut above; they are not what the caller asked.
  if (value > 0xFFFFFFFFu || (attribute != VI_ATTR_ASRL_BAUD && value > 0xFFFF) ||
      ((attribute == VI_ATTR_ASRL_XON_CHAR || attribute == VI_ATTR_ASRL_XOFF_CHAR) && value > 0xFF))
    return VI_ERROR_NSUP_ATTR_STATE;
  const ViStatus status = serial_->Apply(next);
  if (status != VI_SUCCESS) {
    serial_->Apply(serialSettings_);  // the line keeps what it had
    return status;
  }
  serialSettings_ = next;
  return VI_SUCCESS;
}

}  // namespace zor::visalib
