// Streams a 200 MB clip through the local server's /clip relay and straight from the same loopback
// upstream in one run, and reports the ratio, the process's memory while relaying, and whether 32
// parallel relayed downloads finish while the ping keeps answering.

#include <utility>  // before Asio, whose 1.74 headers use std::exchange without it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "fake_upstream.h"
#include "relay/relays.h"
#include "server/loopback_client.h"
#include "server/server.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using sonavela::testing::FakeAnswer;

constexpr std::uint64_t kClipBytes = 200'000'000;
constexpr std::uint64_t kParallelClipBytes = 16'000'000;
// At the 1.3 MB/s given in the label below, one paced download lasts about six seconds, long
// enough for many pings to fall inside the run.
constexpr std::uint64_t kPacedClipBytes = 8'000'000;
constexpr int kParallel = 32;
// An odd count gives the sorted ratios a true middle: 5 / 2 is index 2, the third of five.
constexpr int kRounds = 5;
constexpr int kFirstPort = 36841;  // clear of the app's range and of the tests' ports

struct Download {
  int status = 0;
  std::uint64_t bytes = 0;
  double seconds = 0;
};

// GET on loopback, counting the body's bytes without keeping them.
Download download(int port, const std::string& target) {
  // The clock starts before the connection is made, so connecting and waiting for the head count
  // towards the time on both the direct and the relayed side.
  const auto start = Clock::now();
  asio::io_context ioc;
  tcp::socket socket(ioc);
  socket.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)});
  bhttp::request<bhttp::empty_body> request(bhttp::verb::get, target, 11);
  request.set(bhttp::field::host, "127.0.0.1:" + std::to_string(port));
  request.set(bhttp::field::connection, "close");
  bhttp::write(socket, request);

  beast::flat_buffer buffer;
  bhttp::response_parser<bhttp::buffer_body> parser;
  // Beast's default limit for a response body is far below 200 MB and would end the clip early
  // with an error.
  parser.body_limit(std::numeric_limits<std::uint64_t>::max());
  bhttp::read_header(socket, buffer, parser);
  Download result;
  result.status = static_cast<int>(parser.get().result_int());
  // One buffer serves the whole body. The client shares the process with the server, so a body
  // kept in memory would show up in the resident size being measured.
  std::vector<char> piece(256 * 1024);
  while (!parser.is_done()) {
    // buffer_body needs its pointer and size set again before each read, because the read leaves
    // in size the room that was not filled.
    parser.get().body().data = piece.data();
    parser.get().body().size = piece.size();
    beast::error_code ec;
    bhttp::read(socket, buffer, parser, ec);
    // need_buffer only says that the piece is full and more follows. Any other error ends the
    // loop, and the callers notice it by comparing the byte count with the expected size.
    if (ec && ec != bhttp::error::need_buffer) break;
    // With 262144 bytes offered and 62144 left unfilled, 200000 are added.
    result.bytes += piece.size() - parser.get().body().size;
  }
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

// Cuts off the six characters of "VmRSS:"; stol then skips the blanks and stops before the unit.
// Gives 0 when the file has no such line.
long residentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  return 0;
}

// Samples the resident size until stopped; keeps the peak.
class MemoryWatch {
 public:
  MemoryWatch() : thread_([this] {
    while (!stop_) {
      // Only this thread writes the peak, so a separate load and store lose no update. A spike
      // shorter than the 20 ms pause can go unseen.
      peak_ = std::max(peak_.load(), residentKiB());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }) {}
  // Must be called once before the watch is destroyed, since destroying a thread that is still
  // joinable ends the process. Joining first also means the last sample is in the value returned.
  long stop() {
    stop_ = true;
    thread_.join();
    return peak_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<long> peak_{0};
  // Declared last so that the flag and the peak are initialised before the thread starts using
  // them.
  std::thread thread_;
};

double megabytesPerSecond(const Download& d) { return d.bytes / d.seconds / 1e6; }

bool parallelRun(int port, const std::string& target, std::uint64_t size, const char* label) {
  std::atomic<int> running{kParallel}, failures{0};
  std::vector<std::thread> clients;
  // Read before the clients start, so their thread stacks and buffers are part of the growth
  // reported.
  const long before = residentKiB();
  MemoryWatch watch;
  const auto start = Clock::now();
  for (int i = 0; i < kParallel; ++i) {
    clients.emplace_back([&] {
      const Download d = download(port, target);
      // A failure is counted before the client signs off, and a short body counts as one even with
      // status 200.
      if (d.status != 200 || d.bytes != size) ++failures;
      --running;
    });
  }
  std::vector<double> pings;
  int pingFailures = 0;
  // The pings run on this thread and stop once the last client has signed off. If all finish
  // before the first look, the list stays empty, which the report allows for.
  while (running > 0) {
    const auto asked = Clock::now();
    auto ping = sonavela::loopbackGet(port, "/__tavil_ping", std::chrono::seconds(5), 16);
    if (!ping || ping.value().body != "ok") ++pingFailures;
    // A failed ping is timed too, so a time-out appears as the slowest one.
    pings.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (std::thread& client : clients) client.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const long peak = watch.stop();
  std::sort(pings.begin(), pings.end());
  std::printf("%d parallel downloads of %llu MB, %s: %d failed, %.1f s (%.0f MB/s in all), memory +%ld KiB; "
              "%zu pings while they ran, %d failed, median %.1f ms, slowest %.1f ms\n",
              kParallel, static_cast<unsigned long long>(size / 1'000'000), label, failures.load(), seconds,
              kParallel * size / seconds / 1e6, peak - before, pings.size(), pingFailures,
              pings.empty() ? 0.0 : pings[pings.size() / 2], pings.empty() ? 0.0 : pings.back());
  // Only failures decide the result; speed, memory and ping times are reported without a
  // threshold.
  return failures == 0 && pingFailures == 0;
}

}  // namespace

int main() {
  sonavela::testing::FakeUpstream upstream;
  upstream.on("/clip.bin", FakeAnswer{200, {{"Content-Type", "video/mp4"}}, {}, kClipBytes});
  upstream.on("/small.bin", FakeAnswer{200, {{"Content-Type", "video/mp4"}}, {}, kParallelClipBytes});
  FakeAnswer pacedClip{200, {{"Content-Type", "video/mp4"}}, {}, kPacedClipBytes};
  pacedClip.pieceDelay = std::chrono::milliseconds(50);
  upstream.on("/paced.bin", pacedClip);

  sonavela::relay::RelayConfig config;
  // Sends the relay's connections for this host name to the local upstream's port, so the request
  // names a clip host while the bytes stay on the machine.
  config.routing.loopbackHosts.push_back({"videos.pexels.com", upstream.port()});
  sonavela::ServerOptions options;
  options.firstPort = kFirstPort;
  options.relays = sonavela::relay::relayHandlers(std::make_shared<const sonavela::relay::Relays>(config));
  auto started = sonavela::startServer(options);
  if (!started) {
    std::fprintf(stderr, "server: %s\n", started.error().c_str());
    return 1;
  }
  const int port = started.value()->port();
  // Already percent-encoded up to the slash after the host, so a file name can simply be appended.
  const std::string relayed = "/clip?url=http%3A%2F%2Fvideos.pexels.com%2F";

  // Side by side, alternating: the machine is shared, so each round's ratio counts, not absolute speeds.
  const long baseline = residentKiB();
  Download bestDirect, bestRelayed;
  std::vector<double> ratios;
  long peak = 0;
  for (int round = 0; round < kRounds; ++round) {
    const Download direct = download(upstream.port(), "/clip.bin");
    // Started after the direct download, so that the peak covers the relayed one alone.
    MemoryWatch watch;
    const Download relay = download(port, relayed + "clip.bin");
    peak = std::max(peak, watch.stop());
    // A cut-off download would look faster than it was, so one incomplete round ends the run.
    if (direct.bytes != kClipBytes || relay.bytes != kClipBytes || relay.status != 200) {
      std::fprintf(stderr, "incomplete: direct %llu, relayed %llu bytes, status %d\n",
                   static_cast<unsigned long long>(direct.bytes), static_cast<unsigned long long>(relay.bytes),
                   relay.status);
      return 1;
    }
    std::printf("round %d: direct %.0f MB/s, relayed %.0f MB/s\n", round + 1, megabytesPerSecond(direct),
                megabytesPerSecond(relay));
    // Both sides carry the same bytes, so the times give the speed ratio: 0.20 s direct and 0.25 s
    // relayed make 0.8, or 80 %.
    ratios.push_back(direct.seconds / relay.seconds);
    // Round 0 is taken as it is, because no time is below the initial 0 seconds.
    if (round == 0 || direct.seconds < bestDirect.seconds) bestDirect = direct;
    if (round == 0 || relay.seconds < bestRelayed.seconds) bestRelayed = relay;
  }
  std::sort(ratios.begin(), ratios.end());
  std::printf("200 MB clip: best direct %.0f MB/s, best through /clip %.0f MB/s = %.0f %% of direct; "
              "median of the rounds' ratios %.0f %%\n",
              megabytesPerSecond(bestDirect), megabytesPerSecond(bestRelayed),
              100.0 * megabytesPerSecond(bestRelayed) / megabytesPerSecond(bestDirect), 100.0 * ratios[ratios.size() / 2]);
  std::printf("resident memory: %ld KiB before, peak %ld KiB while relaying (+%ld KiB)\n", baseline, peak,
              peak - baseline);

  // 32 relayed downloads at once, paced like downloads from the internet and then flat out, while the
  // ping is asked again and again.
  const bool paced = parallelRun(port, relayed + "paced.bin", kPacedClipBytes, "paced at 1.3 MB/s each");
  // Runs even when the paced run failed, so both reports are printed.
  const bool flatOut = parallelRun(port, relayed + "small.bin", kParallelClipBytes, "flat out");
  return paced && flatOut ? 0 : 1;
}
