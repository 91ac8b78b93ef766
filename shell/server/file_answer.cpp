/*
 * Streams a file from disk to a writer in pieces, promising the size read beforehand as
 * Content-Length and breaking the answer off when the count of bytes sent differs from it.
 */
#include "server/file_answer.h"

#include <cstdio>

#include "core/limits.h"
#include "platform/platform.h"

namespace sonavela {

bool sendFile(const std::string& path, http::Response head, bool headOnly, http::ResponseWriter& writer) {
  const std::optional<std::uint64_t> size = platform::fileSize(path);
  std::FILE* file = size ? platform::openForReading(path) : nullptr;
  if (!file) return false;
  head.setHeader("Content-Length", std::to_string(*size));
  if (!writer.begin(head) || headOnly) {
    std::fclose(file);
    writer.finish();
    return true;
  }
  std::string piece(kFilePiece, '\0');
  std::uint64_t sent = 0;
  for (size_t n; sent < *size && (n = std::fread(piece.data(), 1, piece.size(), file)) > 0; sent += n) {
    if (!writer.write({piece.data(), n})) break;
  }
  std::fclose(file);
  // The counts can differ when the file changed size meanwhile, or when a failed write left the
  // loop before its piece was counted.
  if (sent != *size) writer.abort();
  writer.finish();
  return true;
}

}  // namespace sonavela
