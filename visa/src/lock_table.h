// Locks on resources: exclusive and shared (with an access key), between the sessions of this
// process and, through one advisory lock file per resource, between processes.
//
// In the process: one ResourceLock per resource name, used by every session open on it; its
// lock (ResourceLock::lock_) guards who holds what and the lock file's state. Locks, outermost
// first: the registry's lock (taken alone, to find or drop a ResourceLock), a resource's lock.
// Neither is held while taking an instrument's I/O or settings lock (session.h), nor the
// other way round: a session asks whether it may act before it takes its own locks.
//
// Between processes, the lock file <dir>/<name> (see LockFilePath in lock_table.cpp):
// - <dir> is $XDG_RUNTIME_DIR/zor-visa-locks, else /tmp/zor-visa-locks-<uid>, made 0700 and
//   only used when it is the user's own directory: the locks coordinate one user's processes.
// - <name> is the expanded resource name in upper case (names ignore case), a serial port
//   named by its device ("ASRL1::INSTR" is "ASRL/DEV/TTYS0::INSTR"), with every byte other
//   than letters, digits, '.', '-' and '_' written %XX: "TCPIP::h::5025::SOCKET" and
//   "tcpip0::H::5025::SOCKET" share a file.
// - The process places a POSIX record lock (fcntl) on byte 0: a write lock while one of its
//   sessions holds an exclusive lock, a read lock while its sessions hold only shared ones,
//   none otherwise. Such locks belong to the process, so they go when it ends however it
//   ends, and a forked child does not inherit them. The file stays open for as long as any
//   session uses the resource: closing any descriptor of the file would drop the process's
//   locks on it, so it is opened once per process (the registry sees to it).
// - The file's content is the access key of the shared lock. It is written only by a process
//   holding the write lock (the first to share takes the write lock, writes its key and turns
//   it into a read lock, which fcntl does in one step), and read only under a read lock, so a
//   reader always sees the key of the processes sharing. A process joining takes a read lock,
//   compares keys, and lets go again when they differ.
// - The files are left behind when unused: removing one could split waiters between the old
//   file and a new one.
// Waiting on another process is polled (fcntl cannot wait with a time-out); waiting on
// another session of this process wakes as soon as that one unlocks or closes.
#pragma once

#include <string>

#include "resource_name.h"
#include "visa.h"

namespace zor::visalib {

class ResourceLock;

// The locks one session holds on its resource.
class SessionLock {
 public:
  explicit SessionLock(const ResourceName& resource);
  ~SessionLock();
  SessionLock(const SessionLock&) = delete;
  SessionLock& operator=(const SessionLock&) = delete;

  // viLock: `accessKey` (VI_FIND_BUFLEN characters) may be null; exclusive locks ignore both keys.
  ViStatus Lock(ViAccessMode type, ViUInt32 timeout, const char* requestedKey, ViChar* accessKey);
  // viUnlock: drops the exclusive lock first, then the shared one.
  ViStatus Unlock();
  // VI_ERROR_RSRC_LOCKED when another session's lock keeps this one from using the resource.
  ViStatus CheckAccess();
  // VI_ATTR_RSRC_LOCK_STATE: the resource's lock, held by any session of any process.
  ViAccessMode State();
  // The session is closed: its locks go and a Lock still waiting ends with VI_ERROR_INV_OBJECT.
  void Close();

 private:
  const std::string key_;          // the resource's name as the registry knows it
  ResourceLock* const resource_;   // the registry's, kept while this session uses it
  // Guarded by the resource's lock.
  unsigned exclusive_ = 0;  // nesting depth of each kind
  unsigned shared_ = 0;
  bool closed_ = false;
  friend class ResourceLock;
};

// Attributes that only concern the session setting them, which a session locked out of the
// resource may still set.
bool IsLocalAttribute(ViAttr attribute);

}  // namespace zor::visalib
