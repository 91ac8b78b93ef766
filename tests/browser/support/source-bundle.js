// The page's modules as one bundle, with a small stand-in at every module's own path. A page that
// loads hundreds of modules one by one takes seconds to start in a fresh browser context; one
// bundle starts as fast as the built page. Each stand-in re-exports its module's names from the
// bundle (bindings stay live), so `import('/core/state.js')` in a test still gets the very
// instances the page itself uses, and every module the tests may import is in the bundle.
import { readdir, readFile } from 'node:fs/promises';
import { join, relative } from 'node:path';
import * as esbuild from 'esbuild';

export const BUNDLE_PATH = '/__page-bundle.js';
// The model worker runs from text of its own; tests stay out of the page.
const LEFT_OUT = /(?:^|\/)worker\/|\.test\.js$/;
const NODE_IMPORT = /\bfrom\s+['"]node:/;

async function moduleFiles(pageDir) {
  const entries = await readdir(pageDir, { recursive: true, withFileTypes: true });
  return entries
    .filter((entry) => entry.isFile() && entry.name.endsWith('.js'))
    .map((entry) => relative(pageDir, join(entry.parentPath ?? entry.path, entry.name)))
    .filter((file) => !LEFT_OUT.test(file))
    .sort();
}

// The browser's modules among the files, each with the names it exports, read without bundling.
// Test helpers written for Node (they import node: modules) stay out.
async function browserModules(pageDir, files) {
  const { metafile } = await esbuild.build({
    entryPoints: files.map((file) => join(pageDir, file)), outbase: pageDir, outdir: 'out', bundle: false, write: false, metafile: true, format: 'esm', logLevel: 'silent',
  });
  const texts = await Promise.all(files.map((file) => readFile(join(pageDir, file), 'utf8')));
  const forNode = new Set(files.filter((file, k) => NODE_IMPORT.test(texts[k])));
  const exportsOf = new Map(Object.entries(metafile.outputs).map(([output, { exports }]) => [relative('out', output), exports]));
  return files.filter((file) => !forNode.has(file)).map((file) => ({ file, names: exportsOf.get(file) ?? [] }));
}

// → { bundle, stubs: Map(path → text) }. main.js comes first, so the page starts as it always does.
export async function bundleSourceModules(pageDir) {
  const modules = await browserModules(pageDir, await moduleFiles(pageDir));
  const alias = (k, name) => `m${k}_${name}`;
  const entry = [`import './main.js';`, ...modules.map(({ file, names }, k) => (names.length
    ? `export { ${names.map((name) => `${name} as ${alias(k, name)}`).join(', ')} } from './${file}';`
    : `import './${file}';`))].join('\n');
  const built = await esbuild.build({
    stdin: { contents: entry, resolveDir: pageDir, sourcefile: 'page-bundle.js' },
    bundle: true, write: false, format: 'esm', target: 'es2022', charset: 'utf8', logLevel: 'silent',
  });
  const stubs = new Map(modules.map(({ file, names }, k) => [`/${file}`, names.length
    ? `export { ${names.map((name) => `${alias(k, name)} as ${name}`).join(', ')} } from '${BUNDLE_PATH}';`
    : `import '${BUNDLE_PATH}';`]));
  return { bundle: built.outputFiles[0].text, stubs };
}
