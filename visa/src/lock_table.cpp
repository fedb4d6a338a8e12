#include "lock_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <unordered_map>

#include "common/unique_fd.h"

namespace zor::visalib {
namespace {

using Clock = std::chrono::steady_clock;
// How often a wait on another process's lock looks again.
constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr size_t kMaxKey = VI_FIND_BUFLEN - 1;
// Longer file names keep a prefix and a hash of the whole name (names stay below NAME_MAX).
constexpr size_t kMaxFileName = 180;

std::string LockDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/zor-visa-locks";
  return "/tmp/zor-visa-locks-" + std::to_string(getuid());
}

// The directory when it is a real directory of this user, not reachable by others.
bool UsableDirectory(const std::string& dir) {
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  return lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         (info.st_mode & 077) == 0;
}

std::string LockFileName(const std::string& key) {
  std::string name;
  for (const unsigned char c : key) {
    if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
      name += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      name += escaped;
    }
  }
  if (name.size() <= kMaxFileName) return name;
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: the same in every process
  for (const unsigned char c : key) hash = (hash ^ c) * 1099511628211ull;
  char suffix[20];
  std::snprintf(suffix, sizeof suffix, "~%016llx", static_cast<unsigned long long>(hash));
  return name.substr(0, kMaxFileName - 17) + suffix;
}

// The lock file of the resource; none (locks stay within the process) when it cannot be had.
UniqueFd OpenLockFile(const std::string& key) {
  const std::string dir = LockDirectory();
  if (!UsableDirectory(dir)) return UniqueFd();
  const std::string path = dir + "/" + LockFileName(key);
  return UniqueFd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
}

// Places (or with F_UNLCK removes) this process's lock on byte 0 without waiting.
bool SetFileLock(int fd, short type) {
  struct flock region {};
  region.l_type = type;
  region.l_whence = SEEK_SET;
  region.l_start = 0;
  region.l_len = 1;
  return fcntl(fd, F_SETLK, &region) == 0;
}

std::string ReadKey(int fd) {
  char text[kMaxKey];
  const ssize_t n = pread(fd, text, sizeof text, 0);
  return n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
}

void WriteKey(int fd, const std::string& key) {
  if (pwrite(fd, key.data(), key.size(), 0) == static_cast<ssize_t>(key.size()))
    (void)ftruncate(fd, static_cast<off_t>(key.size()));
}

// A key no other session of any process has made: the process, a count and chance.
std::string NewKey() {
  static std::atomic<unsigned long> count{0};
  thread_local std::mt19937_64 random{std::random_device{}()};
  char key[64];
  std::snprintf(key, sizeof key, "zor-%ld-%lu-%016llx", static_cast<long>(getpid()), ++count,
                static_cast<unsigned long long>(random()));
  return key;
}

void CopyKey(ViChar* out, const std::string& key) {
  if (out == nullptr) return;
  const size_t n = std::min(key.size(), kMaxKey);
  std::memcpy(out, key.data(), n);
  out[n] = '\0';
}

enum class Level { kNone, kShared, kExclusive };
// Why a lock cannot be granted now.
enum class Blocked { kNo, kLocked, kOtherKey };

}  // namespace

class ResourceLock {
 public:
  explicit ResourceLock(const std::string& key) : file_(OpenLockFile(key)) {}

  std::mutex lock_;  // guards the fields below and the process's lock on the file
  std::condition_variable changed_;  // a session unlocked or closed
  SessionLock* exclusiveOwner_ = nullptr;
  size_t sharers_ = 0;  // sessions holding a shared lock, all with sharedKey_
  std::string sharedKey_;

  Blocked InProcess(const SessionLock& session, bool exclusive, const std::string& key) const {
    if (exclusiveOwner_ != nullptr && exclusiveOwner_ != &session) return Blocked::kLocked;
    // A session that shares may add an exclusive lock, keeping the others that share out.
    if (exclusive) return sharers_ > 0 && session.shared_ == 0 ? Blocked::kLocked : Blocked::kNo;
    return sharers_ > 0 && sharedKey_ != key ? Blocked::kOtherKey : Blocked::kNo;
  }

  // Raises the process's lock on the file to what `exclusive` (or sharing `key`) needs.
  Blocked AcrossProcesses(bool exclusive, const std::string& key) {
    if (!file_) return Blocked::kNo;
    const int fd = file_.get();
    if (exclusive) {
      if (level_ == Level::kExclusive) return Blocked::kNo;
      if (!SetFileLock(fd, F_WRLCK)) return Blocked::kLocked;
      level_ = Level::kExclusive;
      return Blocked::kNo;
    }
    if (level_ != Level::kNone) return Blocked::kNo;  // the process holds it, with this key
    if (SetFileLock(fd, F_WRLCK)) {
      // Nobody holds it: this process starts the sharing with its key.
      WriteKey(fd, key);
      SetFileLock(fd, F_RDLCK);
      level_ = Level::kShared;
      return Blocked::kNo;
    }
    if (!SetFileLock(fd, F_RDLCK)) return Blocked::kLocked;
    if (ReadKey(fd) == key) {
      level_ = Level::kShared;
      return Blocked::kNo;
    }
    SetFileLock(fd, F_UNLCK);
    return Blocked::kOtherKey;
  }

  // Brings the process's lock on the file down to what its sessions still hold.
  void Settle() {
    const Level wanted = exclusiveOwner_ != nullptr ? Level::kExclusive
                         : sharers_ > 0             ? Level::kShared
                                                    : Level::kNone;
    if (wanted == level_ || !file_) return;
    if (wanted == Level::kShared) {
      WriteKey(file_.get(), sharedKey_);  // still under the write lock
      SetFileLock(file_.get(), F_RDLCK);
    } else {
      SetFileLock(file_.get(), F_UNLCK);
    }
    level_ = wanted;
  }

  // The lock other processes hold; kNone when this one holds any (its sessions say more).
  Level OtherProcesses() const {
    if (!file_ || level_ != Level::kNone) return Level::kNone;
    struct flock region {};
    region.l_type = F_WRLCK;
    region.l_whence = SEEK_SET;
    region.l_start = 0;
    region.l_len = 1;
    if (fcntl(file_.get(), F_GETLK, &region) != 0) return Level::kNone;
    return region.l_type == F_WRLCK ? Level::kExclusive
           : region.l_type == F_RDLCK ? Level::kShared
                                      : Level::kNone;
  }

 private:
  UniqueFd file_;
  Level level_ = Level::kNone;
};

namespace {

// The resources in use by sessions of this process, each with its count of sessions. A
// ResourceLock (and its descriptor) goes when the last session goes, under the registry's
// lock, so a new one for the same name never opens the file while the old one still has it.
class Registry {
 public:
  static Registry& Instance() {
    static Registry* const registry = new Registry();  // sessions may close at exit
    return *registry;
  }

  ResourceLock* Use(const std::string& key) {
    std::lock_guard<std::mutex> hold(lock_);
    Entry& entry = resources_[key];
    if (entry.resource == nullptr) entry.resource = std::make_unique<ResourceLock>(key);
    ++entry.users;
    return entry.resource.get();
  }

  void Leave(const std::string& key) {
    std::lock_guard<std::mutex> hold(lock_);
    const auto found = resources_.find(key);
    if (found != resources_.end() && --found->second.users == 0) resources_.erase(found);
  }

 private:
  struct Entry {
    std::unique_ptr<ResourceLock> resource;
    size_t users = 0;
  };
  std::mutex lock_;  // guards resources_; taken alone
  std::unordered_map<std::string, Entry> resources_;
};

// Resource names ignore case; a serial port has several names, its device has one.
std::string RegistryKey(const ResourceName& resource) {
  std::string key = resource.interfaceType == VI_INTF_ASRL ? "ASRL" + resource.device + "::INSTR"
                                                           : resource.canonical;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

}  // namespace

SessionLock::SessionLock(const ResourceName& resource)
    : key_(RegistryKey(resource)), resource_(Registry::Instance().Use(key_)) {}

SessionLock::~SessionLock() {
  Close();
  Registry::Instance().Leave(key_);
}

ViStatus SessionLock::Lock(ViAccessMode type, ViUInt32 timeout, const char* requestedKey,
                           ViChar* accessKey) {
  if (type != VI_EXCLUSIVE_LOCK && type != VI_SHARED_LOCK) return VI_ERROR_INV_LOCK_TYPE;
  const bool exclusive = type == VI_EXCLUSIVE_LOCK;
  if (!exclusive && requestedKey != nullptr &&
      (requestedKey[0] == '\0' || std::strlen(requestedKey) > kMaxKey))
    return VI_ERROR_INV_ACCESS_KEY;
  ResourceLock& r = *resource_;
  std::unique_lock<std::mutex> hold(r.lock_);
  if (closed_) return VI_ERROR_INV_OBJECT;
  if (exclusive && exclusive_ > 0) {
    ++exclusive_;
    return VI_SUCCESS_NESTED_EXCLUSIVE;
  }
  if (!exclusive && shared_ > 0) {
    if (requestedKey != nullptr && r.sharedKey_ != requestedKey) return VI_ERROR_INV_ACCESS_KEY;
    ++shared_;
    CopyKey(accessKey, r.sharedKey_);
    return VI_SUCCESS_NESTED_SHARED;
  }
  const std::string key = exclusive ? std::string() : requestedKey != nullptr ? requestedKey : NewKey();
  const bool forever = timeout == VI_TMO_INFINITE;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : timeout);
  for (;;) {
    Blocked why = r.InProcess(*this, exclusive, key);
    // Only another process stands in the way: nothing here will say when it lets go.
    const bool polling = why == Blocked::kNo;
    if (polling) why = r.AcrossProcesses(exclusive, key);
    if (why == Blocked::kNo) break;
    if (!forever && Clock::now() >= deadline)
      return why == Blocked::kOtherKey ? VI_ERROR_INV_ACCESS_KEY : VI_ERROR_TMO;
    if (polling) {
      const Clock::time_point next = Clock::now() + kPollInterval;
      r.changed_.wait_until(hold, forever ? next : std::min(next, deadline));
    } else if (forever) {
      r.changed_.wait(hold);
    } else {
      r.changed_.wait_until(hold, deadline);
    }
    if (closed_) return VI_ERROR_INV_OBJECT;
  }
  if (exclusive) {
    r.exclusiveOwner_ = this;
    exclusive_ = 1;
    return VI_SUCCESS;
  }
  if (r.sharers_++ == 0) r.sharedKey_ = key;
  shared_ = 1;
  CopyKey(accessKey, key);
  return VI_SUCCESS;
}

ViStatus SessionLock::Unlock() {
  ResourceLock& r = *resource_;
  std::lock_guard<std::mutex> hold(r.lock_);
  if (exclusive_ > 0) {
    if (--exclusive_ == 0) r.exclusiveOwner_ = nullptr;
  } else if (shared_ > 0) {
    if (--shared_ == 0) --r.sharers_;
  } else {
    return VI_ERROR_SESN_NLOCKED;
  }
  r.Settle();
  r.changed_.notify_all();
  return exclusive_ > 0 ? VI_SUCCESS_NESTED_EXCLUSIVE : shared_ > 0 ? VI_SUCCESS_NESTED_SHARED : VI_SUCCESS;
}

ViStatus SessionLock::CheckAccess() {
  ResourceLock& r = *resource_;
  std::lock_guard<std::mutex> hold(r.lock_);
  if (r.exclusiveOwner_ != nullptr) return r.exclusiveOwner_ == this ? VI_SUCCESS : VI_ERROR_RSRC_LOCKED;
  if (r.sharers_ > 0) return shared_ > 0 ? VI_SUCCESS : VI_ERROR_RSRC_LOCKED;
  return r.OtherProcesses() == Level::kNone ? VI_SUCCESS : VI_ERROR_RSRC_LOCKED;
}

ViAccessMode SessionLock::State() {
  ResourceLock& r = *resource_;
  std::lock_guard<std::mutex> hold(r.lock_);
  if (r.exclusiveOwner_ != nullptr) return VI_EXCLUSIVE_LOCK;
  if (r.sharers_ > 0) return VI_SHARED_LOCK;
  switch (r.OtherProcesses()) {
    case Level::kExclusive: return VI_EXCLUSIVE_LOCK;
    case Level::kShared: return VI_SHARED_LOCK;
    default: return VI_NO_LOCK;
  }
}

void SessionLock::Close() {
  ResourceLock& r = *resource_;
  std::lock_guard<std::mutex> hold(r.lock_);
  closed_ = true;
  if (exclusive_ > 0) r.exclusiveOwner_ = nullptr;
  if (shared_ > 0) --r.sharers_;
  exclusive_ = shared_ = 0;
  r.Settle();
  r.changed_.notify_all();
}

bool IsLocalAttribute(ViAttr attribute) {
  switch (attribute) {
    case VI_ATTR_TMO_VALUE:
    case VI_ATTR_TERMCHAR:
    case VI_ATTR_TERMCHAR_EN:
    case VI_ATTR_SEND_END_EN:
    case VI_ATTR_SUPPRESS_END_EN:
    case VI_ATTR_IO_PROT:
    case VI_ATTR_DMA_ALLOW_EN:
    case VI_ATTR_RD_BUF_OPER_MODE:
    case VI_ATTR_WR_BUF_OPER_MODE:
    case VI_ATTR_RD_BUF_SIZE:
    case VI_ATTR_WR_BUF_SIZE:
    case VI_ATTR_FILE_APPEND_EN:
    case VI_ATTR_USER_DATA_32:
    case VI_ATTR_USER_DATA_64:
    case VI_ATTR_MAX_QUEUE_LENGTH:
    case VI_ATTR_TRIG_ID:
    case VI_ATTR_ASRL_END_IN:
    case VI_ATTR_ASRL_END_OUT:
    case VI_ATTR_TCPIP_NODELAY:  // each session has its own connection
    case VI_ATTR_TCPIP_KEEPALIVE:
      return true;
    default:
      return false;
  }
}

}  // namespace zor::visalib
