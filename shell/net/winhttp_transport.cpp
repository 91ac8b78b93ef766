// The upstream transport on WinHTTP. One session per transport: WinHTTP keeps and reuses the idle
// connections of a session itself. Redirects are never followed here; the client above decides.

#include <windows.h>
#include <winhttp.h>

#include <memory>

#include "core/text.h"
#include "net/ip_address.h"
#include "net/transport.h"
#include "platform/platform.h"
#include "platform/win32/win32_support.h"

namespace sonavela::net {

namespace {

using platform::win32::narrow;
using platform::win32::widen;

// Also the largest piece a receiver gets in one call.
constexpr DWORD kReadBuffer = 128 * 1024;

// Closes session, connection and request handles alike; unique_ptr skips the call for a null one.
struct HandleCloser {
  void operator()(void* handle) const { WinHttpCloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// The error code is read before any string is built, since later calls may overwrite it.
std::string winhttpError(const char* step) {
  const DWORD code = GetLastError();
  return std::string(step) + ": " + platform::win32::errorText(code, L"winhttp.dll");
}

// The proxy the environment names, as WinHTTP takes it ("http=host:port;https=host:port").
std::wstring proxyFromEnvironment() {
  auto hostPort = [](std::string value) {
    if (const size_t scheme = value.find("://"); scheme != std::string::npos) value = value.substr(scheme + 3);
    if (const size_t slash = value.find('/'); slash != std::string::npos) value.resize(slash);
    return value;
  };
  // The upper-case name wins; the lower-case one is read only when that is unset or empty. With
  // neither set the list stays empty, which the constructor takes as a sign to use the system's
  // proxy settings.
  std::string http = platform::getEnv("HTTP_PROXY"), https = platform::getEnv("HTTPS_PROXY");
  if (http.empty()) http = platform::getEnv("http_proxy");
  if (https.empty()) https = platform::getEnv("https_proxy");
  std::string list;
  if (!http.empty()) list += "http=" + hostPort(http);
  if (!https.empty()) list += (list.empty() ? "" : ";") + std::string("https=") + hostPort(https);
  return widen(list);
}

// The hosts to reach without the proxy. NO_PROXY separates them with commas and WinHTTP with
// semicolons, so "a.test,b.test" becomes "a.test;b.test".
std::wstring bypassFromEnvironment() {
  std::string noProxy = platform::getEnv("NO_PROXY");
  if (noProxy.empty()) noProxy = platform::getEnv("no_proxy");
  for (char& c : noProxy) {
    if (c == ',') c = ';';
  }
  return widen(noProxy);
}

// Notes the address WinHTTP connects to, into the exchange's context.
void CALLBACK notePeer(HINTERNET, DWORD_PTR context, DWORD status, LPVOID information, DWORD) {
  // Each attempt overwrites the one before, so the string ends up holding the last address tried.
  if (status == WINHTTP_CALLBACK_STATUS_CONNECTING_TO_SERVER && context && information) {
    *reinterpret_cast<std::string*>(context) = narrow(static_cast<const wchar_t*>(information));
  }
}

// Splits WinHTTP's raw header block into name and value pairs, keeping their order and any
// repeated names.
Headers parseRawHeaders(const std::wstring& raw) {
  Headers headers;
  const std::string text = narrow(raw);
  // `start` stays on the line break before the next line, hence the +2 at each use. With breaks at
  // 15 and 40, the line begins at 17 and is 23 characters long.
  size_t start = text.find("\r\n");  // the status line comes first
  while (start != std::string::npos && start + 2 < text.size()) {
    const size_t end = text.find("\r\n", start + 2);
    const std::string line = text.substr(start + 2, end == std::string::npos ? std::string::npos : end - start - 2);
    // Only the first colon splits, so a value such as a time or a URL keeps its own. The empty
    // line that ends the block has no colon and is dropped.
    if (const size_t colon = line.find(':'); colon != std::string::npos) {
      headers.emplace_back(line.substr(0, colon), trimmed(std::string_view(line).substr(colon + 1)));
    }
    start = end;
  }
  return headers;
}

// Holds one session for its lifetime, while each exchange opens its own connection and request
// handles and closes them on every return path. The session is synchronous, so calls block and the
// receiver runs on the thread that called exchange.
class WinHttpTransport : public Transport {
 public:
  WinHttpTransport(const Limits& limits, const Routing& routing) : limits_(limits), routing_(routing) {
    const std::wstring proxy = proxyFromEnvironment(), bypass = bypassFromEnvironment();
    // A proxy named in the environment takes precedence over the system's automatic settings. The
    // bypass list is passed only along with such a proxy.
    session_.reset(WinHttpOpen(L"Sonavela", proxy.empty() ? WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY : WINHTTP_ACCESS_TYPE_NAMED_PROXY,
                               proxy.empty() ? WINHTTP_NO_PROXY_NAME : proxy.c_str(),
                               proxy.empty() || bypass.empty() ? WINHTTP_NO_PROXY_BYPASS : bypass.c_str(), 0));
  }

  std::string exchange(const Request& request, Receiver& receiver, Deadline deadline) override {
    if (!session_) return winhttpError("WinHttpOpen");
    const std::wstring url = widen(request.url);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // As with any length of -1 here, WinHTTP returns pointers into `url`, which therefore has to
    // stay alive while `parts` is read.
    parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url.c_str(), 0, 0, &parts)) return winhttpError("WinHttpCrackUrl");
    std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    INTERNET_PORT port = parts.nPort;
    std::wstring hostHeader;
    for (const Routing::HostRoute& route : routing_.loopbackHosts) {
      // The Host header is built before host and port are overwritten, so the server still sees
      // the name and port of the original URL.
      if (narrow(host) == route.host) {
        hostHeader = L"Host: " + host + L":" + std::to_wstring(port) + L"\r\n";
        host = L"127.0.0.1";
        port = static_cast<INTERNET_PORT>(route.port);
      }
    }
    // The query arrives apart from the path: "/a" and "?b=1" are joined to "/a?b=1".
    const std::wstring target = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                                std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);

    Handle connection(WinHttpConnect(session_.get(), host.c_str(), port, 0));
    if (!connection) return winhttpError("WinHttpConnect");
    // TLS follows from the scheme, not the port, so https on an unusual port is still encrypted.
    Handle call(WinHttpOpenRequest(connection.get(), widen(request.method).c_str(), target.c_str(), nullptr,
                                   WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                   parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0));
    if (!call) return winhttpError("WinHttpOpenRequest");

    // WinHTTP cannot be told which address to connect to and still name the host in TLS, so a
    // pinned exchange goes straight to the host and its connection is held to the checked address.
    std::string peer;
    // The proxy has to be off for the comparison below: with one in between, the callback would
    // report the proxy's address instead of the host's.
    if (request.connectTo) {
      WINHTTP_PROXY_INFO direct{WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr};
      WinHttpSetOption(call.get(), WINHTTP_OPTION_PROXY, &direct, sizeof direct);
      WinHttpSetStatusCallback(call.get(), notePeer, WINHTTP_CALLBACK_FLAG_CONNECT_TO_SERVER, 0);
    }
    DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    // A redirect therefore reaches receiver.head like any other answer, with its 3xx status.
    WinHttpSetOption(call.get(), WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never);
    const int connectMs = static_cast<int>(limits_.connect.count());
    // To WinHTTP a timeout of 0 means no limit, which is what an empty headerWait asks for.
    const int headerMs = limits_.headerWait ? static_cast<int>(limits_.headerWait->count()) : 0;
    // The four limits are for resolving, connecting, sending and receiving, in that order.
    // Resolving has none, and sending shares the connect limit.
    WinHttpSetTimeouts(call.get(), 0, connectMs, connectMs, remainingMs(deadline, headerMs));

    std::wstring headerText = hostHeader;
    for (const auto& [name, value] : request.headers) headerText += widen(name) + L": " + widen(value) + L"\r\n";
    const bool sendBody = !request.body.empty() || request.method == "POST";
    // WinHTTP takes a non-const pointer but only reads from it. It does not copy the body, so the
    // request must stay unchanged until the response is received.
    void* body = sendBody ? const_cast<char*>(request.body.data()) : WINHTTP_NO_REQUEST_DATA;
    const DWORD bodySize = static_cast<DWORD>(request.body.size());
    // The result is kept rather than tested at once, so that a wrong peer is reported ahead of a
    // send error. The length of -1 lets WinHTTP measure the header text, and the address of `peer`
    // is the context handed to notePeer.
    const bool sent =
        WinHttpSendRequest(call.get(), headerText.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headerText.c_str(),
                           static_cast<DWORD>(-1), body, sendBody ? bodySize : 0, sendBody ? bodySize : 0,
                           reinterpret_cast<DWORD_PTR>(&peer));
    // No connection made (one kept from before was reused) leaves `peer` empty.
    if (request.connectTo && !peer.empty() && !sameAddress(peer, request.connectTo->address)) {
      return "connected to " + peer + ", not to the address that was checked (" + request.connectTo->address + ")";
    }
    if (!sent) return winhttpError("WinHttpSendRequest");
    if (!WinHttpReceiveResponse(call.get(), nullptr)) return winhttpError("WinHttpReceiveResponse");

    Head head;
    DWORD status = 0, size = sizeof status;
    WinHttpQueryHeaders(call.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                        &status, &size, WINHTTP_NO_HEADER_INDEX);
    head.status = static_cast<int>(status);
    // The first query has no buffer and fails on purpose, leaving the needed size in bytes,
    // terminator included. The second fills the buffer and sets the size without the terminator. A
    // block of 19 characters gives 40 bytes, then 38, and the resize drops the extra character.
    size = 0;
    WinHttpQueryHeaders(call.get(), WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, nullptr, &size,
                        WINHTTP_NO_HEADER_INDEX);
    std::wstring raw(size / sizeof(wchar_t), L'\0');
    if (WinHttpQueryHeaders(call.get(), WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, raw.data(), &size,
                            WINHTTP_NO_HEADER_INDEX)) {
      raw.resize(size / sizeof(wchar_t));
      head.headers = parseRawHeaders(raw);
    }
    // A receiver that declines the body is no failure, hence the empty result; closing the handles
    // abandons the rest of the answer.
    if (!receiver.head(head)) return {};

    // The body may take as long as it takes, unless the whole exchange has a deadline.
    WinHttpSetTimeouts(call.get(), 0, connectMs, connectMs, remainingMs(deadline, 0));
    std::string buffer(kReadBuffer, '\0');
    for (;;) {
      if (receiver.cancelled()) return {};
      // The receive timeout bounds a single read, while this check bounds their sum, so an answer
      // trickling in small pieces still comes to an end.
      if (deadline && std::chrono::steady_clock::now() >= *deadline) return "the answer took too long";
      DWORD read = 0;
      if (!WinHttpReadData(call.get(), buffer.data(), kReadBuffer, &read)) return winhttpError("WinHttpReadData");
      // A successful read of zero bytes marks the end of the body.
      if (read == 0) return {};
      // The view points into the buffer that the next read overwrites, so a receiver has to copy
      // what it wants to keep.
      if (!receiver.body(std::string_view(buffer.data(), read))) return {};
    }
  }

 private:
  // Milliseconds left before the deadline, or `fallback` (0: no limit) when there is none.
  static int remainingMs(const Deadline& deadline, int fallback) {
    if (!deadline) return fallback;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
    // At least 1, because 0 would switch the limit off: a deadline 200 ms in the past gives 1, not
    // -200 or 0.
    const int ms = static_cast<int>(std::max<long long>(1, left.count()));
    // The shorter limit wins: 5000 ms left with a fallback of 30000 gives 5000, and 40000 left
    // gives 30000. A fallback of 0 sets no cap of its own.
    return fallback > 0 ? std::min(ms, fallback) : ms;
  }

  Limits limits_;
  Routing routing_;
  Handle session_;
};

}  // namespace

// Limits and routing are copied into the transport, so the caller's objects need not outlive this
// call.
std::unique_ptr<Transport> makeTransport(const Limits& limits, const Routing& routing) {
  return std::make_unique<WinHttpTransport>(limits, routing);
}

}  // namespace sonavela::net
