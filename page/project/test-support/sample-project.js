// A small project in the form the page holds it, with a context that reads and writes it the way
// the page's wiring does; media stand in as objects whose hash is a property.
export function sampleState() {
  const voice = { name: 'my talk.mp3', type: 'audio/mpeg', hash: 'a'.repeat(64) };
  return {
    S: {
      audioFile: voice,
      transcript: [{ start: 0, end: 2.5, text: 'Hello there friends' }],
      transcriptKey: 'k1',
      captions: [
        { start: 0, end: 1.2, text: 'Hello there', words: [{ w: 'Hello', d: 'Hello', s: 0, e: 0.5 }, { w: 'there', d: 'there', s: 0.6, e: 1.2 }] },
        { start: 1.3, end: 2.5, text: 'friends', edited: true, words: [{ w: 'friends', d: 'friends', s: 1.3, e: 2.5 }] },
      ],
      pool: [
        { id: 3, kind: 'image', source: 'local', route: 'your file', label: 'a.png', term: 'my file', dur: 0, el: {}, hash: 'b'.repeat(64) },
        { id: 4, kind: 'video', source: 'pexels', route: 'Pexels stock video', label: 'Stock · sea', term: 'sea', dur: 7, pexelsId: 991, pageUrl: 'https://example.com/v/991', fileUrl: 'https://example.com/f/991.mp4', sceneI: 1, el: {}, hash: 'c'.repeat(64) },
      ],
      nextId: 5,
      scenes: [
        { i: 0, start: 0, end: 1.3, itemId: 3, tr: 'fade', grade: null, locked: true, text: 'Hello there', term: 'greeting', visual: null, vary: 0, repeat: false },
        { i: 1, start: 1.3, end: 2.5, itemId: 4, tr: null, grade: 'warm', locked: false, text: 'friends', term: 'sea', visual: 'a calm sea', vary: 2, repeat: true },
      ],
      presenter: { img: { hash: 'd'.repeat(64) }, cut: { hash: 'e'.repeat(64) }, name: 'me.png' },
      colorOverride: { fill: true, active: false },
      scrubT: 1.75,
      music: {
        files: [{ id: 1, name: 'calm.mp3', seconds: 95.5, blob: { type: 'audio/mpeg', hash: 'f'.repeat(64) }, buffer: null }],
        settings: { volume: 30, duck: true, duckDb: -9, fadeIn: 2, fadeOut: 1 },
        nextId: 2,
      },
    },
    ED: {
      layers: [{ id: 'L1', type: 'text', text: 'Title', x: 0.5, y: 0.2, w: 0.3, start: 0, end: 2, row: 0, _cache: { big: true } }],
      nextId: 2,
      capOff: false,
    },
    controls: { grade: 'teal', aspect: '9:16', ovFill: true },
  };
}

export function emptyState() {
  return {
    S: { audioFile: null, transcript: null, transcriptKey: '', captions: [], pool: [], nextId: 1, scenes: [], presenter: { img: null, cut: null, name: '' }, colorOverride: { fill: false, active: false }, scrubT: 0, music: { files: [], settings: { volume: 25, duck: true, duckDb: -12, fadeIn: 1.5, fadeOut: 1.5 }, nextId: 1 } },
    ED: { layers: [], nextId: 1, capOff: false },
    controls: { grade: 'none', aspect: '16:9', ovFill: false },
  };
}

// The context the fields read and write `state` through; the media hooks rebuild objects from
// their saved descriptions as the page's hooks do from the store.
export function contextOf(state) {
  return {
    S: state.S,
    ED: state.ED,
    settingIds: ['grade', 'aspect', 'ovFill'],
    controls: {
      read: (id) => state.controls[id] ?? null,
      write: (id, value) => { state.controls[id] = value; },
    },
    media: { hashOf: (thing) => thing.hash },
    putVoice(v) {
      state.S.audioFile = v && { name: v.name, type: v.type, hash: v.hash };
    },
    putPool(v) {
      state.S.pool = v.items.map(({ hash, ...rest }) => ({ ...rest, el: {}, hash }));
      state.S.nextId = v.nextId;
    },
    putPresenter(v) {
      state.S.presenter = v
        ? { img: { hash: v.photo }, cut: v.cut ? { hash: v.cut } : null, name: v.name }
        : { img: null, cut: null, name: '' };
    },
    putMusic(v) {
      const files = v.files.map(({ name, seconds, type, hash }, i) => ({ id: i + 1, name, seconds, blob: { type, hash }, buffer: null }));
      state.S.music = { files, settings: { ...v.settings }, nextId: files.length + 1 };
    },
  };
}
