// `check`: the store file as the engine reads it, then every driver module it names, loaded
// through the engine's own module loader and asked for the entry points the engine calls.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "platform/dynamic_library.h"
#include "zorbase.h"

namespace zor::config_tool {
namespace {

// One module the store names, with the functions the engine calls in it.
struct ModuleUse {
  const char* section;
  std::string name;
  std::string moduleFile;
  std::string prefix;
  std::vector<const char*> functions;
};

const std::vector<const char*> kDriverFunctions = {"InitWithOptions", "close", "GetError"};
const std::vector<const char*> kSimulationFunctions = {"SimulationInit", "SimulationClose"};

std::vector<ModuleUse> ModulesOf(const config::StoreSnapshot& store) {
  std::vector<ModuleUse> uses;
  for (const auto& [upper, driver] : store.drivers) {
    uses.push_back({"drivers", driver.name, driver.moduleFile, driver.prefix, kDriverFunctions});
  }
  for (const auto& [upper, classDriver] : store.classDrivers) {
    // A class driver found through a locator has no module file to load here.
    if (classDriver.config.moduleFile.empty()) continue;
    uses.push_back(
        {"class_drivers", classDriver.name, classDriver.config.moduleFile, classDriver.config.prefix, kDriverFunctions});
  }
  for (const auto& [upper, simulation] : store.simulationDrivers) {
    uses.push_back({"simulation_drivers", simulation.name, simulation.moduleFile, simulation.prefix,
                    kSimulationFunctions});
  }
  return uses;
}

// The finding for one module, or nothing when it loads and has every entry point.
std::optional<std::string> CheckModule(const StoreText& text, const ModuleUse& use) {
  std::string spelled = use.name;
  text.Entry(use.section, use.name, &spelled);
  const std::string key = std::string(use.section) + "." + Key(spelled);
  ViAddr loader = nullptr;
  if (ZorDriverLoader_New(use.moduleFile.c_str(), use.prefix.c_str(), &loader) < VI_SUCCESS) {
    // The engine's loader keeps the system's reason to itself; the same load once more tells it.
    const std::string why = platform::DynamicLibrary::Open(use.moduleFile.c_str()).lastError();
    return text.Where(text.FieldLine(use.section, use.name, "module")) + ": " + key + ".module: \"" +
           use.moduleFile + "\" cannot be loaded (" + why +
           "); install it where the dynamic loader finds it or give its full path";
  }
  std::string missing;
  for (const char* function : use.functions) {
    ViAddr found = nullptr;
    ZorDriverLoader_GetFunctionPtr(loader, function, &found);
    if (found == nullptr) missing += (missing.empty() ? "" : ", ") + use.prefix + "_" + function;
  }
  ZorDriverLoader_Dispose(loader);
  if (missing.empty()) return std::nullopt;
  return text.Where(text.FieldLine(use.section, use.name, "prefix")) + ": " + key + ".prefix: \"" +
         use.moduleFile + "\" has no " + missing + "; correct the prefix or build the module with them";
}

}  // namespace

int Check(const std::string& path) {
  const config::LoadedStore loaded = config::LoadStoreFile(path);
  if (loaded.snapshot == nullptr) {
    std::printf("%s\n", loaded.failure.elaboration.c_str());
    return kExitFindings;
  }
  const config::StoreSnapshot& store = *loaded.snapshot;
  const std::size_t entries = store.drivers.size() + store.hardware.size() + store.sessions.size() +
                              store.logicalNames.size() + store.classDrivers.size() +
                              store.simulationDrivers.size();
  if (entries == 0) {
    std::printf("%s: holds no entries; add some with `zor-config add` (the installed config.example.toml "
                "shows every kind)\n",
                path.c_str());
    return kExitFindings;
  }
  std::string error;
  std::optional<StoreText> text = StoreText::Read(path, &error);
  if (!text) {
    std::printf("%s\n", error.c_str());
    return kExitFindings;
  }
  std::size_t findings = 0;
  for (const ModuleUse& use : ModulesOf(store)) {
    if (const std::optional<std::string> finding = CheckModule(*text, use)) {
      std::printf("%s\n", finding->c_str());
      ++findings;
    }
  }
  if (findings != 0) {
    std::printf("%s: %s\n", path.c_str(), Count(findings, "finding", "findings").c_str());
    return kExitFindings;
  }
  std::printf("%s: ok (%s, %s, %s, %s, %s, %s)\n", path.c_str(),
              Count(store.logicalNames.size(), "logical name", "logical names").c_str(),
              Count(store.sessions.size(), "session", "sessions").c_str(),
              Count(store.drivers.size(), "driver", "drivers").c_str(),
              Count(store.hardware.size(), "hardware", "hardware").c_str(),
              Count(store.classDrivers.size(), "class driver", "class drivers").c_str(),
              Count(store.simulationDrivers.size(), "simulation driver", "simulation drivers").c_str());
  return kExitOk;
}

}  // namespace zor::config_tool
