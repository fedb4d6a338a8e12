// Byte streams to an instrument: a TCP socket or a serial port, each with real time-outs and a
// way for another thread to cancel a wait when the session is closed.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "common/unique_fd.h"
#include "resource_name.h"
#include "visa.h"

namespace zor::visalib {

// The moment an operation gives up; VI_TMO_INFINITE never comes.
class Deadline {
 public:
  static Deadline After(ViUInt32 milliseconds);
  // What poll() takes: -1 for no limit, otherwise the milliseconds left (0 once passed).
  int PollMilliseconds() const;

 private:
  bool infinite_ = true;
  std::chrono::steady_clock::time_point at_{};
};

enum class IoResult { kOk, kTimeout, kClosed, kCancelled, kFailed };

// The status a transfer that ended with `result` reports.
ViStatus StatusOf(IoResult result);

class Transport {
 public:
  virtual ~Transport() = default;
  Transport(const Transport&) = delete;
  Transport& operator=(const Transport&) = delete;

  // Waits until at least one byte is there (or the deadline passes) and reads at most `size`.
  IoResult ReadSome(void* data, size_t size, const Deadline& deadline, size_t* got);
  // Writes all `size` bytes unless the deadline passes or the line fails; `sent` tells how many
  // went out.
  IoResult WriteAll(const void* data, size_t size, const Deadline& deadline, size_t* sent);
  // Drops whatever already arrived, without waiting.
  virtual void DiscardInput();
  // Wakes every thread waiting on this transport; from now on every transfer is cancelled.
  virtual void Cancel();
  // Bytes received and not read yet.
  size_t Available() const;

 protected:
  Transport(UniqueFd fd, UniqueFd wake) : fd_(std::move(fd)), wake_(std::move(wake)) {}
  // One non-blocking transfer: the byte count, 0 for end of stream, -1 with errno.
  virtual long RawRead(void* data, size_t size) = 0;
  // Waits until bytes arrive or the deadline passes (then `waited` tells why), and reads them
  // as RawRead does. A -1 with EAGAIN or EINTR and `waited` kOk asks to be called again.
  virtual long WaitAndRead(void* data, size_t size, const Deadline& deadline, IoResult* waited);
  virtual long RawWrite(const void* data, size_t size) = 0;
  int fd() const { return fd_.get(); }

 private:
  IoResult Wait(short events, const Deadline& deadline);
  UniqueFd fd_;
  UniqueFd wake_;  // an eventfd made readable by Cancel()
  std::atomic<bool> cancelled_{false};
  // The last read filled its buffer (used only by the thread holding the session's I/O lock).
  bool moreLikely_ = false;
};

class TcpTransport final : public Transport {
 public:
  // Resolves and connects with the time-out; VI_ERROR_RSRC_NFOUND when the host is unknown or
  // refuses, VI_ERROR_TMO when it does not answer in time.
  static ViStatus Connect(const std::string& host, ViUInt16 port, ViUInt32 timeoutMs,
                          std::unique_ptr<TcpTransport>* out);
  bool SetNoDelay(bool on);
  bool SetKeepAlive(bool on);
  void Cancel() override;

 private:
  using Transport::Transport;
  long RawRead(void* data, size_t size) override;
  long WaitAndRead(void* data, size_t size, const Deadline& deadline, IoResult* waited) override;
  int receiveTimeoutMs_ = -2;  // the socket's receive time-out as set last (-1 none, -2 unset)
  long RawWrite(const void* data, size_t size) override;
};

// Undoes the kernel's marks in received bytes (PARMRK): "\377\377" is a 0xFF byte, "\377\0c"
// a byte c that came with a parity or framing error ("\377\0\0" also a break), which becomes
// the replacement character; NULs are dropped after that when asked. A mark may be split
// between two reads, so the decoder remembers where it stopped.
class ReceivedBytes {
 public:
  // Rewrites data[0, size) in place and tells how many bytes remain.
  size_t Decode(unsigned char* data, size_t size, unsigned char replacement, bool dropNul);
  void Reset() { state_ = kPlain; }

 private:
  enum State { kPlain, kMarked, kError };  // after nothing, "\377", "\377\0"
  State state_ = kPlain;
};

struct SerialSettings {
  ViUInt32 baud = 9600;
  ViUInt16 dataBits = 8;
  ViUInt16 parity = VI_ASRL_PAR_NONE;
  ViUInt16 stopBits = VI_ASRL_STOP_ONE;
  ViUInt16 flow = VI_ASRL_FLOW_NONE;
  ViUInt8 xonChar = 0x11;
  ViUInt8 xoffChar = 0x13;
};

class SerialTransport final : public Transport {
 public:
  // Opens the terminal device raw; VI_ERROR_RSRC_NFOUND when it is missing or no terminal,
  // VI_ERROR_RSRC_BUSY when another process holds it exclusively.
  static ViStatus Open(const std::string& device, const SerialSettings& settings,
                       std::unique_ptr<SerialTransport>* out);
  // VI_ERROR_NSUP_ATTR_STATE when the line cannot take `settings`.
  ViStatus Apply(const SerialSettings& settings);
  void DiscardInput() override;
  void DiscardOutput();
  void DrainOutput();
  // What reads do with bytes received in error and with NULs.
  void SetInputHandling(ViUInt8 replacement, bool dropNul);
  // Holds the line in the break state, or lets it go.
  bool SetBreak(bool on);
  // Waits (up to the deadline) until what was written has left, then breaks for `ms`.
  IoResult SendBreak(unsigned ms, const Deadline& deadline);
  // The modem lines (TIOCM_* bits); false when the port has none, as a pseudo-terminal.
  bool ModemLines(int* bits);
  bool SetModemLine(int bit, bool on);
  // Suspends or resumes sending, as a received XOFF / XON would.
  bool AllowTransmit(bool on);

 private:
  using Transport::Transport;
  long RawRead(void* data, size_t size) override;
  long RawWrite(const void* data, size_t size) override;
  ReceivedBytes received_;  // used by the thread holding the session's I/O lock
  std::atomic<int> replacement_{0};
  std::atomic<bool> dropNul_{false};
};

}  // namespace zor::visalib
