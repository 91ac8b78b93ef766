/*
 * Builds the app's folder layout from environment values and the home folder. The Windows and
 * POSIX functions only choose the base folder and the names, then hand both to one shared builder,
 * so the two layouts differ in spelling and not in structure. The single-path getters ask the
 * platform layer for the finished layout on each call and pick one field.
 */
#include "core/locations.h"

#include "core/paths.h"
#include "platform/platform.h"

namespace sonavela {

namespace {

FolderLayout layoutUnder(std::string localAppData, std::string_view installSub, std::string_view exeName,
                         std::string_view dataSub, char sep) {
  FolderLayout f;
  // The order matters: installDir and dataDir are built from localAppData, and the remaining paths
  // from those two.
  f.localAppData = std::move(localAppData);
  f.installDir = joinPath(f.localAppData, installSub, sep);
  f.installedExe = joinPath(f.installDir, exeName, sep);
  f.dataDir = joinPath(f.localAppData, dataSub, sep);
  f.profileDir = joinPath(f.dataDir, "browser", sep);
  f.portFile = joinPath(f.dataDir, "port.txt", sep);
  f.logFile = joinPath(f.dataDir, "sonavela.log", sep);
  return f;
}

}  // namespace

FolderLayout windowsFolders(std::string_view localAppDataEnv, std::string_view home) {
  std::string base = localAppDataEnv.empty() ? joinPath(home, "AppData\\Local", '\\') : cleanPath(localAppDataEnv, '\\');
  return layoutUnder(std::move(base), "Programs\\Sonavela", "Sonavela.exe", "Sonavela", '\\');
}

FolderLayout posixFolders(std::string_view xdgDataHomeEnv, std::string_view home) {
  // An empty variable counts as unset: home "/home/u" then gives the base "/home/u/.local/share"
  // and the dataDir "/home/u/.local/share/sonavela".
  std::string base = xdgDataHomeEnv.empty() ? joinPath(home, ".local/share", '/') : cleanPath(xdgDataHomeEnv, '/');
  return layoutUnder(std::move(base), "programs/sonavela", "sonavela", "sonavela", '/');
}

std::string localAppData() { return platform::appFolders().localAppData; }
std::string installDir() { return platform::appFolders().installDir; }
std::string installedExe() { return platform::appFolders().installedExe; }
std::string dataDir() { return platform::appFolders().dataDir; }
std::string profileDir() { return platform::appFolders().profileDir; }
std::string portFile() { return platform::appFolders().portFile; }
std::string logFile() { return platform::appFolders().logFile; }

}  // namespace sonavela
