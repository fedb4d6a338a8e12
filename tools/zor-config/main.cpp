// zor-config: lists, shows, checks and edits the configuration store file. The command line:
// which store file, which command, and whether its words and options are complete.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"

#ifndef ZOR_SYSCONF_DIR
#error "ZOR_SYSCONF_DIR names the installation's sysconfdir (set by the build)"
#endif

namespace zor::config_tool {
namespace {

// ZOR_SYSCONF_DIR has to expand to a string literal, since it is joined between literals here at
// compile time.
const char kUsage[] =
    "usage: zor-config [--file PATH] COMMAND ...\n"
    "\n"
    "Reads, checks and edits the Zor configuration store (a TOML file).\n"
    "\n"
    "  list                      the logical names, and the sessions that have none\n"
    "  show NAME                 everything NAME stands for, in every table (case ignored)\n"
    "  check                     check the file and load every driver module it names\n"
    "  add logical-name NAME SESSION [--simulate B]\n"
    "  add session NAME --driver DRIVER [--hardware HARDWARE] [--driver-setup TEXT]\n"
    "      [--range-check B] [--cache B] [--simulate B] [--query-instrument-status B]\n"
    "      [--record-coercions B] [--interchange-check B]          (B: true or false)\n"
    "  add driver NAME --module FILE --prefix PREFIX [--description TEXT]\n"
    "  add hardware NAME --resource RESOURCE [--resource RESOURCE ...]   (first preferred)\n"
    "  remove logical-name|session|driver|hardware NAME\n"
    "\n"
    "The store file is PATH, else $ZOR_CONFIG_FILE, else $XDG_CONFIG_HOME/zor/config.toml\n"
    "(~/.config/zor/config.toml), else " ZOR_SYSCONF_DIR "/zor/config.toml. `add` creates the\n"
    "per-user file when there is none. Edits keep the file's comments and order, and are\n"
    "written only when the edited store checks.\n"
    "\n"
    "Exit status: 0 ok, 1 findings (bad store, unknown name, refused edit), 2 usage.\n";

// Returns kExitUsage so Run can return the call directly; Select and CheckOptions print through it
// and return their own failure value.
int UsageError(const std::string& problem) {
  std::fprintf(stderr, "zor-config: %s; see zor-config --help\n", problem.c_str());
  return kExitUsage;
}

// What one command takes: its words after the command (kind included for add and remove),
// the options it requires and those it allows besides.
struct Form {
  std::vector<std::string> words;  // e.g. {"add", "session"}: the words that select the form
  // For example, `add logical-name NAME SESSION` has four words and `show NAME` has two.
  std::size_t wordCount;           // every word, the selecting ones included
  const char* wordsText;           // for the message when the count is wrong
  // An option given to a form is refused unless it appears in `required` or `allowed`.
  std::vector<const char*> required;
  std::vector<const char*> allowed;
};

// Shared by Forms, which lets `add session` take these options, and by CheckOptions, which
// requires each of them to be true or false.
const std::vector<const char*> kSessionBooleans = {"--range-check",       "--cache",
                                                   "--simulate",          "--query-instrument-status",
                                                   "--record-coercions",  "--interchange-check"};

// The list is rebuilt on every call, and IsKnownOption calls it once per option. Select takes the
// first form that matches, so order matters only among forms that share their words.
std::vector<Form> Forms() {
  std::vector<const char*> sessionOptions = kSessionBooleans;
  sessionOptions.push_back("--hardware");
  sessionOptions.push_back("--driver-setup");
  return {
      {{"list"}, 1, "list", {}, {}},
      {{"check"}, 1, "check", {}, {}},
      {{"show"}, 2, "show NAME", {}, {}},
      {{"add", "logical-name"}, 4, "add logical-name NAME SESSION", {}, {"--simulate"}},
      {{"add", "session"}, 3, "add session NAME", {"--driver"}, sessionOptions},
      {{"add", "driver"}, 3, "add driver NAME", {"--module", "--prefix"}, {"--description"}},
      {{"add", "hardware"}, 3, "add hardware NAME", {"--resource"}, {}},
      {{"remove", "logical-name"}, 3, "remove logical-name NAME", {}, {}},
      {{"remove", "session"}, 3, "remove session NAME", {}, {}},
      {{"remove", "driver"}, 3, "remove driver NAME", {}, {}},
      {{"remove", "hardware"}, 3, "remove hardware NAME", {}, {}},
  };
}

// The comparison is by content, through std::string's operator== with a C string.
bool Contains(const std::vector<const char*>& names, const std::string& name) {
  for (const char* candidate : names) {
    if (name == candidate) return true;
  }
  return false;
}

// The form the words select; nullptr after saying what is wrong.
const Form* Select(const std::vector<Form>& forms, const std::vector<std::string>& words) {
  if (words.empty()) {
    UsageError("no command given (list, show, check, add or remove)");
    return nullptr;
  }
  bool commandKnown = false;
  for (const Form& form : forms) {
    // Forms for other commands are skipped. A two-word form also needs its kind to match, while
    // one-word forms such as show accept any following word as the name.
    if (form.words.front() != words.front()) continue;
    commandKnown = true;
    if (form.words.size() == 2 && (words.size() < 2 || words[1] != form.words[1])) continue;
    // The first matching form decides the count. For example, `add session dmm extra` has four
    // words where three are wanted, so the usage line for `add session NAME OPTIONS` is printed.
    if (words.size() != form.wordCount) {
      UsageError("usage: zor-config " + std::string(form.wordsText) + (form.required.empty() ? "" : " OPTIONS"));
      return nullptr;
    }
    return &form;
  }
  if (!commandKnown) {
    UsageError("unknown command \"" + words.front() + "\" (list, show, check, add or remove)");
  } else {
    // The command matched but no form did, so the kind is missing or wrong. For example, `remove
    // foo x` prints "remove takes logical-name, session, driver or hardware, not "foo"".
    UsageError(words.front() + " takes logical-name, session" +
               std::string(words.front() == "add" ? ", driver, hardware" : ", driver or hardware") +
               (words.size() < 2 ? " and a name" : ", not \"" + words[1] + "\""));
  }
  return nullptr;
}

// Refuses options the form does not take, missing required ones, repeats and booleans other
// than true and false. True when all is well.
bool CheckOptions(const Form& form, const std::map<std::string, std::vector<std::string>>& options) {
  // std::map walks the options in name order, so when several are wrong the first reported is the
  // lowest by name, not the first typed.
  for (const auto& [name, values] : options) {
    if (!Contains(form.required, name) && !Contains(form.allowed, name)) {
      UsageError("zor-config " + std::string(form.wordsText) + " takes no option " + name);
      return false;
    }
    // --resource alone may be given more than once, because hardware holds several resources, the
    // first preferred.
    if (values.size() > 1 && name != "--resource") {
      UsageError(name + " is given twice");
      return false;
    }
    // `front` is safe because Run only creates a map entry together with its first value.
    // --simulate is checked here for every form that allows it.
    if ((name == "--simulate" || Contains(kSessionBooleans, name)) && values.front() != "true" &&
        values.front() != "false") {
      UsageError(name + " takes true or false, not \"" + values.front() + "\"");
      return false;
    }
  }
  // Required options are checked only after every given option has passed, so an unknown or
  // repeated option is reported first.
  for (const char* name : form.required) {
    if (options.count(name) == 0) {
      UsageError("zor-config " + std::string(form.wordsText) + " needs " + name);
      return false;
    }
  }
  return true;
}

// Accepts an option that any form takes, so parsing succeeds and CheckOptions can later refuse it
// with a message naming the command.
bool IsKnownOption(const std::string& name) {
  if (name == "--file") return true;
  for (const Form& form : Forms()) {
    if (Contains(form.required, name) || Contains(form.allowed, name)) return true;
  }
  return false;
}

// The store file the command works on; nullopt after saying why there is none.
std::optional<std::string> StorePath(const std::optional<std::string>& file, bool creates) {
  // --file wins over everything. Next comes LocateStoreFile; when it yields nothing while
  // ZOR_CONFIG_FILE is set at all, that is reported and no further fallback is tried, not even for
  // add.
  if (file) return file;
  if (std::optional<std::string> located = config::LocateStoreFile()) return located;
  const char* named = std::getenv("ZOR_CONFIG_FILE");
  if (named != nullptr) {
    std::fprintf(stderr, "zor-config: ZOR_CONFIG_FILE is set but empty, which means no store; "
                         "unset it or give --file PATH\n");
    return std::nullopt;
  }
  // Only `add` falls back to the per-user file, since it can create the store there. The reports
  // and remove need a file that exists.
  if (creates) {
    // The per-user store file, where `add` creates the store when none is found.
    if (std::optional<std::string> user = config::UserStoreFile()) return user;
    std::fprintf(stderr, "zor-config: neither XDG_CONFIG_HOME nor HOME is set; give --file PATH\n");
    return std::nullopt;
  }
  std::fprintf(stderr,
               "zor-config: no store file found; set ZOR_CONFIG_FILE, give --file PATH, or create the "
               "per-user file with zor-config add\n");
  return std::nullopt;
}

int Run(int argc, char** argv) {
  std::optional<std::string> file;
  std::vector<std::string> words;
  std::map<std::string, std::vector<std::string>> options;
  bool onlyWords = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // After "--", and for any argument that is shorter than two characters or does not start with
    // '-', the argument is a word; a lone "-" is therefore a word.
    if (onlyWords || arg.size() < 2 || arg.compare(0, 1, "-") != 0) {
      words.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyWords = true;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return kExitOk;
    } else if (!IsKnownOption(arg.substr(0, arg.find('=')))) {
      return UsageError("unknown option " + arg);
    } else {
      std::string value;
      // The value is either what follows '=' or the next argument, taken even when it starts with
      // '-'. An option with neither is a usage error.
      if (const std::size_t equals = arg.find('='); equals != std::string::npos) {
        value = arg.substr(equals + 1);
        arg.erase(equals);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        return UsageError(arg + " needs a value");
      }
      if (arg == "--file") {
        // --file is kept apart from the command options, so its repeat is refused here and not by
        // CheckOptions.
        if (file) return UsageError("--file is given twice");
        file = value;
      } else {
        // Repeats are collected rather than refused so that CheckOptions can allow them for
        // --resource and refuse them otherwise.
        options[arg].push_back(value);
      }
    }
  }
  // All usage checks finish, with status 2, before any store path is looked for.
  const std::vector<Form> forms = Forms();
  const Form* form = Select(forms, words);
  if (form == nullptr) return kExitUsage;
  if (!CheckOptions(*form, options)) return kExitUsage;

  const std::string& command = words.front();
  // Failing to find a store path is a finding (status 1), not a usage error.
  const std::optional<std::string> path = StorePath(file, command == "add");
  if (!path) return kExitFindings;
  if (command == "list") return List(*path);
  if (command == "check") return Check(*path);
  if (command == "show") return Show(*path, words[1]);
  // Select has fixed the word count, so words[1] is the kind and words[2] the name. words[3]
  // exists only for `add logical-name`, and every other request gets an empty session.
  EditRequest request{words[1], words[2], words.size() > 3 ? words[3] : "", options};
  return command == "add" ? Add(*path, request) : Remove(*path, request);
}

}  // namespace
}  // namespace zor::config_tool

int main(int argc, char** argv) { return zor::config_tool::Run(argc, argv); }
