// The commands of zor-config, each on the store file at a path, returning the exit status:
// reports (list, show), the check of the file and of its driver modules, and the edits.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/config_file.h"
#include "store_text.h"

namespace zor::config_tool {

constexpr int kExitOk = 0;
constexpr int kExitFindings = 1;  // a bad store, a name not found, a refused edit
constexpr int kExitUsage = 2;

// A store read for a report: its snapshot and its text. Says why on stderr when there is none.
struct ReadStore {
  std::shared_ptr<const config::StoreSnapshot> snapshot;
  std::optional<StoreText> text;
};
std::optional<ReadStore> ReadForReport(const std::string& path);

int List(const std::string& path);
int Show(const std::string& path, const std::string& name);
int Check(const std::string& path);

// What an edit command was given: its kind (logical-name, session, driver, hardware), the
// name, a further word (the session of a logical name) and its options by name.
struct EditRequest {
  std::string kind;
  std::string name;
  std::string session;
  std::map<std::string, std::vector<std::string>> options;  // "--cache" -> {"true"}
};
int Add(const std::string& path, const EditRequest& request);
int Remove(const std::string& path, const EditRequest& request);

// "N name" or "N names".
std::string Count(std::size_t n, const char* one, const char* many);

}  // namespace zor::config_tool
