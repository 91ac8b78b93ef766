import assert from 'node:assert/strict';
import { test } from 'node:test';
import { captionWriting, scriptFamilies, textDirection } from './writing.js';
import { timedCaption } from './test-support/measure.js';

test('direction: the first letter decides, a right-to-left voice wins mixed text, the language decides no letters', () => {
  const cases = [
    ['الحرب انتهت والجيش هزم.', 'english', 'rtl'],
    ['الحرب انتهت والجيش هزم.', 'arabic', 'rtl'],
    ['جنگ ختم ہوئی۔', 'urdu', 'rtl'],
    ['युद्ध खत्म हुआ।', 'hindi', 'ltr'],
    ['שלום עולם', 'auto', 'rtl'],
    ['Hello there.', 'english', 'ltr'],
    ['Hello there.', 'urdu', 'ltr'],
    ['iPhone 15 ریویو', 'urdu', 'rtl'],
    ['iPhone 15 ریویو', 'english', 'ltr'],
    ['15 ریویو iPhone', 'english', 'rtl'],
    ['"«ریویو»"', 'english', 'rtl'],
    ['2024 15', 'arabic', 'rtl'],
    ['٢٠٢٤', 'urdu', 'rtl'],
    ['2024 15', 'hindi', 'ltr'],
    ['٢٠٢٤', 'english', 'ltr'],
    ['', 'arabic', 'rtl'],
    ['', 'english', 'ltr'],
    ['', undefined, 'ltr'],
  ];
  for (const [text, language, dir] of cases) assert.equal(textDirection(text, language), dir, `${text} (${language})`);
});

test('script fonts: only the scripts present, the spoken language\'s face first', () => {
  const cases = [
    ['Hello there', 'english', []],
    ['Hello there', 'urdu', []],
    ['الحرب انتهت', 'arabic', ['Noto Naskh Arabic', 'Noto Nastaliq Urdu']],
    ['جنگ ختم ہوئی', 'urdu', ['Noto Nastaliq Urdu', 'Noto Naskh Arabic']],
    ['جنگ ختم ہوئی', 'english', ['Noto Naskh Arabic', 'Noto Nastaliq Urdu']],
    ['युद्ध खत्म हुआ', 'hindi', ['Noto Sans Devanagari']],
    ['iPhone ریویو और', 'hindi', ['Noto Sans Devanagari', 'Noto Naskh Arabic', 'Noto Nastaliq Urdu']],
    ['٢٠٢٤', 'arabic', ['Noto Naskh Arabic', 'Noto Nastaliq Urdu']],
  ];
  for (const [text, language, families] of cases) assert.deepEqual(scriptFamilies(text, language), families, text);
});

test('letters that join get no letter spacing; the caption\'s own language is used', () => {
  const cases = [
    ['Hello there', undefined, { dir: 'ltr', families: [], joined: false }],
    ['سلام دنیا', 'urdu', { dir: 'rtl', families: ['Noto Nastaliq Urdu', 'Noto Naskh Arabic'], joined: true }],
    ['नमस्ते दुनिया', 'hindi', { dir: 'ltr', families: ['Noto Sans Devanagari'], joined: true }],
    ['123 456', 'arabic', { dir: 'rtl', families: [], joined: false }],
  ];
  for (const [text, lang, writing] of cases) {
    assert.deepEqual(captionWriting({ ...timedCaption(text), lang }), writing, text);
  }
});
