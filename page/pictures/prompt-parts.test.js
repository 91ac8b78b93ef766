import assert from 'node:assert/strict';
import test from 'node:test';
import { imgStyleById } from './picture-styles.js';
import { pollinationsUrl } from './pollinations.js';
import { pictureWords, styleTextRule } from './prompt-parts.js';

const health = imgStyleById('health');
const noir = imgStyleById('noir');

test('only a style that asks for labels may carry text', () => {
  assert.equal(styleTextRule(health), 'only a few short correctly spelled English labels, no watermark, no brand names');
  assert.equal(styleTextRule(noir), 'no text, no letters, no watermark');
});

test('a prompt is the subject, the theme, the style words and the text rule, leaving out empty parts', () => {
  const tail = `${noir.prompt}, no text, no letters, no watermark`;
  const cases = [
    ['rain on a window', ' lonely city ', `rain on a window, lonely city, ${tail}`],
    ['rain on a window', '   ', `rain on a window, ${tail}`],
    ['', 'lonely city', `lonely city, ${tail}`],
  ];
  for (const [subject, theme, prompt] of cases) assert.equal(pictureWords(subject, theme, noir), prompt, `${subject}|${theme}`);
  assert.match(pictureWords('a kidney', '', health), /labels, no watermark, no brand names$/);
});

test('the free service address carries the encoded prompt and the size of the video shape', () => {
  const prompt = 'a/b? c#d & é ü 東京';
  const encoded = 'a%2Fb%3F%20c%23d%20%26%20%C3%A9%20%C3%BC%20%E6%9D%B1%E4%BA%AC';
  const cases = [
    ['9:16', { seed: 7 }, `?width=768&height=1344&seed=7&nologo=true&model=flux`],
    ['1:1', { seed: 12345, model: 'turbo' }, `?width=1024&height=1024&seed=12345&nologo=true&model=turbo`],
    ['16:9', { seed: 0 }, `?width=1344&height=768&seed=0&nologo=true&model=flux`],
  ];
  for (const [aspect, options, query] of cases) {
    const url = pollinationsUrl(prompt, { ...options, aspect });
    assert.equal(url, `https://image.pollinations.ai/prompt/${encoded}${query}`, aspect);
    assert.equal(decodeURIComponent(new URL(url).pathname.slice('/prompt/'.length)), prompt, aspect);
  }
});
