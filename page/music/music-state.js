// The background music's state, kept in one place: the chosen files (each decoded once) and the
// settings. `musicToPlain` and `musicFromPlain` turn it into plain data for the project and back.

export const MUSIC_DEFAULTS = Object.freeze({ volume: 25, duck: true, duckDb: -12, fadeIn: 1.5, fadeOut: 1.5 });

// Each file: { id, name, seconds, blob, buffer }; `buffer` is the decoded AudioBuffer, null until decoded.
export function newMusic() {
  return { files: [], settings: { ...MUSIC_DEFAULTS }, nextId: 1 };
}

const LIMITS = { volume: [0, 100], duckDb: [-40, 0], fadeIn: [0, 10], fadeOut: [0, 10] };

// A setting as stored: numbers clamped into their range, anything unreadable back to its default.
export function cleanSettings(raw = {}) {
  const settings = { ...MUSIC_DEFAULTS };
  for (const [key, [lo, hi]] of Object.entries(LIMITS)) {
    const n = Number(raw[key]);
    if (raw[key] !== undefined && raw[key] !== '' && Number.isFinite(n)) settings[key] = Math.min(hi, Math.max(lo, n));
  }
  if (typeof raw.duck === 'boolean') settings.duck = raw.duck;
  return settings;
}

// The decoded sound stays out: it is made again from the file.
export function musicToPlain(music) {
  return {
    files: music.files.map(({ name, seconds, blob }) => ({ name, seconds, blob })),
    settings: { ...music.settings },
  };
}

export function musicFromPlain(plain) {
  const files = (plain?.files ?? [])
    .filter((f) => f && typeof f.name === 'string' && f.blob)
    .map((f, i) => ({ id: i + 1, name: f.name, seconds: Number(f.seconds) || 0, blob: f.blob, buffer: null }));
  return { files, settings: cleanSettings(plain?.settings), nextId: files.length + 1 };
}

// What the gain curve takes: the volume as a share, the rest as they are.
export function curveSettings(settings) {
  return { ...settings, volume: settings.volume / 100 };
}
