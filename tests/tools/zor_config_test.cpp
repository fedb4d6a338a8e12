// zor-config as a user runs it: a child process on store files written into a folder of the
// test's own, with its exit status, its report on stdout and its errors on stderr. Covers the
// reports, the check of bad stores and of driver modules, edits that keep the rest of the file
// byte for byte, refused edits that leave the file alone, and usage errors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Run builds the child's environment from this process's own, dropping every variable it sets
// itself and ZOR_CONFIG_FILE.
extern char** environ;

namespace {

// What one run of the tool leaves behind. Both texts are read back from files once the child has
// been waited for, so each holds everything the tool wrote to that stream.
struct Outcome {
  // It also stays -1 when posix_spawn fails, because the status is filled in only after waitpid
  // reports a normal exit.
  int status = -1;  // the exit status; -1 when the program did not exit by itself
  std::string out;
  std::string err;
};

// A store as a user keeps it: comments, a table after the logical names, names in mixed case.
const std::string kStore =
    "# Bench setup, kept by hand.\n"                                                   // 1
    "[drivers.zdcp]\n"                                                                 // 2
    "module = \"libzdcp.so\"   # the supply's driver\n"                                // 3
    "prefix = \"zdcp\"\n"                                                              // 4
    "\n"                                                                               // 5
    "[hardware.bench_supply]\n"                                                        // 6
    "resource = [\"TCPIP::192.168.1.20::5025::SOCKET\", \"ASRL/dev/ttyUSB0::INSTR\"]\n"  // 7
    "\n"                                                                               // 8
    "[sessions.bench_psu]\n"                                                           // 9
    "driver = \"zdcp\"\n"                                                              // 10
    "hardware = \"bench_supply\"\n"                                                    // 11
    "simulate = false\n"                                                               // 12
    "driver_setup = \"Model:ZDC-2030\"\n"                                              // 13
    "\n"                                                                               // 14
    "[sessions.offline_psu]\n"                                                         // 15
    "driver = \"zdcp\"\n"                                                              // 16
    "simulate = true\n"                                                                // 17
    "\n"                                                                               // 18
    "[sessions.spare]\n"                                                               // 19
    "driver = \"zdcp\"\n"                                                              // 20
    "\n"                                                                               // 21
    "# What applications open.\n"                                                      // 22
    "[logical_names]\n"                                                                // 23
    "PSU = \"bench_psu\"\n"                                                            // 24
    "PSU_SIM = { session = \"bench_psu\", simulate = true }   # the same, simulated\n"  // 25
    "OfflinePSU = \"offline_psu\"\n"                                                   // 26
    "\n"                                                                               // 27
    "# Kept after the names on purpose.\n"                                             // 28
    "[simulation_drivers.zdcp_sim]\n"                                                  // 29
    "module = \"libzdcp_sim.so\"\n"                                                    // 30
    "prefix = \"zdcpsim\"\n";                                                          // 31

// A substring test; an empty `part` is always found.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Only the first occurrence is replaced, and the text comes back unchanged when `from` is absent.
// For example, the OfflinePSU line occurs once in kStore, so replacing it with itself plus a new
// line inserts that line right after it.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Each test gets a fresh scratch folder: "store" holds the files the tests write and list, and
// "home" stands in for the user's home. Run starts the tool in that setting.
class ZorConfigTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array and not a
    // literal.
    char scratch[] = "/tmp/zor-config-test-XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    dir_ = scratch;
    // StoreFolder lists this folder, so the tool's output files are kept outside it, directly in
    // dir_.
    ASSERT_EQ(mkdir((dir_ + "/store").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((dir_ + "/home").c_str(), 0700), 0);
  }
  // Owner permissions are restored first, so that rm can also delete a file a test made unreadable
  // (mode 0). The result is ignored, so a failed cleanup never fails a test.
  void TearDown() override { std::system(("chmod -R u+rwx '" + dir_ + "'; rm -rf '" + dir_ + "'").c_str()); }

  // A file in the store folder, written with `contents`; returns its path.
  std::string Write(const std::string& name, const std::string& contents) const {
    const std::string path = StorePath(name);
    // Binary and truncating, so the file holds exactly `contents`. A failed write is not checked
    // here; it shows up later as a content mismatch.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
    return path;
  }
  std::string StorePath(const std::string& name) const { return dir_ + "/store/" + name; }

  static std::string Read(const std::string& path) {
    // A file that cannot be opened gives no bytes, so Read returns empty text for it.
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    return contents.str();
  }

  // The names in the store folder, to see that no temporary file stays behind.
  std::vector<std::string> StoreFolder() const {
    std::vector<std::string> names;
    // The -A option lists hidden names but leaves out . and .., so a leftover dot-file would still
    // show up.
    FILE* listing = popen(("ls -A '" + dir_ + "/store'").c_str(), "r");
    char line[512];
    while (listing != nullptr && std::fgets(line, sizeof line, listing) != nullptr) {
      // strcspn cuts each listed name at its newline.
      names.emplace_back(line, std::strcspn(line, "\n"));
    }
    if (listing != nullptr) pclose(listing);
    return names;
  }

  // Runs zor-config with `args`. Its HOME and XDG_CONFIG_HOME are the test's own and
  // ZOR_CONFIG_FILE is unset, so it never finds the user's store; `env` sets more.
  // `launcher` runs the program (a command and its arguments, the program's path appended).
  Outcome Run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
              const std::vector<std::string>& launcher = {}) const {
    // Entries in `env` go in first, and emplace does not overwrite an existing key, so a test's
    // own HOME or XDG_CONFIG_HOME wins over the defaults below.
    std::map<std::string, std::string> variables = env;
    variables.emplace("HOME", dir_ + "/home");
    variables.emplace("XDG_CONFIG_HOME", dir_ + "/home/.config");
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      const std::string name = text.substr(0, text.find('='));
      // A parent variable is passed on only when no new value replaces it. ZOR_CONFIG_FILE is
      // always dropped unless `env` sets it again, as the list call in the first test does with
      // {"ZOR_CONFIG_FILE", path}.
      if (variables.count(name) == 0 && name != "ZOR_CONFIG_FILE") environment.push_back(text);
    }
    for (const auto& [name, value] : variables) environment.push_back(name + "=" + value);

    // The argv pointers point into `launcher`, `args` and the program path, all of which outlive
    // the spawn. With a launcher, argv[0] is the launcher, so posix_spawn runs it, and it must be
    // given as a full path because posix_spawn does not search PATH.
    std::vector<char*> argv;
    for (const std::string& word : launcher) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(const_cast<char*>(ZOR_CONFIG_PROGRAM));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // Non-const data() lets envp point into `environment` without copying; those strings outlive
    // the spawn.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    const std::string out = dir_ + "/out", err = dir_ + "/err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With stdin on /dev/null, the tool can never block waiting for input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // stdout and stderr are truncated on each run, so an Outcome holds only this run's output.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = -1;
    Outcome outcome;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
      int status = 0;
      // Blocks until the child ends. A child killed by a signal is not WIFEXITED, so its status
      // stays -1.
      waitpid(child, &status, 0);
      if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.out = Read(out);
    outcome.err = Read(err);
    return outcome;
  }

  // The scratch folder, set by SetUp; every path the tests use lies under it.
  std::string dir_;
};

TEST_F(ZorConfigTest, ListAndShowTellWhatNamesStandFor) {
  const std::string path = Write("config.toml", kStore);
  // The store is given here through ZOR_CONFIG_FILE, while the other runs pass --file.
  const Outcome listed = Run({"list"}, {{"ZOR_CONFIG_FILE", path}});
  EXPECT_EQ(listed.status, 0) << listed.err;
  // offline_psu has no hardware and simulates, so its resource is "simulated only". PSU_SIM takes
  // the first of bench_supply's two resources and marks it simulated. spare, which no logical name
  // uses, gets a table of its own. Each column is as wide as its widest entry plus two spaces.
  EXPECT_EQ(listed.out,
            "LOGICAL NAME  SESSION      PREFIX  MODULE      RESOURCE\n"
            "OfflinePSU    offline_psu  zdcp    libzdcp.so  simulated only\n"
            "PSU           bench_psu    zdcp    libzdcp.so  TCPIP::192.168.1.20::5025::SOCKET\n"
            "PSU_SIM       bench_psu    zdcp    libzdcp.so  TCPIP::192.168.1.20::5025::SOCKET (simulated)\n"
            "\n"
            "Sessions without a logical name:\n"
            "SESSION  PREFIX  MODULE      RESOURCE\n"
            "spare    zdcp    libzdcp.so  no hardware\n");

  struct Case {
    const char* name;
    // Each line is looked for separately, so neither their order nor the report's other lines are
    // checked.
    std::vector<std::string> lines;  // each a part of the report
  };
  // The names differ in case from the store's ("psu_sim", "BENCH_PSU", "ZDCP_SIM"), so show finds
  // entries ignoring case. Each header carries the kStore line where the entry starts: 25 for
  // PSU_SIM, 9 for [sessions.bench_psu], 29 for the simulation driver.
  const std::vector<Case> cases = {
      {"psu_sim",
       {"logical name PSU_SIM (" + path + ":25)\n", "  session                  bench_psu\n",
        "  driver                   zdcp (prefix zdcp, module libzdcp.so)\n",
        "  resource                 TCPIP::192.168.1.20::5025::SOCKET (simulated)\n",
        "  simulate                 true (set by the logical name)\n", "  cache                    engine default\n",
        "  driver_setup             \"Model:ZDC-2030\"\n"}},
      {"BENCH_PSU",
       {"session bench_psu (" + path + ":9)\n", "  simulate                 false\n",
        "  logical names            PSU, PSU_SIM\n"}},
      {"zdcp", {"driver zdcp (" + path + ":2)\n", "  sessions     bench_psu, offline_psu, spare\n"}},
      {"bench_supply",
       {"hardware bench_supply (" + path + ":6)\n", "  resource  TCPIP::192.168.1.20::5025::SOCKET (preferred)\n",
        "            ASRL/dev/ttyUSB0::INSTR\n"}},
      {"ZDCP_SIM", {"simulation driver zdcp_sim (" + path + ":29)\n", "  default_setup  none\n"}},
  };
  for (const Case& c : cases) {
    const Outcome shown = Run({"--file", path, "show", c.name});
    EXPECT_EQ(shown.status, 0) << c.name << ": " << shown.err;
    for (const std::string& line : c.lines) EXPECT_TRUE(Contains(shown.out, line)) << c.name << ": " << shown.out;
  }

  // An unknown name exits with 1, writes nothing to stdout, and points the user to `zor-config
  // list` on stderr.
  const Outcome unknown = Run({"--file", path, "show", "nothing"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.out, "");
  EXPECT_TRUE(Contains(unknown.err, "no name \"nothing\"; `zor-config list`")) << unknown.err;

  // An empty ZOR_CONFIG_FILE is an error of its own; the tool does not fall back to the per-user
  // file.
  const Outcome noStore = Run({"list"}, {{"ZOR_CONFIG_FILE", ""}});
  EXPECT_EQ(noStore.status, 1);
  EXPECT_TRUE(Contains(noStore.err, "ZOR_CONFIG_FILE is set but empty")) << noStore.err;
}

const std::string kDriver = "[drivers.d]\nmodule = \"d.so\"\nprefix = \"d\"\n";  // lines 1-3
const std::string kSession = kDriver + "[sessions.s]\ndriver = \"d\"\n";           // lines 4-5

TEST_F(ZorConfigTest, CheckNamesFileAndLineOfABadStore) {
  struct Case {
    const char* name;
    std::string file;      // a path in the store folder
    std::string expected;  // how the report starts, after the path
  };
  // This path is never written, so the file does not exist.
  const std::string missing = StorePath("missing.toml");
  const std::vector<Case> cases = {
      {"missing file", missing, ": does not exist"},
      {"empty file", Write("empty.toml", "# nothing yet\n"), ": holds no entries; add some with `zor-config add`"},
      {"a directory", dir_ + "/home", ": is not a file"},
      {"not TOML", Write("a.toml", "[drivers\n"), ":1: is not TOML"},
      {"missing required field", Write("b.toml", "[drivers.d]\nprefix = \"d\"\n"), ":1: drivers.d.module: is required"},
      {"wrong type", Write("c.toml", "[drivers.d]\nmodule = 1\nprefix = \"d\"\n"),
       ":2: drivers.d.module: must be a text"},
      {"unknown key", Write("d.toml", kDriver + "modul = \"x\"\n"), ":4: drivers.d.modul: is not a known key"},
      {"duplicate name", Write("e.toml", kDriver + kDriver), ":4: is not TOML"},
      {"names differing only in case", Write("f.toml", kDriver + "[drivers.D]\nmodule = \"e.so\"\nprefix = \"e\"\n"),
       ":4: drivers.D: differs from \"d\" only in case"},
      {"missing session", Write("g.toml", kSession + "[logical_names]\nX = \"t\"\n"),
       ":7: logical_names.X: names \"t\", which [sessions] does not hold"},
      {"missing driver", Write("h.toml", kDriver + "[sessions.s]\ndriver = \"e\"\n"),
       ":5: sessions.s.driver: names \"e\""},
      {"missing hardware", Write("i.toml", kSession + "hardware = \"h\"\n"), ":6: sessions.s.hardware: names \"h\""},
      {"10 MB file", Write("j.toml", std::string(10 << 20, '#')), ": is larger than 4 MiB"},
  };
  for (const Case& c : cases) {
    const Outcome checked = Run({"--file", c.file, "check"});
    EXPECT_EQ(checked.status, 1) << c.name;
    // rfind(..., 0) == 0 is a starts-with test: the report begins with the path and the expected
    // text.
    EXPECT_EQ(checked.out.rfind(c.file + c.expected, 0), 0u) << c.name << ": " << checked.out;
    // The first newline must be the output's last byte, so a bad store yields exactly one report
    // line.
    EXPECT_EQ(checked.out.find('\n'), checked.out.size() - 1) << c.name << ": one line: " << checked.out;
  }
}

TEST_F(ZorConfigTest, CheckNamesAnUnreadableFile) {
  const std::string path = Write("config.toml", kSession);
  // Mode 0 takes every permission away, including the owner's read permission.
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  // Root reads any file: as root the tool runs as nobody.
  std::vector<std::string> launcher;
  if (geteuid() == 0) launcher = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  // Without an executable setpriv, a root test run cannot lose its read access, so the test is
  // skipped.
  if (!launcher.empty() && access(launcher[0].c_str(), X_OK) != 0) GTEST_SKIP() << "root reads any file";
  const Outcome checked = Run({"--file", path, "check"}, {}, launcher);
  EXPECT_EQ(checked.status, 1);
  // The whole output is this single line.
  EXPECT_EQ(checked.out, path + ": cannot be opened\n");
}

TEST_F(ZorConfigTest, CheckLoadsEveryModuleAsTheEngineDoes) {
  const std::string full = std::string(TEST_MODULE_DIR) + "/libzcfull.so";
  const std::string partial = std::string(TEST_MODULE_DIR) + "/libzcpartial.so";
  // A plain text file under a library's name, so that loading it fails.
  const std::string notAModule = Write("not_a_module.so", "text\n");
  // The complete module by its bare name: found through LD_LIBRARY_PATH, as the engine finds it.
  const std::string good = "[drivers.full]\nmodule = \"libzcfull.so\"\nprefix = \"Full\"\n"
                           "[sessions.s]\ndriver = \"full\"\n[logical_names]\nL = \"s\"\n"
                           "[class_drivers.L]\nmodule = \"" + full + "\"\nprefix = \"Full\"\n"
                           "[simulation_drivers.sim]\nmodule = \"" + full + "\"\nprefix = \"Full\"\n";
  const std::string goodPath = Write("good.toml", good);
  // The first driver names its module bare, so it is found only through LD_LIBRARY_PATH. The class
  // and simulation drivers give a full path instead.
  const Outcome clean = Run({"--file", goodPath, "check"}, {{"LD_LIBRARY_PATH", TEST_MODULE_DIR}});
  EXPECT_EQ(clean.status, 0) << clean.out;
  // The summary counts each kind of entry; hardware is counted as 0 because this store has none.
  EXPECT_EQ(clean.out, goodPath + ": ok (1 logical name, 1 session, 1 driver, 0 hardware, 1 class driver, "
                                  "1 simulation driver)\n");

  const Outcome unfound = Run({"--file", goodPath, "check"});
  EXPECT_EQ(unfound.status, 1) << "without LD_LIBRARY_PATH the bare name is not found";
  EXPECT_TRUE(Contains(unfound.out, goodPath + ":2: drivers.full.module: \"libzcfull.so\" cannot be loaded ("))
      << unfound.out;

  // drivers.wrong loads the same module that passed above with prefix "Full", but under "full" its
  // three driver entry points are not found, so the symbols are looked up with the prefix exactly
  // as written.
  const std::string bad = "[drivers.part]\nmodule = \"" + partial + "\"\nprefix = \"Part\"\n"   // 1-3
                          "[drivers.gone]\nmodule = \"/nonexistent/libgone.so\"\nprefix = \"G\"\n"  // 4-6
                          "[drivers.text]\nmodule = \"" + notAModule + "\"\nprefix = \"T\"\n"      // 7-9
                          "[drivers.wrong]\nmodule = \"" + full + "\"\nprefix = \"full\"\n"        // 10-12
                          "[class_drivers.C]\nlocator = \"Abc.Dmm\"\nprefix = \"Abc\"\n"          // 13-15
                          "[simulation_drivers.sim]\nmodule = \"" + partial + "\"\nprefix = \"Part\"\n";  // 16-18
  const std::string badPath = Write("bad.toml", bad);
  const Outcome findings = Run({"--file", badPath, "check"});
  EXPECT_EQ(findings.status, 1);
  const std::vector<std::string> lines = {
      badPath + ":5: drivers.gone.module: \"/nonexistent/libgone.so\" cannot be loaded (",
      badPath + ":3: drivers.part.prefix: \"" + partial + "\" has no Part_close; correct the prefix",
      badPath + ":8: drivers.text.module: \"" + notAModule + "\" cannot be loaded (",
      badPath + ":12: drivers.wrong.prefix: \"" + full + "\" has no full_InitWithOptions, full_close, full_GetError",
      badPath + ":18: simulation_drivers.sim.prefix: \"" + partial + "\" has no Part_SimulationClose",
      badPath + ": 5 findings\n",
  };
  std::size_t at = 0;
  for (const std::string& line : lines) {
    const std::size_t found = findings.out.find(line, at);
    EXPECT_NE(found, std::string::npos) << line << "\nin:\n" << findings.out;
    if (found != std::string::npos) at = found;
  }
  // A class driver given by a locator has no module, so no finding names it.
  EXPECT_FALSE(Contains(findings.out, "class_drivers.C")) << "a locator has no module to load";
}

TEST_F(ZorConfigTest, EditsKeepTheRestOfTheFileByteForByte) {
  const std::string path = Write("config.toml", kStore);
  // A distinctive mode that the end of the test checks survived every rewrite.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  struct Case {
    std::vector<std::string> add;
    std::string expected;  // the file after the add
    std::vector<std::string> remove;
  };
  // Removal uses a name in another case ("bench 2", "PLAIN", "LAB \"X\""). A new logical name goes
  // right after the last line of [logical_names], not at the file's end. Other kinds are appended
  // after a blank line. The driver given as "ZDCP" is written "zdcp", and quotes and backslashes
  // in names and values are escaped.
  const std::vector<Case> cases = {
      {{"add", "logical-name", "Bench 2", "SPARE", "--simulate", "false"},
       Replaced(kStore, "OfflinePSU = \"offline_psu\"\n",
                "OfflinePSU = \"offline_psu\"\n\"Bench 2\" = { session = \"spare\", simulate = false }\n"),
       {"remove", "logical-name", "bench 2"}},
      {{"add", "logical-name", "Plain", "spare"},
       Replaced(kStore, "OfflinePSU = \"offline_psu\"\n", "OfflinePSU = \"offline_psu\"\nPlain = \"spare\"\n"),
       {"remove", "logical-name", "PLAIN"}},
      {{"add", "session", "lab \"x\"", "--driver", "ZDCP", "--hardware", "bench_supply", "--cache", "false",
        "--simulate", "true", "--driver-setup", "Path:C:\\tmp \"q\""},
       kStore + "\n[sessions.\"lab \\\"x\\\"\"]\ndriver = \"zdcp\"\nhardware = \"bench_supply\"\ncache = false\n"
                "simulate = true\ndriver_setup = \"Path:C:\\\\tmp \\\"q\\\"\"\n",
       {"remove", "session", "LAB \"X\""}},
      {{"add", "hardware", "spare_supply", "--resource", "A::INSTR", "--resource", "B::INSTR"},
       kStore + "\n[hardware.spare_supply]\nresource = [\"A::INSTR\", \"B::INSTR\"]\n",
       {"remove", "hardware", "spare_supply"}},
      {{"add", "driver", "zdmm", "--module", "libzdmm.so", "--prefix", "zdmm", "--description", "DMM"},
       kStore + "\n[drivers.zdmm]\nmodule = \"libzdmm.so\"\nprefix = \"zdmm\"\ndescription = \"DMM\"\n",
       {"remove", "driver", "zdmm"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> add = {"--file", path};
    add.insert(add.end(), c.add.begin(), c.add.end());
    const Outcome added = Run(add);
    // c.add[2] is the entry's name, the word after the kind.
    EXPECT_EQ(added.status, 0) << c.add[2] << ": " << added.err;
    EXPECT_TRUE(Contains(added.out, path + ": added ")) << added.out;
    EXPECT_EQ(Read(path), c.expected) << c.add[2];
    // The new entry must also read back through show.
    EXPECT_EQ(Run({"--file", path, "show", c.add[2]}).status, 0) << c.add[2] << " reads back";

    std::vector<std::string> remove = {"--file", path};
    remove.insert(remove.end(), c.remove.begin(), c.remove.end());
    const Outcome removed = Run(remove);
    EXPECT_EQ(removed.status, 0) << c.add[2] << ": " << removed.err;
    // Each removal must restore kStore byte for byte, so every case starts from the same file.
    EXPECT_EQ(Read(path), kStore) << c.add[2];
  }
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The 07777 mask keeps the permission bits together with setuid, setgid and sticky.
  EXPECT_EQ(info.st_mode & 07777, 0640u) << "the file keeps its permission bits";
  EXPECT_EQ(StoreFolder(), std::vector<std::string>{"config.toml"}) << "no temporary file stays";

  // Entries in the middle go with their own lines alone: a comment on the line goes along,
  // those around stay.
  struct Removal {
    const char* kind;
    const char* name;
    std::string lines;
  };
  // The session removal also takes the blank line before its header, so the entries around it stay
  // separated as before.
  const std::vector<Removal> removals = {
      {"logical-name", "psu_sim", "PSU_SIM = { session = \"bench_psu\", simulate = true }   # the same, simulated\n"},
      {"session", "spare", "\n[sessions.spare]\ndriver = \"zdcp\"\n"},
  };
  for (const Removal& r : removals) {
    // The file is reset before each removal; `path` still names it.
    Write("config.toml", kStore);
    EXPECT_EQ(Run({"--file", path, "remove", r.kind, r.name}).status, 0) << r.name;
    EXPECT_EQ(Read(path), Replaced(kStore, r.lines, "")) << r.name;
  }
}

TEST_F(ZorConfigTest, AddCreatesTheStoreAndItsFolder) {
  // Neither "new" nor "new/zor" exists yet, so add must create both folders.
  const std::string path = dir_ + "/store/new/zor/config.toml";
  const std::map<std::string, std::string> env = {{"ZOR_CONFIG_FILE", path}};
  // The order matters: a session needs its driver and a logical name needs its session, or the add
  // is refused.
  EXPECT_EQ(Run({"add", "driver", "d", "--module", "d.so", "--prefix", "d"}, env).status, 0);
  EXPECT_EQ(Run({"add", "session", "s", "--driver", "d", "--simulate", "true"}, env).status, 0);
  EXPECT_EQ(Run({"add", "logical-name", "L", "s"}, env).status, 0);
  // The first table has no blank line before it, and each later table follows a blank line.
  EXPECT_EQ(Read(path),
            "[drivers.d]\nmodule = \"d.so\"\nprefix = \"d\"\n\n[sessions.s]\ndriver = \"d\"\nsimulate = true\n\n"
            "[logical_names]\nL = \"s\"\n");
  const Outcome listed = Run({"list"}, env);
  // The columns fit their headers here, so "L" is padded to the width of "LOGICAL NAME" plus two
  // spaces.
  EXPECT_TRUE(Contains(listed.out, "L             s        d       d.so    simulated only\n")) << listed.out;

  // Without ZOR_CONFIG_FILE the per-user file is made.
  EXPECT_EQ(Run({"add", "driver", "d", "--module", "d.so", "--prefix", "d"}).status, 0);
  // Run points XDG_CONFIG_HOME at home/.config, which does not exist yet, so the file is made at
  // XDG_CONFIG_HOME/zor/config.toml together with its folders.
  EXPECT_EQ(Read(dir_ + "/home/.config/zor/config.toml"), "[drivers.d]\nmodule = \"d.so\"\nprefix = \"d\"\n");
}

TEST_F(ZorConfigTest, RefusedEditsLeaveTheFileUntouched) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // a part of the message on stderr
    std::string contents = kStore;
  };
  const std::string path = StorePath("config.toml");
  // Duplicates are found ignoring case and are reported at the existing entry's line (PSU at 24,
  // spare at 19). The empty session name is caught only when the edited store is checked: kStore
  // has 31 lines, the blank line is 32, and the new header is 33. A session that two logical names
  // use gets one message for each, each on its own zor-config line.
  const std::vector<Case> cases = {
      {{"add", "logical-name", "psu", "spare"},
       path + ":24 already has logical name \"PSU\" (names ignore case); choose another name"},
      {{"add", "session", "Spare", "--driver", "zdcp"}, path + ":19 already has session \"spare\""},
      {{"add", "logical-name", "X", "nosuch"}, "has no session \"nosuch\"; add it first (zor-config add session)"},
      {{"add", "session", "t", "--driver", "nosuch"}, "has no driver \"nosuch\""},
      {{"add", "session", "t", "--driver", "zdcp", "--hardware", "nosuch"}, "has no hardware \"nosuch\""},
      {{"add", "session", "", "--driver", "zdcp"},
       "the edit would leave the store refused: " + path + ":33: sessions.: is an empty name"},
      {{"remove", "session", "bench_psu"},
       path + ":24: logical name \"PSU\" still names session \"bench_psu\"; remove it first: zor-config remove "
              "logical-name PSU\nzor-config: " + path + ":25: logical name \"PSU_SIM\" still names"},
      {{"remove", "driver", "zdcp"}, path + ":9: session \"bench_psu\" still names driver \"zdcp\""},
      {{"remove", "hardware", "bench_supply"}, "session \"bench_psu\" still names hardware \"bench_supply\""},
      {{"remove", "logical-name", "nosuch"}, "has no logical name \"nosuch\"; `zor-config list`"},
      {{"add", "logical-name", "X", "spare"}, ":4: drivers.d.modul: is not a known key\n  the store is edited only",
       kDriver + "modul = \"x\"\n"},
      {{"add", "logical-name", "X", "s"}, "logical_names is an inline table; add the name there by hand",
       "logical_names = { A = \"s\" }\n" + kSession},
  };
  for (const Case& c : cases) {
    // Each case starts from its own contents; the last two are stores the tool refuses to edit.
    Write("config.toml", c.contents);
    std::vector<std::string> args = {"--file", path};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome refused = Run(args);
    EXPECT_EQ(refused.status, 1) << c.args[0] << " " << c.args[2];
    EXPECT_TRUE(Contains(refused.err, c.error)) << c.args[0] << " " << c.args[2] << ": " << refused.err;
    // A refused edit writes nothing to stdout.
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(Read(path), c.contents) << c.args[0] << " " << c.args[2];
    // No temporary file may stay behind after a refused edit either.
    EXPECT_EQ(StoreFolder(), std::vector<std::string>{"config.toml"}) << c.args[0] << " " << c.args[2];
  }
}

// Usage errors exit with 2, unlike store problems, which exit with 1.
TEST_F(ZorConfigTest, UsageErrorsExitWithTwo) {
  const std::string path = Write("config.toml", kStore);
  // The cases cover a missing command or argument, unknown words and options, bad option values,
  // an option given twice, and --cache on a logical name, which accepts only --simulate.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"list", "extra"},
      {"show"},
      {"add"},
      {"add", "thing", "x"},
      {"remove", "session"},
      {"add", "session", "s"},
      {"add", "hardware", "h"},
      {"add", "logical-name", "x", "s", "--simulate", "maybe"},
      {"add", "logical-name", "x", "s", "--cache", "true"},
      {"add", "session", "s", "--driver", "zdcp", "--cache", "yes"},
      {"add", "session", "s", "--driver", "zdcp", "--driver", "zdcp"},
      {"list", "--verbose"},
      {"list", "-v"},
      {"list", "--file"},
  };
  for (const std::vector<std::string>& c : cases) {
    std::vector<std::string> args = {"--file", path};
    args.insert(args.end(), c.begin(), c.end());
    const Outcome outcome = Run(args);
    std::string words;
    for (const std::string& word : c) words += word + " ";
    EXPECT_EQ(outcome.status, 2) << words;
    EXPECT_TRUE(Contains(outcome.err, "; see zor-config --help\n")) << words << ": " << outcome.err;
    EXPECT_EQ(outcome.out, "") << words;
  }
  // None of the runs may change the store.
  EXPECT_EQ(Read(path), kStore);
  const Outcome help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  // --help succeeds without a store and starts its text with the usage line.
  EXPECT_EQ(help.out.rfind("usage: zor-config [--file PATH] COMMAND ...\n", 0), 0u);
}

}  // namespace
