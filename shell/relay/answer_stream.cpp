/*
 * Relays one upstream answer: head() lets the shape choose between streaming and a whole reply,
 * body() passes pieces on up to a limit, and end() comes last and sends a reply still held back.
 */
#include "relay/answer_stream.h"

#include <algorithm>

namespace sonavela::relay {

AnswerStream::AnswerStream(http::ResponseWriter& writer, bool headOnly, Shape shape, std::uint64_t bodyLimit)
    : writer_(writer), headOnly_(headOnly), shape_(std::move(shape)), bodyLimit_(bodyLimit) {}

bool AnswerStream::head(const net::Head& head) {
  Opening opening = shape_(head);
  if (opening.whole) {
    whole_ = std::move(opening.response);
    return false;
  }
  begun_ = true;
  return writer_.begin(opening.response) && !headOnly_;
}

bool AnswerStream::body(std::string_view piece) {
  // sent_ stays at or below bodyLimit_, so this cannot wrap. With a limit of 10 and 8 sent, a
  // piece of 5 is cut to 2 and the result is false.
  const std::uint64_t room = bodyLimit_ - sent_;
  const bool fits = piece.size() <= room;
  if (!fits) piece = piece.substr(0, room);
  sent_ += piece.size();
  return writer_.write(piece) && fits && sent_ < bodyLimit_;
}

void AnswerStream::end(const std::string& error,
                       const std::function<void(http::Response&, const std::string&)>& failure) {
  if (whole_) return writer_.send(std::move(*whole_));
  if (!begun_) {
    http::Response answer;
    failure(answer, error);
    return writer_.send(std::move(answer));
  }
  if (!error.empty()) writer_.abort();
  writer_.finish();
}

}  // namespace sonavela::relay
