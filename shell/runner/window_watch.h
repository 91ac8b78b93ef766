#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "core/limits.h"

namespace sonavela {

// When the runner looks for app windows once the browser process it started has ended.
struct WindowWatch {
  std::chrono::milliseconds firstCheck = kRunnerFirstWindowCheck;
  std::chrono::milliseconds interval = kRunnerWindowCheckInterval;
};

// The product's timing, unless `testInterval` (the test-only SONAVELA_TEST_WINDOW_CHECK_MS) names a
// number of milliseconds: end-to-end tests use it to look more often. It can only shorten the waits,
// and not below kRunnerShortestWindowCheck, so set by mistake it costs no more than a few extra looks.
WindowWatch windowWatchFor(std::string_view testInterval);

// Returns once no app window is left: waits `firstCheck`, then looks, waiting `interval` between
// looks while a window is open.
void watchWindows(const WindowWatch& timing, const std::function<bool()>& windowOpen,
                  const std::function<void(std::chrono::milliseconds)>& wait);

}  // namespace sonavela
