// What the store tests share: a scratch directory for store files and a scoped environment
// variable, so that no test reads or writes the user's own configuration store.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace zor::config {

// A directory of its own for each test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    char scratch[] = "/tmp/zor-store-XXXXXX";
    if (mkdtemp(scratch) != nullptr) path_ = scratch;
  }
  ~ScratchDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }

  // Writes `contents` to `relative`, making its folders; returns the full path.
  std::string Write(const std::string& relative, const std::string& contents) const {
    const std::string full = path_ + "/" + relative;
    std::system(("mkdir -p \"$(dirname '" + full + "')\"").c_str());
    std::ofstream(full, std::ios::binary | std::ios::trunc) << contents;
    return full;
  }

 private:
  std::string path_;
};

// Sets (or, with nullopt, unsets) an environment variable and restores it when destroyed.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace zor::config
