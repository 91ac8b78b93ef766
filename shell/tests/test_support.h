#pragma once

#include <cstdlib>
#if defined(_WIN32)
#include <windows.h>
#endif
#include <filesystem>
#include <random>
#include <string>

#include "platform/platform.h"

namespace sonavela::testing {

// Sets or clears an environment variable of this process.
inline void setEnv(const char* name, const std::string* value) {
#if defined(_WIN32)
  // The system's own environment, in its wide form: what the program reads, with every letter intact.
  const std::wstring wide = value ? std::filesystem::u8path(*value).wstring() : std::wstring();
  SetEnvironmentVariableW(std::filesystem::u8path(name).wstring().c_str(), value ? wide.c_str() : nullptr);
#else
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
#endif
}

// A fresh folder under the system's temp folder, removed again with the object.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    for (;;) {
      path_ = std::filesystem::temp_directory_path() / ("sonavela-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Points the app's folders at a private base folder for the lifetime of the object.
class PrivateDataHome {
 public:
  PrivateDataHome() {
    if (const char* old = std::getenv(kVariable)) old_ = old;
    const std::string dir = dir_.path().string();
    setEnv(kVariable, &dir);
  }
  ~PrivateDataHome() { setEnv(kVariable, old_.empty() ? nullptr : &old_); }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
#if defined(_WIN32)
  static constexpr const char* kVariable = "LOCALAPPDATA";
#else
  static constexpr const char* kVariable = "XDG_DATA_HOME";
#endif
  TempDir dir_;
  std::string old_;
};

// A program built beside the test program (test doubles and probes).
inline std::string besideTests(const std::string& name) {
  const std::string self = platform::executablePath();
  return self.substr(0, self.find_last_of("\\/") + 1) + name;
}

}  // namespace sonavela::testing
