/*
 * Answers the store's HTTP requests from project folders on disk. The handler turns away requests
 * from other sites, then handle has the path parsed into a target and picks a private method by
 * target and HTTP method. Writes and removals share one mutex while they inspect and change the
 * disk; listing and reading take no lock. A file written or removed also refreshes the project's
 * hidden change record, which the listing sorts by.
 */
#include "store/project_store.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "core/paths.h"
#include "platform/platform.h"
#include "relay/page_guard.h"
#include "server/file_answer.h"
#include "store/atomic_write.h"

namespace sonavela::store {

namespace {

constexpr char kSeparator = platform::kPathSeparator;
// When the store last wrote into a project, in milliseconds since 1970: folder times are not kept
// alike by every file system. A name no request can reach, as it starts with a '.'.
constexpr std::string_view kChangedRecord = ".changed";

std::string jsonText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
      // be taken for control characters.
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + '"';
}

void answerJson(http::ResponseWriter& writer, int status, std::string json) {
  http::Response response;
  simple(response, status, std::move(json), "application/json");
  writer.send(std::move(response));
}

void refuse(http::ResponseWriter& writer, int status, std::string_view text) {
  answerJson(writer, status, "{\"error\":" + jsonText(text) + "}");
}

void answerOk(http::ResponseWriter& writer) { answerJson(writer, 200, "{\"ok\":true}"); }

std::string parentOf(const std::string& path) { return path.substr(0, path.find_last_of(kSeparator)); }

// The files the page has put there; the store's own record and cut-off writes ('.' names) are left out.
std::uint64_t bytesOfFilesIn(const std::string& folder) {
  std::uint64_t total = 0;
  for (const std::string& name : platform::folderEntries(folder)) {
    if (!name.starts_with('.')) total += platform::fileSize(joinPath(folder, name, kSeparator)).value_or(0);
  }
  return total;
}

}  // namespace

std::int64_t millisecondsNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

ProjectStore::ProjectStore(ProjectStoreConfig config) : config_(std::move(config)) {}

// A target whose branch does not answer the method falls through to the 405 at the end, so a new
// method needs its own return in the right branch.
void ProjectStore::handle(const http::Request& request, http::ResponseWriter& writer) {
  const Result<StoreTarget> target = storeTarget(request.path, request.rawPath);
  if (!target) return refuse(writer, 400, target.error());
  const std::string& method = request.method;
  const bool reading = method == "GET" || method == "HEAD";
  if (std::holds_alternative<ProjectList>(target.value())) {
    if (reading) return list(writer);
  } else if (const auto* project = std::get_if<WholeProject>(&target.value())) {
    if (method == "DELETE") return removeProject(project->id, writer);
  } else {
    const auto& file = std::get<ProjectFile>(target.value());
    // The query must be exactly "previous=1"; any other query reads the current file.
    if (reading) return read(file, request.query == "previous=1", method == "HEAD", writer);
    if (method == "PUT") return write(file, request.body, writer);
    if (method == "DELETE") return removeFile(file, writer);
  }
  refuse(writer, 405, method + " is not answered for " + request.path);
}

void ProjectStore::list(http::ResponseWriter& writer) const {
  struct Entry {
    std::string id;
    std::int64_t changed;
  };
  std::vector<Entry> projects;
  for (std::string& name : platform::folderEntries(config_.folder)) {
    // Stray files and folders whose names are not valid ids are left out, so every id listed can
    // be used in a request.
    if (!isProjectId(name) || platform::fileKind(folderOf(name)) != platform::FileKind::folder) continue;
    // Read before the name is moved into the entry, as changedAt still needs it.
    const std::int64_t changed = changedAt(name);
    projects.push_back({std::move(name), changed});
  }
  std::ranges::sort(projects, [](const Entry& a, const Entry& b) {
    // Equal times fall back to the id, which keeps the order the same from one listing to the
    // next.
    return a.changed != b.changed ? a.changed > b.changed : a.id < b.id;
  });
  std::string json = "{\"projects\":[";
  for (const Entry& project : projects) {
    // The text ends in '[' before the first project and in '}' after each one, so this puts commas
    // only between entries.
    if (json.back() == '}') json += ',';
    json += "{\"id\":" + jsonText(project.id) + ",\"changed\":" + std::to_string(project.changed) + "}";
  }
  answerJson(writer, 200, json + "]}");
}

void ProjectStore::read(const ProjectFile& file, bool previous, bool headOnly, http::ResponseWriter& writer) const {
  const std::string path = pathOf(file) + (previous ? std::string(kPreviousEnding) : "");
  http::Response head;
  // The type comes from the name without ".prev", so the previous copy of "a.json" is still served
  // as JSON.
  head.setHeader("Content-Type", std::string(projectContentType(file.name)));
  if (platform::fileKind(path) != platform::FileKind::file || !sendFile(path, std::move(head), headOnly, writer)) {
    refuse(writer, 404, "The project " + file.id + " has no " + (previous ? "previous " : "") + "file " + file.name);
  }
}

// Runs the checks that need only the body first, then takes the lock for those that depend on the
// disk. A refusal at any check leaves the project as it was.
void ProjectStore::write(const ProjectFile& file, const std::string& body, http::ResponseWriter& writer) {
  const std::string_view hash = mediaHash(file.name);
  const bool media = !hash.empty();
  const std::uint64_t limit = media ? config_.mediaLimit : config_.fileLimit;
  const std::string size = std::to_string(body.size());
  if (body.size() > limit) {
    return refuse(writer, 413, std::string(media ? "A media file" : "A project file") + " may have at most " +
                                   std::to_string(limit) + " bytes; this one has " + size + ".");
  }
  // Hashing happens before the lock is taken, so a large media file does not hold up other
  // writers.
  if (media) {
    platform::Sha256 sha256;
    sha256.add(body);
    if (sha256.hex() != hash) return refuse(writer, 400, "The bytes sent are not those the media file's name stands for.");
  }
  const std::string path = pathOf(file);
  // Held from the size count to the change record; otherwise two writes could each fit the limit
  // alone and exceed it together.
  const std::lock_guard lock(writing_);
  // A media file's name is its content: the one there is already these bytes.
  if (media && platform::fileKind(path) == platform::FileKind::file) {
    return answerJson(writer, 200, "{\"ok\":true,\"bytes\":" + size + ",\"written\":false}");
  }
  const bool description = file.name.ends_with(".json");
  // A description's old copy takes the place of its older one; any other file replaces its old self.
  const std::string dropped = description ? path + std::string(kPreviousEnding) : path;
  // With "a.json" of 100 bytes, its ".prev" of 80 and a body of 120, the total goes from 180 to
  // 180 - 80 + 120 = 220: the old 100 become the new ".prev". A missing dropped file subtracts 0.
  const std::uint64_t after = projectBytes(file.id) - platform::fileSize(dropped).value_or(0) + body.size();
  if (after > config_.projectLimit) {
    return refuse(writer, 413, "A project may hold at most " + std::to_string(config_.projectLimit) +
                                   " bytes; this file would bring " + file.id + " to " + std::to_string(after) + ".");
  }
  // There is no request that creates a project: its first file does, and the first media file
  // brings the media folder. Coming after the limit checks, this leaves no empty folder behind a
  // refused write.
  if (!platform::makeDirs(parentOf(path))) return refuse(writer, 500, "Could not make the folder " + parentOf(path));
  if (const std::string error = writeAtomically(path, piecesOf(body, kStoreWritePiece), description, kSeparator);
      !error.empty()) {
    return refuse(writer, 500, error);
  }
  markChanged(file.id);
  answerJson(writer, 200, "{\"ok\":true,\"bytes\":" + size + ",\"written\":true}");
}

void ProjectStore::removeProject(const std::string& id, http::ResponseWriter& writer) {
  const std::lock_guard lock(writing_);
  const std::string folder = folderOf(id);
  if (platform::fileKind(folder) != platform::FileKind::folder) return refuse(writer, 404, "There is no project " + id);
  // A failure here may leave part of the project behind, so the answer speaks of not removing all
  // of it.
  if (!platform::removeTree(folder)) return refuse(writer, 500, "Could not remove all of " + folder);
  answerOk(writer);
}

void ProjectStore::removeFile(const ProjectFile& file, http::ResponseWriter& writer) {
  const std::lock_guard lock(writing_);
  const std::string path = pathOf(file);
  if (platform::fileKind(path) != platform::FileKind::file) {
    return refuse(writer, 404, "The project " + file.id + " has no file " + file.name);
  }
  platform::removeFile(path);
  // Success is judged by looking at the path again, not by the removal call. Only the named file
  // goes; a ".prev" copy beside it stays and still counts towards the project's size.
  if (platform::fileKind(path) != platform::FileKind::missing) return refuse(writer, 500, "Could not remove " + path);
  markChanged(file.id);
  answerOk(writer);
}

std::string ProjectStore::folderOf(const std::string& id) const { return joinPath(config_.folder, id, kSeparator); }

std::string ProjectStore::pathOf(const ProjectFile& file) const {
  // Checked when the request was read; checked again here so that no other caller can get around it.
  const Result<std::string> relative = projectPath(file.id, file.name, kSeparator);
  return relative ? joinPath(config_.folder, relative.value(), kSeparator) : std::string();
}

std::uint64_t ProjectStore::projectBytes(const std::string& id) const {
  const std::string folder = folderOf(id);
  // Each call counts one folder without descending, so the media folder is added separately. The
  // ".prev" copies are included.
  return bytesOfFilesIn(folder) + bytesOfFilesIn(joinPath(folder, std::string(kMediaFolder), kSeparator));
}

std::int64_t ProjectStore::changedAt(const std::string& id) const {
  const Result<std::string> record = platform::readWholeFile(joinPath(folderOf(id), std::string(kChangedRecord), kSeparator));
  // A missing or unreadable record, or one that does not start with a number, leaves 0, which puts
  // the project after those with later times.
  std::int64_t changed = 0;
  if (record) std::from_chars(record.value().data(), record.value().data() + record.value().size(), changed);
  return changed;
}

// Called with writing_ held and after the project's folder is known to exist. The time comes from
// config_.now, so a caller can supply its own clock.
void ProjectStore::markChanged(const std::string& id) const {
  platform::writeWholeFile(joinPath(folderOf(id), std::string(kChangedRecord), kSeparator), std::to_string(config_.now()));
}

StreamingHandler projectStoreHandler(std::shared_ptr<ProjectStore> store) {
  // The lambda holds its own shared_ptr, and the site check comes first so that a refused request
  // never reaches the store.
  return [store](const http::Request& request, http::ResponseWriter& writer) {
    if (relay::fromOtherSite(request)) return relay::refuseOtherSite(writer);
    store->handle(request, writer);
  };
}

}  // namespace sonavela::store
