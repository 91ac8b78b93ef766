#pragma once

#include <string>
#include <string_view>

namespace sonavela {

// The fixed folders and files of the app. Nothing here creates anything.
struct FolderLayout {
  std::string localAppData, installDir, installedExe, dataDir, profileDir, portFile, logFile;
};

// Windows: LOCALAPPDATA (else <home>\AppData\Local), Programs\Sonavela, Sonavela.exe.
FolderLayout windowsFolders(std::string_view localAppDataEnv, std::string_view home);
// POSIX desktops: XDG_DATA_HOME (else <home>/.local/share), programs/sonavela, sonavela.
FolderLayout posixFolders(std::string_view xdgDataHomeEnv, std::string_view home);

// This machine's folders (platform::appFolders), one at a time.
std::string localAppData();
std::string installDir();
std::string installedExe();
std::string dataDir();
std::string profileDir();
std::string portFile();
std::string logFile();

}  // namespace sonavela
