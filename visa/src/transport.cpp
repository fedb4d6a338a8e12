#include "transport.h"

#include "serial_line.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace zor::visalib {

Deadline Deadline::After(ViUInt32 milliseconds) {
  Deadline deadline;
  if (milliseconds != VI_TMO_INFINITE) {
    deadline.infinite_ = false;
    deadline.at_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  }
  return deadline;
}

int Deadline::PollMilliseconds() const {
  if (infinite_) return -1;
  const auto left = at_ - std::chrono::steady_clock::now();
  if (left <= std::chrono::steady_clock::duration::zero()) return 0;
  // Rounded up, so a wait never ends a fraction of a millisecond early and spins.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return static_cast<int>(std::min<long long>(ms, INT_MAX));
}

ViStatus StatusOf(IoResult result) {
  switch (result) {
    case IoResult::kOk: return VI_SUCCESS;
    case IoResult::kTimeout: return VI_ERROR_TMO;
    case IoResult::kClosed: return VI_ERROR_CONN_LOST;
    case IoResult::kCancelled: return VI_ERROR_INV_OBJECT;  // closed by another thread
    case IoResult::kFailed: break;
  }
  return VI_ERROR_IO;
}

namespace {

UniqueFd NewWakeFd() { return UniqueFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)); }

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

IoResult Transport::Wait(short events, const Deadline& deadline) {
  for (;;) {
    pollfd fds[2] = {{fd_.get(), events, 0}, {wake_.get(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, deadline.PollMilliseconds());
    if (ready < 0) {
      if (errno == EINTR) continue;
      return IoResult::kFailed;
    }
    if (fds[1].revents != 0) return IoResult::kCancelled;
    if (ready == 0) return IoResult::kTimeout;
    // Errors and hang-ups are found by the transfer that follows.
    return IoResult::kOk;
  }
}

IoResult Transport::ReadSome(void* data, size_t size, const Deadline& deadline, size_t* got) {
  *got = 0;
  if (size == 0) return IoResult::kOk;
  for (;;) {
    // After a read that filled its buffer, more is likely waiting: a read that does not wait
    // finds it at once. Otherwise the next bytes (the answer to a request just sent) are rarely
    // there yet, and waiting first saves a read that would find nothing.
    IoResult waited = IoResult::kOk;
    const long n = moreLikely_ ? RawRead(data, size) : WaitAndRead(data, size, deadline, &waited);
    moreLikely_ = false;
    if (n > 0) {
      *got = static_cast<size_t>(n);
      moreLikely_ = *got == size;
      return IoResult::kOk;
    }
    if (cancelled_.load(std::memory_order_acquire)) return IoResult::kCancelled;
    if (waited != IoResult::kOk) return waited;
    if (n == 0) return IoResult::kClosed;
    if (errno == EINTR || WouldBlock(errno)) continue;
    return errno == ECONNRESET || errno == EIO ? IoResult::kClosed : IoResult::kFailed;
  }
}

long Transport::WaitAndRead(void* data, size_t size, const Deadline& deadline, IoResult* waited) {
  *waited = Wait(POLLIN, deadline);
  return *waited == IoResult::kOk ? RawRead(data, size) : -1;
}

IoResult Transport::WriteAll(const void* data, size_t size, const Deadline& deadline, size_t* sent) {
  *sent = 0;
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (*sent < size) {
    const long n = RawWrite(bytes + *sent, size - *sent);
    if (n > 0) {
      *sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (cancelled_.load(std::memory_order_acquire)) return IoResult::kCancelled;
    if (n < 0 && !WouldBlock(errno))
      return errno == EPIPE || errno == ECONNRESET || errno == EIO ? IoResult::kClosed : IoResult::kFailed;
    const IoResult waited = Wait(POLLOUT, deadline);
    if (waited != IoResult::kOk) return waited;
  }
  return IoResult::kOk;
}

void Transport::DiscardInput() {
  unsigned char sink[4096];
  while (RawRead(sink, sizeof sink) > 0) {
  }
}

void Transport::Cancel() {
  cancelled_.store(true, std::memory_order_release);
  const uint64_t one = 1;
  // The eventfd counter cannot overflow from one write per close; the result needs no check.
  if (::write(wake_.get(), &one, sizeof one) < 0) return;
}

size_t Transport::Available() const {
  int count = 0;
  if (::ioctl(fd_.get(), FIONREAD, &count) != 0 || count < 0) return 0;
  return static_cast<size_t>(count);
}

// ---- TCP ----

ViStatus TcpTransport::Connect(const std::string& host, ViUInt16 port, ViUInt32 timeoutMs,
                               std::unique_ptr<TcpTransport>* out) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || found == nullptr)
    return VI_ERROR_RSRC_NFOUND;
  std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, ::freeaddrinfo);

  const Deadline deadline = Deadline::After(timeoutMs);
  ViStatus status = VI_ERROR_RSRC_NFOUND;
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    UniqueFd fd(::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol));
    if (!fd) {
      status = VI_ERROR_SYSTEM_ERROR;
      continue;
    }
    if (::connect(fd.get(), a->ai_addr, a->ai_addrlen) != 0) {
      if (errno != EINPROGRESS) continue;
      pollfd p{fd.get(), POLLOUT, 0};
      int ready;
      do ready = ::poll(&p, 1, deadline.PollMilliseconds());
      while (ready < 0 && errno == EINTR);
      if (ready == 0) {
        status = VI_ERROR_TMO;
        break;  // the time is used up; no other address gets a chance
      }
      int error = 0;
      socklen_t length = sizeof error;
      if (ready < 0 || ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
        continue;
    }
    UniqueFd wake = NewWakeFd();
    if (!wake) return VI_ERROR_SYSTEM_ERROR;
    // From now on only reads block (with a receive time-out); writes and quick reads say per
    // call that they must not.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return VI_ERROR_SYSTEM_ERROR;
    std::unique_ptr<TcpTransport> transport(new TcpTransport(std::move(fd), std::move(wake)));
    // Requests are small and answered one by one: Nagle's delay would only add latency.
    transport->SetNoDelay(true);
    *out = std::move(transport);
    return VI_SUCCESS;
  }
  return status;
}

bool TcpTransport::SetNoDelay(bool on) {
  const int value = on ? 1 : 0;
  return ::setsockopt(fd(), IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) == 0;
}

bool TcpTransport::SetKeepAlive(bool on) {
  const int value = on ? 1 : 0;
  return ::setsockopt(fd(), SOL_SOCKET, SO_KEEPALIVE, &value, sizeof value) == 0;
}

void TcpTransport::Cancel() {
  Transport::Cancel();
  // Wakes a thread blocked in recv; the descriptor itself stays open until the session goes.
  ::shutdown(fd(), SHUT_RDWR);
}

// A blocking recv bounded by the socket's receive time-out: one system call where waiting for
// data and then reading it would take two, which is most of a query's cost on loopback.
long TcpTransport::WaitAndRead(void* data, size_t size, const Deadline& deadline, IoResult* waited) {
  *waited = IoResult::kOk;
  const int left = deadline.PollMilliseconds();
  if (left == 0) {
    *waited = IoResult::kTimeout;
    return -1;
  }
  // The time-out set last is kept while it ends no later than the deadline and not much
  // earlier; a recv that returns early just comes round again.
  const bool keep = left < 0 ? receiveTimeoutMs_ == -1
                             : receiveTimeoutMs_ > 0 && receiveTimeoutMs_ <= left && receiveTimeoutMs_ >= left / 2;
  if (!keep) {
    timeval limit{};
    if (left > 0) {
      limit.tv_sec = left / 1000;
      limit.tv_usec = static_cast<suseconds_t>(left % 1000) * 1000;
    }
    if (::setsockopt(fd(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0)
      return Transport::WaitAndRead(data, size, deadline, waited);
    receiveTimeoutMs_ = left;
  }
  const long n = ::recv(fd(), data, size, 0);
  if (n < 0 && WouldBlock(errno) && deadline.PollMilliseconds() == 0) *waited = IoResult::kTimeout;
  return n;
}

long TcpTransport::RawRead(void* data, size_t size) { return ::recv(fd(), data, size, MSG_DONTWAIT); }

long TcpTransport::RawWrite(const void* data, size_t size) {
  // A peer that went away makes send fail with EPIPE instead of killing the process.
  return ::send(fd(), data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
}

// ---- serial ----

size_t ReceivedBytes::Decode(unsigned char* data, size_t size, unsigned char replacement, bool dropNul) {
  size_t out = 0;
  const auto keep = [&](unsigned char byte) {
    if (byte != 0 || !dropNul) data[out++] = byte;
  };
  for (size_t in = 0; in < size; ++in) {
    const unsigned char byte = data[in];
    switch (state_) {
      case kPlain:
        if (byte == 0xFF) state_ = kMarked;
        else keep(byte);
        break;
      case kMarked:
        // The kernel follows its mark with 0xFF or NUL only; anything else is taken as data.
        state_ = byte == 0 ? kError : kPlain;
        if (byte != 0) keep(byte);
        break;
      case kError:
        state_ = kPlain;
        keep(replacement);
        break;
    }
  }
  return out;
}

ViStatus SerialTransport::Open(const std::string& device, const SerialSettings& settings,
                               std::unique_ptr<SerialTransport>* out) {
  UniqueFd fd(::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return errno == EBUSY ? VI_ERROR_RSRC_BUSY : VI_ERROR_RSRC_NFOUND;
  termios attributes{};
  if (::tcgetattr(fd.get(), &attributes) != 0) return VI_ERROR_RSRC_NFOUND;
  UniqueFd wake = NewWakeFd();
  if (!wake) return VI_ERROR_SYSTEM_ERROR;
  std::unique_ptr<SerialTransport> transport(new SerialTransport(std::move(fd), std::move(wake)));
  const ViStatus status = transport->Apply(settings);
  if (status != VI_SUCCESS) return status;
  *out = std::move(transport);
  return VI_SUCCESS;
}

ViStatus SerialTransport::Apply(const SerialSettings& s) {
  // 0 is no rate: it would hang the line up.
  if (s.baud == 0) return VI_ERROR_NSUP_ATTR_STATE;
  termios t{};
  if (::tcgetattr(fd(), &t) != 0) return VI_ERROR_IO;
  // Raw bytes both ways: no echo, no line editing, no character translation.
  ::cfmakeraw(&t);
  // Bytes received with a parity or framing error, and breaks, come marked (PARMRK) instead of
  // as plain bytes, so that reads can put the replacement character in their place.
  t.c_iflag &= ~static_cast<tcflag_t>(IGNPAR | IGNBRK | BRKINT);
  t.c_iflag |= INPCK | PARMRK;
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CMSPAR);
  t.c_cflag |= CREAD | CLOCAL;
  switch (s.dataBits) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    case 8: t.c_cflag |= CS8; break;
    default: return VI_ERROR_NSUP_ATTR_STATE;
  }
  switch (s.parity) {
    case VI_ASRL_PAR_NONE: break;
    case VI_ASRL_PAR_ODD: t.c_cflag |= PARENB | PARODD; break;
    case VI_ASRL_PAR_EVEN: t.c_cflag |= PARENB; break;
    case VI_ASRL_PAR_MARK: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case VI_ASRL_PAR_SPACE: t.c_cflag |= PARENB | CMSPAR; break;
    default: return VI_ERROR_NSUP_ATTR_STATE;
  }
  if (s.stopBits == VI_ASRL_STOP_TWO) t.c_cflag |= CSTOPB;
  else if (s.stopBits != VI_ASRL_STOP_ONE) return VI_ERROR_NSUP_ATTR_STATE;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  if (s.flow & VI_ASRL_FLOW_XON_XOFF) {
    t.c_iflag |= IXON | IXOFF;
    t.c_cc[VSTART] = static_cast<cc_t>(s.xonChar);
    t.c_cc[VSTOP] = static_cast<cc_t>(s.xoffChar);
  }
  if (s.flow & VI_ASRL_FLOW_RTS_CTS) t.c_cflag |= CRTSCTS;
  // Linux has no DTR/DSR handshake.
  if (s.flow & ~static_cast<ViUInt16>(VI_ASRL_FLOW_XON_XOFF | VI_ASRL_FLOW_RTS_CTS))
    return VI_ERROR_NSUP_ATTR_STATE;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  if (::tcsetattr(fd(), TCSANOW, &t) != 0) return VI_ERROR_NSUP_ATTR_STATE;
  // The rate goes last, through termios2, which takes any rate. A driver may round the rate or
  // fall back to another one instead of failing: what it kept is read back.
  ViUInt32 input = 0, output = 0;
  if (SetLineSpeed(fd(), s.baud) != 0 || !LineSpeed(fd(), &input, &output) || !RateClose(s.baud, input) ||
      !RateClose(s.baud, output))
    return VI_ERROR_NSUP_ATTR_STATE;
  return VI_SUCCESS;
}

void SerialTransport::DiscardInput() {
  ::tcflush(fd(), TCIFLUSH);
  received_.Reset();
}

void SerialTransport::DiscardOutput() { ::tcflush(fd(), TCOFLUSH); }

void SerialTransport::DrainOutput() { ::tcdrain(fd()); }

long SerialTransport::RawRead(void* data, size_t size) {
  const long n = ::read(fd(), data, size);
  if (n <= 0) return n;
  const size_t kept = received_.Decode(static_cast<unsigned char*>(data), static_cast<size_t>(n),
                                       static_cast<unsigned char>(replacement_.load(std::memory_order_relaxed)),
                                       dropNul_.load(std::memory_order_relaxed));
  if (kept > 0) return static_cast<long>(kept);
  // All of it was dropped or is half a mark: as if nothing had come yet.
  errno = EAGAIN;
  return -1;
}

void SerialTransport::SetInputHandling(ViUInt8 replacement, bool dropNul) {
  replacement_.store(replacement, std::memory_order_relaxed);
  dropNul_.store(dropNul, std::memory_order_relaxed);
}

bool SerialTransport::SetBreak(bool on) { return ::ioctl(fd(), on ? TIOCSBRK : TIOCCBRK) == 0; }

IoResult SerialTransport::SendBreak(unsigned ms, const Deadline& deadline) {
  // tcdrain has no time-out: the output queue is watched instead.
  for (;;) {
    int queued = 0;
    if (::ioctl(fd(), TIOCOUTQ, &queued) != 0 || queued <= 0) break;
    const int left = deadline.PollMilliseconds();
    if (left == 0) return IoResult::kTimeout;
    ::usleep(static_cast<useconds_t>(std::min(left < 0 ? 5 : left, 5)) * 1000);
  }
  if (!SetBreak(true)) return IoResult::kFailed;
  ::usleep(static_cast<useconds_t>(ms) * 1000);
  return SetBreak(false) ? IoResult::kOk : IoResult::kFailed;
}

bool SerialTransport::ModemLines(int* bits) { return ::ioctl(fd(), TIOCMGET, bits) == 0; }

bool SerialTransport::SetModemLine(int bit, bool on) { return ::ioctl(fd(), on ? TIOCMBIS : TIOCMBIC, &bit) == 0; }

bool SerialTransport::AllowTransmit(bool on) { return ::tcflow(fd(), on ? TCOON : TCOOFF) == 0; }

long SerialTransport::RawWrite(const void* data, size_t size) { return ::write(fd(), data, size); }

}  // namespace zor::visalib
