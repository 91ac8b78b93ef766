// Draws the gallery's built-in sample pictures (sample-art.js) in Chromium and writes them, as
// JPEG data, into page/gallery/sample-pictures.js, which the page carries inline.
//   node assets/make-samples.mjs [--jpegs <folder>]   (also writes the JPEG files there to look at)
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { launchChromium } from '../tests/browser/support/chromium.js';

const ROOT = resolve(import.meta.dirname, '..');
const OUT = join(ROOT, 'page', 'gallery', 'sample-pictures.js');
const QUALITY = 0.72;
const jpegsAt = process.argv.indexOf('--jpegs');

const bytesOf = (dataUrl) => Buffer.from(dataUrl.split(',')[1], 'base64');

const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.addScriptTag({ content: await readFile(join(ROOT, 'assets', 'sample-art.js'), 'utf8') });
  const { styles, health } = await page.evaluate((quality) => window.drawSamples(quality), QUALITY);
  const all = [...Object.entries(styles), ...health.map((url, i) => [`health-${i + 1}`, url])];
  const total = all.reduce((sum, [, url]) => sum + bytesOf(url).length, 0);
  const text = [
    '// The built-in sample pictures, drawn by assets/make-samples.mjs (do not edit by hand): one per',
    '// picture style (448×250) and three health explainer pictures (400×223), as JPEG data.',
    'export const BUILTIN_SAMPLES = {',
    ...Object.entries(styles).map(([id, url]) => `  ${id}: '${url}',`),
    '};',
    '',
    'export const HEALTH_SAMPLES = [',
    ...health.map((url) => `  '${url}',`),
    '];',
    '',
  ].join('\n');
  await writeFile(OUT, text);
  if (jpegsAt > 0) {
    const dir = resolve(process.argv[jpegsAt + 1]);
    await mkdir(dir, { recursive: true });
    await Promise.all(all.map(([name, url]) => writeFile(join(dir, `${name}.jpg`), bytesOf(url))));
  }
  console.log(`samples: ${all.length} JPEGs, ${total} bytes, written to ${OUT}`);
} finally {
  await browser.close();
}
