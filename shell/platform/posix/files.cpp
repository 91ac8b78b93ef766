/*
 * Wraps the POSIX calls for the environment, files, folders and SHA-256 hashing. Failures mostly
 * come back as false, null, an empty value or a failed Result that carries the system's message.
 * Files are opened close-on-exec, so programs started later do not inherit them. To replace a file
 * so that it survives a power cut, flush the new file with flushToDisk, then call replaceFile,
 * then flushFolder on the folder that holds it.
 */
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <locale.h>
#include <pwd.h>
#include <sys/stat.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "core/locations.h"
#include "core/paths.h"
#include "core/text.h"
#include "platform/platform.h"
#include "platform/posix/fd_io.h"

namespace sonavela::platform {

// An unset variable and an empty one look the same to callers.
std::string getEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string homeDir() {
  std::string home = getEnv("HOME");
  if (!home.empty()) return home;
  // Without HOME the user database is asked, so the folder is still found in a bare environment.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

FolderLayout appFolders() { return posixFolders(getEnv("XDG_DATA_HOME"), homeDir()); }

std::tm localTime(std::time_t when) {
  std::tm local{};
  // Plain localtime returns a buffer shared by all threads; this variant fills our own.
  localtime_r(&when, &local);
  return local;
}

std::string currentDir() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? buf : "/";
}

std::string executablePath() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  // readlink writes no terminating zero, so the length it returns has to bound the string.
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

namespace {

locale_t utf8Locale() {
  // Created on the first call and kept for the life of the program. It is null where the system
  // lacks this locale, and foldCase then uses the process's own locale.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

}  // namespace

std::string foldCase(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const locale_t locale = utf8Locale();
  // The loop has no step of its own: decodeUtf8 moves i past a character it can read, and the
  // branch below moves it past a byte it cannot.
  for (size_t i = 0; i < utf8.size();) {
    const std::optional<char32_t> cp = decodeUtf8(utf8, i);
    if (!cp) {  // keep the byte as it is
      out += utf8[i++];
      continue;
    }
    const wint_t lower = locale ? towlower_l(static_cast<wint_t>(*cp), locale) : std::towlower(*cp);
    appendUtf8(out, static_cast<char32_t>(lower));
  }
  return out;
}

FileKind fileKind(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link to a folder counts as a folder and a dangling link as missing.
  if (path.empty() || stat(path.c_str(), &st) != 0) return FileKind::missing;
  return S_ISDIR(st.st_mode) ? FileKind::folder : FileKind::file;
}

bool makeDirs(const std::string& path) {
  const std::string clean = cleanPath(path, '/');
  // Starting at 1 keeps the leading slash from giving an empty prefix. "/a/b" makes "/a" at
  // position 2 and "/a/b" at position 4, the end of the text.
  for (size_t pos = 1; pos <= clean.size(); ++pos) {
    if (pos != clean.size() && clean[pos] != '/') continue;
    const std::string prefix = clean.substr(0, pos);
    if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  // mkdir also reports EEXIST when a plain file has the name, so the result must be checked to be
  // a folder.
  return fileKind(clean) == FileKind::folder;
}

std::FILE* openForAppend(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "a");
  // The stream owns the descriptor only once fdopen has succeeded.
  if (!file) close(fd);
  return file;
}

namespace posix {
bool writeAll(int fd, const char* data, size_t size) {
  for (size_t done = 0; done < size;) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as a failure too, since a write that makes no progress would repeat forever.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace posix

bool writeWholeFile(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = posix::writeAll(fd, bytes.data(), bytes.size());
  // close stands first so that it runs even after a failed write; it can also report a write error
  // that surfaces late.
  return close(fd) == 0 && ok;
}

Result<std::string> readWholeFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Result<std::string>::failure(path + ": " + std::strerror(errno));
  std::string content;
  char buf[8192];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close may change errno, so the cause is saved first.
      const int error = errno;
      close(fd);
      return Result<std::string>::failure(path + ": " + std::strerror(error));
    }
    content.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return content;
}

void removeFile(const std::string& path) { unlink(path.c_str()); }

std::optional<std::uint64_t> fileSize(const std::string& path) {
  struct stat st {};
  // Folders and devices have no meaningful size here and give no value.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

namespace {
std::FILE* openStream(const std::string& path, int flags, const char* mode) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, mode);
  if (!file) close(fd);
  return file;
}
}  // namespace

std::FILE* openForReading(const std::string& path) { return openStream(path, O_RDONLY, "rb"); }

std::FILE* openForWriting(const std::string& path) { return openStream(path, O_WRONLY | O_CREAT | O_TRUNC, "wb"); }

bool replaceFile(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }

// fflush hands the stream's buffer to the kernel and fsync sends it on to the disk, so the order
// matters.
bool flushToDisk(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool flushFolder(const std::string& path) {
  // A rename changes the folder and not the file, so the folder itself has to be synced.
  const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  const bool flushed = fsync(folder) == 0;
  close(folder);
  return flushed;
}

std::vector<std::string> folderEntries(const std::string& path) {
  std::vector<std::string> names;
  DIR* folder = opendir(path.c_str());
  if (!folder) return names;
  // The names come in whatever order the file system gives them, unsorted.
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(folder);
  return names;
}

bool removeTree(const std::string& path) {
  struct stat st {};
  // A path that is already gone counts as removed.
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  // A link is removed itself, never followed into what it points at.
  if (!S_ISDIR(st.st_mode)) return unlink(path.c_str()) == 0;
  // A failure inside is not checked here, because whatever is left makes the rmdir below fail. The
  // names are collected before anything is deleted, so the deletions do not disturb the listing.
  for (const std::string& name : folderEntries(path)) removeTree(path + '/' + name);
  return rmdir(path.c_str()) == 0;
}

struct Sha256::State {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
};

Sha256::Sha256() : state_(new State) { EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr); }

Sha256::~Sha256() {
  EVP_MD_CTX_free(state_->context);
  delete state_;
}

void Sha256::add(std::string_view bytes) { EVP_DigestUpdate(state_->context, bytes.data(), bytes.size()); }

std::string Sha256::hex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // This finishes the digest, so hex is called once, after the last add.
  EVP_DigestFinal_ex(state_->context, digest, &size);
  return hexText({reinterpret_cast<const char*>(digest), size});
}

}  // namespace sonavela::platform
