// The editor page built from the working tree, for tests that serve it without the shell.
import { rmSync } from 'node:fs';
import { mkdtemp, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { buildPage } from '../../../page/build-page.mjs';

let built;

// Path of the built page; built once per test process and removed when the process ends.
export function builtPagePath() {
  built ??= (async () => {
    const dir = await mkdtemp(join(tmpdir(), 'sonavela-page-'));
    process.once('exit', () => rmSync(dir, { recursive: true, force: true }));
    const file = join(dir, 'index.html');
    await writeFile(file, await buildPage());
    return file;
  })();
  return built;
}
