// Text formatting for what the page shows and the files it names.

const ENTITIES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

export function esc(s) {
  return String(s ?? '').replace(/[&<>"']/g, (c) => ENTITIES[c]);
}

const pad2 = (n) => String(n).padStart(2, '0');

// m:ss, or h:mm:ss from one hour on; negative or missing times count as 0.
export function fmtTime(t) {
  const total = Number.isFinite(t) && t > 0 ? Math.floor(t) : 0;
  const h = Math.floor(total / 3600);
  const m = Math.floor((total % 3600) / 60);
  const s = total % 60;
  return h > 0 ? `${h}:${pad2(m)}:${pad2(s)}` : `${m}:${pad2(s)}`;
}

// Decimal units, as file managers and the browser's download list show them.
export function fmtBytes(b) {
  const n = Number(b) || 0;
  if (n > 1e9) return `${(n / 1e9).toFixed(2)} GB`;
  if (n > 1e6) return `${(n / 1e6).toFixed(1)} MB`;
  return `${Math.max(1, Math.round(n / 1e3))} KB`;
}

// Local date and time as YYYYMMDD-hhmm, for file names.
export function stamp(date = new Date()) {
  const day = `${date.getFullYear()}${pad2(date.getMonth() + 1)}${pad2(date.getDate())}`;
  return `${day}-${pad2(date.getHours())}${pad2(date.getMinutes())}`;
}

// "1 clip", "3 clips": the plural ending whenever the count is not 1.
export function plural(n, word) {
  return n === 1 ? word : `${word}s`;
}
