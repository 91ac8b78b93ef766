#pragma once

// The project store: the page keeps each project in a folder of the data folder, through these requests.
// Answers are JSON ({"error": text} when refused) unless a file's bytes are asked for.
//
//   GET    /project                    {"projects":[{"id","changed"}]}, the last changed first; changed is
//                                      milliseconds since 1970, when the store last wrote into the project
//   GET    /project/<id>/<name>        the file's bytes; 404 when it is missing
//   GET    /project/<id>/<name>?previous=1   the copy a description replaced when it was saved last
//   HEAD   the same two, without the bytes
//   PUT    /project/<id>/<name>        the body becomes the file, atomically: {"ok":true,"bytes":n,"written":b}
//                                      A name ending ".json" keeps the file it replaces as "<name>.prev".
//                                      "media/<SHA-256 of the body>" is refused when the hash differs and
//                                      is not written again when it is there already (written false).
//   DELETE /project/<id>               the whole project
//   DELETE /project/<id>/<name>        one file
//
// Ids are ^[a-z0-9][a-z0-9-]{0,63}$; names ^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$ without "..", or
// media/<64 lower-case hex digits>; anything else is refused with 400 before a file is touched.
// Past a size limit the answer is 413 and nothing is written.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/limits.h"
#include "server/http_types.h"
#include "server/routes.h"
#include "store/project_names.h"

namespace sonavela::store {

// Milliseconds since 1970 by the system clock.
std::int64_t millisecondsNow();

struct ProjectStoreConfig {
  std::string folder;  // holds one folder per project
  std::uint64_t fileLimit = kProjectFileLimit;
  std::uint64_t mediaLimit = kProjectMediaLimit;
  std::uint64_t projectLimit = kProjectLimit;
  std::function<std::int64_t()> now = millisecondsNow;
};

// Used from every server task at once: reads go ahead freely, since every write replaces its file in
// one step; writes and removals take turns, so that the size of a project is counted right.
class ProjectStore {
 public:
  explicit ProjectStore(ProjectStoreConfig config);

  void handle(const http::Request& request, http::ResponseWriter& writer);

 private:
  void list(http::ResponseWriter& writer) const;
  void read(const ProjectFile& file, bool previous, bool headOnly, http::ResponseWriter& writer) const;
  void write(const ProjectFile& file, const std::string& body, http::ResponseWriter& writer);
  void removeProject(const std::string& id, http::ResponseWriter& writer);
  void removeFile(const ProjectFile& file, http::ResponseWriter& writer);

  std::string folderOf(const std::string& id) const;
  std::string pathOf(const ProjectFile& file) const;
  std::uint64_t projectBytes(const std::string& id) const;
  std::int64_t changedAt(const std::string& id) const;
  void markChanged(const std::string& id) const;

  const ProjectStoreConfig config_;
  std::mutex writing_;
};

// The handler for the server, open only to the app's own page; it keeps the store alive.
StreamingHandler projectStoreHandler(std::shared_ptr<ProjectStore> store);

}  // namespace sonavela::store
