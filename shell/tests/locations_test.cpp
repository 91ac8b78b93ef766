/*
 * Checks the folder layout worked out from a base folder and a home folder, in Windows and POSIX
 * form. Both are passed in as text, so either layout can be tested on any system. The program and
 * its data get separate folders under the same base.
 */
#include "core/locations.h"

#include <gtest/gtest.h>

namespace sonavela {
namespace {

TEST(Locations, WindowsFoldersFollowLocalAppData) {
  // The trailing backslash must go, or the joined paths would hold a double one.
  const FolderLayout f = windowsFolders("C:\\Users\\Me\\AppData\\Local\\", "C:\\Users\\Me");
  EXPECT_EQ(f.localAppData, "C:\\Users\\Me\\AppData\\Local");
  EXPECT_EQ(f.installDir, "C:\\Users\\Me\\AppData\\Local\\Programs\\Sonavela");
  EXPECT_EQ(f.installedExe, "C:\\Users\\Me\\AppData\\Local\\Programs\\Sonavela\\Sonavela.exe");
  EXPECT_EQ(f.dataDir, "C:\\Users\\Me\\AppData\\Local\\Sonavela");
  EXPECT_EQ(f.profileDir, "C:\\Users\\Me\\AppData\\Local\\Sonavela\\browser");
  EXPECT_EQ(f.portFile, "C:\\Users\\Me\\AppData\\Local\\Sonavela\\port.txt");
  EXPECT_EQ(f.logFile, "C:\\Users\\Me\\AppData\\Local\\Sonavela\\sonavela.log");
}

TEST(Locations, WithoutTheVariableEverythingMovesUnderHome) {
  // An empty first argument means the variable is not set.
  EXPECT_EQ(windowsFolders("", "C:\\Users\\Me").dataDir, "C:\\Users\\Me\\AppData\\Local\\Sonavela");
  const FolderLayout f = posixFolders("", "/home/me");
  EXPECT_EQ(f.installedExe, "/home/me/.local/share/programs/sonavela/sonavela");
  EXPECT_EQ(f.portFile, "/home/me/.local/share/sonavela/port.txt");
}

TEST(Locations, PosixFoldersFollowXdgDataHome) {
  // The doubled slash inside and the one at the end are both cleaned up.
  const FolderLayout f = posixFolders("/tmp/x//data/", "/home/me");
  EXPECT_EQ(f.installDir, "/tmp/x/data/programs/sonavela");
  EXPECT_EQ(f.dataDir, "/tmp/x/data/sonavela");
  EXPECT_EQ(f.profileDir, "/tmp/x/data/sonavela/browser");
  EXPECT_EQ(f.logFile, "/tmp/x/data/sonavela/sonavela.log");
}

}  // namespace
}  // namespace sonavela
