// The store file: where it is found, what a good one answers, how a bad one is refused, and
// how the cache follows changes of the file, also while other threads read it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "driver/config_file.h"
#include "store_files.h"
#include "zor/status_codes.h"

namespace zor::config {
namespace {

// Path of the store file relative to each configuration directory searched.
const std::string kStoreFile = "zor/config.toml";

TEST(LocateStoreFile, ExplicitThenUserThenSystem) {
  const ScratchDir dir;
  const std::string& d = dir.path();
  struct Case {
    const char* name;
    std::optional<std::string> explicitFile, xdg, home;
    std::vector<std::string> files;  // which candidates exist
    std::optional<std::string> expected;
  };
  const std::string xdgFile = "xdg/" + kStoreFile, homeFile = "home/.config/" + kStoreFile,
                    etcFile = "etc/" + kStoreFile;
  // The two candidate directories. The third, the system directory, is passed to LocateStoreFile
  // as d + "/etc".
  const std::string xdg = d + "/xdg", home = d + "/home";
  // Order of the search: a ZOR_CONFIG_FILE that is set wins, even if the file is missing, and an
  // empty one means no store. Otherwise a non-empty XDG_CONFIG_HOME is the only user directory
  // tried, and HOME/.config is tried only when XDG_CONFIG_HOME is empty or unset. The system
  // directory comes last.
  const std::vector<Case> cases = {
      {"explicit file", d + "/own.toml", xdg, home, {"own.toml", xdgFile}, d + "/own.toml"},
      {"explicit but missing: still that file", d + "/gone.toml", xdg, home, {xdgFile}, d + "/gone.toml"},
      {"explicitly empty: no store", "", xdg, home, {xdgFile, etcFile}, std::nullopt},
      {"XDG_CONFIG_HOME", std::nullopt, xdg, home, {xdgFile, homeFile}, d + "/" + xdgFile},
      {"XDG_CONFIG_HOME without the file: the system's", std::nullopt, xdg, home, {homeFile, etcFile},
       d + "/" + etcFile},
      {"XDG_CONFIG_HOME empty: HOME", std::nullopt, "", home, {homeFile}, d + "/" + homeFile},
      {"XDG_CONFIG_HOME unset: HOME", std::nullopt, std::nullopt, home, {homeFile}, d + "/" + homeFile},
      {"only the system's", std::nullopt, std::nullopt, std::nullopt, {etcFile}, d + "/" + etcFile},
      {"none at all", std::nullopt, xdg, home, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    // Empties the scratch directory between cases, so only this case's candidate files exist.
    std::system(("rm -rf '" + d + "'/*").c_str());
    for (const std::string& file : c.files) dir.Write(file, "");
    // The three variables are held by scope objects that end with this loop iteration.
    const ScopedEnv explicitFile("ZOR_CONFIG_FILE", c.explicitFile);
    const ScopedEnv xdgHome("XDG_CONFIG_HOME", c.xdg);
    const ScopedEnv userHome("HOME", c.home);
    // The system directory lies inside the scratch directory, so every candidate is under the
    // test's control.
    EXPECT_EQ(LocateStoreFile(d + "/etc"), c.expected) << c.name;
  }
}

TEST(StoreFile, TheExampleResolves) {
  const LoadedStore loaded = LoadStoreFile(CONFIG_EXAMPLE);
  ASSERT_NE(loaded.snapshot, nullptr) << loaded.failure.elaboration;
  const StoreSnapshot& store = *loaded.snapshot;

  const std::optional<ResolvedName> psu = store.Resolve("psu");
  ASSERT_TRUE(psu) << "logical names ignore case";
  EXPECT_EQ(psu->session->name, "bench_psu");
  EXPECT_EQ(psu->driver->moduleFile, "libzdcp.so");
  EXPECT_EQ(psu->driver->prefix, "zdcp");
  // Of the hardware's two resources, the first is taken.
  EXPECT_EQ(psu->resource, "TCPIP::192.168.1.20::5025::SOCKET") << "the first resource is preferred";
  EXPECT_EQ(psu->hardware->resources.size(), 2u);
  EXPECT_EQ(psu->defaults.simulate, false);
  EXPECT_EQ(psu->defaults.driverSetup, "Timeout:3000");

  const std::optional<ResolvedName> simulated = store.Resolve("PSU_SIM");
  ASSERT_TRUE(simulated);
  // Two logical names on one session give the same session pointer, not two copies.
  EXPECT_EQ(simulated->session, psu->session);
  EXPECT_EQ(simulated->defaults.simulate, true) << "the logical name's simulate wins";
  EXPECT_EQ(simulated->defaults.rangeCheck, true);

  const std::optional<ResolvedName> bySession = store.Resolve("Offline_PSU");
  ASSERT_TRUE(bySession) << "a session name resolves too";
  // A session without hardware resolves with a null hardware pointer and an empty resource.
  EXPECT_EQ(bySession->hardware, nullptr);
  EXPECT_EQ(bySession->resource, "");
  EXPECT_FALSE(bySession->defaults.cache) << "absent options stay unset";
  // Entries under drivers are not looked up as logical names.
  EXPECT_FALSE(store.Resolve("zdcp")) << "a driver name is no logical name";

  const ClassDriverConfig* classDriver = &store.FindClassDriver("psu")->config;
  ASSERT_NE(classDriver, nullptr);
  EXPECT_EQ(classDriver->moduleFile, "libzdcp.so");
  EXPECT_EQ(classDriver->prefix, "zdcp");
  EXPECT_EQ(classDriver->simulationSetup, "Model:ZDC-2030");
  EXPECT_EQ(classDriver->useSpecificSimulation, VI_TRUE);
  EXPECT_EQ(classDriver->kind, static_cast<ViInt32>(BindingKind::kSpecificModule));
  // Class drivers are keyed by their own table names, and a session name is not one of them.
  EXPECT_EQ(store.FindClassDriver("bench_psu"), nullptr);

  const SimulationDriverEntry* simulation = store.FindSimulationDriver("ZDCP_SIM");
  ASSERT_NE(simulation, nullptr);
  EXPECT_EQ(simulation->moduleFile, "libzdcp_sim.so");
  EXPECT_EQ(simulation->prefix, "zdcpsim");
  EXPECT_EQ(simulation->defaultSetup, "Voltage:0.0");
}

TEST(StoreFile, ClassDriverAdaptersAndLocators) {
  const ScratchDir dir;
  // Entry a gives a locator and no module. Entry b gives a module. The adapter strings "com" and
  // "dotnet" select the binding kind.
  const std::string path = dir.Write("c.toml",
                                     "[class_drivers.a]\nlocator = \"Abc.Dmm\"\nprefix = \"AbcDmm\"\n"
                                     "adapter = \"com\"\nuse_specific_simulation = false\n"
                                     "[class_drivers.b]\nmodule = \"b.so\"\nprefix = \"B\"\n"
                                     "adapter = \"dotnet\"\n");
  const LoadedStore loaded = LoadStoreFile(path);
  ASSERT_NE(loaded.snapshot, nullptr) << loaded.failure.elaboration;
  // "A" finds entry a, so class-driver names ignore case.
  const ClassDriverConfig* a = &loaded.snapshot->FindClassDriver("A")->config;
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->moduleFile, "");
  EXPECT_EQ(a->locator, "Abc.Dmm");
  EXPECT_EQ(a->kind, static_cast<ViInt32>(BindingKind::kComAdapter));
  EXPECT_EQ(a->useSpecificSimulation, VI_FALSE);
  EXPECT_EQ(loaded.snapshot->FindClassDriver("b")->config.kind, static_cast<ViInt32>(BindingKind::kDotNetAdapter));
}

const std::string kDriver = "[drivers.d]\nmodule = \"d.so\"\nprefix = \"d\"\n";  // lines 1-3
const std::string kSession = kDriver + "[sessions.s]\ndriver = \"d\"\n";           // lines 4-5

TEST(StoreFile, BadContentIsRefusedNamingFileLineAndKey) {
  struct Case {
    const char* name;
    std::string contents;
    ViStatus status;
    int line;
    const char* key;
  };
  const std::vector<Case> cases = {
      {"not TOML", "[drivers\n", ZOR_ERROR_STORE_DESERIALIZE, 1, ""},
      {"unknown table", "\n[drivrs.d]\nmodule = \"x\"\n", ZOR_ERROR_STORE_DESERIALIZE, 2, "drivrs"},
      {"section not a table", "drivers = 1\n", ZOR_ERROR_STORE_DESERIALIZE, 1, "drivers"},
      {"entry not a table", "[drivers]\nd = \"x\"\n", ZOR_ERROR_STORE_DESERIALIZE, 2, "drivers.d"},
      {"required key missing", "[drivers.d]\nprefix = \"d\"\n", ZOR_ERROR_STORE_DESERIALIZE, 1,
       "drivers.d.module"},
      {"wrong type", "[drivers.d]\nmodule = 1\nprefix = \"d\"\n", ZOR_ERROR_STORE_DESERIALIZE, 2,
       "drivers.d.module"},
      {"unknown key", kDriver + "modul = \"x\"\n", ZOR_ERROR_STORE_DESERIALIZE, 4, "drivers.d.modul"},
      {"empty name", "[drivers.\"\"]\nmodule = \"d.so\"\nprefix = \"d\"\n", ZOR_ERROR_STORE_DESERIALIZE, 1,
       "drivers."},
      {"empty resource list", "[hardware.h]\nresource = []\n", ZOR_ERROR_STORE_DESERIALIZE, 2,
       "hardware.h.resource"},
      {"resource list of numbers", "[hardware.h]\nresource = [\"a\", 2]\n", ZOR_ERROR_STORE_DESERIALIZE, 2,
       "hardware.h.resource"},
      {"option not a boolean", kSession + "simulate = \"yes\"\n", ZOR_ERROR_STORE_DESERIALIZE, 6,
       "sessions.s.simulate"},
      {"session without driver", kDriver + "[sessions.s]\ncache = true\n", ZOR_ERROR_STORE_DESERIALIZE, 4,
       "sessions.s.driver"},
      {"unknown adapter", "[class_drivers.c]\nmodule = \"c.so\"\nprefix = \"c\"\nadapter = \"corba\"\n",
       ZOR_ERROR_STORE_DESERIALIZE, 4, "class_drivers.c.adapter"},
      {"class driver without module or locator", "[class_drivers.c]\nprefix = \"c\"\n",
       ZOR_ERROR_STORE_DESERIALIZE, 1, "class_drivers.c.module"},
      {"logical name of a number", kSession + "[logical_names]\nX = 3\n", ZOR_ERROR_STORE_DESERIALIZE, 7,
       "logical_names.X"},
      {"logical name with an unknown key",
       kSession + "[logical_names]\nX = { session = \"s\", sim = true }\n", ZOR_ERROR_STORE_DESERIALIZE, 7,
       "logical_names.X.sim"},
      {"names differing in case only", kDriver + "[drivers.D]\nmodule = \"e.so\"\nprefix = \"e\"\n",
       ZOR_ERROR_ALREADY_IN_COLLECTION, 4, "drivers.D"},
      {"session of an unknown driver", kDriver + "[sessions.s]\ndriver = \"e\"\n",
       ZOR_ERROR_NAME_NOT_RESOLVED, 5, "sessions.s.driver"},
      {"session of unknown hardware", kSession + "hardware = \"h\"\n", ZOR_ERROR_NAME_NOT_RESOLVED, 6,
       "sessions.s.hardware"},
      {"logical name of an unknown session", kSession + "[logical_names]\nX = \"t\"\n",
       ZOR_ERROR_NAME_NOT_RESOLVED, 7, "logical_names.X"},
      {"logical name table of an unknown session", kSession + "[logical_names]\nX = { session = \"t\" }\n",
       ZOR_ERROR_NAME_NOT_RESOLVED, 7, "logical_names.X.session"},
  };
  const ScratchDir dir;
  for (const Case& c : cases) {
    const std::string path = dir.Write("bad.toml", c.contents);
    const LoadedStore loaded = LoadStoreFile(path);
    EXPECT_EQ(loaded.snapshot, nullptr) << c.name;
    EXPECT_EQ(loaded.failure.status, c.status) << c.name << ": " << loaded.failure.elaboration;
    // The expected start of the elaboration, for example "<path>:6: sessions.s.simulate". Any
    // reason text may follow it.
    const std::string where = path + ":" + std::to_string(c.line) + ": " + c.key;
    // rfind with position 0 can match only at the start, so a result of 0 means the elaboration
    // begins with `where`.
    EXPECT_EQ(loaded.failure.elaboration.rfind(where, 0), 0u) << c.name << ": " << loaded.failure.elaboration;
  }
}

TEST(StoreFile, UnreadableFilesAreRefusedNamingTheFile) {
  const ScratchDir dir;
  struct Case {
    const char* name;
    std::string path;
    const char* why;
    ViStatus status;
  };
  // A missing file gets its own status, ZOR_ERROR_MASTER_STORE_MISSING. A directory or an
  // oversized file is refused as content, and each message is the path followed by the reason.
  const std::vector<Case> cases = {
      {"missing", dir.path() + "/missing.toml", "does not exist", ZOR_ERROR_MASTER_STORE_MISSING},
      {"a directory", dir.path(), "is not a file", ZOR_ERROR_STORE_DESERIALIZE},
      {"too large", dir.Write("large.toml", std::string(kMaxStoreFileSize + 1, '#')), "is larger than 4 MiB",
       ZOR_ERROR_STORE_DESERIALIZE},
  };
  for (const Case& c : cases) {
    const LoadedStore loaded = LoadStoreFile(c.path);
    EXPECT_EQ(loaded.snapshot, nullptr) << c.name;
    EXPECT_EQ(loaded.failure.status, c.status) << c.name;
    EXPECT_EQ(loaded.failure.elaboration, c.path + ": " + c.why) << c.name;
  }
  // A file of exactly kMaxStoreFileSize '#' characters is all comment, so it loads as an empty
  // store. The limit is inclusive.
  EXPECT_NE(LoadStoreFile(dir.Write("limit.toml", std::string(kMaxStoreFileSize, '#'))).snapshot, nullptr)
      << "a file of exactly the limit is read";
}

// A store whose one logical name leads to driver prefix "v<version>" and resource "R<version>".
std::string Version(int version) {
  // Prefix and resource carry the same number, so a reader can tell whether both came from one
  // write of the file.
  const std::string v = std::to_string(version);
  return "[drivers.d]\nmodule = \"d.so\"\nprefix = \"v" + v + "\"\n[hardware.h]\nresource = \"R" + v +
         "\"\n[sessions.s]\ndriver = \"d\"\nhardware = \"h\"\n[logical_names]\nX = \"s\"\n";
}

std::string PrefixOf(const LoadedStore& loaded) {
  // Looks up "x" although the store defines "X", which relies on case-insensitive names. A missing
  // snapshot reads as an empty prefix.
  return loaded.snapshot == nullptr ? "" : loaded.snapshot->Resolve("x")->driver->prefix;
}

TEST(StoreCache, FollowsTheFile) {
  const ScratchDir dir;
  const std::string path = dir.path() + "/" + kStoreFile;
  // The locator runs inside Current, so it sees the environment set on the next two lines, not the
  // one at construction.
  StoreCache cache([&] { return LocateStoreFile(dir.path()); });
  const ScopedEnv explicitFile("ZOR_CONFIG_FILE", std::nullopt);
  // XDG_CONFIG_HOME points at a directory without the file, and HOME is not consulted then, so
  // only the scratch directory's own zor/config.toml is found.
  const ScopedEnv xdg("XDG_CONFIG_HOME", dir.path() + "/none");

  EXPECT_EQ(cache.Current(), nullptr) << "no file: no store";

  dir.Write(kStoreFile, Version(1));
  const std::shared_ptr<const LoadedStore> first = cache.Current();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(PrefixOf(*first), "v1");
  // An unchanged file hands back the same shared pointer.
  EXPECT_EQ(cache.Current(), first) << "unchanged: not read again";

  dir.Write(kStoreFile, Version(22));
  const std::shared_ptr<const LoadedStore> second = cache.Current();
  EXPECT_EQ(PrefixOf(*second), "v22");
  // The pointer taken earlier still holds version 1 after the cache has moved on.
  EXPECT_EQ(PrefixOf(*first), "v1") << "a holder keeps the outcome it got";

  dir.Write(kStoreFile, "[drivers\n");
  const std::shared_ptr<const LoadedStore> broken = cache.Current();
  // A refused file is cached as a non-null result that carries the failure, not as nullptr.
  EXPECT_EQ(broken->failure.status, ZOR_ERROR_STORE_DESERIALIZE);
  EXPECT_EQ(cache.Current(), broken) << "a refused file is not read again either";

  std::remove(path.c_str());
  // Once the file is gone the cache answers nullptr again.
  EXPECT_EQ(cache.Current(), nullptr);
}

TEST(StoreCache, ReadersSeeWholeFilesWhileItIsReplaced) {
  const ScratchDir dir;
  const std::string path = dir.Write("config.toml", Version(0));
  // The locator always names the same path, so only the file's content changes.
  StoreCache cache([&] { return std::optional<std::string>(path); });
  constexpr int kVersions = 50;
  std::atomic<bool> done{false};
  std::atomic<int> faults{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 2; ++t) {
    readers.emplace_back([&] {
      while (!done.load()) {
        const std::shared_ptr<const LoadedStore> store = cache.Current();
        const std::optional<ResolvedName> x =
            store && store->snapshot ? store->snapshot->Resolve("X") : std::nullopt;
        // Prefix and resource come from one version of the file.
        if (!x || x->driver->prefix.substr(1) != x->resource.substr(1)) ++faults;
      }
    });
  }
  for (int version = 1; version <= kVersions; ++version) {
    const std::string next = dir.Write("next.toml", Version(version));
    // rename replaces the file in one step, so readers never see a half-written file.
    ASSERT_EQ(std::rename(next.c_str(), path.c_str()), 0);
  }
  done = true;
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(faults.load(), 0);
  // After the last rename the cache must have reached the final version, 50.
  EXPECT_EQ(PrefixOf(*cache.Current()), "v" + std::to_string(kVersions));
}

}  // namespace
}  // namespace zor::config
