/*
 * Appends time-stamped lines to one log file through a shared handle. The first write creates the
 * data folder and opens the file; later writes reuse the handle until closeLog drops it.
 */
#include "core/log.h"

#include <cstdio>

#include "core/locations.h"
#include "platform/platform.h"

namespace sonavela {

namespace {
// Used only from the main task, so it needs no lock.
std::FILE* logHandle = nullptr;
}  // namespace

std::string formatLogLine(const std::tm& t, std::string_view message) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  std::string line = stamp;
  line += "  ";
  line += message;
  line += "\r\n";
  return line;
}

void writeLog(std::string_view message) {
  if (!logHandle) {
    platform::makeDirs(dataDir());
    logHandle = platform::openForAppend(logFile());
    // The message is lost, but the handle stays null, so the next call tries to open the file
    // again.
    if (!logHandle) return;
  }
  const std::string line = formatLogLine(platform::localTime(std::time(nullptr)), message);
  std::fwrite(line.data(), 1, line.size(), logHandle);
  // Flushed per line, so that a later crash of the app does not lose it in the buffer.
  std::fflush(logHandle);
}

void closeLog() {
  if (logHandle) std::fclose(logHandle);
  logHandle = nullptr;
}

}  // namespace sonavela
