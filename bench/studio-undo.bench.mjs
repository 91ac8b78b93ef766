// Undo snapshots of an hour-long project (600 captions, ~9,000 words, 200 scenes, 40 layers),
// against bare JSON of the same records, measured side by side in one run:
//   push      — a snapshot as edPush takes it, the captions unchanged since the last one,
//               against JSON.stringify of the whole project;
//   push+caps — the same right after one caption was retyped;
//   restore   — reading a snapshot back as edRestore does, against JSON.parse of that snapshot's
//               texts; once with the captions as they are now, once with other captions.
// Memory: 80 snapshots held on the undo stack, without and with a caption change before each.
//   node --expose-gc bench/studio-undo.bench.mjs [--rounds 30]
import { readSnapshot, snapshotKeepers, takeSnapshot } from '../page/studio/snapshot.js';
import { HISTORY_LIMIT, undoHistory } from '../page/studio/undo-history.js';
import { setCaptionText } from '../page/voice/caption-text.js';
import { numberOption } from './options.mjs';

const ROUNDS = numberOption('rounds', 30);
const CAPTIONS = 600;
const SCENES = 200;
const LAYERS = 40;
const LENGTH = 3600;
const VOCAB = ['the', 'river', 'mountain', 'quietly', 'remembered', 'a', 'history', 'of', 'ancient', 'cities',
  'and', 'their', 'forgotten', 'kings,', 'who', 'ruled', 'over', 'golden', 'valleys.'];

function hourProject() {
  let w = 0;
  const captions = Array.from({ length: CAPTIONS }, (_, i) => {
    const start = (i * LENGTH) / CAPTIONS;
    const count = 14 + (i % 3);
    const words = Array.from({ length: count }, (_, k) => {
      const word = VOCAB[w++ % VOCAB.length];
      const s = start + (k * 5) / count;
      return { w: word, d: word.replace(/,$/, ''), s, e: s + 5 / count };
    });
    return { text: words.map((x) => x.w).join(' '), words, start, end: start + 5, showEnd: start + 6, lang: 'english' };
  });
  const scenes = Array.from({ length: SCENES }, (_, i) => ({
    i, start: i * 18, end: (i + 1) * 18, text: captions.slice(i * 3, i * 3 + 3).map((c) => c.text).join(' '),
    term: 'ancient city', itemId: i + 1, locked: i % 2 === 0, repeat: false, visual: `a wide view of place ${i}`, vary: 0, tr: null, grade: null,
  }));
  const layers = Array.from({ length: LAYERS }, (_, i) => ({
    id: `L${i + 1}`, type: i % 2 ? 'text' : 'sticker', text: `Title ${i}`, style: 'title', x: 0.5, y: 0.3, w: 0.4, rot: 0, op: 1,
    anIn: 'pop', anOut: 'fade', start: i * 80, end: i * 80 + 4, row: i % 3, _cache: { canvas: 'drawn' },
  }));
  const settings = [['grade', 'vivid'], ['ccBright', '100'], ['ccContrast', '100'], ['ccSat', '100'], ['ccWarm', '0'], ['dimPct', '10'],
    ['vignette', '20'], ['noiseType', 'none'], ['noiseAmt', '0'], ['retro', 'none'], ['atmos', 'none'], ['template', 'bold'],
    ['ovSize', '0'], ['ovPos', '0'], ['ovX', '0'], ['kenburns', true], ['crossfade', true], ['ovFill', '#ffffff'], ['ovActive', '#facc15']];
  return { layers, capOff: false, scenes, settings, aspect: '16:9', marks: { fill: false, active: false }, captions };
}

// Median milliseconds of `run` over the rounds.
function time(run) {
  const ms = [];
  for (let r = 0; r < ROUNDS; r++) {
    const t0 = performance.now();
    run(r);
    ms.push(performance.now() - t0);
  }
  ms.sort((a, b) => a - b);
  return ms[ms.length >> 1];
}

const heap = () => {
  globalThis.gc?.();
  return process.memoryUsage().heapUsed;
};

const project = hourProject();
const bare = { L: project.layers, sc: project.scenes, g: project.settings, captions: project.captions };
const bareText = JSON.stringify(bare);
const keeper = snapshotKeepers();
takeSnapshot(project, keeper);

const tStringify = time(() => JSON.stringify(bare));
const tPush = time((r) => {
  project.layers[r % LAYERS].x = 0.5 + r / 1000;
  takeSnapshot(project, keeper);
});
const tPushCaps = time((r) => {
  setCaptionText(project.captions[r % CAPTIONS], `changed words number ${r}`);
  takeSnapshot(project, keeper);
});

const snap = takeSnapshot(project, keeper);
const tParse = time(() => {
  JSON.parse(snap.state);
  JSON.parse(snap.scenes);
  JSON.parse(snap.caps);
});
const tRestoreSame = time(() => readSnapshot(snap, keeper, project.captions));
const tRestoreOther = time(() => {
  const other = snapshotKeepers();
  readSnapshot(snap, other, []);
});

function holdSnapshots(changeCaptions) {
  const stacks = { hist: [], fut: [] };
  let clock = 0;
  const history = undoHistory(stacks, () => clock);
  const p = hourProject();
  const k = snapshotKeepers();
  const before = heap();
  for (let r = 0; r < HISTORY_LIMIT; r++) {
    clock += 1000;
    if (changeCaptions) setCaptionText(p.captions[r], `changed words number ${r}`);
    p.layers[r % LAYERS].y = r / 100;
    history.push(false, () => takeSnapshot(p, k));
  }
  const used = heap() - before;
  return { used, stacks };
}

const mb = (bytes) => (bytes / 1048576).toFixed(2);
const ms = (x) => x.toFixed(3);
console.log(`project: ${CAPTIONS} captions, ${project.captions.reduce((n, c) => n + c.words.length, 0)} words, ${SCENES} scenes, ${LAYERS} layers; JSON ${mb(bareText.length)} MB (captions ${mb(snap.caps.length)} MB)`);
console.log(`bare JSON.stringify of the project   ${ms(tStringify)} ms`);
console.log(`push, captions unchanged             ${ms(tPush)} ms   ${(tPush / tStringify).toFixed(3)}× stringify (target ≤ 0.1)`);
console.log(`push, one caption retyped            ${ms(tPushCaps)} ms   ${(tPushCaps / tStringify).toFixed(3)}× stringify`);
console.log(`bare JSON.parse of the snapshot      ${ms(tParse)} ms`);
console.log(`restore, captions as they are        ${ms(tRestoreSame)} ms   ${(tRestoreSame / tParse).toFixed(3)}× parse (target ≤ 1.5)`);
console.log(`restore, other captions              ${ms(tRestoreOther)} ms   ${(tRestoreOther / tParse).toFixed(3)}× parse (target ≤ 1.5)`);
if (!globalThis.gc) console.log('(run with --expose-gc for steadier memory figures)');
const still = holdSnapshots(false);
console.log(`80 snapshots, captions unchanged     ${mb(still.used)} MB held (${still.stacks.hist.length} snapshots)`);
const changing = holdSnapshots(true);
console.log(`80 snapshots, a caption retyped each ${mb(changing.used)} MB held (${changing.stacks.hist.length} snapshots)`);
