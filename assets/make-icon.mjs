// Writes the application icon file: node assets/make-icon.mjs --out <file.ico>
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { iconIco } from './artwork.mjs';

const outArg = process.argv.indexOf('--out');
if (outArg < 0 || !process.argv[outArg + 1]) {
  console.error('usage: node assets/make-icon.mjs --out <file.ico>');
  process.exit(2);
}
const out = resolve(process.argv[outArg + 1]);
mkdirSync(dirname(out), { recursive: true });
writeFileSync(out, iconIco());
