// Builds the editor page as one self-contained HTML text: styles, scripts, the model worker
// and the logo all inline, so the shell can serve it from memory with nothing beside it.
import { readFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';
import { logoPng } from '../assets/artwork.mjs';
import { assemblePage } from './assemble.mjs';

const pageDir = dirname(fileURLToPath(import.meta.url));
const rootDir = join(pageDir, '..');

const COMMON = {
  absWorkingDir: rootDir, // keeps the path comments in the output the same wherever the build runs
  bundle: true,
  write: false,
  charset: 'utf8',
  legalComments: 'none',
  logLevel: 'silent',
};

async function bundle(entry, options) {
  const result = await esbuild.build({ ...COMMON, entryPoints: [join(pageDir, entry)], ...options });
  return result.outputFiles[0].text.trim();
}

export async function buildPage() {
  const [template, styles, script, worker] = await Promise.all([
    readFile(join(pageDir, 'index.html'), 'utf8'),
    bundle('styles/page.css', {}),
    bundle('main.js', { format: 'esm', target: 'es2022' }),
    bundle('worker/main.js', { format: 'esm', target: 'es2022' }),
  ]);
  const logo = `data:image/png;base64,${logoPng(64).toString('base64')}`;
  return assemblePage(template, { styles, script, worker, logo });
}
