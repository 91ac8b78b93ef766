/*
 * Converts text between UTF-8 and Windows' encodings, words system errors and starts processes.
 * Every start goes through create: runTool gives it a pipe, reads the output to its end and waits,
 * while startProcess gives it none and returns at once with the open process handle. powershell
 * and regQueryDefault build on runTool. A handle from startProcess must be closed once, by
 * waitForExit or, as openInDefaultBrowser does, directly.
 */
#include <windows.h>

#include <optional>
#include <vector>

#include "core/text.h"
#include "platform/platform.h"
#include "platform/win32/win32_support.h"
#include "platform/win32/windows_text.h"

namespace sonavela::platform {

namespace win32 {

// Measures first, then fills. The length is passed explicitly, so no terminator is counted and
// zero bytes inside survive. Empty input returns early because the system call treats length 0 as
// an error.
std::wstring widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// The byte count can exceed the unit count: a euro sign is one UTF-16 unit but three UTF-8 bytes,
// so the size has to be measured.
std::string narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// FormatMessageW allocates the buffer and stores its address in text, hence the odd cast and the
// LocalFree. With no message text stays null and the result reads like "error 1234". A named
// module must already be loaded, since GetModuleHandleW loads nothing.
std::string errorText(unsigned long code, const wchar_t* module) {
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | (module ? FORMAT_MESSAGE_FROM_HMODULE : 0) |
                     FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 module ? GetModuleHandleW(module) : nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  const std::string message = text ? std::string(trimmed(narrow(text))) : "error " + std::to_string(code);
  LocalFree(text);
  return message;
}

// Call it right after the failing call; a later system call may overwrite the code.
std::string lastErrorText() { return errorText(GetLastError()); }

namespace {

// Console tools such as reg and PowerShell write to a pipe in the OEM code page.
std::string fromOemCodePage(const std::string& bytes) {
  if (bytes.empty()) return {};
  const int n = MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_OEMCP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
  return narrow(wide);
}

// The one handle a child may inherit: every other inheritable handle of the app stays out, also one
// another thread made at the same moment.
class InheritOnly {
 public:
  explicit InheritOnly(HANDLE handle) : handle_(handle) {
    SIZE_T size = 0;
    // This first call is expected to fail; it only reports how many bytes the list needs.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    list_ = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    // The list keeps a pointer to handle_, not a copy, so this object must stay in place and
    // outlive the CreateProcessW call that uses it.
    ready_ = InitializeProcThreadAttributeList(list_, 1, 0, &size) &&
             UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &handle_, sizeof handle_, nullptr,
                                       nullptr);
  }
  ~InheritOnly() {
    if (ready_) DeleteProcThreadAttributeList(list_);
  }
  // A copy would hold a list that points into the original's storage.
  InheritOnly(const InheritOnly&) = delete;
  InheritOnly& operator=(const InheritOnly&) = delete;

  // Null means the list could not be set up.
  LPPROC_THREAD_ATTRIBUTE_LIST list() const { return ready_ ? list_ : nullptr; }

 private:
  HANDLE handle_;
  std::vector<char> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
  bool ready_ = false;
};

// Starts a process; `output` (when given) receives its standard output and error and is the only
// handle it inherits. Without `output` it inherits nothing.
Result<HANDLE> create(const std::string& program, const std::vector<std::string>& args, const std::string& workDir,
                      Window window, HANDLE output) {
  std::wstring line = widen(commandLine(program, args));
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW;
  startup.StartupInfo.wShowWindow = window == Window::hidden ? SW_HIDE : SW_SHOWNORMAL;
  DWORD flags = CREATE_UNICODE_ENVIRONMENT | (window == Window::hidden ? CREATE_NO_WINDOW : 0);
  // Declared out here so that the list is still alive when CreateProcessW runs.
  std::optional<InheritOnly> inheritOnly;
  if (output) {
    startup.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdOutput = output;
    startup.StartupInfo.hStdError = output;
    startup.StartupInfo.hStdInput = nullptr;
    inheritOnly.emplace(output);
    if (!inheritOnly->list()) return Result<HANDLE>::failure(program + ": " + lastErrorText());
    startup.lpAttributeList = inheritOnly->list();
    flags |= EXTENDED_STARTUPINFO_PRESENT;
  }
  PROCESS_INFORMATION info{};
  const std::wstring dir = widen(workDir);
  // With no separate program path, Windows takes the program from the start of the command line
  // and searches for a bare name such as "reg". Inheritance is switched on only with an output
  // handle, and the attribute list then narrows it to that one.
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, output != nullptr, flags, nullptr,
                      dir.empty() ? nullptr : dir.c_str(), &startup.StartupInfo, &info)) {
    return Result<HANDLE>::failure(program + ": " + lastErrorText());
  }
  CloseHandle(info.hThread);
  // The caller now owns the process handle.
  return info.hProcess;
}

}  // namespace

// A failure means that the tool could not be started; a tool that ran and failed gives a result
// with a non-zero exitCode.
Result<ToolRun> runTool(const std::string& program, const std::vector<std::string>& args) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return Result<ToolRun>::failure(lastErrorText());
  // The pipe was made with both ends inheritable, but the child needs only the write end.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  Result<HANDLE> process = create(program, args, {}, Window::hidden, writeEnd);
  // Our copy of the write end must be closed before reading: while it is open, ReadFile never sees
  // the end of the output and would block forever.
  CloseHandle(writeEnd);
  if (!process) {
    CloseHandle(readEnd);
    return Result<ToolRun>::failure(process.error());
  }
  ToolRun run;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(readEnd, buf, sizeof buf, &n, nullptr) && n > 0) run.output.append(buf, n);
  CloseHandle(readEnd);
  // Converted in one piece, since a read may end in the middle of a double-byte character.
  run.output = fromOemCodePage(run.output);
  // Waiting comes after reading. A child that fills the pipe blocks until someone reads, so
  // waiting first could hang both sides.
  WaitForSingleObject(process.value(), INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.value(), &code);
  CloseHandle(process.value());
  run.exitCode = static_cast<int>(code);
  return run;
}

ScriptRun powershell(std::string_view script) {
  const std::string systemRoot = getEnv("SystemRoot");
  const std::string bundled = systemRoot + "\\System32\\WindowsPowerShell\\v1.0\\powershell.exe";
  // Prefers the copy under the Windows folder and falls back to a search by name.
  const std::string program = !systemRoot.empty() && fileKind(bundled) != FileKind::missing ? bundled : "powershell.exe";
  Result<ToolRun> run = runTool(program, powershellArguments(script));
  if (!run) return {{}, run.error()};
  ScriptRun result{run.value().output, {}};
  // The output is kept beside the error, so a caller can still show what the script printed.
  if (run.value().exitCode != 0) result.error = "exit status " + std::to_string(run.value().exitCode);
  return result;
}

std::string regQueryDefault(std::string_view key) {
  Result<ToolRun> run = runTool("reg", {"query", std::string(key), "/ve"});
  // A missing key makes reg exit with an error, so it gives the same empty result as a key without
  // a default value.
  return run && run.value().exitCode == 0 ? parseRegQueryDefault(run.value().output) : std::string();
}

}  // namespace win32

void keepFromChildren(std::uintptr_t socket) {
  SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
}

Result<Process> startProcess(const std::string& program, const std::vector<std::string>& args,
                             const std::string& workDir, Window window) {
  Result<HANDLE> process = win32::create(program, args, workDir, window, nullptr);
  if (!process) return Result<Process>::failure(process.error());
  // Despite its name, id carries the open process handle, not the numeric process ID.
  return Process{reinterpret_cast<std::intptr_t>(process.value())};
}

// Closes the handle too, so call it once for each Process.
void waitForExit(const Process& process) {
  const HANDLE handle = reinterpret_cast<HANDLE>(process.id);
  WaitForSingleObject(handle, INFINITE);
  CloseHandle(handle);
}

void openInDefaultBrowser(const std::string& address) {
  Result<Process> started = startProcess("rundll32", {"url.dll,FileProtocolHandler", address});
  // Nobody waits for the helper, so its handle is released at once; a failed start is silently
  // ignored.
  if (started) CloseHandle(reinterpret_cast<HANDLE>(started.value().id));
}

}  // namespace sonavela::platform
