/*
 * Serves model files from a folder and fetches missing ones from the hub. A request is checked and
 * mapped to a path; a file already there is sent at once, otherwise sharedDownload makes one
 * request the downloader and lets others for the same path wait for its outcome. The download
 * streams into a temporary file while being counted and hashed, and takes the final name only
 * after the checks pass. The mutex guards the table of downloads and their entries, but is not
 * held during the transfer.
 */
#include "cache/model_cache.h"

#include <cstdio>

#include "platform/platform.h"
#include "relay/addresses.h"
#include "relay/config.h"
#include "relay/page_guard.h"
#include "server/file_answer.h"

namespace sonavela::cache {

namespace {

// Tells the page whether a file was in the folder already or has just been fetched.
constexpr const char* kSourceHeader = "X-Model-Source";
constexpr const char* kFromFolder = "cached";
constexpr const char* kFetchedNow = "downloaded now";

void answer(http::ResponseWriter& writer, int status, std::string text) {
  http::Response response;
  simple(response, status, std::move(text));
  writer.send(std::move(response));
}

void serveFile(const std::string& path, std::string_view name, bool headOnly, const char* source,
               http::ResponseWriter& writer) {
  http::Response head;
  head.setHeader("Content-Type", std::string(cachedContentType(name)));
  head.setHeader(kSourceHeader, source);
  // A false result means nothing was sent from the file, so an error can still be answered.
  if (!sendFile(path, std::move(head), headOnly, writer)) answer(writer, 500, "Could not read the cached model file " + path);
}

// Writes the file's body as it arrives, hashing it, and keeps the hub's own head and the file's.
class FileReceiver : public net::Receiver {
 public:
  explicit FileReceiver(std::FILE* file) : file_(file) {}

  void redirected(const net::Head& head) override {
    // Keeps the first head only: later hops come from file servers, while the size and hash are to
    // be the hub's own.
    if (!hubHead) hubHead = head;
  }
  bool head(const net::Head& head) override {
    // Without a redirect the hub answers with the file itself, so one head serves as both.
    if (!hubHead) hubHead = head;
    fileHead = head;
    // Refuses the body of any other status, so an error page is not written into the model file.
    return head.status == 200;
  }
  bool body(std::string_view piece) override {
    written += piece.size();
    hash.add(piece);
    // A short write, as on a full disk, stops the transfer and is remembered, so that it is
    // reported as a local failure.
    writeFailed = std::fwrite(piece.data(), 1, piece.size(), file_) != piece.size();
    return !writeFailed;
  }
  // A download goes on when its page has gone: others may be waiting for it, and it is kept.
  bool cancelled() override { return false; }

  std::optional<net::Head> hubHead, fileHead;
  std::uint64_t written = 0;
  bool writeFailed = false;
  platform::Sha256 hash;

 private:
  std::FILE* file_;
};

std::string parentOf(const std::string& path) {
  return path.substr(0, path.find_last_of(platform::kPathSeparator));
}

}  // namespace

// State of one running download, shared by the request that performs it and those waiting. Its
// fields are read and changed only under the cache's mutex.
struct ModelCache::Download {
  std::condition_variable done;
  bool finished = false;
  Outcome outcome;
  std::size_t waiting = 0;
};

ModelCache::ModelCache(ModelCacheConfig config)
    : config_(std::move(config)),
      transport_(net::makeTransport(config_.limits, config_.routing)),
      client_(*transport_),
      hubHostsOnly_{kModelRedirects, [this](const net::Url& target) {
                      return net::HopDecision{relay::hostAllowed(target.host, config_.downloadHosts)
                                                  ? std::string()
                                                  : "redirect to a host that is not the model hub's: " + target.host};
                    }} {}

ModelCache::~ModelCache() = default;

void ModelCache::handle(const http::Request& request, http::ResponseWriter& writer) {
  if (request.method != "GET" && request.method != "HEAD") return answer(writer, 405, "Model files are only read.");
  // Expects a path that begins with kModelPath; cutting that off leaves the host as the first
  // part.
  const HubRequest asked = hubFileFor(std::string_view(request.path).substr(kModelPath.size()), config_.hubHosts);
  if (!asked.file) return answer(writer, 403, asked.refusal);
  const HubFile& file = *asked.file;
  const std::string path = cachedFilePath(config_.folder, file, platform::kPathSeparator);
  const bool headOnly = request.method == "HEAD";
  const std::string& name = file.parts.back();
  // A file under this name is complete, because a download gets the name as its last step.
  if (platform::fileKind(path) == platform::FileKind::file) return serveFile(path, name, headOnly, kFromFolder, writer);
  // A HEAD request for a missing file also fetches it whole, then answers with the head alone.
  const Outcome outcome = sharedDownload(file, path);
  if (outcome.status != 200) return answer(writer, outcome.status, outcome.error);
  serveFile(path, name, headOnly, kFetchedNow, writer);
}

std::size_t ModelCache::waitingFor(const HubFile& file) {
  const std::lock_guard lock(mutex_);
  const auto pending = downloads_.find(cachedFilePath(config_.folder, file, platform::kPathSeparator));
  return pending == downloads_.end() ? 0 : pending->second->waiting;
}

ModelCache::Outcome ModelCache::sharedDownload(const HubFile& file, const std::string& path) {
  std::unique_lock lock(mutex_);
  // A download that ended while this request was on its way has left its file.
  if (platform::fileKind(path) == platform::FileKind::file) return {};
  // Only the request that inserts the entry downloads; the others find it and wait.
  auto [entry, first] = downloads_.try_emplace(path, std::make_shared<Download>());
  // Holds its own reference, since the downloader erases the entry while waiting requests still
  // need the outcome.
  const std::shared_ptr<Download> pending = entry->second;
  if (!first) {
    ++pending->waiting;
    // Waiting releases the mutex, and the condition is tested again after each wake-up, so a
    // spurious one does not return an unfinished outcome.
    pending->done.wait(lock, [&] { return pending->finished; });
    --pending->waiting;
    return pending->outcome;
  }
  // Released during the transfer, so that other files can be downloaded and further requests can
  // join this one.
  lock.unlock();
  const Outcome outcome = download(file, path);
  lock.lock();
  // The outcome is stored before the flag is set, all under the mutex, so a woken request reads a
  // finished result.
  pending->outcome = outcome;
  pending->finished = true;
  // Removed after a failure too, so the next request tries again instead of getting the old error.
  downloads_.erase(path);
  pending->done.notify_all();
  return outcome;
}

ModelCache::Outcome ModelCache::download(const HubFile& file, const std::string& path) const {
  const std::string address = relay::hubBase(kHubScheme + file.host) + file.address();
  const std::string partial = downloadingFilePath(path);
  std::FILE* out = platform::makeDirs(parentOf(path)) ? platform::openForWriting(partial) : nullptr;
  if (!out) return {500, "Could not write the model file " + partial};
  FileReceiver receiver(out);
  net::Request upstream{"GET", address, {{"User-Agent", relay::kUserAgent}, {"Accept", "*/*"}}, {}};
  const std::string error = client_.send(upstream, hubHostsOnly_, receiver);
  // Closing flushes what is still buffered, so a full disk may show only here. It also comes
  // before the file is removed or renamed.
  const bool closed = std::fclose(out) == 0;

  // Every failure from here on deletes the partial file before it is reported.
  const auto failed = [&](int status, std::string text) {
    platform::removeFile(partial);
    return Outcome{status, std::move(text)};
  };
  if (!error.empty()) return failed(502, "Could not download the model file: " + error);
  if (receiver.writeFailed || !closed) return failed(500, "Could not write the model file " + partial);
  const int status = receiver.fileHead->status;
  if (status == 404) return failed(404, "The model hub has no file " + file.address());
  if (status != 200) return failed(502, "The model hub answered " + std::to_string(status) + " for " + file.address());
  const std::optional<std::uint64_t> size = vouchedSize(receiver.hubHead->headers, receiver.fileHead->headers);
  if (!size) return failed(502, "The model hub did not say how large " + file.address() + " is");
  // Catches a body that ended early or ran long: 900 bytes received of 1000 promised is refused.
  if (receiver.written != *size) {
    return failed(502, "The download of " + file.address() + " broke off after " + std::to_string(receiver.written) +
                           " of " + std::to_string(*size) + " bytes");
  }
  const std::optional<std::string> sha256 = vouchedSha256(receiver.hubHead->headers);
  // The hash is compared when the hub gave one; without it, the size check alone decides.
  if (sha256 && *sha256 != receiver.hash.hex()) {
    return failed(502, "The download of " + file.address() + " does not match the model hub's hash");
  }
  // Done last, because handle takes the mere presence of this path as a finished file.
  if (!platform::replaceFile(partial, path)) return failed(500, "Could not keep the model file " + path);
  // The default outcome has status 200, which tells the callers that the file is in the folder.
  return {};
}

StreamingHandler modelCacheHandler(std::shared_ptr<ModelCache> cache) {
  return [cache](const http::Request& request, http::ResponseWriter& writer) {
    // Comes before the cache is asked, so a refused request starts no download.
    if (relay::fromOtherSite(request)) return relay::refuseOtherSite(writer);
    cache->handle(request, writer);
  };
}

}  // namespace sonavela::cache
