// Status messages from per-language text files, with English and then the engine's built-in
// texts as fall-backs. Every call reads the files anew: they belong to the installation and
// may change while a program runs.
//
// A file holds header lines such as <qoerror code="-1074003968"> each followed by the line
// carrying that code's message, optionally after a label and a colon and a "(Hex 0x...)"
// note, which are skipped. A message line holding a NUL character is damaged and carries no
// message, so the next source answers.
#include "errors/localized_messages.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "common/text.h"
#include "io/io_support.h"
#include "zor/messages.h"
#include "zor/status_codes.h"

namespace zor::messages {
namespace {

std::atomic<const char*> directory{ZOR_MESSAGE_DIR};

constexpr std::size_t kMaxPath = 260;  // with the terminator
constexpr int kLineSize = 256;         // lines are read as at most 255 characters
constexpr ViInt32 kEnglish = 1;
constexpr char kFileName[] = "ZOR-errors.err";
constexpr std::int32_t kMessageSize = 256;

const char* LanguageFolder(ViInt32 language) noexcept {
  switch (language) {
    case 2: return "French";
    case 3: return "German";
    case 4: return "Japanese";
    case 5: return "Korean";
    case 6: return "ChineseS";
    default: return "English";
  }
}

// Appends `part` to `path` with a separator where `path` does not end in one. An empty part,
// or a result that would not fit a path of kMaxPath characters with separator and terminator,
// leaves `path` empty, which names no file.
void Join(std::string& path, const char* part) {
  const std::size_t partLength = std::strlen(part);
  if (path.empty() || partLength == 0 || path.size() + partLength + 2 > kMaxPath) {
    path.clear();
    return;
  }
  if (path.back() != '/') path += '/';
  path += part;
}

bool IsSpace(char c) noexcept { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::size_t SkipSpace(const std::string& text, std::size_t at) noexcept {
  while (at < text.size() && IsSpace(text[at])) ++at;
  return at;
}

// True when `line` is a header line, with its code. The line must begin with the header's
// opening; the blank inside it matches any run of white space (none included), and the code
// is a signed decimal number, white space before it allowed, anything after it ignored. A
// number beyond 64 bits is no code at all; one beyond 32 bits matches no status.
bool HeaderCode(const char* line, long long* code) noexcept {
  static constexpr char kOpening[] = "<qoerror";
  static constexpr char kAttribute[] = "code=\"";
  if (std::strncmp(line, kOpening, sizeof kOpening - 1) != 0) return false;
  const char* at = line + sizeof kOpening - 1;
  while (IsSpace(*at)) ++at;
  if (std::strncmp(at, kAttribute, sizeof kAttribute - 1) != 0) return false;
  at += sizeof kAttribute - 1;
  char* end = nullptr;
  errno = 0;
  *code = std::strtoll(at, &end, 10);
  return end != at && errno != ERANGE;
}

// Reads the rest of the current line, without its line end. False at the end of the file.
bool ReadWholeLine(std::FILE* file, std::string& line) {
  line.clear();
  int c = std::fgetc(file);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = std::fgetc(file)) line += static_cast<char>(c);
  return true;
}

// The message a message line carries; empty when it carries none. A NUL has no place in a
// text file, and a text cut there could read as another message: the line is taken as damaged,
// so the size query and the copy always count the same text, the next source's.
std::string ExtractMessage(const std::string& line) {
  if (line.find('\0') != std::string::npos) return {};
  std::size_t start = 0;
  const std::size_t colon = line.find(':');
  if (colon != std::string::npos) start = SkipSpace(line, colon + 1);
  static constexpr char kHexNote[] = "(Hex 0x";
  if (line.compare(start, sizeof kHexNote - 1, kHexNote) == 0) {
    const std::size_t close = line.find(')', start);
    if (close == std::string::npos) return {};  // a note that never ends leaves no message
    start = close + 1;
  }
  return text::Trimmed(std::string_view(line).substr(start));
}

// The message for `code` in the file of `language`; empty when the file gives none. Only the
// first header with the code counts.
std::string LookUp(ViInt32 language, ViStatus code) {
  std::string path = MessageDirectory();
  Join(path, LanguageFolder(language));
  Join(path, kFileName);
  io::File file;
  if (!file.Open(path.c_str(), "r", false)) return {};
  char line[kLineSize];
  while (std::fgets(line, sizeof line, file.get()) != nullptr) {
    long long found = 0;
    if (!HeaderCode(line, &found) || found != code) continue;
    std::string messageLine;
    if (!ReadWholeLine(file.get(), messageLine)) return {};
    return ExtractMessage(messageLine);
  }
  return {};
}

}  // namespace

const char* MessageDirectory() noexcept { return directory.load(std::memory_order_acquire); }

void SetMessageDirectory(const char* replacement) noexcept {
  directory.store(replacement != nullptr ? replacement : ZOR_MESSAGE_DIR,
                  std::memory_order_release);
}

}  // namespace zor::messages

using namespace zor;

extern "C" {

ZOR_EXPORT ViStatus Zor_GetErrorMessageLocalized(ViStatus statusCode, ViInt32 language,
                                                 ViInt32 bufferSize, ViChar buffer[]) {
  if (buffer == nullptr && bufferSize != 0) return ZOR_ERROR_INVALID_PARAMETER;
  try {
    std::string message = messages::LookUp(language, statusCode);
    if (message.empty() && language != messages::kEnglish) {
      message = messages::LookUp(messages::kEnglish, statusCode);
    }
    if (!message.empty()) {
      return text::CopyOut(message.c_str(), message.size(), bufferSize, buffer,
                           ZOR_ERROR_INVALID_PARAMETER);
    }
  } catch (const std::bad_alloc&) {
    return VI_ERROR_ALLOC;
  }
  // The built-in texts; an unknown code gives its text like any other, without the warning.
  char fallback[messages::kMessageSize] = "";
  Zor_GetErrorMessage(statusCode, fallback);
  return text::CopyOut(fallback, std::strlen(fallback), bufferSize, buffer,
                       ZOR_ERROR_INVALID_PARAMETER);
}

ZOR_EXPORT ViStatus Zor_GetLocalizedErrorMessage(ViInt32 /*unused1*/, ViInt32 /*unused2*/,
                                                 ViInt32 /*unused3*/) {
  return ZOR_ERROR_NOT_SUPPORTED;
}

}  // extern "C"
