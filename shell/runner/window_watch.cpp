/*
 * Reads the window-check timing from text and runs the wait-then-look loop, with both the look and
 * the wait passed in so that the loop itself touches neither windows nor a clock.
 */
#include "runner/window_watch.h"

#include <algorithm>
#include <charconv>

namespace sonavela {

WindowWatch windowWatchFor(std::string_view testInterval) {
  WindowWatch timing;
  long long ms = 0;
  const auto [end, ec] = std::from_chars(testInterval.data(), testInterval.data() + testInterval.size(), ms);
  // The whole text must be a number, so "50ms" keeps the defaults, as do "", "0" and "-5".
  if (testInterval.empty() || ec != std::errc() || end != testInterval.data() + testInterval.size() || ms <= 0) {
    return timing;
  }
  const std::chrono::milliseconds wanted = std::max<std::chrono::milliseconds>(
      std::chrono::milliseconds(ms), kRunnerShortestWindowCheck);
  timing.firstCheck = std::min(timing.firstCheck, wanted);
  timing.interval = std::min(timing.interval, wanted);
  return timing;
}

void watchWindows(const WindowWatch& timing, const std::function<bool()>& windowOpen,
                  const std::function<void(std::chrono::milliseconds)>& wait) {
  wait(timing.firstCheck);
  while (windowOpen()) wait(timing.interval);
}

}  // namespace sonavela
