/*
 * Fills a temporary neighbour of the target piece by piece, flushes and closes it, and only then
 * renames it over the target. From a failed write up to a failed final rename, an error also
 * removes the temporary file before its text is returned. A failed folder flush differs: it is
 * reported when the new file is already in place.
 */
#include "store/atomic_write.h"

#include <algorithm>
#include <cstdio>

#include "platform/platform.h"
#include "store/project_names.h"

namespace sonavela::store {

PieceSource piecesOf(std::string_view bytes, std::size_t pieceSize) {
  return [bytes, pieceSize]() mutable {
    const std::string_view piece = bytes.substr(0, std::min(pieceSize, bytes.size()));
    bytes.remove_prefix(piece.size());
    return piece;
  };
}

std::string temporaryPathFor(const std::string& path, char separator) {
  const std::size_t nameStart = path.find_last_of(separator) + 1;  // 0 without a folder
  // For "a/b.json" with '/', nameStart is 2 and the result is "a/.b.json.partial".
  return path.substr(0, nameStart) + "." + path.substr(nameStart) + ".partial";
}

std::string writeAtomically(const std::string& path, const PieceSource& pieces, bool keepPrevious, char separator) {
  const std::string temporary = temporaryPathFor(path, separator);
  std::FILE* file = platform::openForWriting(temporary);
  if (!file) return "Could not create " + temporary;
  bool written = true;
  for (std::string_view piece; written && !(piece = pieces()).empty();) {
    written = std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
  }
  // A short write skips the flush, but fclose still runs to release the handle. Its result counts
  // too, since closing can fail.
  const bool flushed = written && platform::flushToDisk(file);
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) {
    platform::removeFile(temporary);
    return "Could not write " + temporary;
  }
  // On a first save there is no old file to keep, so this step is passed over.
  if (keepPrevious && platform::fileKind(path) == platform::FileKind::file &&
      !platform::replaceFile(path, path + std::string(kPreviousEnding))) {
    platform::removeFile(temporary);
    return "Could not keep the previous copy of " + path;
  }
  if (!platform::replaceFile(temporary, path)) {
    platform::removeFile(temporary);
    return "Could not put the new " + path + " in place";
  }
  const std::size_t separatorAt = path.find_last_of(separator);
  if (!platform::flushFolder(separatorAt == std::string::npos ? "." : path.substr(0, separatorAt + 1))) {
    return "Could not flush the folder of " + path;
  }
  return {};
}

}  // namespace sonavela::store
