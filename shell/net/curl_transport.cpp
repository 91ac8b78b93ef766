// The upstream transport on libcurl: one easy handle per exchange, taken from a pool per origin so
// that its idle connection is reused.

#include <curl/curl.h>
#include <sys/socket.h>

#include <map>
#include <mutex>

#include "core/limits.h"
#include "core/text.h"
#include "net/transport.h"
#include "net/url.h"
#include "platform/platform.h"

namespace sonavela::net {

namespace {

using Clock = std::chrono::steady_clock;

// Large reads keep the number of writes to the page low on fast links.
constexpr long kReadBuffer = 256 * 1024;

struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

// curl returns the head of the list, which for a list that is not empty is the pointer already
// owned. It is released before the reset, which would otherwise free the list just extended. On
// failure curl returns null and the old list stays owned.
void append(Slist& list, const std::string& line) {
  curl_slist* grown = curl_slist_append(list.get(), line.c_str());
  if (grown) {
    list.release();
    list.reset(grown);
  }
}

// Idle easy handles, each holding at most one connection, kept per origin for a while.
class HandlePool {
 public:
  explicit HandlePool(const Limits& limits) : limits_(limits) {}
  ~HandlePool() {
    for (auto& [origin, idle] : idle_) {
      for (const Idle& entry : idle) curl_easy_cleanup(entry.handle);
    }
  }

  // Hands out the handle returned last for this origin, as its connection is the likeliest to be
  // still open, or a new one if none is idle. The result is null when curl cannot create a handle.
  // The caller owns the handle until it passes it to give.
  CURL* take(const std::string& origin) {
    CURL* handle = nullptr;
    std::vector<CURL*> expired;
    {
      std::lock_guard lock(mutex_);
      expired = sweep();
      if (auto it = idle_.find(origin); it != idle_.end() && !it->second.empty()) {
        handle = it->second.back().handle;
        it->second.pop_back();
      }
    }
    // Done after the lock is released, because closing connections can take time and would hold up
    // other exchanges.
    for (CURL* old : expired) curl_easy_cleanup(old);
    if (handle) {
      // Clears the options of the previous exchange but keeps the open connection, which is what
      // the pool is for.
      curl_easy_reset(handle);
      return handle;
    }
    return curl_easy_init();
  }

  void give(const std::string& origin, CURL* handle) {
    {
      std::lock_guard lock(mutex_);
      std::vector<Idle>& idle = idle_[origin];
      // Beyond idlePerHost the handle is closed instead of kept, again outside the lock.
      if (idle.size() < limits_.idlePerHost) {
        idle.push_back({handle, Clock::now()});
        return;
      }
    }
    curl_easy_cleanup(handle);
  }

 private:
  struct Idle {
    CURL* handle;
    Clock::time_point since;
  };

  // The caller must hold mutex_. Takes expired entries of every origin out of the pool and returns
  // their handles for the caller to close. With an idleTime of 90 s, a handle given back 100 s ago
  // goes and one from 80 s ago stays.
  std::vector<CURL*> sweep() {
    std::vector<CURL*> expired;
    const auto limit = Clock::now() - limits_.idleTime;
    for (auto& [origin, idle] : idle_) {
      std::erase_if(idle, [&](const Idle& entry) {
        if (entry.since > limit) return false;
        expired.push_back(entry.handle);
        return true;
      });
    }
    return expired;
  }

  const Limits limits_;
  // Guards idle_; limits_ is const and needs no lock.
  std::mutex mutex_;
  std::map<std::string, std::vector<Idle>> idle_;
};

// The state of one exchange, shared with curl's callbacks.
struct Exchange {
  Exchange(Receiver& r, CURL* h, std::optional<std::chrono::milliseconds> wait)
      : receiver(r), handle(h), headerWait(wait) {}
  Receiver& receiver;
  CURL* handle;
  std::optional<std::chrono::milliseconds> headerWait;
  // lastPoll copies started and so must be declared after it. The first cancellation poll
  // therefore comes one kCancelPoll after the start.
  Clock::time_point started = Clock::now(), lastPoll = started;
  Head head;
  // stopped records that the receiver wanted no more, which curl itself can only report as a write
  // error.
  bool headDone = false, stopped = false;
  std::string abortReason;
};

// Upstream sockets are close-on-exec from the moment they exist: a process the app starts at the
// same time never inherits one.
curl_socket_t openSocket(void*, curlsocktype, curl_sockaddr* address) {
  // The flag is part of the socket call itself: set in a second step, it would leave a gap in
  // which a new process could inherit the socket.
  return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// curl calls this once per header line, and the data has no terminating zero. Lines gather in
// x.head until the blank line that ends the head, which then goes to the receiver in one piece.
size_t onHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto& x = *static_cast<Exchange*>(user);
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    // A new head: an interim answer's lines are dropped with it.
    x.head = Head{};
    // In "HTTP/1.1 200 OK" the space is at 8, so the three characters from 9 on give 200. Without
    // a space the status is 0, and the head is not delivered.
    const size_t space = line.find(' ');
    x.head.status = space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
  } else if (trimmed(line).empty()) {
    // A status below 200 is interim and the real answer is still to come, so the receiver does not
    // see it.
    if (x.head.status >= 200) {
      x.headDone = true;
      if (!x.receiver.head(x.head)) {
        x.stopped = true;
        // Any count other than the one received makes curl end the transfer; stopped tells
        // exchange that this was intended.
        return 0;
      }
    }
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    x.head.headers.emplace_back(std::string(trimmed(line.substr(0, colon))),
                                std::string(trimmed(line.substr(colon + 1))));
  }
  return size * count;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto& x = *static_cast<Exchange*>(user);
  if (!x.receiver.body(std::string_view(data, size * count))) {
    x.stopped = true;
    return 0;
  }
  return size * count;
}

// curl calls this often during a transfer and also while nothing arrives, so cancelling works on a
// silent connection. A nonzero return aborts the transfer, with the reason left in abortReason.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& x = *static_cast<Exchange*>(user);
  const auto now = Clock::now();
  // Limits how often the receiver is asked, as curl may call far more often than that.
  if (now - x.lastPoll >= kCancelPoll) {
    x.lastPoll = now;
    if (x.receiver.cancelled()) {
      x.abortReason = "the request was cancelled";
      return 1;
    }
  }
  if (!x.headDone && x.headerWait) {
    curl_off_t sentAfter = 0;  // microseconds from the start until the request went out
    curl_easy_getinfo(x.handle, CURLINFO_PRETRANSFER_TIME_T, &sentAfter);
    // Time spent on lookup, connecting and TLS does not count. If these took 300 ms and headerWait
    // is 10 s, the abort comes after 10.3 s. Zero means that the transfer has not got that far
    // yet.
    if (sentAfter > 0 && now - x.started - std::chrono::microseconds(sentAfter) > *x.headerWait) {
      x.abortReason = "timeout awaiting response headers";
      return 1;
    }
  }
  return 0;
}

class CurlTransport : public Transport {
 public:
  CurlTransport(const Limits& limits, const Routing& routing) : limits_(limits), routing_(routing), pool_(limits) {
    static std::once_flag once;
    // curl's global setup has to run once per process before the first handle is made, however
    // many transports there are.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    for (const Routing::HostRoute& route : routing.loopbackHosts) {
      append(loopbackRoutes_, route.host + "::127.0.0.1:" + std::to_string(route.port));
    }
  }

  // Runs one transfer on the calling thread and blocks until it ends. Empty means a complete
  // answer or a receiver that wanted no more; other results say what went wrong.
  std::string exchange(const Request& request, Receiver& receiver, Deadline deadline) override {
    long timeoutMs = 0;
    if (deadline) {
      timeoutMs = static_cast<long>(
          std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count());
      // Zero must not reach curl, which takes it as no limit at all. Less than one millisecond
      // left rounds down to 0 and counts as run out.
      if (timeoutMs <= 0) return "timeout: the time for the whole exchange ran out";
    }
    const std::optional<Url> url = parseUrl(request.url);
    // Scheme and port are part of the key, so that http and https on one host do not share pooled
    // handles.
    const std::string origin = url ? url->scheme + "://" + url->host + ":" + std::to_string(url->port) : "";
    CURL* handle = pool_.take(origin);
    if (!handle) return "could not start a transfer";

    // curl keeps only pointers to x, both lists and errorText, so they have to live until the
    // transfer is over.
    Exchange x(receiver, handle, limits_.headerWait);
    Slist headers = requestHeaders(request);
    const Slist pinned = request.connectTo ? connectTo(*request.connectTo) : Slist();
    char errorText[CURL_ERROR_SIZE] = "";
    configure(handle, request, url, x, headers.get(), errorText);
    // Must follow configure: curl keeps only the last list set, so the checked address replaces
    // the loopback routes.
    if (pinned) curl_easy_setopt(handle, CURLOPT_CONNECT_TO, pinned.get());
    if (timeoutMs > 0) curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);

    const CURLcode code = curl_easy_perform(handle);
    // Given back after a failure too; curl drops a broken connection from the handle itself.
    pool_.give(origin, handle);

    // Checked before the code, since curl reports the receiver's stop as an error. abortReason
    // comes next because it says more than curl's general "aborted by callback".
    if (x.stopped) return {};
    if (!x.abortReason.empty()) return x.abortReason;
    if (code != CURLE_OK) return errorText[0] ? errorText : curl_easy_strerror(code);
    // curl can succeed without a final head having arrived, for example when the status line held
    // no usable status.
    if (!x.headDone) return "the server sent no answer";
    return {};
  }

 private:
  static Slist requestHeaders(const Request& request) {
    Slist list;
    for (const auto& [name, value] : request.headers) {
      // A line break would smuggle in a header of its own.
      if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
        continue;
      }
      append(list, name + ": " + value);
    }
    append(list, "Expect:");  // no waiting for "100 Continue" before a body
    return list;
  }

  // Every host and port of the exchange goes to the checked address, so curl looks nothing up itself.
  static Slist connectTo(const Endpoint& endpoint) {
    // An IPv6 address needs brackets to keep its colons apart from the one before the port: "::1"
    // with port 443 gives "::[::1]:443". The leading "::" leaves host and port empty, which
    // matches every one.
    const bool v6 = endpoint.address.find(':') != std::string::npos;
    Slist list;
    append(list, "::" + (v6 ? "[" + endpoint.address + "]" : endpoint.address) + ":" + std::to_string(endpoint.port));
    return list;
  }

  // Expects a new or freshly reset handle, as it sets only what differs from curl's defaults.
  // Following redirects is off by default and stays off, so a redirect arrives as an ordinary head
  // and Client decides about it.
  void configure(CURL* h, const Request& request, const std::optional<Url>& url, Exchange& x, curl_slist* headers,
                 char* errorText) const {
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which does not go together with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, openSocket);
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connect.count()));
    curl_easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(h, CURLOPT_TCP_KEEPIDLE, static_cast<long>(kKeepAliveProbeInterval.count()));
    curl_easy_setopt(h, CURLOPT_TCP_KEEPINTVL, static_cast<long>(kKeepAliveProbeInterval.count()));
    // Keeps the pool's rule of at most one connection per handle.
    curl_easy_setopt(h, CURLOPT_MAXCONNECTS, 1L);
    curl_easy_setopt(h, CURLOPT_MAXAGE_CONN,
                     static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(limits_.idleTime).count()));
    curl_easy_setopt(h, CURLOPT_BUFFERSIZE, kReadBuffer);
    // Otherwise a proxy's "200" to CONNECT would reach onHeaderLine and be taken for the server's
    // final head.
    curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeaderLine);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &x);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &x);
    // Progress calls are off by default; without this, onProgress would not run, and neither
    // cancelling nor the header limit would work.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &x);
    if (loopbackRoutes_) curl_easy_setopt(h, CURLOPT_CONNECT_TO, loopbackRoutes_.get());
    if (!routing_.extraCaFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, routing_.extraCaFile.c_str());

    // libcurl reads only the lower-case http_proxy, as a guard for CGI programs; we are none.
    if (url && url->scheme == "http" && platform::getEnv("http_proxy").empty()) {
      if (const std::string proxy = platform::getEnv("HTTP_PROXY"); !proxy.empty()) {
        curl_easy_setopt(h, CURLOPT_PROXY, proxy.c_str());
      }
    }

    if (request.method == "GET") {
      curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
      // Tells curl not to wait for a body, which an answer to HEAD does not have even when it
      // states a length.
      curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else if (request.method == "POST" || !request.body.empty()) {
      // The size is given explicitly because a body may contain zero bytes. curl does not copy the
      // data, so request.body has to stay unchanged until the transfer ends.
      curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
      // Another method with a body, such as PUT, is sent the way a POST is, with only the method
      // name replaced.
      if (request.method != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    } else {
      curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
  }

  const Limits limits_;
  const Routing routing_;
  HandlePool pool_;
  // Filled in the constructor and only read afterwards, so that exchanges can share it.
  Slist loopbackRoutes_;
};

}  // namespace

std::unique_ptr<Transport> makeTransport(const Limits& limits, const Routing& routing) {
  return std::make_unique<CurlTransport>(limits, routing);
}

}  // namespace sonavela::net
