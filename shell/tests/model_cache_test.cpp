/*
 * Checks the model cache from request to disk against a fake hub on loopback. A request goes
 * straight into ModelCache::handle, which answers from the folder or downloads from the hub, and a
 * RecordingWriter keeps the answer for comparison. The tests then look at three things: the
 * answer, the files left in the folder and the number of requests the hub saw. Stopping the hub
 * proves that an answer came from disk.
 */
#include "cache/model_cache.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <condition_variable>
#include <filesystem>
#include <future>
#include <thread>

#include "core/text.h"
#include "relay_fixture.h"

namespace sonavela::testing {
namespace {

constexpr const char* kFilePath = "/Xenova/whisper-tiny/resolve/main/onnx/encoder_model.onnx";
constexpr std::uint64_t kFileSize = 300000;  // several pieces on the wire and on disk

// Builds the same bytes the fake hub sends for generatedBytes, so bodies can be compared in full.
std::string generated(std::uint64_t size) {
  std::string bytes(size, '\0');
  for (std::uint64_t i = 0; i < size; ++i) bytes[i] = patternByte(i);
  return bytes;
}

// Computes the hash with OpenSSL directly, so the expected value does not come from the code under
// test.
std::string sha256Of(std::string_view bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  return hexText({reinterpret_cast<const char*>(digest), sizeof digest});
}

// The model cache in a private folder, its hub a fake on 127.0.0.1 that may send large files on to a
// file server of its own, as the real hub does.
class ModelCacheTest : public ::testing::Test {
 protected:
  static constexpr const char* kFileServer = "cdn-lfs.hf.co";

  std::unique_ptr<cache::ModelCache> makeCache() {
    cache::ModelCacheConfig config;
    config.folder = folder.path().string();
    // Sends the file server's name to the fake hub's port, so one fake plays both servers and no
    // real host is asked.
    config.routing.loopbackHosts.push_back({kFileServer, hubPort});
    return std::make_unique<cache::ModelCache>(std::move(config));
  }

  RecordingWriter get(const std::string& path, const std::string& method = "GET") {
    http::Request r{method, "/hub/huggingface.co" + path, {}, {{"Host", "127.0.0.1:8841"}}, {}};
    RecordingWriter writer;
    cache->handle(r, writer);
    return writer;
  }

  std::filesystem::path cachedFile(const std::string& path) const {
    // The path must be one that hubFileFor accepts, since the result is used without a check.
    return cache::cachedFilePath(folder.path().string(), *cache::hubFileFor("huggingface.co" + path).file, '/');
  }

  // Every file in the folder, partial downloads included.
  std::vector<std::string> filesInFolder() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
      if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
    }
    return files;
  }

  int hubRequests() const { return static_cast<int>(hub->seen().size()); }

  // The order of these members matters. The folder, the hub, its port and the environment must be
  // ready before makeCache runs, and as members are destroyed in reverse, the cache goes before
  // the things it uses.
  PrivateDataHome home;
  TempDir folder;
  ScopedEnv noProxy{"NO_PROXY", "*"};
  std::unique_ptr<FakeUpstream> hub = std::make_unique<FakeUpstream>();
  const int hubPort = hub->port();  // kept after the hub stops, so nothing else takes its place unnoticed
  ScopedEnv hubBase{"BROVIK_HUB_BASE", ("http://127.0.0.1:" + std::to_string(hubPort)).c_str()};
  std::unique_ptr<cache::ModelCache> cache = makeCache();
  const std::string content = generated(kFileSize);
};

TEST_F(ModelCacheTest, OtherHostsAndOtherAddressesAreRefusedWithoutAsking) {
  for (const char* path : {"/hub/example.com/Xenova/whisper-tiny/resolve/main/config.json",
                           "/hub/127.0.0.1/Xenova/whisper-tiny/resolve/main/config.json",
                           "/hub/huggingface.co/api/models/Xenova/whisper-tiny"}) {
    RecordingWriter writer;
    cache->handle({"GET", path, {}, {{"Host", "127.0.0.1:8841"}}, {}}, writer);
    EXPECT_EQ(writer.answer.status, 403) << path;
  }
  EXPECT_EQ(get(kFilePath, "POST").answer.status, 405);
  // The refusals above must come from the cache itself, before anything is sent.
  EXPECT_EQ(hubRequests(), 0);
}

TEST_F(ModelCacheTest, AFileIsDownloadedOnceThenServedFromDiskWithTheHubStopped) {
  hub->on(kFilePath, FakeAnswer{.generatedBytes = kFileSize});
  const RecordingWriter first = get(kFilePath);
  EXPECT_EQ(first.answer.status, 200);
  EXPECT_EQ(first.body, content);
  EXPECT_EQ(first.answer.header("X-Model-Source"), "downloaded now");
  EXPECT_EQ(first.answer.header("Content-Type"), "application/octet-stream");
  // The exact list also shows that no partial download was left beside the file.
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"encoder_model.onnx"});

  hub.reset();
  // A new cache has nothing in memory, so the next answer can only come from the folder.
  cache = makeCache();  // as after a restart
  const RecordingWriter again = get(kFilePath);
  EXPECT_EQ(again.answer.status, 200);
  EXPECT_EQ(again.answer.header("Content-Length"), std::to_string(kFileSize));
  EXPECT_EQ(again.answer.header("X-Model-Source"), "cached");
  EXPECT_EQ(again.body, content);
  const RecordingWriter head = get(kFilePath, "HEAD");
  // HEAD reports the size of the cached file but sends no body.
  EXPECT_EQ(head.answer.header("Content-Length"), std::to_string(kFileSize));
  EXPECT_TRUE(head.body.empty());
}

TEST_F(ModelCacheTest, ADownloadCutOffHalfwayIsNeverServed) {
  // The hub announces 300000 bytes and closes after 150000.
  hub->on(kFilePath, FakeAnswer{.generatedBytes = kFileSize, .cutAfter = kFileSize / 2});
  const RecordingWriter cut = get(kFilePath);
  EXPECT_EQ(cut.answer.status, 502);
  EXPECT_TRUE(filesInFolder().empty()) << "neither the file nor its partial download is kept";

  hub.reset();
  // Had half a file been kept, this second request would find it and serve it.
  EXPECT_EQ(get(kFilePath).answer.status, 502) << "with the hub gone there is nothing to serve";
  EXPECT_FALSE(std::filesystem::exists(cachedFile(kFilePath)));
}

TEST_F(ModelCacheTest, ARedirectedFileIsKeptOnlyWhenItMatchesTheHubsSizeAndHash) {
  const std::string right = sha256Of(content), wrong = sha256Of("something else");
  // The fake sends 300000 correct bytes each time, and only the hub's claims differ.
  // "changed.onnx" fails on the hash alone, and "shorter.onnx" on the size alone, with 300001
  // promised.
  const struct {
    const char* name;
    std::string sha256;
    std::uint64_t linkedSize;
    int status;
  } cases[] = {
      {"right.onnx", right, kFileSize, 200},
      {"changed.onnx", wrong, kFileSize, 502},
      {"shorter.onnx", right, kFileSize + 1, 502},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("/Xenova/whisper-tiny/resolve/main/onnx/") + c.name;
    const std::string serverPath = std::string("/files/") + c.name;
    // The hash and size come with the redirect, not with the file, so the cache has to remember
    // them while it follows Location.
    hub->on(path, FakeAnswer{.status = 302,
                             .headers = {{"Location", std::string("http://") + kFileServer + serverPath},
                                         {"X-Linked-Etag", "\"" + c.sha256 + "\""},
                                         {"X-Linked-Size", std::to_string(c.linkedSize)}}});
    hub->on(serverPath, FakeAnswer{.generatedBytes = kFileSize});
    const RecordingWriter answer = get(path);
    EXPECT_EQ(answer.answer.status, c.status);
    // A refused file must be missing from disk as well, or a later request would be served from
    // it.
    EXPECT_EQ(std::filesystem::exists(cachedFile(path)), c.status == 200);
    EXPECT_FALSE(std::filesystem::exists(cachedFile(path).string() + ".download"));
  }
}

TEST_F(ModelCacheTest, TheHubsMissingFilesStayMissing) {
  // No handler is set for this path, so the fake answers 404 by itself, and the cache must pass
  // that on without storing it.
  const RecordingWriter missing = get("/Xenova/whisper-tiny/resolve/main/generation_config.json");
  EXPECT_EQ(missing.answer.status, 404);
  EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(ModelCacheTest, ConcurrentRequestsForOneFileShareOneDownload) {
  std::mutex mutex;
  std::condition_variable changed;
  bool asked = false, released = false;
  // Holds the first download open inside the hub until the test releases it, so the second request
  // is sure to arrive while the download is running.
  hub->on(kFilePath, [&](const SeenRequest&) {
    std::unique_lock lock(mutex);
    asked = true;
    changed.notify_all();
    changed.wait(lock, [&] { return released; });
    return FakeAnswer{.generatedBytes = kFileSize};
  });
  auto first = std::async(std::launch::async, [&] { return get(kFilePath); });
  {
    std::unique_lock lock(mutex);
    // Waits until the first request has reached the hub. Otherwise the second could become the one
    // that downloads.
    changed.wait(lock, [&] { return asked; });
  }
  auto second = std::async(std::launch::async, [&] { return get(kFilePath); });
  // Names the file whose waiting requests are counted. The loop below goes on only once the second
  // request is waiting for the download, so releasing the hub cannot come too early.
  const cache::HubFile file = *cache::hubFileFor(std::string("huggingface.co") + kFilePath).file;
  while (cache->waitingFor(file) == 0) std::this_thread::yield();
  {
    std::lock_guard lock(mutex);
    released = true;
  }
  changed.notify_all();
  for (auto* answer : {&first, &second}) {
    const RecordingWriter writer = answer->get();
    EXPECT_EQ(writer.answer.status, 200);
    EXPECT_EQ(writer.body, content);
  }
  // Both callers got the full body, yet the hub was asked only once.
  EXPECT_EQ(hubRequests(), 1);
}

}  // namespace
}  // namespace sonavela::testing
