/*
 * Starts other programs, either detached from our input and output or with their standard output
 * captured through a pipe. Both ways go through spawn, which sets up the child's descriptors and
 * session, and waitStatus collects the child when it ends. A process that is started but not
 * waited for stays a zombie until this program exits.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <thread>

#include "platform/platform.h"
#include "platform/posix/spawn.h"

extern char** environ;

namespace sonavela::platform {

namespace {

// The pointers lead into program and args, so both must outlive the returned vector. The null at
// the end tells posix_spawn where the arguments stop.
std::vector<char*> argvFor(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

int waitStatus(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal handler can interrupt the wait, which is then simply taken up again.
    if (errno != EINTR) return -1;
  }
  // A child ended by a signal gives -1, the same as a failed wait.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Spawns with standard input from /dev/null, output either to /dev/null or to `stdoutFd`, no other
// descriptor of ours, in a session of its own so that a terminal's signals never reach it.
Result<pid_t> spawn(const std::string& program, const std::vector<std::string>& args, const std::string& workDir,
                    int stdoutFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (stdoutFd >= 0) {
    // The duplicate on descriptor 1 does not inherit close-on-exec, so it stays open in the new
    // program although the pipe end itself closes.
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // Whatever another thread opened without close-on-exec stays out of the child too.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);

  std::vector<char*> argv = argvFor(program, args);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (rc != 0) return Result<pid_t>::failure(program + ": " + std::strerror(rc));
  return pid;
}

}  // namespace

namespace posix {

std::string findOnPath(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  std::istringstream dirs(getEnv("PATH"));
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // An empty PATH part means the current folder, which is left out of the search.
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + name;
    // Folders can carry the execute bit as well, so the kind is checked first.
    if (fileKind(candidate) == FileKind::file && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

Result<CapturedRun> runCaptured(const std::string& program, const std::vector<std::string>& args) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return Result<CapturedRun>::failure(std::strerror(errno));
  Result<pid_t> pid = spawn(program, args, {}, fds[1]);
  // Our copy of the write end must be closed before reading, or the loop below would never see the
  // end of the output.
  close(fds[1]);
  if (!pid) {
    close(fds[0]);
    return Result<CapturedRun>::failure(pid.error());
  }
  CapturedRun run;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    // A read error keeps what has arrived so far; the child is still waited for below.
    if (n < 0) break;
    run.output.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  // Waiting comes after reading, because a child that fills the pipe blocks until someone empties
  // it and would never exit.
  run.exitCode = waitStatus(pid.value());
  return run;
}

}  // namespace posix

void keepFromChildren(std::uintptr_t socket) {
  const int fd = static_cast<int>(socket);
  // The flags are read first so that setting close-on-exec leaves the others as they were.
  const int flags = fcntl(fd, F_GETFD);
  if (flags >= 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
}

Result<Process> startProcess(const std::string& program, const std::vector<std::string>& args,
                             const std::string& workDir, Window) {
  // With -1 the child's output goes to /dev/null. The caller gets the process id and can collect
  // the child with waitForExit.
  Result<pid_t> pid = spawn(program, args, workDir, -1);
  if (!pid) return Result<Process>::failure(pid.error());
  return Process{pid.value()};
}

void waitForExit(const Process& process) { waitStatus(static_cast<pid_t>(process.id)); }

void openInDefaultBrowser(const std::string& address) {
  const std::string opener = posix::findOnPath("xdg-open");
  if (opener.empty()) return;
  Result<Process> started = startProcess(opener, {address});
  if (!started) return;
  // Reap it in the background so that it leaves no zombie behind.
  std::thread([p = started.value()] { waitForExit(p); }).detach();
}

}  // namespace sonavela::platform
