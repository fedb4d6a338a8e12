// Repeated capabilities: named, ordered lists of instance names (channels and the like).
//
// A RepCapTable keeps its names in the order they were added (a name's position, counted from
// 1, never changes) and an index of the same entries sorted ignoring case for lookups. A
// session's tables are found by exact, case-sensitive name in its RepCapSet. Virtual names map
// to physical names before every lookup of a user's instance name (attribute/instance_names.h
// finds tables and names for a session).
#pragma once

#include <memory>
#include <string>

#include "common/ordered_array.h"
#include "zor/types.h"

namespace zor {

// The repeated capability of channels: channel-based attributes, the channel count and the
// "Channel" shorthands of the repeated-capability functions use it.
constexpr const char* kChannelRepCap = "Channel";

struct RepCapEntry {
  std::string name;   // the physical name, as the driver spelled it
  ViInt32 position;   // from 1, in order of addition
};

// One entry of a table's lookup index: the start of the name folded to lower case, stored
// inline so that a binary search reads one contiguous array, and the entry itself.
struct IndexedName {
  static constexpr std::size_t kKeySize = 24;  // folded characters kept inline, NUL padded

  explicit IndexedName(RepCapEntry* e) noexcept;
  RepCapEntry* operator->() const noexcept { return entry; }

  char key[kKeySize];
  RepCapEntry* entry;
};

struct RepCapTable {
  // The name the session knows the table by. It lives as long as the table, which never moves
  // once built: the pointers handed out for it stay valid while the session lives.
  std::string name;
  bool hasAttributes = false;  // set with the first attribute repeated over the table
  OrderedArray<std::unique_ptr<RepCapEntry>> names;  // by position; entries never move
  OrderedArray<IndexedName> index;                   // sorted by name ignoring case

  ViInt32 count() const noexcept { return names.count(); }
  // The physical name at `position` (1..count), or nullptr.
  const char* NameAt(ViInt32 position) const noexcept;
  // The entry whose name equals `instanceName` ignoring case, or nullptr.
  const RepCapEntry* FindIgnoringCase(const char* instanceName) const noexcept;
  // Appends `instanceName` at the next position and enters it in the index. Throws
  // std::bad_alloc.
  const RepCapEntry& Add(const std::string& instanceName);
  // Removes the names at positions above `count` (undoing a failed addition).
  void TruncateTo(ViInt32 count) noexcept;
};

// The session's tables, sorted by exact name.
class RepCapSet {
 public:
  RepCapTable* Find(const char* name) const noexcept;
  // Enters `table` under `name` (which becomes its name); the caller has checked that the name
  // is free.
  void Insert(std::string name, std::unique_ptr<RepCapTable> table);

 private:
  // Each table on the heap, so that neither it nor its name moves when the set grows.
  OrderedArray<std::unique_ptr<RepCapTable>> tables_;
};

struct VirtualName {
  std::string virtualName;
  std::string physicalName;
};

// Virtual names sorted by exact virtual name. The engine adds none itself.
class VirtualNameMap {
 public:
  // The physical name `name` stands for, or `name` itself.
  const char* Resolve(const char* name) const noexcept;
  const OrderedArray<VirtualName>& pairs() const noexcept { return pairs_; }
  void Insert(VirtualName pair);

 private:
  OrderedArray<VirtualName> pairs_;
};

// True when `name` is a legal physical name: at least one character, each a letter or digit
// (isalnum), '_' or '!'.
bool IsValidRepCapName(const char* name) noexcept;

}  // namespace zor
