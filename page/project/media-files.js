// Media files of a project, stored once under the SHA-256 of their bytes.
export async function sha256Hex(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

export const mediaName = (hash) => `media/${hash}`;

// Sends the bytes unless the project has them already; answers whether they were sent.
export async function putMedia(store, id, hash, bytes) {
  const name = mediaName(hash);
  if (await store.has(id, name)) return false;
  await store.put(id, name, bytes);
  return true;
}
