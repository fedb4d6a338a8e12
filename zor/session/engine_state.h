// Process-wide state of the engine: the unloading flag and the set of live session records.
//
// The live set answers one question on every engine call: does this data pointer still name a
// fully built SessionData? It is sharded by address, each shard behind its own leaf lock, so
// that threads working on different sessions do not contend on one lock.
#pragma once

namespace zor {

struct SessionData;

// True once the process has begun detaching the engine library.
bool EngineUnloading() noexcept;
void MarkEngineUnloading() noexcept;

class LiveSessionSet {
 public:
  // Throws std::bad_alloc when the set cannot grow.
  static void Insert(const SessionData* record);
  static void Erase(const SessionData* record) noexcept;
  static bool Contains(const SessionData* record) noexcept;
};

// Readers that reach a record without the session lock (the fast getters, a few flag
// functions) must not read it while another thread frees it. Each thread has a slot in which
// it announces the record it is about to read, before it asks the live set whether the record
// is still live; disposal takes the record out of the live set and then waits until no slot
// announces it. So a reader that found the record live reads it before it is freed, and one
// that comes later finds it gone. Reading costs one store before and one after; disposal waits
// only for reads already under way, each a few instructions long.
class RecordReaders {
 public:
  // Announces that the calling thread is about to read `record`; nullptr when it is done.
  // A thread announces one record at a time: announced reads do not nest. False when the
  // thread has no slot and none could be made (out of memory): the record must not be read.
  static bool Announce(const SessionData* record) noexcept;
  // Returns once no thread announces `record`. Called after it left the live set.
  static void WaitUntilUnread(const SessionData* record) noexcept;
};

}  // namespace zor
