#pragma once

// Which project folders and file names the store answers for. Everything a request names is checked
// here before any file is touched, so that no request reaches outside its project's folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/result.h"

namespace sonavela::store {

// Where the store answers: kProjectPath alone lists the projects, kProjectPath + "/<id>" is one project,
// kProjectPath + "/<id>/<name>" one of its files.
constexpr std::string_view kProjectPath = "/project";
// Content-addressed files live in this folder of a project, named by the SHA-256 of their bytes.
constexpr std::string_view kMediaFolder = "media";
// The replaced copy of a description is kept under its name with this ending.
constexpr std::string_view kPreviousEnding = ".prev";

// ^[a-z0-9][a-z0-9-]{0,63}$
bool isProjectId(std::string_view id);

// A file name as the page sends it: a plain name ^[A-Za-z0-9][A-Za-z0-9._-]{0,127}$ without "..", or
// "media/" + 64 lower-case hex digits. The result is "<id>/<name>" with `separator` between the parts,
// relative to the store's folder.
Result<std::string> projectPath(std::string_view id, std::string_view name, char separator);

// The hex digits of a media name; empty for a plain name.
std::string_view mediaHash(std::string_view name);

// What a request path under kProjectPath asks for.
struct ProjectList {};
struct WholeProject {
  std::string id;
};
struct ProjectFile {
  std::string id, name;
};
using StoreTarget = std::variant<ProjectList, WholeProject, ProjectFile>;
// Also refuses a path whose form as sent carried percent-escapes: no valid name needs one.
Result<StoreTarget> storeTarget(std::string_view path, std::string_view rawPath);

// Whether the request's path is the store's.
bool isStorePath(std::string_view path);

// The content type a file is served with.
std::string_view projectContentType(std::string_view name);

}  // namespace sonavela::store
