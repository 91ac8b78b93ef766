/*
 * Backs the platform layer's file, folder, environment and hashing calls with Win32, the C runtime
 * and BCrypt. Paths and names are UTF-8 on the outside; widen turns them into UTF-16 for a system
 * call and narrow turns results back. Failures come back as values, such as false, a null FILE* or
 * an empty optional. flushToDisk and replaceFile cover the two halves of a durable save: content
 * first, then the rename.
 */
#include <windows.h>
#include <bcrypt.h>
#include <fcntl.h>
#include <io.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "core/locations.h"
#include "core/paths.h"
#include "core/text.h"
#include "platform/platform.h"
#include "platform/win32/win32_support.h"

namespace sonavela::platform {

using win32::narrow;
using win32::widen;

// Asks twice: the first call returns the size with the terminating null, the second the length
// without it, so the resize drops the terminator. A value of 8 characters gives 9, then 8. An
// unset variable and an empty one both come back empty.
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
  // The Microsoft version takes the result first and the time second, the reverse of the C
  // standard's localtime_s.
  localtime_s(&local, &when);
  return local;
}

std::string currentDir() {
  wchar_t buf[MAX_PATH * 4];
  const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(std::size(buf)), buf);
  // On success n leaves out the terminating null; when the buffer is too small it is the size
  // needed, so n < size rejects both that and an exact fit.
  return n > 0 && n < std::size(buf) ? narrow({buf, n}) : "C:\\";
}

std::string executablePath() {
  wchar_t buf[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameW(nullptr, buf, static_cast<DWORD>(std::size(buf)));
  // A path that does not fit is cut off and n equals the buffer size, so a truncated path gives an
  // empty string instead of a wrong one.
  return n > 0 && n < std::size(buf) ? narrow({buf, n}) : std::string();
}

std::string foldCase(std::string_view utf8) {
  std::wstring wide = widen(utf8);
  if (!wide.empty()) CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return narrow(wide);
}

FileKind fileKind(const std::string& path) {
  const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(widen(path).c_str());
  // The invalid value has all bits set, the folder bit too, so it must be ruled out before that
  // bit is tested.
  if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::missing;
  return attributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::folder : FileKind::file;
}

// Creates each parent in turn, since CreateDirectoryW makes one level only. For "C:\a\b" the
// prefixes are "C:", which is skipped, then "C:\a" and "C:\a\b"; the pass with pos at the end
// handles the full path. Only the check at the end decides the result.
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
  // The close comes first in the expression so that it runs after a short write too. It also
  // flushes buffered bytes, so a disk that fills up late is still reported.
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

// A folder gives no size, just like a path that cannot be read.
std::optional<std::uint64_t> fileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  // The size comes in two 32-bit halves, and the high one must be widened before the shift. High 1
  // and low 5 give 4294967301.
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// _wfopen shares no delete access, and a save renaming a new copy over a file being served would fail.
std::FILE* openForReading(const std::string& path) {
  const HANDLE handle = CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  // From here the descriptor owns the handle, and after _fdopen the FILE owns the descriptor. Each
  // failure path therefore closes just the outermost owner; closing the handle as well would close
  // it twice.
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (descriptor == -1) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(descriptor, "rb");
  if (!file) _close(descriptor);
  return file;
}

std::FILE* openForWriting(const std::string& path) { return _wfopen(widen(path).c_str(), L"wbN"); }

bool replaceFile(const std::string& from, const std::string& to) {
  // Copying is not among the flags, so the move fails when the two paths are on different volumes.
  return MoveFileExW(widen(from).c_str(), widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// The order matters: fflush hands the C runtime's buffer to the system, then FlushFileBuffers
// pushes the system's cache to the disk. The file must be open for writing, and it stays open.
bool flushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
}

// replaceFile's MOVEFILE_WRITE_THROUGH already waits until the rename is on the disk.
bool flushFolder(const std::string&) { return true; }

// Returns bare names, not paths. A folder that cannot be searched gives the same empty list as an
// empty one.
std::vector<std::string> folderEntries(const std::string& path) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(widen(path + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring_view name = found.cFileName;
    // Without this test removeTree would descend into the folder itself and its parent.
    if (name != L"." && name != L"..") names.push_back(narrow(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// Deletes children first, then the path itself; a path that is already gone counts as success. The
// results of the recursive calls can be ignored because RemoveDirectoryW fails while anything is
// left inside.
bool removeTree(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(widen(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  // A junction or link is removed itself, never followed into what it points at.
  const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY, link = attributes & FILE_ATTRIBUTE_REPARSE_POINT;
  if (folder && !link) {
    for (const std::string& name : folderEntries(path)) removeTree(path + '\\' + name);
  }
  // Windows refuses to delete a read-only file, so the attribute is cleared first.
  if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(widen(path).c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  return folder ? RemoveDirectoryW(widen(path).c_str()) : DeleteFileW(widen(path).c_str());
}

struct Sha256::State {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
};

Sha256::Sha256() : state_(new State) {
  BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0);
  BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0);
}

Sha256::~Sha256() {
  // The hash was created from the provider, so it is destroyed before the provider is closed.
  if (state_->hash) BCryptDestroyHash(state_->hash);
  if (state_->algorithm) BCryptCloseAlgorithmProvider(state_->algorithm, 0);
  delete state_;
}

void Sha256::add(std::string_view bytes) {
  // BCrypt takes at most a ULONG's worth of bytes at a time.
  while (!bytes.empty()) {
    // A view of 2.5 GiB goes in as 1, 1 and 0.5 GiB; the digest is the same as for one call.
    const ULONG size = static_cast<ULONG>(std::min<size_t>(bytes.size(), 1u << 30));
    BCryptHashData(state_->hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())), size, 0);
    bytes.remove_prefix(size);
  }
}

// Finishing ends the hash object, so call this once, after the last add.
std::string Sha256::hex() {
  unsigned char digest[32];
  BCryptFinishHash(state_->hash, digest, sizeof digest, 0);
  return hexText({reinterpret_cast<const char*>(digest), sizeof digest});
}

}  // namespace sonavela::platform
