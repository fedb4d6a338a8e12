/*
 * Runs a simulated instrument for loopback TCP clients and one pseudo-terminal, giving each
 * connection a thread of its own. ListenTcp starts an accept thread that passes each accepted
 * socket to Spawn, and OpenPty passes the terminal's master side to Spawn directly. Each
 * connection thread feeds what it reads into its own MessageFramer, and Answer runs each complete
 * message through the shared Instrument and sends the reply through Send, which applies the test
 * hooks. Stop writes an eventfd that every poll in these threads also watches, then joins the
 * accept thread before the connection threads.
 */
#include "simulator.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace zor::sim {
namespace {

// How long Send waits for room on a full socket or terminal before it gives up on the connection.
constexpr int kSendTimeoutMs = 5000;

}  // namespace

// hooks_ is declared before instrument_, so it is built before the Instrument that keeps a
// reference to it. The eventfd starts at zero, so it stays unreadable until Stop writes to it.
Simulator::Simulator(std::unique_ptr<Model> model)
    : instrument_(std::move(model), hooks_), stopFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Simulator::~Simulator() { Stop(); }

bool Simulator::ListenTcp(uint16_t port) {
  // Refuses a second listener. It also refuses when the eventfd could not be made, because without
  // it no thread could be woken to stop.
  if (listenFd_ || !stopFd_) return false;
  UniqueFd socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const int fd = socket.get();
  if (fd < 0) return false;
  // Used for SO_REUSEADDR, which lets a fixed port be bound again while sockets of an earlier run
  // still linger on it.
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t length = sizeof address;
  // When `port` is 0, getsockname reads back the port the system picked.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return false;
  // listenFd_ is stored before the accept thread starts, because AcceptLoop reads it.
  listenFd_ = std::move(socket);
  port_ = ntohs(address.sin_port);
  acceptThread_ = std::thread([this] { AcceptLoop(); });
  return true;
}

bool Simulator::OpenPty() {
  if (ptyOpen_ || !stopFd_) return false;
  UniqueFd master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
  char name[128];
  if (!master || ::grantpt(master.get()) != 0 || ::unlockpt(master.get()) != 0 ||
      ::ptsname_r(master.get(), name, sizeof name) != 0)
    return false;
  // Holding the terminal side open keeps the pair alive while no client has it open, and
  // makes it raw so the line discipline neither echoes nor edits.
  UniqueFd slave(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
  termios t{};
  if (!slave || ::tcgetattr(slave.get(), &t) != 0) return false;
  ::cfmakeraw(&t);
  ::tcsetattr(slave.get(), TCSANOW, &t);
  ::fcntl(master.get(), F_SETFL, ::fcntl(master.get(), F_GETFL) | O_NONBLOCK);
  ptySlave_ = std::move(slave);
  ptyPath_ = name;
  ptyOpen_ = true;
  // The master descriptor moves to its connection thread; the simulator keeps only the slave side.
  Spawn(std::move(master), false);
  return true;
}

void Simulator::Stop() {
  // The exchange lets only the first call do the work, whether it comes from a caller or from the
  // destructor.
  if (stopped_.exchange(true)) return;
  const uint64_t one = 1;
  // Nothing ever reads the eventfd, so once written it stays readable and every current and later
  // poll on it returns at once.
  if (stopFd_ && ::write(stopFd_.get(), &one, sizeof one) < 0) {
    // Nothing else wakes the threads; they would block until their peers leave.
  }
  // The accept thread is joined first, so no Spawn can add a connection after the list below is
  // taken.
  if (acceptThread_.joinable()) acceptThread_.join();
  std::vector<Connection> connections;
  {
    std::lock_guard<std::mutex> hold(connectionsLock_);
    // The list is taken under the lock and joined outside it.
    connections.swap(connections_);
  }
  for (auto& connection : connections) connection.thread.join();
  // The listening socket and the terminal's slave side are closed only after every thread that
  // used them has ended.
  listenFd_.reset();
  ptySlave_.reset();
}

std::string Simulator::TcpResource() const {
  return "TCPIP::127.0.0.1::" + std::to_string(port_) + "::SOCKET";
}

std::string Simulator::SerialResource() const { return "ASRL" + ptyPath_ + "::INSTR"; }

void Simulator::AcceptLoop() {
  for (;;) {
    pollfd fds[2] = {{listenFd_.get(), POLLIN, 0}, {stopFd_.get(), POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Stopping is checked before accept, so no new client is taken once Stop has begun.
    if (fds[1].revents != 0) return;
    UniqueFd client(::accept4(listenFd_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (!client) continue;
    // Turns on TCP_NODELAY so short answers leave at once instead of waiting to be merged with
    // later bytes.
    const int on = 1;
    ::setsockopt(client.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    Spawn(std::move(client), true);
  }
}

void Simulator::Spawn(UniqueFd fd, bool isSocket) {
  std::lock_guard<std::mutex> hold(connectionsLock_);
  // Threads of clients that left are joined here, so a long run does not pile them up.
  for (auto it = connections_.begin(); it != connections_.end();) {
    // done becomes true only after Serve has returned and the descriptor is closed, so this join
    // does not block.
    if (it->done->load()) {
      it->thread.join();
      it = connections_.erase(it);
    } else {
      ++it;
    }
  }
  auto done = std::make_shared<std::atomic<bool>>(false);
  auto owned = std::make_shared<UniqueFd>(std::move(fd));
  std::thread thread([this, owned, isSocket, done] {
    Serve(*owned, isSocket);
    // The thread closes its own descriptor before it sets done, so the peer sees the hang-up
    // without waiting for a reaping Spawn or Stop.
    owned->reset();
    done->store(true);
  });
  connections_.push_back({std::move(thread), std::move(done)});
}

bool Simulator::Send(int fd, bool isSocket, const std::string& answer) {
  if (const int delay = hooks_.answerDelayMs.load(); delay > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  size_t limit = answer.size();
  bool hangUp = false;
  if (isSocket) {
    // The exchange spends the hook on a single answer, and only sockets use it. Example:
    // closeAfter 10 with a 25-byte answer sends 10 bytes and returns false, so Serve ends and the
    // socket closes. A cut of 25 or more sends the whole answer but still uses up the hook.
    const long cut = hooks_.closeAfter.exchange(-1);
    if (cut >= 0 && static_cast<size_t>(cut) < limit) {
      limit = static_cast<size_t>(cut);
      hangUp = true;
    }
  }
  // Example: chunkSize 4 with a 10-byte answer sends pieces of 4, 4 and 2, with a 1 ms pause
  // before the second and third.
  const int chunk = hooks_.chunkSize.load();
  size_t sent = 0;
  while (sent < limit) {
    size_t piece = limit - sent;
    if (chunk > 0) {
      piece = std::min(piece, static_cast<size_t>(chunk));
      // A short pause makes each piece arrive as a read of its own.
      if (sent > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // MSG_NOSIGNAL makes a send to a departed peer fail with EPIPE instead of raising SIGPIPE.
    const long n = isSocket ? ::send(fd, answer.data() + sent, piece, MSG_NOSIGNAL)
                            : ::write(fd, answer.data() + sent, piece);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd fds[2] = {{fd, POLLOUT, 0}, {stopFd_.get(), POLLIN, 0}};
      // A timeout, a poll error or a stop request all end the connection.
      if (::poll(fds, 2, kSendTimeoutMs) <= 0 || fds[1].revents != 0) return false;
      continue;
    }
    return false;
  }
  return !hangUp;
}

void Simulator::Serve(const UniqueFd& connection, bool isSocket) {
  const int fd = connection.get();
  MessageFramer framer;
  // The 64 KiB buffer lives on the connection thread's stack. Any amount read is fine, because the
  // framer joins messages across reads.
  char buffer[64 * 1024];
  for (;;) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd_.get(), POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents != 0) break;
    const long n = ::read(fd, buffer, sizeof buffer);
    // EAGAIN can occur because the descriptor is nonblocking and poll may report it ready before
    // data is there.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      // For a socket, 0 means the peer closed its end.
      if (isSocket) break;
      // A terminal reports a hang-up while no client has it open; wait a moment for the next.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    framer.Append(buffer, static_cast<size_t>(n));
    // A false result means the answer could not be sent, so the connection ends.
    if (!Answer(fd, isSocket, framer)) break;
  }
}

bool Simulator::Answer(int fd, bool isSocket, MessageFramer& framer) {
  std::string message;
  for (;;) {
    // Drains every message the framer holds before reading again. A refused message only queues
    // its error and the loop goes on.
    switch (framer.Next(&message)) {
      case MessageFramer::Result::kNone:
        return true;
      case MessageFramer::Result::kTooLong:
        instrument_.RefuseTooLong();
        break;
      case MessageFramer::Result::kMessage:
        // An empty answer means the message asked nothing, so nothing is sent.
        if (const std::string answer = instrument_.Execute(message); !answer.empty() && !Send(fd, isSocket, answer))
          return false;
        break;
    }
  }
}

}  // namespace zor::sim
