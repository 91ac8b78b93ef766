import assert from 'node:assert/strict';
import test from 'node:test';
import { assemblePage } from './assemble.mjs';
import { buildPage } from './build-page.mjs';

test('assemblePage fills every slot with its part, literally', () => {
  const html = assemblePage('<style>{{styles}}</style><script>{{script}}</script>{{styles}}', {
    styles: 'a{}',
    script: "x.replace(/a/, '$&$1')",
  });
  assert.equal(html, "<style>a{}</style><script>x.replace(/a/, '$&$1')</script>a{}");
});

test('assemblePage refuses slots and parts that do not match, and unsafe parts', () => {
  const cases = [
    ['{{script}}{{logo}}', { script: '' }, /no part for \{\{logo\}\}/],
    ['{{script}}', { script: '', worker: '' }, /no slot for worker/],
    ['{{script}}', { script: 'let s = "</script>";' }, /script cannot be inlined/],
    ['{{worker}}', { worker: '// <!-- note' }, /worker cannot be inlined/],
    ['{{styles}}', { styles: 'a::after{content:"</STYLE>"}' }, /styles cannot be inlined/],
  ];
  for (const [template, parts, error] of cases) assert.throws(() => assemblePage(template, parts), error);
});

test('the page builds into one self-contained, reproducible file', async () => {
  const [html, again] = await Promise.all([buildPage(), buildPage()]);
  assert.equal(html, again);
  assert.doesNotMatch(html, /\{\{\w+\}\}/);
  assert.doesNotMatch(html, /<script[^>]+src=/);
  // The web fonts' stylesheet is added by the page itself where the app does not serve the fonts.
  assert.doesNotMatch(html, /<link rel="stylesheet"/);

  const worker = /<script id="workerSrc" type="text\/plain">([\s\S]*?)<\/script>/.exec(html);
  assert.ok(worker, 'the worker source is carried in the page');
  assert.match(worker[1], /postMessage/);
  assert.doesNotMatch(worker[1], /^\s*import /m, 'the worker is bundled on its own');

  const icon = /<link rel="icon" type="image\/png" href="data:image\/png;base64,([^"]+)"/.exec(html);
  assert.ok(icon, 'the icon is a PNG data address');
  assert.deepEqual([...Buffer.from(icon[1], 'base64').subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10]);

  const script = /<script type="module">([\s\S]*?)<\/script>/.exec(html);
  assert.ok(script, 'the page script is inline');
  assert.doesNotMatch(script[1], /^\s*import /m, 'the page script is bundled');
});
