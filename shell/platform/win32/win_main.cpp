/*
 * Starts the app as a windowed program: converts the command-line arguments to UTF-8, leaves out
 * the program name and passes them to runEntry.
 */
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "app/entry.h"
#include "platform/win32/win32_support.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; argv && i < count; ++i) args.push_back(sonavela::platform::win32::narrow(argv[i]));
  LocalFree(argv);
  sonavela::runEntry(args);
  return 0;
}
