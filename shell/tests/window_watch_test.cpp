/*
 * Checks when the runner looks for open windows, without really waiting. watchWindows gets its
 * look and its pause as callbacks, so watched can script the answers and record the order of
 * events as text. The last test covers how a text setting is turned into the two waits.
 */
#include "runner/window_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sonavela {
namespace {

using namespace std::chrono_literals;

// The runner's waits and looks, in order, on a clock that only records.
std::vector<std::string> watched(const WindowWatch& timing, std::vector<bool> openAtEachLook) {
  std::vector<std::string> events;
  size_t look = 0;
  watchWindows(
      timing,
      [&] {
        events.push_back("look");
        // Past the end of the script the answer is false, which ends the watch; look only advances
        // while answers remain.
        return look < openAtEachLook.size() && openAtEachLook[look++];
      },
      [&](std::chrono::milliseconds pause) { events.push_back("wait " + std::to_string(pause.count())); });
  return events;
}

TEST(WindowWatch, LooksAfterThreeSecondsThenEveryEightWhileAWindowIsOpen) {
  using Events = std::vector<std::string>;
  EXPECT_EQ(watched(WindowWatch{}, {false}), (Events{"wait 3000", "look"}));
  EXPECT_EQ(watched(WindowWatch{}, {true, true, false}),
            (Events{"wait 3000", "look", "wait 8000", "look", "wait 8000", "look"}));
  EXPECT_EQ(watched(WindowWatch{40ms, 70ms}, {true, false}), (Events{"wait 40", "look", "wait 70", "look"}));
}

// A valid number replaces both waits, but is raised to at least 100 and capped at each default:
// "3001" gives 3000 and 3001. Text that is not a plain positive number, or is too large to hold,
// leaves the defaults.
TEST(WindowWatch, TestsMayOnlyShortenTheWaits) {
  const struct {
    const char* value;
    long long firstCheck, interval;
  } cases[] = {
      {"", 3000, 8000},     {"abc", 3000, 8000},  {"0", 3000, 8000},     {"-5", 3000, 8000},
      {"100ms", 3000, 8000}, {"99", 100, 100},    {"100", 100, 100},     {"101", 101, 101},
      {"2999", 2999, 2999}, {"3000", 3000, 3000}, {"3001", 3000, 3001},  {"7999", 3000, 7999},
      {"8000", 3000, 8000}, {"8001", 3000, 8000}, {"99999999999999999999", 3000, 8000},
  };
  for (const auto& c : cases) {
    const WindowWatch timing = windowWatchFor(c.value);
    EXPECT_EQ(timing.firstCheck.count(), c.firstCheck) << c.value;
    EXPECT_EQ(timing.interval.count(), c.interval) << c.value;
  }
  // The rows above spell out 3000 and 8000, so a change to these constants must be made there too.
  EXPECT_EQ(kRunnerFirstWindowCheck, 3s);
  EXPECT_EQ(kRunnerWindowCheckInterval, 8s);
}

}  // namespace
}  // namespace sonavela
