// One save of a project: its media the store lacks, then its description, name and thumbnail when
// the description reads differently from the last one saved. `project` remembers what the store
// holds: `sent` (media hashes) and `text` (the description).
import { DESCRIPTION } from './load-description.js';
import { putMedia, sha256Hex } from './media-files.js';

export const META = 'meta.json';
export const THUMB = 'thumb.jpg';

// `hashes`: a WeakMap of the hashes found so far, so that each piece is read and hashed once.
async function sendMedia(store, project, thing, hashes, bytesOf) {
  let hash = hashes.get(thing);
  let bytes = null;
  if (hash === undefined) {
    bytes = await bytesOf(thing);
    hash = bytes ? await sha256Hex(bytes) : '';
    hashes.set(thing, hash);
  }
  if (!hash || project.sent.has(hash)) return;
  bytes ??= await bytesOf(thing);
  if (!bytes) return;
  await putMedia(store, project.id, hash, bytes);
  project.sent.add(hash);
}

// Answers whether the description was written.
export async function saveProject(store, project, { media, hashes, bytesOf, describe, meta, thumb }) {
  for (const thing of media) await sendMedia(store, project, thing, hashes, bytesOf);
  const text = describe();
  if (text === project.text) return false;
  await store.put(project.id, DESCRIPTION, text);
  project.text = text;
  await store.put(project.id, META, JSON.stringify(meta()));
  const picture = await thumb();
  if (picture) await store.put(project.id, THUMB, picture);
  return true;
}
