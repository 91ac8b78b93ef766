// The Windows side of the platform layer, run under Windows or Wine.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "core/locations.h"
#include "core/message_box.h"
#include "core/text.h"
#include "loopback_ports.h"
#include "platform/platform.h"
#include "platform/win32/win32_support.h"
#include "server/server.h"
#include "store/atomic_write.h"
#include "test_support.h"

namespace sonavela {
namespace {

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// Expects the paths to follow the variable as just set; a base folder remembered from earlier in
// the process would fail here.
TEST(WindowsPlatform, FoldersFollowLocalAppData) {
  testing::PrivateDataHome home;
  const std::string base = home.path().string();
  EXPECT_EQ(dataDir(), base + "\\Sonavela");
  EXPECT_EQ(installedExe(), base + "\\Programs\\Sonavela\\Sonavela.exe");
  EXPECT_EQ(portFile(), base + "\\Sonavela\\port.txt");
}

TEST(WindowsPlatform, CopyReplacesTheDestinationThroughATemporaryCopy) {
  testing::TempDir dir;
  const std::string source = (dir.path() / "new build.exe").string();
  const std::string destination = (dir.path() / "Sonavela.exe").string();
  std::ofstream(source, std::ios::binary) << "the new program";
  // Longer than the new text, so overwriting in place without truncating would leave a visible
  // tail.
  std::ofstream(destination, std::ios::binary) << "the old program, somewhat longer";

  EXPECT_EQ(platform::copyFile(source, destination), "");
  EXPECT_EQ(readAll(destination), "the new program");
  EXPECT_FALSE(std::filesystem::exists(destination + ".new"));

  // A source that cannot be read must give an error text and leave the destination as it was.
  EXPECT_NE(platform::copyFile((dir.path() / "missing.exe").string(), destination), "");
  EXPECT_EQ(readAll(destination), "the new program");
}

// Windows refuses to replace a file that is open without delete sharing, so this depends on how
// openForReading opens it as much as on the writer.
TEST(WindowsPlatform, ASavedFileIsReplacedWhileItIsBeingRead) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "project.json").string();
  ASSERT_EQ(store::writeAtomically(path, store::piecesOf("first save", 4), true, '\\'), "");

  std::FILE* reader = platform::openForReading(path);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(store::writeAtomically(path, store::piecesOf("second save", 4), true, '\\'), "");
  char head[6] = {};
  // The open reader still gets the old content; the new file would begin with "secon".
  EXPECT_EQ(std::fread(head, 1, 5, reader), 5u);
  EXPECT_STREQ(head, "first");
  std::fclose(reader);

  EXPECT_EQ(readAll(path), "second save");
  // The replaced version stays beside the file as .prev, while the working copy is gone after a
  // successful save.
  EXPECT_EQ(readAll(path + ".prev"), "first save");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / ".project.json.partial"));
}

TEST(WindowsPlatform, RegistryDefaultValuesRoundTripThroughReg) {
  const std::string key = "HKCU\\Software\\SonavelaTests\\App Paths\\chrome.exe";
  // The space, the apostrophe and the letter outside ASCII must all survive both the command line
  // and the tool's output.
  const std::string path = "C:\\Program Files\\Zoë's Browser\\chrome.exe";
  auto added = platform::win32::runTool("reg", {"add", key, "/ve", "/d", path, "/f"});
  ASSERT_TRUE(added) << added.error();
  ASSERT_EQ(added.value().exitCode, 0) << added.value().output;
  EXPECT_EQ(platform::win32::regQueryDefault(key), path);
  // Deletes the parent key, so the levels that the add created below it go as well. Afterwards a
  // missing key reads as "".
  platform::win32::runTool("reg", {"delete", "HKCU\\Software\\SonavelaTests", "/f"});
  EXPECT_EQ(platform::win32::regQueryDefault(key), "");
}

TEST(WindowsPlatform, ToolOutputAndExitCodeAreCollected) {
  // The tool runs and its output is collected even though it exits with 3: a nonzero code is a
  // result to check, not an error of runTool.
  auto run = platform::win32::runTool("cmd.exe", {"/d", "/c", "echo hello& exit 3"});
  ASSERT_TRUE(run) << run.error();
  EXPECT_NE(run.value().output.find("hello"), std::string::npos) << run.value().output;
  EXPECT_EQ(run.value().exitCode, 3);
}

// Whether each socket of this process on local port `port` would be inherited by a child started
// with inheritance on, in the order of their handles.
std::vector<bool> inheritFlagsOfSocketsOn(int port) {
  std::vector<bool> flags;
  // There is no simple call to list a process's own handles, so candidate numbers are tried.
  // Handle values are multiples of 4, which makes 16383 tries up to this limit; a socket with a
  // higher value would be missed.
  for (std::uintptr_t value = 4; value < (1u << 16); value += 4) {
    DWORD handleFlags = 0;
    // Fails for numbers that are not open handles, and getsockname below for handles that are not
    // bound sockets.
    if (!GetHandleInformation(reinterpret_cast<HANDLE>(value), &handleFlags)) continue;
    sockaddr_in local{};
    int size = sizeof local;
    if (getsockname(static_cast<SOCKET>(value), reinterpret_cast<sockaddr*>(&local), &size) != 0) continue;
    // The port is stored in network byte order and must be converted before comparing.
    if (ntohs(local.sin_port) == port) flags.push_back((handleFlags & HANDLE_FLAG_INHERIT) != 0);
  }
  return flags;
}

TEST(WindowsPlatform, TheServersSocketsAreKeptFromChildren) {
  ServerOptions options;
  options.firstPort = testing::freePortRange(1);
  options.page = "<!doctype html>";
  auto server = startServer(options);
  ASSERT_TRUE(server) << server.error();
  const int port = server.value()->port();

  // A connection the server has accepted and answered stays open beside its listener.
  boost::asio::io_context ioc;
  boost::asio::ip::tcp::socket client(ioc);
  client.connect({boost::asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)});
  const std::string request = "GET /__tavil_ping HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
  boost::asio::write(client, boost::asio::buffer(request));
  char answer[16];
  // Waiting for the first bytes of the answer proves that the server has accepted the connection,
  // so its socket exists when the handles are counted.
  ASSERT_GT(client.read_some(boost::asio::buffer(answer)), 0u);

  // One entry for the listener and one for the accepted connection. The client's socket is in this
  // process too, but has another local port and is not counted.
  EXPECT_EQ(inheritFlagsOfSocketsOn(port), std::vector<bool>({false, false}));
}

// Runs the probe with inheritance on, as a careless start would, so the probe is seen to work.
std::string probeInheritingEverything(const std::string& handle, const std::filesystem::path& outputFile) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  // The output file must be inheritable itself, or the child could not write to it.
  const HANDLE output = CreateFileW(outputFile.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                    CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  // Kept in a variable because CreateProcessW may write into the command line it is given. The
  // quotes allow for spaces in the folder.
  std::wstring line = std::filesystem::u8path("\"" + testing::besideTests("handle_probe.exe") + "\" " + handle).wstring();
  PROCESS_INFORMATION info{};
  // TRUE hands down every inheritable handle of this process, not just the output. If the start
  // fails, the output file stays empty and the caller's comparison fails.
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                     &info)) {
    WaitForSingleObject(info.hProcess, INFINITE);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
  }
  CloseHandle(output);
  return readAll(outputFile);
}

TEST(WindowsPlatform, AToolInheritsOnlyItsOutput) {
  testing::TempDir dir;
  const std::filesystem::path marker = dir.path() / "marker.txt";
  std::ofstream(marker, std::ios::binary) << "inherited";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE file = CreateFileW(marker.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING,
                                  0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // An inherited handle has the same number in the child, so passing the number is enough for the
  // probe to try it.
  const std::string handle = std::to_string(reinterpret_cast<std::uintptr_t>(file));

  // The control run: it shows that the handle can be inherited and the probe can read it. Without
  // it, the "-" below could also come from a broken probe.
  EXPECT_EQ(trimmed(probeInheritingEverything(handle, dir.path() / "control.txt")), "inherited");
  auto run = platform::win32::runTool(testing::besideTests("handle_probe.exe"), {handle});
  // Closed only after both runs, since a closed handle would give "-" for the wrong reason.
  CloseHandle(file);
  ASSERT_TRUE(run) << run.error();
  EXPECT_EQ(trimmed(run.value().output), "-");
}

TEST(WindowsPlatform, MessageBoxAnswersWithTheButtonPressed) {
  // Presses No on the box as soon as it shows.
  std::thread presser([] {
    for (int i = 0; i < 200; ++i) {
      if (HWND box = FindWindowW(L"#32770", L"Sonavela")) {
        PostMessageW(box, WM_COMMAND, IDNO, 0);
        return;
      }
      Sleep(50);
    }
  });
  // Blocks until a button is pressed, which is why the press comes from another thread. That
  // thread looks for about ten seconds, 200 times 50 ms.
  const int answer = msgBox("Install Sonavela on this PC?", kAskYesNoCancel);
  presser.join();
  EXPECT_EQ(answer, kAnswerNo);
}

}  // namespace
}  // namespace sonavela
