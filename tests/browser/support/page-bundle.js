// Page modules bundled into one script that a test puts into any page, whoever served it: the
// built page, the app's page, or a page opened as a file.
import { resolve } from 'node:path';
import * as esbuild from 'esbuild';

const PAGE_DIR = resolve(import.meta.dirname, '..', '..', '..', 'page');
const bundles = new Map();

// `contents` imports page modules by paths relative to page/ and puts what the test needs on
// window. Each is bundled once per test process.
export function pageBundle(contents) {
  if (!bundles.has(contents)) {
    const built = esbuild.build({ stdin: { contents, resolveDir: PAGE_DIR }, bundle: true, write: false, format: 'iife', logLevel: 'silent' });
    bundles.set(contents, built.then((result) => result.outputFiles[0].text));
  }
  return bundles.get(contents);
}
