/*
 * Implements the shared text helpers: white-space tests through one isspace wrapper, trimming from
 * both ends, ASCII case folding, and bounded copies into caller-sized buffers. CopyOutAnnounced
 * runs CopyOut first, then reports the announced size wherever a needed size is due.
 */
#include "common/text.h"

#include <cctype>
#include <climits>
#include <cstring>

namespace zor::text {
namespace {

// Casting to unsigned char first keeps bytes above 127 from reaching isspace as negative values.
bool IsSpace(char c) noexcept { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool IsBlank(const char* text) noexcept {
  if (text == nullptr) return true;
  for (; *text != '\0'; ++text) {
    if (!IsSpace(*text)) return false;
  }
  return true;
}

std::string Trimmed(const char* text) {
  return text != nullptr ? Trimmed(std::string_view(text)) : std::string();
}

std::string Trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

int CompareIgnoringCase(const char* a, const char* b) noexcept {
  // ASCII folding, as the C locale does it; inline because name lookups call this per probe.
  const auto fold = [](char c) noexcept {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : static_cast<unsigned>(u);
  };
  for (;; ++a, ++b) {
    const unsigned ca = fold(*a);
    const unsigned cb = fold(*b);
    // Stops at the first difference or at the NUL both texts share; "abc" against "ABD" folds to
    // 99 minus 100, giving -1.
    if (ca != cb || ca == 0) return static_cast<int>(ca) - static_cast<int>(cb);
  }
}

void CopyBounded(const char* text, char* buffer, std::int32_t size) noexcept {
  if (size < 1 || buffer == nullptr) return;
  // strnlen never scans past size - 1 characters: size 4 and "hello" give length 3 and the buffer
  // "hel".
  const std::size_t length = text == nullptr ? 0 : strnlen(text, static_cast<std::size_t>(size - 1));
  if (length > 0) std::memmove(buffer, text, length);
  buffer[length] = '\0';
}

std::int32_t CopyOut(const char* text, std::size_t length, std::int32_t size, char* buffer,
                     std::int32_t nullBufferStatus) noexcept {
  // Texts longer than a ViInt32 can count report the largest count instead of wrapping.
  const std::int32_t needed = length >= static_cast<std::size_t>(INT32_MAX)
                                  ? INT32_MAX
                                  : static_cast<std::int32_t>(length + 1);
  // A size query touches no buffer, so the NULL-buffer status below does not apply to it.
  if (size == 0) return needed;
  if (buffer == nullptr) return nullBufferStatus;
  if (size < 0 || size >= needed) {
    std::memmove(buffer, text, length);
    buffer[length] = '\0';
    return 0;
  }
  // Length 5 with size 3: needed is 6, two characters and a NUL are kept, and 6 is returned.
  const auto kept = static_cast<std::size_t>(size - 1);
  std::memmove(buffer, text, kept);
  buffer[kept] = '\0';
  return needed;
}

std::int32_t CopyOutAnnounced(const char* text, std::size_t length, std::int32_t announced,
                              std::int32_t size, char* buffer, std::int32_t nullBufferStatus) noexcept {
  // CopyOut never reads past the text: a buffer larger than the text gets the whole of it.
  const std::int32_t status = CopyOut(text, length, size, buffer, nullBufferStatus);
  if (size == 0) return announced;
  // Length 5, announced 10, size 7: CopyOut delivers the whole text and returns 0, but 7 is below
  // 10, so 10 is returned.
  if (buffer == nullptr || size < 0 || size >= announced) return status;
  return announced;
}

}  // namespace zor::text
