// Stand-ins for the browser's encoded chunks: bytes, times in microseconds, key or delta.
export function fakeChunk(bytes, timestamp, duration = null, type = 'key') {
  return { byteLength: bytes.length, timestamp, duration, type, copyTo: (dest) => dest.set(bytes) };
}
