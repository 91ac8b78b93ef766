/*
 * A response writer for tests that keeps a handler's answer in public fields, body pieces joined,
 * so a test can read them after the call.
 */
#pragma once

#include <string>

#include "server/http_types.h"

namespace sonavela::testing {

// Collects what a handler answers, as a client would see it.
class RecordingWriter : public http::ResponseWriter {
 public:
  bool begin(const http::Response& head) override {
    ++begins;
    answer.status = head.status;
    answer.headers = head.headers;
    return true;
  }
  bool write(std::string_view bytes) override {
    body += bytes;
    return true;
  }
  void finish() override { finished = true; }
  void abort() override { aborted = true; }
  // The writer never sets gone itself; a test may.
  bool clientGone() override { return gone; }

  http::Response answer;
  std::string body;
  int begins = 0;
  bool finished = false, aborted = false, gone = false;
};

}  // namespace sonavela::testing
