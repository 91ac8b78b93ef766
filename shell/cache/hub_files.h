#pragma once

// What the model cache may store and under which name: pure decisions, no files and no network.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace sonavela::cache {

// The model hub's hosts whose files may be asked for through the cache.
inline const std::vector<std::string> kHubHosts = {"huggingface.co"};
// Where the hub may send a download on (its file servers), with every host under these.
inline const std::vector<std::string> kHubDownloadHosts = {"huggingface.co", "hf.co"};

// One file of a model repository on the hub.
struct HubFile {
  std::string host;
  std::vector<std::string> parts;  // owner, repository, "resolve", revision, then the file's own path

  // The file's address on its host, "/<owner>/<repository>/resolve/<revision>/<path>".
  std::string address() const;
};

// The hub file a request names (the path after the cache's prefix: "<host>/<owner>/<repository>/
// resolve/<revision>/<path>"), or why it may not go through the cache.
struct HubRequest {
  std::optional<HubFile> file;
  std::string refusal;
};
HubRequest hubFileFor(std::string_view path, const std::vector<std::string>& hosts = kHubHosts);

// Where a finished file lives under the cache folder: one folder per part, so every name is
// one the request was checked to be safe for.
std::string cachedFilePath(std::string_view folder, const HubFile& file, char separator);
// Where it is written while it downloads; never served.
std::string downloadingFilePath(std::string_view cachedPath);

// The SHA-256 the hub vouches for in its own answer's headers (lower-case hex), whether that answer
// is the file or a redirect to its file server: X-Linked-Etag for large files, or an ETag that is
// one. Git object ids and weak tags are no hash of the content.
std::optional<std::string> vouchedSha256(const HeaderList& hubHeaders);
// The file's size: the hub's X-Linked-Size, else the Content-Length of the answer that carries it.
std::optional<std::uint64_t> vouchedSize(const HeaderList& hubHeaders, const HeaderList& fileHeaders);

// The content type a cached file is served with, by its name's ending.
std::string_view cachedContentType(std::string_view name);

}  // namespace sonavela::cache
