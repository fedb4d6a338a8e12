/*
 * Implements the objects behind VISA handles: user data on every object, the resource manager's
 * time-out, stepping through a find list, and instrument sessions that read and write through a
 * Transport. An instrument keeps its attributes under settingsLock_. Read, Write, Query, Clear and
 * Flush each hold ioLock_ for the whole operation, and the transfers among them copy the
 * attributes once through Settings() into an IoSettings, so each transfer sees one consistent
 * snapshot. Bytes that arrive past what a read hands out stay in in_, between inStart_ and inEnd_,
 * for the next read. An attribute lookup tries the shared resource attributes first, then serial
 * ones, then the instrument's own and TCP ones, and finally Object's user data.
 */
#include "session.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "attribute_value.h"

namespace zor::visalib {
namespace {

constexpr ViVersion kImplementationVersion = 0x00100000;  // 1.0.0
constexpr ViUInt16 kManufacturerId = 0x3FF0;
constexpr char kManufacturerName[] = "Zor";
// Sizes the session's receive store in_; a large read that may stop at a termination character is
// also capped at this size, so that its leftover bytes fit back into in_.
constexpr size_t kInputBufferSize = 64 * 1024;
// Used only as the connection time-out when viOpen passes an open time-out of 0; the per-session
// I/O default is set separately in session.h.
constexpr ViUInt32 kDefaultTimeout = 2000;  // milliseconds
// Reads this large go straight into the caller's buffer instead of through the session's.
constexpr size_t kDirectReadSize = 4096;

// Texts travel in the caller's buffer of VI_FIND_BUFLEN characters.
ViStatus PutText(void* out, const std::string& text) {
  // A null buffer fails with VI_ERROR_USER_BUF. A longer text is cut to VI_FIND_BUFLEN - 1
  // characters with no warning and still reports VI_SUCCESS. The result is always NUL-terminated.
  if (out == nullptr) return VI_ERROR_USER_BUF;
  const size_t length = std::min(text.size(), static_cast<size_t>(VI_FIND_BUFLEN - 1));
  std::memcpy(out, text.data(), length);
  static_cast<char*>(out)[length] = '\0';
  return VI_SUCCESS;
}

// The attributes every resource has, whatever its class; `handled` tells whether `attribute`
// is one of them.
ViStatus ResourceAttribute(ViAttr attribute, void* value, bool* handled) {
  *handled = true;
  // This lock state is the answer only for objects that do not ask first: Instrument::GetAttribute
  // checks VI_ATTR_RSRC_LOCK_STATE before calling here, so a resource manager always reports
  // VI_NO_LOCK.
  switch (attribute) {
    case VI_ATTR_RSRC_IMPL_VERSION: return Put<ViVersion>(value, kImplementationVersion);
    case VI_ATTR_RSRC_SPEC_VERSION: return Put<ViVersion>(value, VI_SPEC_VERSION);
    case VI_ATTR_RSRC_MANF_NAME: return PutText(value, kManufacturerName);
    case VI_ATTR_RSRC_MANF_ID: return Put<ViUInt16>(value, kManufacturerId);
    case VI_ATTR_RSRC_LOCK_STATE: return Put<ViAccessMode>(value, VI_NO_LOCK);
    // The queue length is a fixed 50. It is missing from ReadOnlyResourceAttribute, so each
    // SetAttribute rejects it by name.
    case VI_ATTR_MAX_QUEUE_LENGTH: return Put<ViUInt32>(value, 50);
    default: *handled = false; return VI_ERROR_NSUP_ATTR;
  }
}

// Only the five attributes whose values are fixed, or come from the session's locks, are listed.
// VI_ATTR_MAX_QUEUE_LENGTH and VI_ATTR_RSRC_NAME are refused separately by each caller.
bool ReadOnlyResourceAttribute(ViAttr attribute) {
  switch (attribute) {
    case VI_ATTR_RSRC_IMPL_VERSION:
    case VI_ATTR_RSRC_SPEC_VERSION:
    case VI_ATTR_RSRC_MANF_NAME:
    case VI_ATTR_RSRC_MANF_ID:
    case VI_ATTR_RSRC_LOCK_STATE:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- every object ----

ViStatus Object::GetAttribute(ViAttr attribute, void* value) {
  // One lock and one 64-bit field serve both sizes. The 32-bit read truncates: after a 64-bit set
  // of 0x100000002, a 32-bit get returns 2.
  std::lock_guard<std::mutex> hold(userDataLock_);
  if (attribute == VI_ATTR_USER_DATA_32) return Put<ViUInt32>(value, static_cast<ViUInt32>(userData_));
  if (attribute == VI_ATTR_USER_DATA_64) return Put<ViUInt64>(value, userData_);
  return VI_ERROR_NSUP_ATTR;
}

ViStatus Object::SetAttribute(ViAttr attribute, ViAttrState value) {
  std::lock_guard<std::mutex> hold(userDataLock_);
  if (attribute == VI_ATTR_USER_DATA_32) {
    // A 32-bit set clears the upper half, so a following 64-bit get returns only the 32-bit value.
    userData_ = static_cast<ViUInt32>(value);
    return VI_SUCCESS;
  }
  if (attribute == VI_ATTR_USER_DATA_64) {
    userData_ = value;
    return VI_SUCCESS;
  }
  return VI_ERROR_NSUP_ATTR;
}

// ---- resource manager ----

ViStatus ResourceManager::GetAttribute(ViAttr attribute, void* value) {
  // The shared attributes come first. Then come the name and time-out, which belong to the
  // manager, and last the user data, which belongs to Object; anything else ends as
  // VI_ERROR_NSUP_ATTR.
  bool handled = false;
  const ViStatus status = ResourceAttribute(attribute, value, &handled);
  if (handled) return status;
  if (attribute == VI_ATTR_RSRC_NAME) return PutText(value, "::INSTR0");
  if (attribute == VI_ATTR_TMO_VALUE) {
    std::lock_guard<std::mutex> hold(timeoutLock_);
    return Put<ViUInt32>(value, timeout_);
  }
  return Object::GetAttribute(attribute, value);
}

ViStatus ResourceManager::SetAttribute(ViAttr attribute, ViAttrState value) {
  // Writes to the fixed shared attributes, the name and the queue length are refused before any
  // lock is taken.
  if (ReadOnlyResourceAttribute(attribute) || attribute == VI_ATTR_RSRC_NAME ||
      attribute == VI_ATTR_MAX_QUEUE_LENGTH)
    return VI_ERROR_ATTR_READONLY;
  if (attribute == VI_ATTR_TMO_VALUE) {
    std::lock_guard<std::mutex> hold(timeoutLock_);
    // Any value is accepted and truncated to 32 bits; no range is checked here.
    timeout_ = static_cast<ViUInt32>(value);
    return VI_SUCCESS;
  }
  return Object::SetAttribute(attribute, value);
}

// ---- find list ----

ViStatus FindList::Next(ViChar* out) {
  std::lock_guard<std::mutex> hold(lock_);
  // next_ moves only when a name is handed out, so once the list runs out, every later call
  // returns VI_ERROR_RSRC_NFOUND.
  if (next_ >= found_.size()) return VI_ERROR_RSRC_NFOUND;
  return PutText(out, found_[next_++]);
}

// ---- instrument ----

Instrument::Instrument(const ResourceName& name, std::unique_ptr<Transport> transport)
    : Object(ObjectKind::kInstrument),
      name_(name),
      transport_(std::move(transport)),
      tcp_(dynamic_cast<TcpTransport*>(transport_.get())),
      serial_(dynamic_cast<SerialTransport*>(transport_.get())),
      locks_(name),
      in_(kInputBufferSize) {}

ViStatus Instrument::Open(const ResourceName& name, ViUInt32 openTimeout,
                          std::shared_ptr<Instrument>* out) {
  std::unique_ptr<Transport> transport;
  // The status starts at "not found", so an interface type other than TCPIP or ASRL fails with it
  // and no transport is built.
  ViStatus status = VI_ERROR_RSRC_NFOUND;
  if (name.interfaceType == VI_INTF_TCPIP) {
    // The open time-out bounds the connection attempt; a zero (VI_TMO_IMMEDIATE, the usual
    // "do not wait for a lock") gets the default I/O time-out, as a connection always needs
    // some time.
    std::unique_ptr<TcpTransport> tcp;
    // Example: viOpen with an open time-out of 0 connects within 2000 ms, while 500 gives the
    // connection attempt 500 ms.
    status = TcpTransport::Connect(name.host, name.port, openTimeout != 0 ? openTimeout : kDefaultTimeout, &tcp);
    transport = std::move(tcp);
  } else if (name.interfaceType == VI_INTF_ASRL) {
    std::unique_ptr<SerialTransport> serial;
    // The port opens with default SerialSettings; the serial attributes can change them once the
    // session exists.
    status = SerialTransport::Open(name.device, SerialSettings{}, &serial);
    transport = std::move(serial);
  }
  // On failure `out` is left untouched and the transport, if any, is released here.
  if (status != VI_SUCCESS) return status;
  // The constructor is private, so a plain new is used rather than std::make_shared, which cannot
  // reach it.
  out->reset(new Instrument(name, std::move(transport)));
  return VI_SUCCESS;
}

IoSettings Instrument::Settings() {
  // Called with ioLock_ already held, which keeps the lock order in session.h: the I/O lock first,
  // then the settings lock.
  std::lock_guard<std::mutex> hold(settingsLock_);
  IoSettings s;
  s.timeout = timeout_;
  s.termChar = termChar_;
  // A serial line also ends a message on the termination character when its END_IN says so.
  s.endOnTermChar = termCharEnabled_ || (serial_ != nullptr && endIn_ == VI_ASRL_END_TERMCHAR);
  // A termination character is appended only when VI_ATTR_SEND_END_EN is on as well; with it off,
  // writes go out exactly as given.
  s.appendTermChar = serial_ != nullptr && endOut_ == VI_ASRL_END_TERMCHAR && sendEnd_;
  // A break length of 0 produces no break, since WriteLocked tests breakAfterMs != 0.
  if (serial_ != nullptr && endOut_ == VI_ASRL_END_BREAK && sendEnd_)
    s.breakAfterMs = static_cast<unsigned>(breakLength_);
  return s;
}

ViStatus Instrument::GetAttribute(ViAttr attribute, void* value) {
  // The lock state comes from the session's live locks, so it is answered before ResourceAttribute
  // could report VI_NO_LOCK.
  if (attribute == VI_ATTR_RSRC_LOCK_STATE) return Put<ViAccessMode>(value, locks_.State());
  bool handled = false;
  ViStatus status = ResourceAttribute(attribute, value, &handled);
  if (handled) return status;
  if (serial_ != nullptr) {
    // Called before the settings lock is taken, because the serial getter takes the locks it needs
    // itself.
    status = GetSerialAttribute(attribute, value, &handled);
    if (handled) return status;
  }
  {
    std::lock_guard<std::mutex> hold(settingsLock_);
    switch (attribute) {
      case VI_ATTR_RSRC_NAME: return PutText(value, name_.canonical);
      case VI_ATTR_RSRC_CLASS: return PutText(value, name_.resourceClass);
      case VI_ATTR_INTF_TYPE: return Put<ViUInt16>(value, name_.interfaceType);
      case VI_ATTR_INTF_NUM: return Put<ViUInt16>(value, name_.board);
      case VI_ATTR_INTF_INST_NAME:
        // A socket reports "TCPIP" followed by its board number, e.g. board 0 gives "TCPIP0"; a
        // serial port reports its device path.
        return PutText(value, tcp_ != nullptr ? "TCPIP" + std::to_string(name_.board) : name_.device);
      case VI_ATTR_TMO_VALUE: return Put<ViUInt32>(value, timeout_);
      case VI_ATTR_TERMCHAR: return Put<ViUInt8>(value, termChar_);
      case VI_ATTR_TERMCHAR_EN: return PutBoolean(value, termCharEnabled_);
      case VI_ATTR_SEND_END_EN: return PutBoolean(value, sendEnd_);
      case VI_ATTR_SUPPRESS_END_EN: return PutBoolean(value, suppressEnd_);
      case VI_ATTR_IO_PROT: return Put<ViUInt16>(value, ioProtocol_);
      case VI_ATTR_RD_BUF_OPER_MODE: return Put<ViUInt16>(value, readBufferMode_);
      case VI_ATTR_WR_BUF_OPER_MODE: return Put<ViUInt16>(value, writeBufferMode_);
      case VI_ATTR_RD_BUF_SIZE: return Put<ViUInt32>(value, readBufferSize_);
      case VI_ATTR_WR_BUF_SIZE: return Put<ViUInt32>(value, writeBufferSize_);
      // DMA is never used, so this reads back false whatever was set.
      case VI_ATTR_DMA_ALLOW_EN: return PutBoolean(value, false);
      case VI_ATTR_FILE_APPEND_EN: return PutBoolean(value, fileAppend_);
      default: break;
    }
    if (tcp_ != nullptr) {
      switch (attribute) {
        case VI_ATTR_TCPIP_ADDR:
        case VI_ATTR_TCPIP_HOSTNAME: return PutText(value, name_.host);
        case VI_ATTR_TCPIP_PORT: return Put<ViUInt16>(value, name_.port);
        case VI_ATTR_TCPIP_NODELAY: return PutBoolean(value, noDelay_);
        case VI_ATTR_TCPIP_KEEPALIVE: return PutBoolean(value, keepAlive_);
        default: break;
      }
    }
  }
  // Reached with the settings lock released, since the block above has closed; Object then takes
  // only its user-data lock.
  return Object::GetAttribute(attribute, value);
}

ViStatus Instrument::SetAttribute(ViAttr attribute, ViAttrState value) {
  bool flag = false;
  // Held for the whole method, so SetSerialAttribute and Object::SetAttribute both run inside the
  // settings lock.
  std::lock_guard<std::mutex> hold(settingsLock_);
  switch (attribute) {
    case VI_ATTR_TMO_VALUE:
      timeout_ = static_cast<ViUInt32>(value);
      return VI_SUCCESS;
    case VI_ATTR_TERMCHAR:
      // The value must fit in one byte; 0x10A is rejected rather than truncated to 0x0A.
      if (value > 0xFF) return VI_ERROR_NSUP_ATTR_STATE;
      termChar_ = static_cast<ViUInt8>(value);
      return VI_SUCCESS;
    case VI_ATTR_TERMCHAR_EN:
      if (!ToBoolean(value, &flag)) return VI_ERROR_NSUP_ATTR_STATE;
      termCharEnabled_ = flag;
      return VI_SUCCESS;
    case VI_ATTR_SEND_END_EN:
      if (!ToBoolean(value, &flag)) return VI_ERROR_NSUP_ATTR_STATE;
      sendEnd_ = flag;
      return VI_SUCCESS;
    case VI_ATTR_SUPPRESS_END_EN:
      if (!ToBoolean(value, &flag)) return VI_ERROR_NSUP_ATTR_STATE;
      suppressEnd_ = flag;
      return VI_SUCCESS;
    case VI_ATTR_IO_PROT:
      // Only these two protocols are accepted; any other value fails and leaves ioProtocol_ as it
      // was.
      if (value != VI_PROT_NORMAL && value != VI_PROT_4882_STRS) return VI_ERROR_NSUP_ATTR_STATE;
      ioProtocol_ = static_cast<ViUInt16>(value);
      return VI_SUCCESS;
    case VI_ATTR_RD_BUF_OPER_MODE:
    case VI_ATTR_WR_BUF_OPER_MODE:
      // VI_FLUSH_DISABLE is accepted only for the read buffer; the write buffer takes only
      // flush-on-access or flush-when-full.
      if (value != VI_FLUSH_ON_ACCESS && value != VI_FLUSH_WHEN_FULL &&
          !(attribute == VI_ATTR_RD_BUF_OPER_MODE && value == VI_FLUSH_DISABLE))
        return VI_ERROR_NSUP_ATTR_STATE;
      (attribute == VI_ATTR_RD_BUF_OPER_MODE ? readBufferMode_ : writeBufferMode_) =
          static_cast<ViUInt16>(value);
      return VI_SUCCESS;
    case VI_ATTR_DMA_ALLOW_EN:
      // A valid boolean is accepted but not stored, which is why the getter always answers false.
      return ToBoolean(value, &flag) ? VI_SUCCESS : VI_ERROR_NSUP_ATTR_STATE;
    case VI_ATTR_FILE_APPEND_EN:
      if (!ToBoolean(value, &flag)) return VI_ERROR_NSUP_ATTR_STATE;
      fileAppend_ = flag;
      return VI_SUCCESS;
    case VI_ATTR_RSRC_NAME:
    case VI_ATTR_RSRC_CLASS:
    case VI_ATTR_INTF_TYPE:
    case VI_ATTR_INTF_NUM:
    case VI_ATTR_INTF_INST_NAME:
    case VI_ATTR_RD_BUF_SIZE:
    case VI_ATTR_WR_BUF_SIZE:
    case VI_ATTR_MAX_QUEUE_LENGTH:
      // The buffer sizes are reported but cannot be changed.
      return VI_ERROR_ATTR_READONLY;
    default:
      // Attributes not matched above fall through to the TCP, serial and user-data handlers below.
      if (ReadOnlyResourceAttribute(attribute)) return VI_ERROR_ATTR_READONLY;
      break;
  }
  if (tcp_ != nullptr) {
    switch (attribute) {
      case VI_ATTR_TCPIP_NODELAY:
        // The stored flag and the socket option are both handed to SetBoolean, together with the
        // transport call that applies the option.
        return SetBoolean(value, &noDelay_, [&](bool on) { return tcp_->SetNoDelay(on); });
      case VI_ATTR_TCPIP_KEEPALIVE:
        return SetBoolean(value, &keepAlive_, [&](bool on) { return tcp_->SetKeepAlive(on); });
      case VI_ATTR_TCPIP_ADDR:
      case VI_ATTR_TCPIP_HOSTNAME:
      case VI_ATTR_TCPIP_PORT:
        return VI_ERROR_ATTR_READONLY;
      default:
        break;
    }
  }
  if (serial_ != nullptr) {
    bool handled = false;
    // The serial setter runs with the settings lock held, as session.h requires.
    const ViStatus status = SetSerialAttribute(attribute, value, &handled);
    if (handled) return status;
  }
  return Object::SetAttribute(attribute, value);
}

ViStatus Instrument::ReadLocked(ViByte* data, size_t count, size_t* got, const IoSettings& s,
                                const Deadline& deadline) {
  *got = 0;
  while (*got < count) {
    const size_t wanted = count - *got;
    // Buffered bytes are served first. Example: the store holds "AB\nCD", a 10-byte read is asked
    // for and the termination character is on; 3 bytes are copied, VI_SUCCESS_TERM_CHAR is
    // returned, and "CD" waits for the next read.
    if (inStart_ < inEnd_) {
      size_t n = std::min(inEnd_ - inStart_, wanted);
      const ViByte* from = in_.data() + inStart_;
      const void* term = s.endOnTermChar ? std::memchr(from, s.termChar, n) : nullptr;
      if (term != nullptr) n = static_cast<size_t>(static_cast<const ViByte*>(term) - from) + 1;
      std::memcpy(data + *got, from, n);
      inStart_ += n;
      *got += n;
      if (term != nullptr) return VI_SUCCESS_TERM_CHAR;
      continue;
    }
    // The store is empty here, so both indices are reset and any refill starts at the front of
    // in_.
    inStart_ = inEnd_ = 0;
    size_t n = 0;
    if (wanted >= kDirectReadSize) {
      // Large reads skip the session buffer; bytes past a termination character go back to it,
      // so while one can end the read, a transfer takes no more than that buffer holds.
      const size_t chunk = s.endOnTermChar ? std::min(wanted, in_.size()) : wanted;
      const IoResult result = transport_->ReadSome(data + *got, chunk, deadline, &n);
      // On a failure, bytes already copied stay counted in *got.
      if (result != IoResult::kOk) return StatusOf(result);
      const ViByte* from = data + *got;
      const void* term = s.endOnTermChar ? std::memchr(from, s.termChar, n) : nullptr;
      if (term == nullptr) {
        *got += n;
        continue;
      }
      const size_t kept = static_cast<size_t>(static_cast<const ViByte*>(term) - from) + 1;
      // The tail past the termination character is moved into the empty store, so the next read
      // returns it first.
      std::memcpy(in_.data(), from + kept, n - kept);
      inEnd_ = n - kept;
      *got += kept;
      return VI_SUCCESS_TERM_CHAR;
    }
    // Small reads refill the whole store and then loop back, so the copy at the top of the loop
    // serves them.
    const IoResult result = transport_->ReadSome(in_.data(), in_.size(), deadline, &n);
    if (result != IoResult::kOk) return StatusOf(result);
    inEnd_ = n;
  }
  // The loop ends only when count bytes have been copied with no termination character among them.
  return VI_SUCCESS_MAX_CNT;
}

ViStatus Instrument::WriteLocked(const ViByte* data, size_t count, size_t* sent,
                                 const IoSettings& s, const Deadline& deadline) {
  // *sent counts the caller's bytes only; an appended termination character is not included.
  IoResult result = transport_->WriteAll(data, count, deadline, sent);
  if (result == IoResult::kOk && s.appendTermChar) {
    size_t extra = 0;
    result = transport_->WriteAll(&s.termChar, 1, deadline, &extra);
  }
  // breakAfterMs is nonzero only on a serial session, so serial_ is set whenever this branch runs.
  if (result == IoResult::kOk && s.breakAfterMs != 0) result = serial_->SendBreak(s.breakAfterMs, deadline);
  return StatusOf(result);
}

ViStatus Instrument::Read(ViByte* data, ViUInt32 count, ViUInt32* got) {
  if (got != nullptr) *got = 0;
  // A zero count returns at once, even with a null buffer, and takes no lock.
  if (count == 0) return VI_SUCCESS_MAX_CNT;
  if (data == nullptr) return VI_ERROR_USER_BUF;
  std::lock_guard<std::mutex> hold(ioLock_);
  const IoSettings s = Settings();
  size_t n = 0;
  // One deadline covers the whole read, however many ReadSome calls it needs.
  const ViStatus status = ReadLocked(data, count, &n, s, Deadline::After(s.timeout));
  // The cast cannot lose bytes, since n never exceeds count.
  if (got != nullptr) *got = static_cast<ViUInt32>(n);
  return status;
}

ViStatus Instrument::Write(const ViByte* data, ViUInt32 count, ViUInt32* sent) {
  if (sent != nullptr) *sent = 0;
  // A zero-length write sends nothing and does not append a termination character or a break.
  if (count == 0) return VI_SUCCESS;
  if (data == nullptr) return VI_ERROR_USER_BUF;
  std::lock_guard<std::mutex> hold(ioLock_);
  const IoSettings s = Settings();
  size_t n = 0;
  const ViStatus status = WriteLocked(data, count, &n, s, Deadline::After(s.timeout));
  if (sent != nullptr) *sent = static_cast<ViUInt32>(n);
  return status;
}

ViStatus Instrument::Clear() {
  std::lock_guard<std::mutex> hold(ioLock_);
  // A raw socket or serial line has no device clear message: the session forgets what it
  // buffered and what has already arrived, so the next read starts with a fresh answer.
  inStart_ = inEnd_ = 0;
  transport_->DiscardInput();
  // Pending output can be thrown away only on a serial line; on a socket, only the input is
  // dropped.
  if (serial_ != nullptr) serial_->DiscardOutput();
  return VI_SUCCESS;
}

ViStatus Instrument::Flush(ViUInt16 mask) {
  constexpr ViUInt16 kKnown = VI_READ_BUF | VI_WRITE_BUF | VI_READ_BUF_DISCARD |
                              VI_WRITE_BUF_DISCARD | VI_IO_IN_BUF | VI_IO_OUT_BUF |
                              VI_IO_IN_BUF_DISCARD | VI_IO_OUT_BUF_DISCARD;
  // A zero mask, or any bit outside the eight known ones, fails before anything is flushed.
  if (mask == 0 || (mask & ~kKnown) != 0) return VI_ERROR_INV_MASK;
  // Flushing and discarding the same buffer at once contradict each other, so the call fails with
  // nothing done.
  if ((mask & VI_READ_BUF) && (mask & VI_READ_BUF_DISCARD)) return VI_ERROR_INV_MASK;
  if ((mask & VI_WRITE_BUF) && (mask & VI_WRITE_BUF_DISCARD)) return VI_ERROR_INV_MASK;
  std::lock_guard<std::mutex> hold(ioLock_);
  // Formatted writes leave nothing behind (each one is sent whole), so the write buffer is
  // always empty; the read buffer is the session's store of received bytes.
  if (mask & (VI_READ_BUF | VI_READ_BUF_DISCARD)) inStart_ = inEnd_ = 0;
  if (mask & (VI_IO_IN_BUF | VI_IO_IN_BUF_DISCARD)) transport_->DiscardInput();
  if (serial_ != nullptr) {
    // On a serial line, flushing the formatted I/O buffers flushes the port's buffers too: the
    // input is discarded (received bytes have nowhere else to go), the output sent.
    if (mask & VI_READ_BUF) transport_->DiscardInput();
    // Sending the pending output here blocks until the port has written it.
    if (mask & (VI_IO_OUT_BUF | VI_WRITE_BUF)) serial_->DrainOutput();
    if (mask & VI_IO_OUT_BUF_DISCARD) serial_->DiscardOutput();
  }
  // On a socket, the output-buffer bits are accepted but do nothing. Example: VI_READ_BUF |
  // VI_IO_OUT_BUF only empties the session's store.
  return VI_SUCCESS;
}

ViStatus Instrument::Query(const char* command, std::string* answer) {
  std::lock_guard<std::mutex> hold(ioLock_);
  IoSettings s = Settings();
  // The write and the read share one deadline, so the whole query must finish within one time-out.
  const Deadline deadline = Deadline::After(s.timeout);
  size_t n = 0;
  ViStatus status = WriteLocked(reinterpret_cast<const ViByte*>(command), std::strlen(command), &n, s, deadline);
  // Only errors (negative statuses) stop the query; warnings go on to the read.
  if (status < VI_SUCCESS) return status;
  // An IEEE 488.2 answer ends with a newline whatever the session's own settings say.
  s.endOnTermChar = true;
  // The override applies only to this local copy; the session's own attributes stay as they were.
  s.termChar = '\n';
  ViByte line[64];
  // An answer is at most 64 bytes, newline included. A longer one returns VI_SUCCESS_MAX_CNT, and
  // the rest stays in in_ for the next read.
  status = ReadLocked(line, sizeof line, &n, s, deadline);
  if (status < VI_SUCCESS) return status;
  // The answer keeps its trailing newline when one was read.
  answer->assign(reinterpret_cast<const char*>(line), n);
  return VI_SUCCESS;
}

}  // namespace zor::visalib
