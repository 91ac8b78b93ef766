#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "test_certificate.h"

namespace sonavela::testing {

struct SeenRequest {
  std::string method, target, body;
  HeaderList headers;
  std::string header(std::string_view name) const;  // empty when absent
};

struct FakeAnswer {
  int status = 200;
  HeaderList headers;
  std::string body;
  std::uint64_t generatedBytes = 0;  // a body of this many pattern bytes instead of `body`
  bool holdHead = false;             // answers nothing until the client gives up
  std::chrono::milliseconds headDelay{0}, bodyDelay{0};
  std::chrono::milliseconds pieceDelay{0};  // between 64 KiB pieces of a generated body
  std::uint64_t cutAfter = 0;  // closes the connection after this many body bytes; 0 sends it all
};

// The byte at `offset` of a generated body.
inline char patternByte(std::uint64_t offset) { return static_cast<char>('a' + offset % 26); }

// An upstream server on 127.0.0.1 at a free port, plain or with TLS, answering by path.
class FakeUpstream {
 public:
  using Handler = std::function<FakeAnswer(const SeenRequest&)>;

  explicit FakeUpstream(const TestCertificate* tls = nullptr);
  ~FakeUpstream();
  FakeUpstream(const FakeUpstream&) = delete;
  FakeUpstream& operator=(const FakeUpstream&) = delete;

  int port() const;
  // Answers requests whose target, without the query, is `path`; others get 404.
  void on(const std::string& path, Handler handler);
  void on(const std::string& path, FakeAnswer answer);

  std::vector<SeenRequest> seen() const;
  int connections() const;
  // Whether `count` held answers have seen their client go away within `limit`.
  bool waitAbandoned(int count, std::chrono::seconds limit) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sonavela::testing
