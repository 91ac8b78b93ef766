import assert from 'node:assert/strict';
import { test } from 'node:test';
import { DESCRIPTION } from './load-description.js';
import { META, saveProject, THUMB } from './save-step.js';
import { countingStore } from './test-support/counting-store.js';

const picture = new Uint8Array(5000).fill(7);
const voice = new Uint8Array(20000).fill(3);
const META_BYTES = JSON.stringify({ name: 'talk', length: 60 }).length;

const pieces = [{ bytes: voice }, { bytes: picture }, { bytes: null }];

function saving(store, project, text, bytesOf) {
  return saveProject(store, project, {
    media: pieces,
    hashes: project.hashes,
    bytesOf,
    describe: () => text.value,
    meta: () => ({ name: 'talk', length: 60 }),
    thumb: async () => new Uint8Array(100),
  });
}

test('media go up once; a save with nothing changed writes nothing; a change writes the description again', async () => {
  const store = countingStore();
  const project = { id: 'p1', sent: new Set(), text: '', hashes: new WeakMap() };
  const reads = [];
  const bytesOf = async (thing) => {
    reads.push(thing.bytes?.length ?? 0);
    return thing.bytes;
  };
  const text = { value: '{"schema":1,"captions":[]}' };
  assert.equal(await saving(store, project, text, bytesOf), true);
  assert.equal(store.tally.bytes, voice.length + picture.length + text.value.length + META_BYTES + 100);
  assert.deepEqual([...store.files.keys()].filter((k) => !k.includes('media/')).sort(), [`p1/${DESCRIPTION}`, `p1/${META}`, `p1/${THUMB}`].sort());
  assert.equal([...store.files.keys()].filter((k) => k.includes('/media/')).length, 2);

  const before = { ...store.tally };
  assert.equal(await saving(store, project, text, bytesOf), false);
  assert.deepEqual(store.tally, before);

  text.value = '{"schema":1,"captions":[{"text":"edited"}]}';
  assert.equal(await saving(store, project, text, bytesOf), true);
  assert.equal(store.tally.bytes - before.bytes, text.value.length + META_BYTES + 100);
  // Each piece was read once, for its hash and its upload together; the unreadable one too.
  assert.deepEqual(reads, [voice.length, picture.length, 0]);
});

test('a project of its own gets the media again; one that holds them is only asked', async () => {
  const store = countingStore();
  const hashes = new WeakMap();
  const media = [{ bytes: picture }];
  const bytesOf = async (thing) => thing.bytes;
  const save = (project) => saveProject(store, project, {
    media, hashes, bytesOf, describe: () => '{}', meta: () => ({}), thumb: async () => null,
  });
  await save({ id: 'a', sent: new Set(), text: '' });
  await save({ id: 'b', sent: new Set(), text: '' });
  await save({ id: 'a', sent: new Set(), text: '' });
  assert.deepEqual([...store.files.keys()].filter((k) => k.includes('/media/')).map((k) => k.split('/')[0]), ['a', 'b']);
  assert.equal(store.tally.heads, 3);
});
