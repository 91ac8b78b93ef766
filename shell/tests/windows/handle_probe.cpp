// Started by the Windows tests as a child of the test program: reads, through each handle number
// it is given, what a file behind an inherited handle holds, and prints it (or "-" when the handle
// is not there or not such a file), one line per handle.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const HANDLE handle = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::strtoull(argv[i], nullptr, 10)));
    char text[64] = {};
    DWORD n = 0;
    const bool read = SetFilePointer(handle, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
                      ReadFile(handle, text, sizeof text - 1, &n, nullptr) && n > 0;
    std::printf("%s\n", read ? text : "-");
  }
  return 0;
}
