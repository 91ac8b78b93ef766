#pragma once

// Every limit and time-out of the shell, each named once. A flat list grouped by the part of the
// shell that keeps it, in that part's namespace. Tests that must be quick inject their own values;
// these stay what the product needs.

#include <chrono>
#include <cstddef>
#include <cstdint>

// --- server ---
namespace sonavela {
// The port tried first.
inline constexpr int kFirstServerPort = 8841;
// How many ports, from the first one on, are tried before giving up.
inline constexpr int kServerPortsTried = 39;
// Connections held open at once. Further ones wait in the listener's queue, and each newcomer ends
// the connection that has waited longest for its request, so idle or slow clients cannot crowd out the page.
inline constexpr int kServerMaxConnections = 64;
// From a connection's start (or the end of its last answer) until the request's headers are in.
inline constexpr std::chrono::seconds kServerHeaderDeadline{30};
// From the end of the headers until the whole body is in. The largest body taken arrives over
// loopback in seconds even from a busy browser.
inline constexpr std::chrono::seconds kServerBodyDeadline{60};
// A larger request body is refused.
inline constexpr std::uint64_t kBodyLimit = 256ull << 20;
// Bytes read from disk at a time when a file is served.
inline constexpr std::size_t kFilePiece = 256u << 10;
}  // namespace sonavela

// --- runner ---
namespace sonavela {
// For a running instance to answer its ping.
inline constexpr std::chrono::milliseconds kPingWait{1500};
// How much of a ping answer's body is read.
inline constexpr std::size_t kPingAnswerBytes = 16;
// After the app window's browser process ends, the first look for other app windows, then the pause between looks.
inline constexpr std::chrono::seconds kRunnerFirstWindowCheck{3};
inline constexpr std::chrono::seconds kRunnerWindowCheckInterval{8};
// The shortest look-out end-to-end tests may ask for.
inline constexpr std::chrono::milliseconds kRunnerShortestWindowCheck{100};
}  // namespace sonavela

// --- install ---
namespace sonavela {
// From the end of an uninstall to the removal of its folders.
inline constexpr std::chrono::seconds kFolderRemovalDelay{3};
}  // namespace sonavela

// --- relays ---
namespace sonavela::relay {
// A POST body forwarded to Agnes is cut at this size.
inline constexpr std::size_t kAgnesBodyLimit = 64ull << 20;
// A search answer from Pexels is cut at this size.
inline constexpr std::size_t kPexelsAnswerLimit = 8ull << 20;
// Redirects followed for one clip download.
inline constexpr int kClipRedirects = 8;
// Redirects followed for one API call.
inline constexpr int kApiRedirects = 10;
// For a whole API call, its answer included.
inline constexpr std::chrono::seconds kApiOverallLimit{300};
// From a clip request being sent to its answer's head; the body may then take as long as it takes.
inline constexpr std::chrono::seconds kClipHeadLimit{170};
}  // namespace sonavela::relay

// --- model cache ---
namespace sonavela::cache {
// From a model file request being sent to its answer's head; the body may then take as long as it takes.
inline constexpr std::chrono::seconds kModelHeadLimit{120};
// Redirects followed for one model file (the hub sends large files on to its file servers).
inline constexpr int kModelRedirects = 5;
}  // namespace sonavela::cache

// --- project store ---
namespace sonavela::store {
// A project's description, pictures and any other named file, each.
inline constexpr std::uint64_t kProjectFileLimit = 64ull << 20;
// One media file. The server holds a request's whole body in memory before it is answered, so a media
// file can be no larger than the largest body it takes.
inline constexpr std::uint64_t kProjectMediaLimit = kBodyLimit;
// Everything in one project folder together.
inline constexpr std::uint64_t kProjectLimit = 16ull << 30;
// Bytes written to disk at a time.
inline constexpr std::size_t kStoreWritePiece = 1u << 20;
}  // namespace sonavela::store

// --- upstream connections ---
namespace sonavela::net {
// For the TCP and TLS handshake.
inline constexpr std::chrono::seconds kConnectLimit{30};
// Idle connections kept for reuse, per host.
inline constexpr std::size_t kIdleConnectionsPerHost = 8;
// An idle connection is closed after this.
inline constexpr std::chrono::seconds kIdleConnectionTime{90};
// Between TCP keep-alive probes on a quiet connection.
inline constexpr std::chrono::seconds kKeepAliveProbeInterval{30};
// Between checks whether a silent exchange is still wanted.
inline constexpr std::chrono::milliseconds kCancelPoll{100};
// The longest redirect address the system resolves for us.
inline constexpr std::size_t kResolvedUrlChars = 8192;
}  // namespace sonavela::net
