// `add` and `remove`: entries written into or taken out of the file's text, the rest of the
// text left as it was, and the file replaced only by a text that checks as a store.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "common/text.h"

namespace zor::config_tool {
namespace {

// The table of the file that holds each kind of entry, and how messages call it.
struct Kind {
  const char* word;
  const char* section;
  const char* label;
};
const Kind kKinds[] = {{"logical-name", "logical_names", "logical name"},
                       {"session", "sessions", "session"},
                       {"driver", "drivers", "driver"},
                       {"hardware", "hardware", "hardware"}};

const Kind& KindOf(const std::string& word) {
  for (const Kind& kind : kKinds) {
    if (word == kind.word) return kind;
  }
  return kKinds[0];  // the command line admits no other word
}

// The store before the edit: a missing file is an empty store, which the edit creates.
std::optional<StoreText> OpenForEdit(const std::string& path) {
  std::string error;
  struct stat info {};
  // The errno test runs only when stat fails; just a missing file becomes an empty store, which
  // the edit then builds on. Any other stat failure falls through to LoadStoreFile, which reports
  // the problem.
  if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return StoreText::Parse(path, "", &error);
  // An existing file must load into a snapshot before it may be edited, so an edit never builds on
  // a store that is already refused.
  const config::LoadedStore loaded = config::LoadStoreFile(path);
  if (loaded.snapshot == nullptr) {
    std::fprintf(stderr, "zor-config: %s\n  the store is edited only while it checks: fix that first\n",
                 loaded.failure.elaboration.c_str());
    return std::nullopt;
  }
  // The edit works on the raw text rather than on the snapshot, which keeps the file's comments
  // and order around the new or removed entry.
  std::optional<StoreText> text = StoreText::Read(path, &error);
  if (!text) std::fprintf(stderr, "zor-config: %s\n", error.c_str());
  return text;
}

// ReplaceStoreFile alone decides whether the new text is taken; on refusal its reason is printed
// and the exit status is 1, and on success `done` goes to stdout after the path.
int Write(const std::string& path, const std::string& text, const std::string& done) {
  std::string error;
  if (!ReplaceStoreFile(path, text, &error)) {
    std::fprintf(stderr, "zor-config: the edit would leave the store refused: %s\n  the store file is unchanged\n",
                 error.c_str());
    return kExitFindings;
  }
  std::printf("%s: %s\n", path.c_str(), done.c_str());
  return kExitOk;
}

// The name of an entry `section` must hold, as the file spells it; nullopt after saying so.
std::optional<std::string> Referenced(const StoreText& text, const char* section, const char* label,
                                      const std::string& name, const char* addWord) {
  std::string spelled;
  // Entry fills `spelled` with the name as the file writes it, so the new entry refers to it in
  // that spelling rather than in the user's. `addWord` only feeds the hint telling the user which
  // `add` to run.
  if (text.Entry(section, name, &spelled) != nullptr) return spelled;
  std::fprintf(stderr, "zor-config: %s has no %s \"%s\"; add it first (zor-config add %s) or name one it has\n",
               text.path().c_str(), label, name.c_str(), addWord);
  return std::nullopt;
}

const std::string* Option(const EditRequest& request, const char* name) {
  const auto found = request.options.find(name);
  // Returns the last value, which is the only one because CheckOptions refuses repeats of every
  // option but --resource. Returns nullptr when the option is absent or has no values.
  return found == request.options.end() || found->second.empty() ? nullptr : &found->second.back();
}

// The lines of the new entry's table, or for a logical name its one line; nullopt after
// saying what it refers to that is missing.
std::optional<std::string> NewEntry(const StoreText& text, const EditRequest& request, const Kind& kind) {
  const std::string key = Key(request.name);
  if (request.kind == "logical-name") {
    const std::optional<std::string> session =
        Referenced(text, "sessions", "session", request.session, "session");
    if (!session) return std::nullopt;
    const std::string* simulate = Option(request, "--simulate");
    // With no --simulate the logical name is one string line naming the session; otherwise it is
    // an inline table. The simulate value goes in unquoted because CheckOptions admits only true
    // or false.
    if (simulate == nullptr) return key + " = " + Quoted(*session) + "\n";
    return key + " = { session = " + Quoted(*session) + ", simulate = " + *simulate + " }\n";
  }
  // Every other kind becomes a whole table headed "[section.key]", for example "[drivers.key]",
  // followed by one line per field.
  std::string table = "[" + std::string(kind.section) + "." + key + "]\n";
  if (request.kind == "session") {
    const std::optional<std::string> driver =
        Referenced(text, "drivers", "driver", *Option(request, "--driver"), "driver");
    if (!driver) return std::nullopt;
    table += "driver = " + Quoted(*driver) + "\n";
    if (const std::string* hardwareName = Option(request, "--hardware")) {
      const std::optional<std::string> hardware = Referenced(text, "hardware", "hardware", *hardwareName, "hardware");
      if (!hardware) return std::nullopt;
      table += "hardware = " + Quoted(*hardware) + "\n";
    }
    // Each session boolean option paired with its field in the file. The lines are written in this
    // order, unquoted, for the options given.
    static const char* const kBooleans[][2] = {{"--range-check", "range_check"},
                                               {"--cache", "cache"},
                                               {"--simulate", "simulate"},
                                               {"--query-instrument-status", "query_instrument_status"},
                                               {"--record-coercions", "record_coercions"},
                                               {"--interchange-check", "interchange_check"}};
    for (const auto& [option, field] : kBooleans) {
      if (const std::string* value = Option(request, option)) table += std::string(field) + " = " + *value + "\n";
    }
    if (const std::string* setup = Option(request, "--driver-setup")) table += "driver_setup = " + Quoted(*setup) + "\n";
  } else if (request.kind == "driver") {
    // --module and --prefix are both required for `add driver`, so these dereferences cannot meet
    // nullptr once CheckOptions has passed.
    table += "module = " + Quoted(*Option(request, "--module")) + "\n";
    table += "prefix = " + Quoted(*Option(request, "--prefix")) + "\n";
    if (const std::string* description = Option(request, "--description")) {
      table += "description = " + Quoted(*description) + "\n";
    }
  } else {
    // The last branch is hardware, whose --resource is required, so `at` finds it. One resource is
    // written as a string and two or more as a list, in the order given.
    const std::vector<std::string>& resources = request.options.at("--resource");
    table += "resource = " + (resources.size() == 1 ? Quoted(resources.front()) : QuotedList(resources)) + "\n";
  }
  return table;
}

// Who still names the entry that is to go: (label, name) of each.
std::vector<std::pair<const char*, std::string>> Referrers(const config::StoreSnapshot& store, const Kind& kind,
                                                           const std::string& name) {
  // Names are compared upper-cased because store names ignore case. Only sessions are named by
  // logical names, and only drivers and hardware are named by sessions, so a logical name never
  // has referrers.
  std::vector<std::pair<const char*, std::string>> referrers;
  const std::string upper = text::UpperCase(name);
  const std::string kindWord = kind.word;
  if (kindWord == "session") {
    for (const auto& [key, logical] : store.logicalNames) {
      if (text::UpperCase(logical.session) == upper) referrers.emplace_back("logical-name", logical.name);
    }
  }
  for (const auto& [key, session] : store.sessions) {
    // For a session kind `target` is the hardware field, but the kind test below skips it, so
    // nothing is added in that case.
    const std::string& target = kindWord == "driver" ? session.driver : session.hardware;
    if ((kindWord == "driver" || kindWord == "hardware") && text::UpperCase(target) == upper) {
      referrers.emplace_back("session", session.name);
    }
  }
  return referrers;
}

}  // namespace

// Add runs in this order: open the store (or start an empty one), refuse a duplicate name, build
// the entry (which checks every name it refers to), insert its text and write. Any refusal returns
// 1 and leaves the file untouched.
int Add(const std::string& path, const EditRequest& request) {
  const Kind& kind = KindOf(request.kind);
  const std::optional<StoreText> text = OpenForEdit(path);
  if (!text) return kExitFindings;
  std::string spelled;
  // The duplicate test goes through Entry, so a name differing only in case counts as taken. The
  // message points at the existing entry's line.
  if (text->Entry(kind.section, request.name, &spelled) != nullptr) {
    std::fprintf(stderr,
                 "zor-config: %s already has %s \"%s\" (names ignore case); choose another name or remove "
                 "that one first\n",
                 text->Where(text->EntryLine(kind.section, spelled)).c_str(), kind.label, spelled.c_str());
    return kExitFindings;
  }
  const std::optional<std::string> entry = NewEntry(*text, request, kind);
  if (!entry) return kExitFindings;
  std::string error;
  // A logical name is a single line inside the logical_names table, and only that insertion can
  // fail. Every other kind goes in as a table of its own.
  const std::optional<std::string> edited =
      request.kind == "logical-name" ? text->WithLogicalName(*entry, &error) : text->WithTable(*entry);
  if (!edited) {
    std::fprintf(stderr, "zor-config: %s\n", error.c_str());
    return kExitFindings;
  }
  return Write(path, *edited, std::string("added ") + kind.label + " \"" + request.name + "\"");
}

// Unlike Add, Remove needs an existing store that loads: the snapshot finds the referrers and the
// text is what gets edited.
int Remove(const std::string& path, const EditRequest& request) {
  const Kind& kind = KindOf(request.kind);
  const config::LoadedStore loaded = config::LoadStoreFile(path);
  if (loaded.snapshot == nullptr) {
    std::fprintf(stderr, "zor-config: %s\n  the store is edited only while it checks: fix that first\n",
                 loaded.failure.elaboration.c_str());
    return kExitFindings;
  }
  std::string error;
  const std::optional<StoreText> text = StoreText::Read(path, &error);
  if (!text) {
    std::fprintf(stderr, "zor-config: %s\n", error.c_str());
    return kExitFindings;
  }
  std::string spelled;
  if (text->Entry(kind.section, request.name, &spelled) == nullptr) {
    std::fprintf(stderr, "zor-config: %s has no %s \"%s\"; `zor-config list` shows the names it holds\n",
                 path.c_str(), kind.label, request.name.c_str());
    return kExitFindings;
  }
  // The referrer search uses the file's spelling of the name. Every referrer is reported with its
  // location and the command that removes it, and nothing is removed while any remain.
  const auto referrers = Referrers(*loaded.snapshot, kind, spelled);
  if (!referrers.empty()) {
    for (const auto& [word, name] : referrers) {
      const Kind& referrer = KindOf(word);
      std::fprintf(stderr, "zor-config: %s: %s \"%s\" still names %s \"%s\"; remove it first: zor-config remove %s %s\n",
                   text->Where(text->EntryLine(referrer.section, name)).c_str(), referrer.label, name.c_str(),
                   kind.label, spelled.c_str(), word, name.c_str());
    }
    return kExitFindings;
  }
  // Without receives the spelled name, so removal does not depend on the case the user typed.
  const std::optional<std::string> edited = text->Without(kind.section, spelled, &error);
  if (!edited) {
    std::fprintf(stderr, "zor-config: %s\n", error.c_str());
    return kExitFindings;
  }
  return Write(path, *edited, std::string("removed ") + kind.label + " \"" + spelled + "\"");
}

}  // namespace zor::config_tool
