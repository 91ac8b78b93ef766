#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sonavela::store {

// Gives the bytes to write one piece at a time; an empty piece ends them.
using PieceSource = std::function<std::string_view()>;

// Bytes already in memory, in pieces of `pieceSize`.
PieceSource piecesOf(std::string_view bytes, std::size_t pieceSize);

// Where a file's new bytes go before they take its place: beside it, under a name that no request can
// name (it starts with a '.'), the same each time so that a write cut off is overwritten by the next one.
std::string temporaryPathFor(const std::string& path, char separator);

// Replaces the file at `path` so that it is always either the old file or the new one, whole, even
// when the process dies or the machine stops in the middle: the bytes go to the temporary file, are
// flushed to disk, and the temporary file is renamed over the old one, the folder flushed after. With
// `keepPrevious` the old file is first renamed to `path` + kPreviousEnding. The error text, empty on success.
std::string writeAtomically(const std::string& path, const PieceSource& pieces, bool keepPrevious, char separator);

}  // namespace sonavela::store
