#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "core/text_format.h"

namespace sonavela {

// One log line: local time "YYYY-MM-DD HH:MM:SS", two spaces, the message, CR LF.
std::string formatLogLine(const std::tm& localTime, std::string_view message);

// Appends one line to the log file in the data folder; never fails visibly.
void writeLog(std::string_view message);

// Closes the shared log handle (the next line opens it again).
void closeLog();

template <class... Args>
void logf(std::string_view format, const Args&... args) {
  writeLog(formatText(format, args...));
}

}  // namespace sonavela
