// Bundles the editor page into one self-contained HTML file that the shell embeds.
// Usage: node page/build.mjs [--out <file>]
import { mkdir, writeFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { buildPage } from './build-page.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const outArg = process.argv.indexOf('--out');
const outFile = resolve(outArg > 0 ? process.argv[outArg + 1] : join(here, '..', 'build', 'page', 'index.html'));

const html = await buildPage();
await mkdir(dirname(outFile), { recursive: true });
await writeFile(outFile, html);
console.log(`page: ${outFile} (${Buffer.byteLength(html)} bytes)`);
