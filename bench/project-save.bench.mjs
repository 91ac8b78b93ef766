// Saving an hour-long project's description after a one-caption edit, against a bare
// JSON.stringify of the same description, side by side in one run; and the bytes a save writes
// once the media are in the store (they must not go again).
//   node bench/project-save.bench.mjs [--rounds 40] [--minutes 60]
import { projectDescriber } from '../page/project/description.js';
import { saveProject } from '../page/project/save-step.js';
import { contextOf, sampleState } from '../page/project/test-support/sample-project.js';
import { countingStore } from '../page/project/test-support/counting-store.js';
import { numberOption } from './options.mjs';

const ROUNDS = numberOption('rounds', 40);
const SECONDS = numberOption('minutes', 60) * 60;
const CAPTION_SECONDS = 2.5;
const SCENE_SECONDS = 4;
const WORDS = ['the', 'harbour', 'wakes', 'before', 'dawn', 'and', 'boats', 'leave'];
const PICTURE_BYTES = 150_000;
const VOICE_BYTES = 30_000_000;

const hex = (n) => n.toString(16).padStart(64, '0');

// The sample project stretched to the length asked for: captions with their words, scenes, one
// picture per scene in the pool, a few layers.
function longProject() {
  const state = sampleState();
  const { S, ED } = state;
  S.captions = Array.from({ length: Math.floor(SECONDS / CAPTION_SECONDS) }, (_, i) => {
    const start = i * CAPTION_SECONDS;
    const words = WORDS.slice(0, 6).map((w, k) => ({ w, d: w, s: start + k * 0.35, e: start + k * 0.35 + 0.3 }));
    return { start, end: start + 2.3, showEnd: start + CAPTION_SECONDS, text: words.map((x) => x.w).join(' '), words };
  });
  S.transcript = S.captions.map((c) => ({ start: c.start, end: c.end, text: c.text }));
  const scenes = Math.floor(SECONDS / SCENE_SECONDS);
  S.pool = Array.from({ length: scenes }, (_, i) => ({
    id: i + 1, kind: 'image', source: 'ai', route: 'AI', label: 'AI · photo', term: WORDS[i % WORDS.length],
    prompt: `a photo of ${WORDS[i % WORDS.length]}`, seed: i, style: 'photo', el: {}, hash: hex(i + 1),
  }));
  S.nextId = scenes + 1;
  S.scenes = Array.from({ length: scenes }, (_, i) => ({
    i, start: i * SCENE_SECONDS, end: (i + 1) * SCENE_SECONDS, itemId: i + 1, tr: 'fade', grade: null, locked: i % 7 === 0,
    text: S.captions[Math.floor((i * SCENE_SECONDS) / CAPTION_SECONDS)].text, term: WORDS[i % WORDS.length],
    visual: `a wide shot of ${WORDS[i % WORDS.length]}`, vary: i % 3, repeat: false,
  }));
  ED.layers = Array.from({ length: 40 }, (_, i) => ({ id: `L${i + 1}`, type: 'text', text: `Title ${i}`, x: 0.5, y: 0.2, w: 0.4, start: i * 60, end: i * 60 + 5, row: 0 }));
  return state;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function timeSaves() {
  const state = longProject();
  const c = contextOf(state);
  const describer = projectDescriber();
  describer.text(c);
  const saved = [];
  const bare = [];
  let sink = 0;
  for (let round = 0; round < ROUNDS; round++) {
    const cap = state.S.captions[(round * 97) % state.S.captions.length];
    cap.text = `${cap.text.split(' #')[0]} #${round}`;
    let t0 = performance.now();
    const text = describer.text(c);
    saved.push(performance.now() - t0);
    // The same description as a plain object, stringified whole.
    const description = JSON.parse(text);
    t0 = performance.now();
    sink += JSON.stringify(description).length;
    bare.push(performance.now() - t0);
    if (text.length !== JSON.stringify(description).length) throw new Error('the description read differently');
  }
  return { saved: median(saved), bare: median(bare), sink };
}

async function bytesOfSaves() {
  const state = longProject();
  const c = contextOf(state);
  const store = countingStore();
  const project = { id: 'p1', sent: new Set(), text: '', describer: projectDescriber() };
  const pieces = [{ size: VOICE_BYTES }, ...state.S.pool.map(() => ({ size: PICTURE_BYTES }))];
  pieces.forEach((p, i) => { p.bytes = new Uint8Array(p.size).fill(i % 251); });
  const step = () => saveProject(store, project, {
    media: pieces,
    hashes: new WeakMap(pieces.map((p, i) => [p, hex(i + 1)])),
    bytesOf: async (p) => p.bytes,
    describe: () => project.describer.text(c),
    meta: () => ({ name: 'long talk', length: SECONDS }),
    thumb: async () => new Uint8Array(12_000),
  });
  await step();
  const first = store.tally.bytes;
  state.S.captions[10].text = 'one caption edited';
  await step();
  return { first, second: store.tally.bytes - first, description: project.text.length };
}

const { saved, bare } = timeSaves();
const bytes = await bytesOfSaves();
console.log(`hour-long description (${(bytes.description / 1e6).toFixed(2)} MB) after a one-caption edit, median of ${ROUNDS}:`);
console.log(`  save (cached parts) ${saved.toFixed(2)} ms, bare JSON.stringify ${bare.toFixed(2)} ms, ratio ${(saved / bare).toFixed(2)}×`);
console.log(`bytes written: first save ${(bytes.first / 1e6).toFixed(2)} MB, second save ${(bytes.second / 1e6).toFixed(3)} MB (description, name, thumbnail; no media)`);
