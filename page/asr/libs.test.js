import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { ASR_LIBS, engineSources } from './libs.js';

const PACKAGE = new URL('../../node_modules/@huggingface/transformers/', import.meta.url);

test('the app embeds the release the worker checks first, byte for byte', () => {
  const { version } = JSON.parse(readFileSync(new URL('package.json', PACKAGE), 'utf8'));
  assert.ok(ASR_LIBS[0].url.includes(`@${version}/dist/transformers.min.js`), `npm has ${version}`);
  const bytes = readFileSync(new URL('dist/transformers.min.js', PACKAGE));
  assert.equal(`sha384-${createHash('sha384').update(bytes).digest('base64')}`, ASR_LIBS[0].integrity);
});

test('in the app the worker tries its own copy first and asks the model cache', () => {
  const { libs, hub } = engineSources('http://127.0.0.1:8841/index.html', true);
  assert.deepEqual(libs[0], {
    url: 'http://127.0.0.1:8841/engine/transformers.min.js',
    integrity: ASR_LIBS[0].integrity,
    wasmPaths: 'http://127.0.0.1:8841/engine/',
    builtIn: true,
  });
  assert.deepEqual(libs.slice(1), ASR_LIBS);
  assert.equal(hub, 'http://127.0.0.1:8841/hub/huggingface.co/');
});

test('elsewhere the worker keeps to the public addresses', () => {
  assert.deepEqual(engineSources('https://sonavela.example/', false), { libs: ASR_LIBS });
});
