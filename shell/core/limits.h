#pragma once

// The shell's limits and time-outs, by subsystem. Tests that need them short inject their own
// values; the product uses these.

#include <chrono>

namespace sonavela {

// --- local server ---
// Connections held open at once. Further ones wait in the listener's queue, and each newcomer ends
// the connection that has waited longest for its request, so idle or slow clients cannot crowd out the page.
inline constexpr int kServerMaxConnections = 64;
// From a connection's start (or the end of its last answer) until the request's headers are in.
inline constexpr std::chrono::seconds kServerHeaderDeadline{30};
// From the end of the headers until the whole body is in. The largest body taken arrives over
// loopback in seconds even from a busy browser.
inline constexpr std::chrono::seconds kServerBodyDeadline{60};

// --- app runner ---
// After the app window's browser process ends, the first look for other app windows, then the pause between looks.
inline constexpr std::chrono::seconds kRunnerFirstWindowCheck{3};
inline constexpr std::chrono::seconds kRunnerWindowCheckInterval{8};
// The shortest look-out end-to-end tests may ask for.
inline constexpr std::chrono::milliseconds kRunnerShortestWindowCheck{100};

}  // namespace sonavela
