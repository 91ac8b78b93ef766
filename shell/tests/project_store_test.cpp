// The project store: its name rules, its answers over a real loopback socket, its limits, and its
// writes surviving a process killed in the middle of one.
#include "store/project_store.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <filesystem>
#include <fstream>

#include "core/text.h"
#include "loopback_ports.h"
#include "recording_writer.h"
#include "server/server.h"
#include "store/atomic_write.h"
#include "test_support.h"

namespace sonavela::testing {
namespace {

namespace fs = std::filesystem;
namespace asio = boost::asio;
namespace bhttp = boost::beast::http;

// Media names must be the SHA-256 of their content in lowercase hex, so tests build them here: 32
// digest bytes give the 64 digits the name rules ask for.
std::string sha256Of(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return hexText({reinterpret_cast<const char*>(digest), sizeof digest});
}

// Every byte value, so that nothing is taken for text on the way.
std::string binary(std::size_t size, int seed = 0) {
  std::string bytes(size, '\0');
  // 7 shares no factor with 256, so each full run of 256 bytes holds every value once: 0, 7, 14
  // and so on for seed 0. Another seed shifts the pattern and gives different content of the same
  // size.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + static_cast<std::size_t>(seed)) & 0xff);
  return bytes;
}

// Read in binary so the bytes compare exactly. A file that cannot be opened gives an empty string.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// --- names ---

const std::string kHash = std::string(64, 'a');

TEST(ProjectNames, GoodNamesGiveTheirPathInsideTheProject) {
  const struct {
    const char *id, *name, *path;
  } cases[] = {
      {"p1", "project.json", "p1/project.json"},
      {"0-new-video", "thumb_1.JPG", "0-new-video/thumb_1.JPG"},
      {"a", "project.json.prev", "a/project.json.prev"},
      {"a", "x", "a/x"},
  };
  for (const auto& c : cases) {
    const Result<std::string> path = store::projectPath(c.id, c.name, '/');
    ASSERT_TRUE(path) << c.id << " " << c.name << ": " << path.error();
    EXPECT_EQ(path.value(), c.path);
  }
  // The slash inside a media name is turned into the separator as well.
  EXPECT_EQ(store::projectPath("a", "media/" + kHash, '\\').value(), "a\\media\\" + kHash);
  // 64 and 128 characters are the longest id and name accepted; the next test refuses 65 and 129.
  EXPECT_EQ(store::projectPath(std::string(64, 'z'), std::string(128, 'n'), '/').value(),
            std::string(64, 'z') + "/" + std::string(128, 'n'));
}

TEST(ProjectNames, BadIdsAndNamesAreRefused) {
  const struct {
    // Held as std::string because one name contains a NUL byte, which a C string would end at.
    std::string id, name;
  } cases[] = {
      {"", "project.json"},
      {"-a", "project.json"},
      {"A", "project.json"},
      {"a_b", "project.json"},
      {"a.b", "project.json"},
      {"..", "project.json"},
      {std::string(65, 'a'), "project.json"},
      {"a", ""},
      {"a", ".."},
      {"a", "."},
      {"a", "..project.json"},
      {"a", "x..json"},
      {"a", ".hidden"},
      {"a", "-x"},
      {"a", "../b/project.json"},
      {"a", "/etc/passwd"},
      {"a", "sub/file.json"},
      {"a", "a\\b"},
      {"a", "C:x"},
      {"a", "x%2Fy"},
      {"a", "x%2e%2e"},
      {"a", std::string("x\0y", 3)},
      {"a", "x y"},
      {"a", "naïve.json"},
      {"a", std::string(129, 'n')},
      {"a", "media/"},
      {"a", "media/" + std::string(63, 'a')},
      {"a", "media/" + std::string(65, 'a')},
      {"a", "media/" + std::string(64, 'A')},
      {"a", "media/" + std::string(63, 'a') + "g"},
      {"a", "media\\" + kHash},
      {"a", "media/" + kHash + "/x"},
      {"a", "media//" + kHash},
      {"a", "other/" + kHash},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(store::projectPath(c.id, c.name, '/')) << "'" << c.id << "' '" << c.name << "'";
  }
}

TEST(ProjectNames, RequestPathsNameTheListAProjectOrAFile) {
  using store::storeTarget;
  EXPECT_TRUE(std::holds_alternative<store::ProjectList>(storeTarget("/project", "/project").value()));
  EXPECT_EQ(std::get<store::WholeProject>(storeTarget("/project/p1", "/project/p1").value()).id, "p1");
  const auto file = std::get<store::ProjectFile>(storeTarget("/project/p1/media/" + kHash, "/project/p1/media/" + kHash).value());
  EXPECT_EQ(file.id, "p1");
  EXPECT_EQ(file.name, "media/" + kHash);
  // The decoded path with the form it was sent in.
  const struct {
    // Both forms count: /project/p1/%78.json decodes to the acceptable name x.json and is still
    // refused for the way it was sent.
    const char *path, *raw;
  } refused[] = {
      {"/project/", "/project/"},
      {"/project/p1/", "/project/p1/"},
      {"/project/p1/../p2/x.json", "/project/p1/../p2/x.json"},
      {"/project/p1/./x.json", "/project/p1/./x.json"},
      {"/project/../x.json", "/project/../x.json"},
      {"/project//x.json", "/project//x.json"},
      {"/project/p1/a/../x.json", "/project/p1/a%2F..%2Fx.json"},
      {"/project/p1/media/aaaa", "/project/p1/media%2Faaaa"},
      {"/project/p1/x.json", "/project/p1/%78.json"},
      {"/project/p1/..", "/project/p1/%2E%2E"},
      {"/project/p1/a\\b", "/project/p1/a%5Cb"},
      {"/projects", "/projects"},
  };
  for (const auto& c : refused) EXPECT_FALSE(storeTarget(c.path, c.raw)) << c.raw;
}

TEST(ProjectNames, ContentTypesFollowTheEnding) {
  EXPECT_EQ(store::projectContentType("project.json"), "application/json");
  EXPECT_EQ(store::projectContentType("thumb.jpg"), "image/jpeg");
  EXPECT_EQ(store::projectContentType("thumb.png"), "image/png");
  EXPECT_EQ(store::projectContentType("media/" + kHash), "application/octet-stream");
}

// --- over a real socket ---

struct Answer {
  int status = 0;
  // contentLength is the header's text, kept apart from the body so that a HEAD answer can still
  // be checked for its size.
  std::string body, contentType, contentLength;
};

// A store in a private folder with small limits and a clock the test moves, behind the real server.
class ProjectStoreServerTest : public ::testing::Test {
 protected:
  // The project limit is the sum of the other two, 3000 + 2000 = 5000, so one largest file and one
  // largest media file fill a project to the byte. The size test depends on this.
  static constexpr std::uint64_t kFileLimit = 3000, kMediaLimit = 2000, kProjectLimit = 5000;

  std::shared_ptr<store::ProjectStore> makeStore() {
    store::ProjectStoreConfig config;
    config.folder = folder.path().string();
    config.fileLimit = kFileLimit;
    config.mediaLimit = kMediaLimit;
    config.projectLimit = kProjectLimit;
    // The lambda reads the fixture's member at each call, so assigning now in a test moves the
    // clock of the running store. It captures this, so the store must not outlive the fixture.
    config.now = [this] { return now; };
    return std::make_shared<store::ProjectStore>(std::move(config));
  }

  std::unique_ptr<Server> startStoreServer() {
    ServerOptions options;
    options.firstPort = freePortRange(1);
    options.portCount = 1;
    options.page = "<!doctype html>";
    options.relays.projects = store::projectStoreHandler(makeStore());
    return std::move(startServer(options).value());
  }

  // Sends one request on a connection of its own and waits for the answer. The target goes out
  // exactly as given, so dot segments and percent escapes reach the server unchanged. A failed
  // connect, write or read throws and thereby fails the test.
  Answer call(const std::string& method, const std::string& target, std::string body = {}, HeaderList extra = {}) {
    asio::io_context ioc;
    boost::beast::tcp_stream stream(ioc);
    stream.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(server->port())});
    bhttp::request<bhttp::string_body> request(bhttp::string_to_verb(method), target, 11);
    request.set(bhttp::field::host, "127.0.0.1:" + std::to_string(server->port()));
    // set replaces a field of the same name, so an extra Host takes the place of the default one.
    for (const auto& [name, value] : extra) request.set(name, value);
    request.body() = std::move(body);
    // A PUT gets a Content-Length even when its body is empty; a GET or DELETE without a body gets
    // none.
    if (method == "PUT" || !request.body().empty()) request.prepare_payload();
    bhttp::write(stream, request);
    boost::beast::flat_buffer buffer;
    bhttp::response_parser<bhttp::string_body> parser;
    parser.body_limit(1 << 24);
    // An answer to HEAD announces a length but carries no body; without skip the parser would wait
    // for bytes that never come.
    parser.skip(method == "HEAD");
    bhttp::read(stream, buffer, parser);
    const auto& response = parser.get();
    return {static_cast<int>(response.result_int()), response.body(), std::string(response[bhttp::field::content_type]),
            std::string(response[bhttp::field::content_length])};
  }

  fs::path inFolder(const std::string& relative) const { return folder.path() / relative; }

  // Every file under the store's folder, the store's own ones included.
  std::vector<std::string> filesInFolder() const {
    // Folders are left out, so an empty project does not show. Paths use forward slashes and are
    // sorted, because directory iteration has no fixed order.
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder.path()).generic_string());
    }
    std::ranges::sort(files);
    return files;
  }

  // Declaration order matters: starting the server uses folder, so folder must be constructed
  // first, and destruction in reverse order ends the server before the folder goes.
  TempDir folder;
  std::int64_t now = 1000;
  std::unique_ptr<Server> server = startStoreServer();
};

TEST_F(ProjectStoreServerTest, ADescriptionIsReadBackExactlyAndItsLastCopyKept) {
  // 27 bytes of JSON, then 2500 bytes of arbitrary values: the store does not require a
  // description to be valid JSON.
  const std::string first = R"({"schema":1,"name":"first"})", second = binary(2500);
  Answer put = call("PUT", "/project/p1/project.json", first);
  EXPECT_EQ(put.status, 200);
  EXPECT_EQ(put.body, R"({"ok":true,"bytes":27,"written":true})");
  EXPECT_EQ(call("GET", "/project/p1/project.json/../project.json").status, 400);
  // After a single write there is no earlier copy to serve.
  EXPECT_EQ(call("GET", "/project/p1/project.json?previous=1").status, 404);

  ASSERT_EQ(call("PUT", "/project/p1/project.json", second).status, 200);
  const Answer got = call("GET", "/project/p1/project.json");
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.contentType, "application/json");
  EXPECT_EQ(got.body, second);
  EXPECT_EQ(call("GET", "/project/p1/project.json?previous=1").body, first);

  // Other files keep no copy.
  ASSERT_EQ(call("PUT", "/project/p1/thumb.png", "one").status, 200);
  ASSERT_EQ(call("PUT", "/project/p1/thumb.png", "two").status, 200);
  const Answer thumb = call("GET", "/project/p1/thumb.png");
  EXPECT_EQ(thumb.body, "two");
  EXPECT_EQ(thumb.contentType, "image/png");
  // The dot sorts before the letters, so the store's own .changed comes first. Only the
  // description has a .prev beside it.
  EXPECT_EQ(filesInFolder(),
            (std::vector<std::string>{"p1/.changed", "p1/project.json", "p1/project.json.prev", "p1/thumb.png"}));
}

TEST_F(ProjectStoreServerTest, AMediaFileIsWrittenOnceAndOnlyUnderItsOwnHash) {
  const std::string clip = binary(1800, 3);
  const std::string target = "/project/p1/media/" + sha256Of(clip);
  EXPECT_EQ(call("HEAD", target).status, 404);
  // The name is a well-formed hash, but of other bytes, so this refusal rests on comparing the
  // content with it.
  EXPECT_EQ(call("PUT", "/project/p1/media/" + sha256Of("something else"), clip).status, 400);
  EXPECT_FALSE(fs::exists(inFolder("p1")));

  EXPECT_EQ(call("PUT", target, clip).body, R"({"ok":true,"bytes":1800,"written":true})");
  // Set back in time: a second write would leave a file of the present.
  const fs::path stored = inFolder("p1/media/" + sha256Of(clip));
  const fs::file_time_type longAgo = fs::last_write_time(stored) - std::chrono::hours(48);
  fs::last_write_time(stored, longAgo);

  EXPECT_EQ(call("PUT", target, clip).body, R"({"ok":true,"bytes":1800,"written":false})");
  EXPECT_EQ(fs::last_write_time(stored), longAgo);
  const Answer head = call("HEAD", target);
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.contentLength, "1800");
  EXPECT_EQ(head.body, "");
  const Answer got = call("GET", target);
  EXPECT_EQ(got.contentType, "application/octet-stream");
  EXPECT_EQ(got.body, clip);
}

TEST_F(ProjectStoreServerTest, ProjectsAreListedLastChangedFirstAndRemoved) {
  EXPECT_EQ(call("GET", "/project").body, R"({"projects":[]})");
  now = 100;
  ASSERT_EQ(call("PUT", "/project/a/project.json", "{}").status, 200);
  now = 200;
  ASSERT_EQ(call("PUT", "/project/b/project.json", "{}").status, 200);
  EXPECT_EQ(call("GET", "/project").body, R"({"projects":[{"id":"b","changed":200},{"id":"a","changed":100}]})");
  now = 300;
  // Writing a thumbnail, not the description, is enough to move a project to the front.
  ASSERT_EQ(call("PUT", "/project/a/thumb.jpg", "jpeg").status, 200);
  EXPECT_EQ(call("GET", "/project").body, R"({"projects":[{"id":"a","changed":300},{"id":"b","changed":200}]})");

  now = 400;
  EXPECT_EQ(call("DELETE", "/project/b/project.json").body, R"({"ok":true})");
  EXPECT_EQ(call("GET", "/project/b/project.json").status, 404);
  EXPECT_EQ(call("DELETE", "/project/b/project.json").status, 404);
  // Deleting a file counts as a change too, and a project whose one saved file is gone stays
  // listed until it is removed itself.
  EXPECT_EQ(call("GET", "/project").body, R"({"projects":[{"id":"b","changed":400},{"id":"a","changed":300}]})");

  EXPECT_EQ(call("DELETE", "/project/a").body, R"({"ok":true})");
  EXPECT_FALSE(fs::exists(inFolder("a")));
  EXPECT_EQ(call("DELETE", "/project/a").status, 404);
  EXPECT_EQ(call("GET", "/project").body, R"({"projects":[{"id":"b","changed":400}]})");
  EXPECT_EQ(call("POST", "/project/b/project.json", "{}").status, 405);
}

TEST_F(ProjectStoreServerTest, PathsLeadingOutOfTheProjectAreRefusedBeforeAnyFileIsTouched) {
  // A file beside the store's folder that a way out would reach.
  fs::create_directories(inFolder("p1"));
  // It lies next to p1, so /project/p1/../secret.json would name exactly this file; p1 exists so
  // that such a path would also resolve on disk.
  std::ofstream(inFolder("secret.json")) << "secret";
  for (const char* target : {"/project/p1/../secret.json", "/project/p1/%2E%2E/secret.json", "/project/p1/..%2Fsecret.json",
                             "/project/p1/%2e%2e%5csecret.json", "/project/p1/x%00.json", "/project/..%2F..%2Fetc%2Fpasswd",
                             "/project/p1//secret.json"}) {
    for (const char* method : {"GET", "PUT", "DELETE"}) {
      // The body is sent with each method, so a PUT that got through would overwrite the secret
      // with {}.
      const Answer answer = call(method, target, "{}");
      EXPECT_EQ(answer.status, 400) << method << " " << target;
      EXPECT_NE(answer.body, "secret");
    }
  }
  EXPECT_EQ(fileText(inFolder("secret.json")), "secret");
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"secret.json"});
}

TEST_F(ProjectStoreServerTest, SizeLimitsHoldAtTheirEdgeAndLeaveNothingBehind) {
  const std::string media = binary(kMediaLimit, 5), tooMuchMedia = binary(kMediaLimit + 1, 5);
  EXPECT_EQ(call("PUT", "/project/p1/big.json", binary(kFileLimit + 1)).status, 413);
  // Named by its true hash, so size is the one reason left to refuse it.
  EXPECT_EQ(call("PUT", "/project/p1/media/" + sha256Of(tooMuchMedia), tooMuchMedia).status, 413);
  EXPECT_FALSE(fs::exists(inFolder("p1")));

  ASSERT_EQ(call("PUT", "/project/p1/big.json", binary(kFileLimit)).status, 200);
  ASSERT_EQ(call("PUT", "/project/p1/media/" + sha256Of(media), media).status, 200);
  // The project is full to the byte; a file put again counts only once, a description's new and old copies both.
  EXPECT_EQ(call("PUT", "/project/p1/big.json", binary(kFileLimit, 1)).status, 413);
  EXPECT_EQ(call("PUT", "/project/p1/x.png", "x").status, 413);
  ASSERT_EQ(call("DELETE", "/project/p1/big.json").status, 200);
  ASSERT_EQ(call("PUT", "/project/p1/big.png", binary(kFileLimit)).status, 200);
  // The replaced bytes leave the sum, so this is 3000 + 2000 = 5000 again. The refused rewrite of
  // big.json would have kept its old 3000 as well, 8000 in all.
  EXPECT_EQ(call("PUT", "/project/p1/big.png", binary(kFileLimit, 1)).status, 200);
  const Answer refused = call("PUT", "/project/p1/x.png", "x");
  EXPECT_EQ(refused.status, 413);
  // Names the project limit, which tells this 413 from the one for a file over 3000.
  EXPECT_NE(refused.body.find("5000"), std::string::npos) << refused.body;
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"p1/.changed", "p1/big.png", "p1/media/" + sha256Of(media)}));
}

TEST_F(ProjectStoreServerTest, OnlyTheAppsOwnPageIsAnswered) {
  // An origin consists of scheme, host and port, so the port the server got is needed here.
  const std::string own = "http://127.0.0.1:" + std::to_string(server->port());
  EXPECT_EQ(call("PUT", "/project/p1/project.json", "{}", {{"Origin", own}}).status, 200);
  EXPECT_EQ(call("PUT", "/project/p1/project.json", "{}", {{"Origin", "http://evil.example"}}).status, 403);
  // No Origin is sent here; Sec-Fetch-Site alone must be enough to refuse. Calls with neither
  // header, as in the other tests, are answered.
  EXPECT_EQ(call("DELETE", "/project/p1", {}, {{"Sec-Fetch-Site", "cross-site"}}).status, 403);
  EXPECT_EQ(call("GET", "/project/p1/project.json", {}, {{"Host", "evil.example:" + std::to_string(server->port())}}).status,
            403);
  // A name that merely begins with localhost must not pass for it.
  EXPECT_EQ(call("GET", "/project", {}, {{"Host", "localhost.evil.example"}}).status, 403);
  EXPECT_EQ(fileText(inFolder("p1/project.json")), "{}");
}

TEST_F(ProjectStoreServerTest, RemovingAProjectNeverFollowsALinkOutOfIt) {
  TempDir outside;
  std::ofstream(outside.path() / "keep.json") << "keep";
  ASSERT_EQ(call("PUT", "/project/p1/media/" + sha256Of("m"), "m").status, 200);
  fs::create_directory_symlink(outside.path(), inFolder("p1/media/linked"));
  fs::create_symlink(outside.path() / "keep.json", inFolder("p1/linked.json"));

  EXPECT_EQ(call("DELETE", "/project/p1").status, 200);
  // symlink_status does not follow links, so p1 would be found here even if it were a link itself.
  EXPECT_FALSE(fs::exists(fs::symlink_status(inFolder("p1"))));
  EXPECT_EQ(fileText(outside.path() / "keep.json"), "keep");
}

// --- a write cut off by the death of its process ---

TEST(AtomicWrite, AProcessKilledInTheMiddleOfAWriteLeavesTheOldFileWhole) {
  TempDir folder;
  store::ProjectStore projects({.folder = folder.path().string()});
  // Calls the handler directly, without a server or socket; the answer is complete when handle
  // returns.
  const auto request = [&](std::string method, std::string path, std::string body = {}, std::string query = {}) {
    RecordingWriter writer;
    projects.handle({std::move(method), std::move(path), std::move(query), {}, std::move(body), {}}, writer);
    return writer;
  };
  const std::string old = binary(1 << 20);
  ASSERT_EQ(request("PUT", "/project/p1/project.json", old).answer.status, 200);
  const std::string path = (folder.path() / "p1" / "project.json").string();

  // The pipe lets the parent wait until the child is known to be in mid-write, without guessing a
  // delay.
  int started[2];
  ASSERT_EQ(pipe(started), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // Pieces of a large new description, then a hold in the middle of it until the kill.
  const std::string piece(1 << 20, 'n');
  int given = 0;
  if (child == 0) {
    store::writeAtomically(path, [&]() -> std::string_view {
      // Called for piece after piece. Seven calls return 1 MiB each; the eighth reports to the
      // parent and never returns, so the new file stays unfinished.
      if (++given == 8) {
        const char byte = 1;
        (void)!write(started[1], &byte, 1);
        for (;;) pause();
      }
      return piece;
    }, true, '/');
    // Reached only if the write returned. _exit skips destructors and exit handlers, so the child
    // neither destroys its copy of folder nor runs on into the parent's checks.
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(started[0], &byte, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(started[0]);
  close(started[1]);
  ASSERT_TRUE(WIFSIGNALED(status));

  // The temporary name follows from the path and not from the process, which is why the parent can
  // work it out here and why a later save replaces the leftover.
  const fs::path partial = store::temporaryPathFor(path, '/');
  EXPECT_EQ(fs::file_size(partial), 7u << 20);  // the child was killed in the middle of its write
  EXPECT_EQ(fileText(path), old);
  const RecordingWriter got = request("GET", "/project/p1/project.json");
  EXPECT_EQ(got.answer.status, 200);
  EXPECT_EQ(got.body, old);
  // The leftover's name breaks the name rules, so it cannot be fetched as a project file.
  EXPECT_EQ(request("GET", "/project/p1/" + partial.filename().string()).answer.status, 400);
  EXPECT_EQ(request("GET", "/project/p1/project.json", {}, "previous=1").answer.status, 404);

  // The next save replaces the cut-off one.
  ASSERT_EQ(request("PUT", "/project/p1/project.json", "{}").answer.status, 200);
  EXPECT_FALSE(fs::exists(partial));
  EXPECT_EQ(fileText(path), "{}");
  EXPECT_EQ(fileText(path + ".prev"), old);
}

}  // namespace
}  // namespace sonavela::testing
