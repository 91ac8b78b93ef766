/*
 * Table-driven checks of path cleaning, path comparison and case folding. Cleaning and comparison
 * take the separator as an argument, so rows with backslashes and drive letters run next to POSIX
 * ones in a single build.
 */
#include "core/paths.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace sonavela {
namespace {

// Surplus parents vanish at a root but survive in a relative path: "/a/b/../../.." has one parent
// too many and gives "/", while "a/../../b" gives "../b".
TEST(CleanPath, RemovesDoubledSeparatorsDotsAndParents) {
  const struct {
    const char* in;
    char sep;
    const char* out;
  } cases[] = {
      {"/a//b/./c/", '/', "/a/b/c"},
      {"/a/b/../../..", '/', "/"},
      {"a/../../b", '/', "../b"},
      {"", '/', "."},
      {"C:\\Users\\x\\..\\y\\\\z", '\\', "C:\\Users\\y\\z"},
      {"C:/Users/./Me", '\\', "C:\\Users\\Me"},
      {"C:\\..\\a", '\\', "C:\\a"},
      {"\\\\server\\share\\..\\x", '\\', "\\\\server\\share\\x"},
  };
  for (const auto& c : cases) EXPECT_EQ(cleanPath(c.in, c.sep), c.out) << c.in;
}

TEST(SamePath, ComparesAbsoluteCleanedAndCaseFolded) {
  const auto fold = [](std::string_view s) { return platform::foldCase(s); };
  const struct {
    const char* a;
    const char* b;
    char sep;
    // Base for relative inputs: "bin/x" equals "/opt/app/bin/x" from /opt/app, but from /opt it
    // means /opt/bin/x.
    const char* cwd;
    bool same;
  } cases[] = {
      {"/home/u/.local/share/programs/sonavela/sonavela", "/HOME/U/.local/share/Programs/Sonavela/SONAVELA", '/', "/", true},
      {"/opt/app/../app/bin/x", "/opt/app/bin/x", '/', "/", true},
      {"bin/x", "/opt/app/bin/x", '/', "/opt/app", true},
      {"../app/bin/x", "/opt/app/bin/x", '/', "/opt/other", true},
      {"bin/x", "/opt/app/bin/x", '/', "/opt", false},
      {"/opt/app/bin/x", "/opt/app/bin/y", '/', "/", false},
      {"C:\\Users\\Me\\AppData\\Local\\Programs\\Sonavela\\Sonavela.exe",
       "c:\\users\\me\\appdata\\local\\programs\\sonavela\\..\\Sonavela\\sonavela.EXE", '\\', "C:\\", true},
      {"/data/Ångström/É.exe", "/data/ångström/é.exe", '/', "/", true},
  };
  for (const auto& c : cases) EXPECT_EQ(samePathIn(c.a, c.b, c.cwd, c.sep, fold), c.same) << c.a << " vs " << c.b;
}

TEST(FoldCase, KeepsMalformedBytesAndFoldsLetters) {
  // The closing capital sigma folds to σ, not to the word-final ς, and ß is not expanded to ss.
  EXPECT_EQ(platform::foldCase("ÀÉÎ Straße ΣΑΣ"), "àéî straße σασ");
  // A malformed byte never makes two spellings of one name differ.
  EXPECT_EQ(platform::foldCase(std::string("A\xFF" "B", 3)), platform::foldCase(std::string("a\xFF" "b", 3)));
}

}  // namespace
}  // namespace sonavela
