#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cache/hub_files.h"
#include "core/limits.h"
#include "net/client.h"
#include "server/http_types.h"
#include "server/routes.h"

namespace sonavela::cache {

// Downloads stream for as long as they take once the hub has answered.
inline const net::Limits kModelTransportLimits{.headerWait = kModelHeadLimit};
// The built-in address of a hub host; BROVIK_HUB_BASE stands in for it where set.
inline constexpr const char* kHubScheme = "https://";

// What the model cache is made with; the product uses the defaults, tests point it at local servers.
struct ModelCacheConfig {
  std::string folder;  // where finished files are kept
  std::vector<std::string> hubHosts = kHubHosts;
  std::vector<std::string> downloadHosts = kHubDownloadHosts;
  net::Limits limits = kModelTransportLimits;
  net::Routing routing;
};

// Answers the page's requests for model hub files from the folder, downloading each file once:
// through a temporary file, checked against the size and hash the hub gives, then renamed into
// place. A file is served only once whole; requests for a file being downloaded wait for that
// download. Used from every server task at once.
class ModelCache {
 public:
  explicit ModelCache(ModelCacheConfig config);
  ~ModelCache();

  // "/hub/<host>/<owner>/<model>/resolve/<revision>/<file>": the file, from the folder if it is there.
  void handle(const http::Request& request, http::ResponseWriter& writer);

  // How many requests wait for the download of this file now.
  std::size_t waitingFor(const HubFile& file);

 private:
  struct Download;
  struct Outcome {
    int status = 200;  // 200 when the file is in the folder
    std::string error;
  };
  Outcome sharedDownload(const HubFile& file, const std::string& path);
  Outcome download(const HubFile& file, const std::string& path) const;

  const ModelCacheConfig config_;
  const std::unique_ptr<net::Transport> transport_;
  const net::Client client_;
  const net::RedirectPolicy hubHostsOnly_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Download>> downloads_;  // by cached file path
};

// The handler for the server, open only to the app's own page; it keeps the cache alive.
StreamingHandler modelCacheHandler(std::shared_ptr<ModelCache> cache);

}  // namespace sonavela::cache
