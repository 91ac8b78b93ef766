// Stands in for powershell.exe in the Windows tests: records the encoded script it was given (one
// line per run, in the file FAKE_POWERSHELL_LOG names) and answers "ok", or fails when asked to.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const char* log = std::getenv("FAKE_POWERSHELL_LOG");
  for (int i = 1; log && i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-EncodedCommand") != 0) continue;
    if (std::FILE* f = std::fopen(log, "ab")) {
      std::fprintf(f, "%s\n", argv[i + 1]);
      std::fclose(f);
    }
  }
  if (std::getenv("FAKE_POWERSHELL_FAIL")) {
    std::puts("New-Object : access denied");
    return 1;
  }
  std::puts("ok");
  return 0;
}
