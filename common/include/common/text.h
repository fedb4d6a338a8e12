// The text helpers shared by the engine and the support library: duplication, blank tests,
// trimming, comparison ignoring case, bounded copies, the copy-out rule for caller-sized
// buffers, and the comma-separated name lists drivers pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zor::text {

// NULL, empty, or only white space (as isspace decides).
bool IsBlank(const char* text) noexcept;

// The text without leading and trailing white space (NULL gives the empty text). The
// string_view form keeps NUL characters inside the text, as binary data may hold them.
std::string Trimmed(const char* text);
std::string Trimmed(std::string_view text);

// The text with its letters in upper case, as the C locale folds them.
std::string UpperCase(std::string text);

// Like _stricmp: <0, 0, >0 comparing the texts with letters folded to one case.
int CompareIgnoringCase(const char* a, const char* b) noexcept;
inline bool EqualIgnoringCase(const char* a, const char* b) noexcept {
  return CompareIgnoringCase(a, b) == 0;
}

// Copies at most size - 1 characters and a NUL into `buffer`; nothing when size < 1.
void CopyBounded(const char* text, char* buffer, std::int32_t size) noexcept;

// The copy-out rule for texts a caller sizes. Returns 0 when the whole text was delivered
// (or `size` is negative: no limit), the needed size (length + 1) when `size` is 0 or too
// small (the buffer then holds the cut text), or `nullBufferStatus` when a nonzero size comes
// with a NULL buffer.
std::int32_t CopyOut(const char* text, std::size_t length, std::int32_t size, char* buffer,
                     std::int32_t nullBufferStatus) noexcept;

// CopyOut for a text whose needed size the caller announces (`announced`, at least length + 1)
// rather than counts: every result that reports a needed size reports `announced`. A buffer
// at least as large as the text but smaller than `announced` receives the whole text; nothing
// past the text is ever read.
std::int32_t CopyOutAnnounced(const char* text, std::size_t length, std::int32_t announced,
                              std::int32_t size, char* buffer, std::int32_t nullBufferStatus) noexcept;

// Calls `visit(item)` for each item of a comma-separated list: items are trimmed of white
// space at both ends and empty items are skipped. A NULL list has no items. Stops and returns
// false as soon as `visit` returns false.
template <typename Visit>
bool ForEachListItem(const char* list, Visit visit) {
  if (list == nullptr) return true;
  const char* start = list;
  for (const char* p = list;; ++p) {
    if (*p == ',' || *p == '\0') {
      std::string item = Trimmed(std::string(start, p).c_str());
      if (!item.empty() && !visit(item)) return false;
      if (*p == '\0') return true;
      start = p + 1;
    }
  }
}

}  // namespace zor::text
