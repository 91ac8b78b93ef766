#pragma once

// Everything that differs between Windows and the POSIX desktop lives behind these functions.

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/locations.h"
#include "core/result.h"

namespace sonavela::platform {

#if defined(_WIN32)
inline constexpr char kPathSeparator = '\\';
// Off: on Windows the option would let a second listener share the port.
inline constexpr bool kListenerReusesAddress = false;
#else
inline constexpr char kPathSeparator = '/';
// Lets a restart listen on a port whose old connections linger.
inline constexpr bool kListenerReusesAddress = true;
#endif

// --- environment and files ---
std::string getEnv(const char* name);  // empty when unset
std::string homeDir();
// The app's folders as this system lays them out, read from the environment on each call.
FolderLayout appFolders();
std::tm localTime(std::time_t when);
std::string currentDir();
std::string executablePath();
std::string foldCase(std::string_view utf8);  // simple Unicode case folding

enum class FileKind { missing, file, folder };
FileKind fileKind(const std::string& path);  // missing also when the status query fails
bool makeDirs(const std::string& path);      // with all parents, permission 0755
std::FILE* openForAppend(const std::string& path);  // created with permission 0644
bool writeWholeFile(const std::string& path, std::string_view bytes);  // permission 0644
Result<std::string> readWholeFile(const std::string& path);
void removeFile(const std::string& path);
std::optional<std::uint64_t> fileSize(const std::string& path);  // nothing when it is missing or no file
// Binary files read or written piece by piece with std::fread/std::fwrite; null when they cannot be opened.
// A file open for reading can still be replaced or removed.
std::FILE* openForReading(const std::string& path);
std::FILE* openForWriting(const std::string& path);  // created or emptied, permission 0644
// Puts `from` in the place of `to` in one step, replacing what was there.
bool replaceFile(const std::string& from, const std::string& to);
// Pushes what was written to `file` through to the disk, so that a rename after it cannot leave an empty file.
bool flushToDisk(std::FILE* file);
// Pushes a folder's entries through to the disk, so that a rename into it outlives a power cut.
bool flushFolder(const std::string& path);
// The names of a folder's entries (files and folders, without "." and ".."); empty when it cannot be read.
std::vector<std::string> folderEntries(const std::string& path);
// Removes a folder with everything in it; true when nothing is left.
bool removeTree(const std::string& path);

// SHA-256 of bytes given piece by piece.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void add(std::string_view bytes);
  std::string hex();  // lower-case; ends the hashing
 private:
  struct State;
  State* state_;
};

// --- message boxes ---
// Button flags and answers as in the Windows message box: 0 OK, 3 Yes/No/Cancel, 4 Yes/No;
// icons 16 error, 32 question, 48 warning, 64 information. Answers: 1 OK, 2 Cancel, 6 Yes, 7 No.
int msgBox(std::string_view text, unsigned flags);

// --- processes ---
// Keeps a socket the app made out of every process it starts. Files are opened that way by the
// functions above; a child gets only its standard streams and what is handed to it on purpose.
void keepFromChildren(std::uintptr_t socket);

struct Process {
  std::intptr_t id = 0;  // a process id, or a handle where the system works with those
};
enum class Window { hidden, shown };
// Starts a program with its arguments passed as a list (never through a shell), without a console.
// Tools run hidden; the browser and the program itself are shown.
Result<Process> startProcess(const std::string& program, const std::vector<std::string>& args,
                             const std::string& workDir = {}, Window window = Window::hidden);
void waitForExit(const Process& process);
void openInDefaultBrowser(const std::string& address);

// --- browsers ---
// Whether windows can be shown at all (a POSIX session may have no display).
bool hasDisplay();

struct BrowserCandidate {
  std::string path, displayName;
};
// Chrome-family candidates first, then Edge, in the order they are tried.
std::vector<BrowserCandidate> browserCandidates();

struct WindowCheck {
  int count = 0;
  std::string error, output;  // error empty on success; output is what the check printed
};
// Counts browser processes whose command line carries the profile folder.
WindowCheck countAppWindows(const std::string& profileDir);

// --- installation ---
// Copies through "<destination>.new" and a rename, so the destination is always whole.
std::string copyFile(const std::string& source, const std::string& destination);  // error text, empty on success

// The icon file written beside the installed executable, made from the embedded icon.
std::string iconFileName();
std::string iconFileBytes(std::string_view embeddedIcon);

struct Installation {
  std::string installDir, executable, iconFile;
};
// How a step of the installation ended. Whether it was done is decided by the step itself, never
// read from what it printed: a folder name may well contain "ok".
struct StepResult {
  bool done = false;
  std::string error;   // why it was not done
  std::string output;  // what the step printed, for the log
};
// Desktop and menu entries that start the installed program.
StepResult createShortcuts(const Installation& installation);
void removeShortcuts();

// The entry in the list of installed programs (where the platform keeps one apart from the shortcuts).
void registerUninstall(const Installation& installation);
void unregisterUninstall();

// Removes the folders a few seconds after this process has ended, through a detached helper.
void removeFoldersAfterExit(const std::vector<std::string>& folders);

}  // namespace sonavela::platform
