/*
 * Keeps repeated-capability tables: Add appends each entry to names, where its position never
 * changes, and inserts the same pointer into index, which is sorted by a 24-byte folded key. Two
 * names are compared in full, ignoring case, only when their keys tie and both keys are full.
 * Lookups fold the wanted name the same way and binary search the index; a result of 0 means not
 * found. TruncateTo undoes Add from the end. RepCapSet and VirtualNameMap search their own sorted
 * arrays by exact, case-sensitive strcmp.
 */
#include "repcap/base/repcap_table.h"

#include <cctype>
#include <cstring>

#include "common/text.h"
#include "zor/types.h"

namespace zor {
namespace {

// Lowers only ASCII A-Z; every other byte, including those above 127, passes unchanged, so folding
// does not depend on the locale.
unsigned char Fold(char c) noexcept {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// Folds the first characters of `name` into `key`, NUL padded; the last byte is always NUL.
void FoldKey(const char* name, char (&key)[IndexedName::kKeySize]) noexcept {
  std::size_t i = 0;
  // At most 23 characters are kept: a 30-character name keeps its first 23 folded, and the NUL
  // padding makes a prefix such as "ch" sort before "ch1".
  for (; i + 1 < IndexedName::kKeySize && name[i] != '\0'; ++i) key[i] = static_cast<char>(Fold(name[i]));
  std::memset(key + i, 0, IndexedName::kKeySize - i);
}

// Orders like CompareIgnoringCase on the whole names: the inline keys decide unless both names
// are at least as long as the key, and only then the names themselves are read.
int CompareIndexed(const char (&keyA)[IndexedName::kKeySize], const char* nameA,
                   const char (&keyB)[IndexedName::kKeySize], const char* nameB) noexcept {
  const int order = std::memcmp(keyA, keyB, IndexedName::kKeySize);
  // keyA[22] is NUL when A has fewer than 23 characters, so equal keys already mean the whole
  // names are equal ignoring case; only two full keys can differ past the key.
  if (order != 0 || keyA[IndexedName::kKeySize - 2] == '\0') return order;
  return text::CompareIgnoringCase(nameA, nameB);
}

}  // namespace

IndexedName::IndexedName(RepCapEntry* e) noexcept : entry(e) { FoldKey(e->name.c_str(), key); }

const char* RepCapTable::NameAt(ViInt32 position) const noexcept {
  const auto* entry = names.At(position);
  // Positions count from 1, so anything below 1 gives nullptr.
  return position >= 1 && entry != nullptr ? (*entry)->name.c_str() : nullptr;
}

const RepCapEntry* RepCapTable::FindIgnoringCase(const char* instanceName) const noexcept {
  if (instanceName == nullptr) return nullptr;
  char key[IndexedName::kKeySize];
  FoldKey(instanceName, key);
  // Both sides are compared by folded key first, so the wanted name is folded exactly as the
  // stored ones were.
  const ViInt32 at = index.BinarySearch(instanceName, [&](const IndexedName& indexed, const char* wanted) {
    return CompareIndexed(indexed.key, indexed.entry->name.c_str(), key, wanted);
  });
  return at == 0 ? nullptr : index[at].entry;
}

const RepCapEntry& RepCapTable::Add(const std::string& instanceName) {
  auto entry = std::make_unique<RepCapEntry>(RepCapEntry{instanceName, count() + 1});
  RepCapEntry* raw = entry.get();
  // Room for the index insert first, so that it cannot fail after the append. Growing by
  // doubling keeps building a long table from reallocating the index for every name.
  std::size_t room = 1;
  while (room < index.size() + 1) room *= 2;
  // With 5 indexed names the loop gives room 8, and the next three additions ask for the same 8.
  index.Reserve(room);
  names.Append(std::move(entry));
  index.InsertSorted(IndexedName(raw), [](const IndexedName& a, const IndexedName& b) {
    return CompareIndexed(a.key, a.entry->name.c_str(), b.key, b.entry->name.c_str());
  }, true);
  return *raw;
}

void RepCapTable::TruncateTo(ViInt32 keep) noexcept {
  while (count() > keep) {
    const RepCapEntry* last = names[count()].get();
    // The entry is matched by pointer, not by name, because names equal ignoring case can sit side
    // by side. It leaves the index before names.RemoveAt destroys it, so the index never holds a
    // dangling pointer.
    const ViInt32 at = index.FindFirst([&](const IndexedName& e) { return e.entry == last; });
    if (at != 0) index.RemoveAt(at);
    names.RemoveAt(count());
  }
}

RepCapTable* RepCapSet::Find(const char* name) const noexcept {
  if (name == nullptr) return nullptr;
  const ViInt32 at = tables_.BinarySearch(name, [](const std::unique_ptr<RepCapTable>& t, const char* key) {
    // Exact comparison: "channel" does not find "Channel".
    return std::strcmp(t->name.c_str(), key);
  });
  return at == 0 ? nullptr : tables_[at].get();
}

void RepCapSet::Insert(std::string name, std::unique_ptr<RepCapTable> table) {
  // The name is set before insertion because the comparator reads it.
  table->name = std::move(name);
  tables_.InsertSorted(std::move(table),
                       [](const std::unique_ptr<RepCapTable>& a, const std::unique_ptr<RepCapTable>& b) {
                         return std::strcmp(a->name.c_str(), b->name.c_str());
                       },
                       false);
}

const char* VirtualNameMap::Resolve(const char* name) const noexcept {
  // An empty map or an unknown name resolves to the name itself.
  if (name == nullptr || pairs_.empty()) return name;
  const ViInt32 at = pairs_.BinarySearch(name, [](const VirtualName& pair, const char* key) {
    return std::strcmp(pair.virtualName.c_str(), key);
  });
  return at == 0 ? name : pairs_[at].physicalName.c_str();
}

void VirtualNameMap::Insert(VirtualName pair) {
  pairs_.InsertSorted(std::move(pair), [](const VirtualName& a, const VirtualName& b) {
    return std::strcmp(a.virtualName.c_str(), b.virtualName.c_str());
  }, false);
}

bool IsValidRepCapName(const char* name) noexcept {
  if (name == nullptr || *name == '\0') return false;
  for (; *name != '\0'; ++name) {
    // The cast keeps negative chars from reaching isalnum, whose argument must fit in unsigned
    // char.
    const auto c = static_cast<unsigned char>(*name);
    if (std::isalnum(c) == 0 && c != '_' && c != '!') return false;
  }
  return true;
}

}  // namespace zor
