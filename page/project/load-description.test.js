import assert from 'node:assert/strict';
import { test } from 'node:test';
import { DESCRIPTION, loadDescription, USED_PREVIOUS } from './load-description.js';
import { mediaName, putMedia, sha256Hex } from './media-files.js';

// A store over a map of "<id>/<name>" to bodies; previous copies under "<name>.prev".
function memoryStore(files) {
  const calls = [];
  return {
    calls,
    files,
    async text(id, name, previous) {
      calls.push(['text', name, Boolean(previous)]);
      return files[`${id}/${name}${previous ? '.prev' : ''}`] ?? null;
    },
    async has(id, name) {
      calls.push(['has', name]);
      return Object.hasOwn(files, `${id}/${name}`);
    },
    async put(id, name, body) {
      calls.push(['put', name]);
      files[`${id}/${name}`] = body;
    },
  };
}

const good = JSON.stringify({ schema: 1, captions: [{ text: 'latest' }] });
const older = JSON.stringify({ schema: 1, captions: [{ text: 'older' }] });

test('the last save is read, or the one before it with a message when it is damaged or missing', async () => {
  const cases = [
    ['whole', { [DESCRIPTION]: good, [`${DESCRIPTION}.prev`]: older }, 'latest', ''],
    ['cut short', { [DESCRIPTION]: good.slice(0, 20), [`${DESCRIPTION}.prev`]: older }, 'older', USED_PREVIOUS],
    ['not a description', { [DESCRIPTION]: '[1,2]', [`${DESCRIPTION}.prev`]: older }, 'older', USED_PREVIOUS],
    ['missing', { [`${DESCRIPTION}.prev`]: older }, 'older', USED_PREVIOUS],
  ];
  for (const [name, files, want, note] of cases) {
    const store = memoryStore(Object.fromEntries(Object.entries(files).map(([k, v]) => [`p1/${k}`, v])));
    const got = await loadDescription(store, 'p1');
    assert.equal(got.described.values.captions[0].text, want, name);
    assert.equal(got.note, note, name);
  }
});

test('a project with no readable save is refused', async () => {
  for (const files of [{}, { 'p1/project.json': 'x', 'p1/project.json.prev': 'y' }]) {
    await assert.rejects(loadDescription(memoryStore(files), 'p1'), /no save that can be read/);
  }
});

test('media bytes go up once: a file the project holds is only asked about', async () => {
  const bytes = new TextEncoder().encode('some picture bytes');
  const hash = await sha256Hex(bytes);
  const store = memoryStore({});
  assert.equal(await putMedia(store, 'p1', hash, bytes), true);
  assert.equal(await putMedia(store, 'p1', hash, bytes), false);
  assert.deepEqual(store.calls, [['has', mediaName(hash)], ['put', mediaName(hash)], ['has', mediaName(hash)]]);
  assert.equal(store.files[`p1/${mediaName(hash)}`], bytes);
});

test('the hash is the SHA-256 the store checks, in lower-case hex', async () => {
  assert.equal(await sha256Hex(new TextEncoder().encode('abc')), 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
});
