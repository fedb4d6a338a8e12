// The objects behind VISA handles: resource managers, find lists and message-based
// instrument sessions.
//
// Locks, outermost first: an instrument's I/O lock (one whole transfer or formatted
// operation), then its settings lock (attribute values, held only to copy or change them).
// The handle table's lock (handle_table.h) is taken alone, never while either is held; the
// locks of lock_table.h are taken before either, never inside.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "lock_table.h"
#include "resource_name.h"
#include "transport.h"
#include "visa.h"

namespace zor::visalib {

enum class ObjectKind { kResourceManager, kFindList, kInstrument };

class Object {
 public:
  explicit Object(ObjectKind kind) : kind_(kind) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ObjectKind kind() const { return kind_; }
  // The resource manager that opened this object (0 for a resource manager).
  ViSession parent = VI_NULL;
  // Wakes whatever waits on the object: called when its handle is closed.
  virtual void Cancel() {}

  virtual ViStatus GetAttribute(ViAttr attribute, void* value);
  virtual ViStatus SetAttribute(ViAttr attribute, ViAttrState value);

 protected:
  // The attributes every object has.
  std::mutex userDataLock_;
  ViUInt64 userData_ = 0;

 private:
  ObjectKind kind_;
};

class ResourceManager final : public Object {
 public:
  ResourceManager() : Object(ObjectKind::kResourceManager) {}
  ViStatus GetAttribute(ViAttr attribute, void* value) override;
  ViStatus SetAttribute(ViAttr attribute, ViAttrState value) override;

 private:
  std::mutex timeoutLock_;
  ViUInt32 timeout_ = 2000;
};

class FindList final : public Object {
 public:
  explicit FindList(std::vector<std::string> found)
      : Object(ObjectKind::kFindList), found_(std::move(found)) {}
  // Copies the next name into `out` (VI_FIND_BUFLEN bytes); VI_ERROR_RSRC_NFOUND at the end.
  ViStatus Next(ViChar* out);

 private:
  std::mutex lock_;
  std::vector<std::string> found_;
  size_t next_ = 0;
};

// What one read or write of an instrument session uses, copied out of the attributes.
struct IoSettings {
  ViUInt32 timeout = 2000;
  bool endOnTermChar = false;  // a read ends after the termination character
  ViUInt8 termChar = '\n';
  bool appendTermChar = false;  // serial END_OUT by termination character
  unsigned breakAfterMs = 0;     // serial END_OUT by a break of this length (0: none)
};

class Instrument final : public Object {
 public:
  // Opens the resource; VI_ERROR_RSRC_NFOUND, VI_ERROR_TMO, ... when it cannot be reached.
  static ViStatus Open(const ResourceName& name, ViUInt32 openTimeout, std::shared_ptr<Instrument>* out);

  void Cancel() override {
    locks_.Close();
    transport_->Cancel();
  }
  bool IsSerial() const { return serial_ != nullptr; }
  // The session's viLock locks on its resource.
  SessionLock& Locks() { return locks_; }
  ViStatus GetAttribute(ViAttr attribute, void* value) override;
  ViStatus SetAttribute(ViAttr attribute, ViAttrState value) override;

  ViStatus Read(ViByte* data, ViUInt32 count, ViUInt32* got);
  ViStatus Write(const ViByte* data, ViUInt32 count, ViUInt32* sent);
  ViStatus Clear();
  ViStatus Flush(ViUInt16 mask);
  ViStatus VPrintf(const char* format, va_list* arguments);
  ViStatus VScanf(const char* format, va_list* arguments);
  ViStatus VQueryf(const char* writeFormat, const char* readFormat, va_list* arguments);
  // Formatted I/O on the caller's NUL-terminated text instead of the instrument's messages.
  static ViStatus VSPrintf(ViByte* buffer, const char* format, va_list* arguments);
  static ViStatus VSScanf(const ViByte* buffer, const char* format, va_list* arguments);
  ViStatus Query(const char* command, std::string* answer);
  // viReadToFile and viWriteFromFile: one transfer between the instrument and a file, under
  // the I/O lock so that no other read or write comes between its pieces.
  ViStatus ReadToFile(const char* path, ViUInt32 count, ViUInt32* got);
  ViStatus WriteFromFile(const char* path, ViUInt32 count, ViUInt32* sent);

 private:
  friend class InputStream;
  Instrument(const ResourceName& name, std::unique_ptr<Transport> transport);
  IoSettings Settings();
  // The serial attributes (serial_attributes.cpp); `handled` tells whether `attribute` is one.
  // The getter takes the locks it needs; the setter runs with the settings lock held.
  ViStatus GetSerialAttribute(ViAttr attribute, void* value, bool* handled);
  ViStatus SetSerialAttribute(ViAttr attribute, ViAttrState value, bool* handled);
  // The following run with the I/O lock held.
  ViStatus ReadLocked(ViByte* data, size_t count, size_t* got, const IoSettings& s,
                      const Deadline& deadline);
  ViStatus WriteLocked(const ViByte* data, size_t count, size_t* sent, const IoSettings& s,
                       const Deadline& deadline);
  ViStatus PrintfLocked(const char* format, va_list* arguments);
  ViStatus ScanfLocked(const char* format, va_list* arguments);

  const ResourceName name_;
  const std::unique_ptr<Transport> transport_;
  TcpTransport* const tcp_;        // the same transport when it is a socket
  SerialTransport* const serial_;  // ... when it is a serial port
  SessionLock locks_;

  std::mutex ioLock_;
  // Bytes received and not handed out yet (guarded by ioLock_): [inStart_, inEnd_).
  std::vector<ViByte> in_;
  size_t inStart_ = 0;
  size_t inEnd_ = 0;

  std::mutex settingsLock_;
  ViUInt32 timeout_ = 2000;
  ViUInt8 termChar_ = '\n';
  bool termCharEnabled_ = false;
  bool sendEnd_ = true;
  bool suppressEnd_ = false;
  ViUInt16 ioProtocol_ = VI_PROT_NORMAL;
  ViUInt16 readBufferMode_ = VI_FLUSH_DISABLE;
  ViUInt16 writeBufferMode_ = VI_FLUSH_WHEN_FULL;
  ViUInt32 readBufferSize_ = 4096;
  ViUInt32 writeBufferSize_ = 4096;
  bool noDelay_ = true;
  bool keepAlive_ = false;
  SerialSettings serialSettings_;
  ViUInt16 endIn_ = VI_ASRL_END_TERMCHAR;
  ViUInt16 endOut_ = VI_ASRL_END_NONE;
  ViInt16 breakState_ = VI_STATE_UNASSERTED;
  ViInt16 breakLength_ = 250;  // milliseconds
  bool allowTransmit_ = true;
  bool discardNull_ = false;
  ViUInt8 replaceChar_ = 0;
  bool fileAppend_ = false;  // viReadToFile appends rather than replaces
};

}  // namespace zor::visalib
