// The music's playlist: the files play one after another and start over until the video ends.
// A piece is a stretch of one file placed on the video's time line.

// Files shorter than this are passed over: a loop of them would never fill the video.
const SHORTEST_FILE = 0.05;

// lengths: the files' lengths in seconds, in playing order. → [{ file, offset, start, end }], where
// `file` is the file's index, `offset` where in it the piece starts and [start, end) its place
// in the video.
export function playlist(lengths, endT) {
  const playable = lengths.map((length, file) => ({ file, length })).filter(({ length }) => length >= SHORTEST_FILE);
  const pieces = [];
  if (!playable.length) return pieces;
  for (let t = 0, k = 0; t < endT; k = (k + 1) % playable.length) {
    const { file, length } = playable[k];
    const end = Math.min(endT, t + length);
    pieces.push({ file, offset: 0, start: t, end });
    t = end;
  }
  return pieces;
}

// The pieces still to play from `from` on, each moved to start no earlier than `from`.
export function piecesFrom(pieces, from) {
  return pieces
    .filter((piece) => piece.end > from)
    .map((piece) => (piece.start >= from ? piece : { ...piece, offset: piece.offset + (from - piece.start), start: from }));
}
