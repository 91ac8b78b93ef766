import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fontFaces, tplFont } from './font.js';
import { TEMPLATES, templateById } from './templates.js';

test('the font text has weight, size with one decimal, the family and the fallbacks', () => {
  const cases = [
    ['bold-yellow', 91.8, '400 91.8px "Anton", "Arial Black", Impact, sans-serif'],
    ['bold-yellow', 105.57, '400 105.6px "Anton", "Arial Black", Impact, sans-serif'],
    ['gold-serif', 40, '700 40.0px "Playfair Display", "Arial Black", Impact, sans-serif'],
  ];
  for (const [id, px, expected] of cases) assert.equal(tplFont(templateById(id), px), expected);
});

test('script fonts follow the template font, before the fallbacks', () => {
  assert.equal(
    tplFont(templateById('boxed'), 50, ['Noto Nastaliq Urdu', 'Noto Naskh Arabic']),
    '900 50.0px "Montserrat", "Noto Nastaliq Urdu", "Noto Naskh Arabic", "Arial Black", Impact, sans-serif',
  );
});

test('each weight and family is loaded once', () => {
  const faces = fontFaces(TEMPLATES).map(({ weight, font }) => `${font} ${weight}`).sort();
  assert.deepEqual(faces, [
    'Anton 400', 'Archivo 900', 'Barlow Condensed 800', 'Bebas Neue 400', 'IBM Plex Mono 600', 'Lora 600',
    'Montserrat 700', 'Montserrat 900', 'Oswald 700', 'Patrick Hand 400', 'Playfair Display 700',
  ]);
});
