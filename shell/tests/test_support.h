#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sonavela::testing {

// A fresh folder under the system's temp folder, removed again with the object.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sonavela-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Points the app's folders at a private data home for the lifetime of the object.
class PrivateDataHome {
 public:
  PrivateDataHome() {
    const char* old = std::getenv("XDG_DATA_HOME");
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    setenv("XDG_DATA_HOME", dir_.path().c_str(), 1);
  }
  ~PrivateDataHome() {
    if (hadOld_) {
      setenv("XDG_DATA_HOME", old_.c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  bool hadOld_ = false;
  std::string old_;
};

}  // namespace sonavela::testing
