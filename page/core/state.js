// The page's one state record. Settings are not kept here: they live in their form controls.
import { newMusic } from '../music/music-state.js';

// The Studio's state. The frame reads its `layers` and `capOff`; `fontsTick` counts the font
// loads that make drawn text stale. `sel` is {kind: 'layer', id}, {kind: 'scene', i},
// {kind: 'cap', ci?} or null; `drag` is the pointer drag in progress. `hist` and `fut` are the
// undo and redo stacks. The new-video screen's choices are `usePres` … `footage`.
export const ED = {
  open: false,
  layers: [],
  sel: null,
  hist: [],
  fut: [],
  nextId: 1,
  capOff: false,
  snap: true,
  tab: 'media',
  drag: null,
  usePres: true,
  presShape: 'cutout',
  presSide: 'right',
  footage: 'stock',
  stockSeen: false,
  loopId: 0,
  fontsTick: 0,
};

export const S = {
  ed: ED,
  serverOK: false,
  serverKind: '',
  mode: 'unknown',
  audioFile: null,
  audioURL: null,
  // The voiceover as 16 kHz mono samples.
  pcm: null,
  pcmRate: 16000,
  duration: 0,
  env: null,
  frameSec: 0.02,
  runs: [],
  // The background music: its files and settings (see music/music-state.js).
  music: newMusic(),
  // Recognised phrases { start, end, text }, and the input they were made for.
  transcript: null,
  transcriptKey: '',
  captions: [],
  scenes: [],
  pool: [],
  nextId: 1,
  usedPexelsIds: new Set(),
  // Pool items waiting for their depth maps, in order; whether a runner works through them; the
  // depth model switched off for this page after its first failure, and why.
  depthQueue: [],
  depthBusy: false,
  depthOff: false,
  depthErr: '',
  // The atmosphere's fog texture, made once.
  fogTex: null,
  searchCache: new Map(),
  presenter: { img: null, url: null, name: '', trimmed: null, cut: null, cache: null, cacheKey: '' },
  playing: false,
  previewTimer: null,
  scrubT: 0,
  rendering: false,
  busy: false,
  actx: null,
  srcNode: null,
  mediaDest: null,
  // Caption layouts, keyed by everything they depend on.
  layoutCache: new Map(),
  exporting: false,
  // The drawing errors counted so far.
  frameErrors: 0,
  galleryBase: null,
  lastVideoURL: null,
  lastVideoName: '',
  wakeLock: null,
  colorOverride: { fill: false, active: false },
  chapters: null,
  // The thumbnail's background: a picture or a canvas, or null.
  thumbBg: null,
  // The story brief of the voiceover, the key it was made for, and its answer, pending or made.
  brief: '',
  briefKey: '',
  briefP: null,
  // Services whose keys the serving server holds itself; filled by the serving-mode check.
  serverKeys: [],
};
