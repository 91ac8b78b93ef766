import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { test } from 'node:test';
import { TEXT_STYLES } from '../layers/tables.js';
import { fontFaces } from './font.js';
import { fontServiceStylesheet, fontSlug, TEMPLATE_FONTS, templateFaces } from './template-fonts.js';
import { TEMPLATES } from './templates.js';

const ROOT = new URL('../../', import.meta.url);

test('every face a caption template or text style draws with is among the served faces', () => {
  const served = new Set(templateFaces().map(({ family, weight }) => `${weight} ${family}`));
  for (const { weight, font } of fontFaces([...TEMPLATES, ...TEXT_STYLES])) assert.ok(served.has(`${weight} ${font}`), `${weight} ${font}`);
});

test('each face is a Latin and a Latin-extended file of its npm package', () => {
  const faces = templateFaces([{ family: 'Playfair Display', weights: [700] }]);
  assert.deepEqual(faces.map(({ file }) => file), ['playfair-display-latin-700-normal.woff2', 'playfair-display-latin-ext-700-normal.woff2']);
  assert.match(faces[0].range, /^U\+0000-00FF, /);
  assert.match(faces[1].range, /^U\+0100-02BA, /);
  for (const { family, file } of templateFaces()) {
    assert.ok(existsSync(new URL(`node_modules/@fontsource/${fontSlug(family)}/files/${file}`, ROOT)), file);
  }
});

test('the app embeds exactly these families and weights', () => {
  const assets = readFileSync(new URL('cmake/Assets.cmake', ROOT), 'utf8');
  const list = /set\(SONAVELA_TEMPLATE_FONTS\s+([^)]*)\)/.exec(assets)[1].trim().split(/\s+/);
  const embedded = Object.fromEntries(list.map((entry) => entry.split(':')).map(([slug, weights]) => [slug, weights.split(',').map(Number)]));
  assert.deepEqual(embedded, Object.fromEntries(TEMPLATE_FONTS.map(({ family, weights }) => [fontSlug(family), weights])));
});

test('elsewhere the web font service is asked for the same families and weights', () => {
  assert.equal(
    fontServiceStylesheet([{ family: 'Anton', weights: [400] }, { family: 'IBM Plex Mono', weights: [400, 500] }, { family: 'Archivo', weights: [900] }]),
    'https://fonts.googleapis.com/css2?family=Anton&family=IBM+Plex+Mono:wght@400;500&family=Archivo:wght@900&display=swap',
  );
});
