#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cwchar>

#include "core/locations.h"
#include "core/paths.h"
#include "platform/platform.h"
#include "platform/win32/win32_support.h"

namespace sonavela::platform {

using win32::narrow;
using win32::widen;

std::string getEnv(const char* name) {
  const std::wstring wname = widen(name);
  const DWORD size = GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD written = GetEnvironmentVariableW(wname.c_str(), value.data(), size);
  value.resize(written);
  return narrow(value);
}

std::string homeDir() {
  std::string home = getEnv("USERPROFILE");
  return home.empty() ? getEnv("HOMEDRIVE") + getEnv("HOMEPATH") : home;
}

FolderLayout appFolders() { return windowsFolders(getEnv("LOCALAPPDATA"), homeDir()); }

std::tm localTime(std::time_t when) {
  std::tm local{};
  localtime_s(&local, &when);
  return local;
}

std::string currentDir() {
  wchar_t buf[MAX_PATH * 4];
  const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(std::size(buf)), buf);
  return n > 0 && n < std::size(buf) ? narrow({buf, n}) : "C:\\";
}

std::string executablePath() {
  wchar_t buf[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(nullptr, buf, static_cast<DWORD>(std::size(buf)));
  return n > 0 && n < std::size(buf) ? narrow({buf, n}) : std::string();
}

std::string foldCase(std::string_view utf8) {
  std::wstring wide = widen(utf8);
  if (!wide.empty()) CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return narrow(wide);
}

FileKind fileKind(const std::string& path) {
  const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(widen(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::missing;
  return attributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::folder : FileKind::file;
}

bool makeDirs(const std::string& path) {
  const std::string clean = cleanPath(path, '\\');
  for (size_t pos = 0; pos <= clean.size(); ++pos) {
    if (pos != clean.size() && clean[pos] != '\\') continue;
    const std::string prefix = clean.substr(0, pos);
    if (prefix.empty() || prefix.back() == ':' || prefix == "\\") continue;
    CreateDirectoryW(widen(prefix).c_str(), nullptr);  // an existing folder is fine; checked below
  }
  return fileKind(clean) == FileKind::folder;
}

// "N" in a mode keeps the file out of the processes the app starts.
std::FILE* openForAppend(const std::string& path) { return _wfopen(widen(path).c_str(), L"abN"); }

bool writeWholeFile(const std::string& path, std::string_view bytes) {
  std::FILE* file = _wfopen(widen(path).c_str(), L"wbN");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

Result<std::string> readWholeFile(const std::string& path) {
  std::FILE* file = _wfopen(widen(path).c_str(), L"rbN");
  if (!file) return Result<std::string>::failure(path + ": " + win32::lastErrorText());
  std::string content;
  char buf[1 << 14];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, file)) > 0;) content.append(buf, n);
  std::fclose(file);
  return content;
}

void removeFile(const std::string& path) { DeleteFileW(widen(path).c_str()); }

}  // namespace sonavela::platform
