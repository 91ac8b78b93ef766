// A project store in memory that counts the bytes each request sends, as the app's store would
// write them (a media file it holds already is not written again).
export function countingStore() {
  const files = new Map();
  const tally = { puts: 0, heads: 0, bytes: 0 };
  const size = (body) => (typeof body === 'string' ? Buffer.byteLength(body) : body.byteLength);
  return {
    files,
    tally,
    async has(id, name) {
      tally.heads += 1;
      return files.has(`${id}/${name}`);
    },
    async put(id, name, body) {
      tally.puts += 1;
      tally.bytes += size(body);
      files.set(`${id}/${name}`, body);
    },
  };
}
