// Helpers for browser tests and benchmarks that drive the page from inside it. The test page
// serves this file as /test-support/in-page.js; the product never loads it.

// Sets a control as the user would leave it: checkboxes take booleans, others take text.
export function setControl(id, value) {
  const el = document.getElementById(id);
  if (typeof value === 'boolean') el.checked = value;
  else el.value = String(value);
}

// Frame controls that change every pixel (darkening, vignette, motion, old-film looks) turned off.
export function plainLooks() {
  setControl('dimPct', 0);
  setControl('vignette', false);
  setControl('crossfade', false);
  setControl('kenburns', false);
  setControl('retro', 'off');
}

// A busy picture of coloured blocks, so scaling and filtering it cost what real footage costs;
// `seed` turns its colours.
export function detailedPicture(width, height, seed = 0) {
  const canvas = Object.assign(document.createElement('canvas'), { width, height });
  const g = canvas.getContext('2d');
  for (let i = 0; i < 400; i++) {
    g.fillStyle = `hsl(${(i * 37 + seed) % 360} 70% ${30 + (i % 40)}%)`;
    g.fillRect((i * 97) % width, (i * 53) % height, 60 + (i % 90), 40 + (i % 70));
  }
  return canvas;
}

export function loadImage(src) {
  return new Promise((resolve, reject) => {
    const el = new Image();
    el.onload = () => resolve(el);
    el.onerror = () => reject(new Error(`${src} did not load`));
    el.src = src;
  });
}

// A muted clip with its first frame ready. Loaded from a blob, so it is seekable whatever the
// file server does with ranges.
export async function loadClip(src) {
  const url = URL.createObjectURL(await (await fetch(src)).blob());
  return new Promise((resolve, reject) => {
    const el = document.createElement('video');
    el.muted = true;
    el.preload = 'auto';
    el.onloadeddata = () => resolve(el);
    el.onerror = () => reject(new Error(`${src} did not load`));
    el.src = url;
  });
}

// How far two RGBA pixel arrays of one size are apart, over the colour channels: the mean and the
// 99th percentile of the channel differences. The differences are 0…255, so counting them gives
// both without sorting millions of values.
export function pixelDifference(a, b) {
  const counts = new Float64Array(256);
  let sum = 0;
  for (let i = 0; i < a.length; i += 4) {
    for (let k = 0; k < 3; k++) {
      const d = Math.abs(a[i + k] - b[i + k]);
      counts[d]++;
      sum += d;
    }
  }
  const n = (a.length / 4) * 3;
  const rank = Math.floor(0.99 * (n - 1));
  let p99 = 0;
  for (let seen = counts[0]; seen <= rank; seen += counts[++p99]);
  return { mean: sum / n, p99 };
}
