import assert from 'node:assert/strict';
import test from 'node:test';
import { pingAnswered, serverModeText, splitKeys } from './serving-mode.js';

test('only a success answering exactly "ok" counts as the ping', () => {
  const cases = [
    [200, 'ok', true],
    [204, ' ok\n', true],
    [299, 'ok', true],
    [200, 'OK', false],
    [200, 'okay', false],
    [200, '', false],
    [200, '<!doctype html>', false],
    [300, 'ok', false],
    [404, 'ok', false],
    [500, 'ok', false],
  ];
  for (const [status, body, answered] of cases) {
    assert.equal(pingAnswered(status, body), answered, `${status} ${JSON.stringify(body)}`);
  }
});

test('the green bar names the kind of server', () => {
  const host = '127.0.0.1:8841';
  const cases = [
    ['App', 'Sonavela app is running — everything works. (127.0.0.1:8841)'],
    ['Netlify', 'Online server connected — render will work. (Netlify, 127.0.0.1:8841)'],
    ['Cloudflare', 'Online server connected — render will work. (Cloudflare, 127.0.0.1:8841)'],
    ['local', 'Local server connected — render will work. (local server at 127.0.0.1:8841)'],
    ['app', 'Local server connected — render will work. (app server at 127.0.0.1:8841)'],
  ];
  for (const [kind, text] of cases) assert.equal(serverModeText(kind, host), text, kind);
});

test('splitKeys lists the services without empty entries', () => {
  const cases = [
    [null, []],
    ['', []],
    ['agnes', ['agnes']],
    ['agnes,,gemini,', ['agnes', 'gemini']],
    [' agnes , gemini ', ['agnes', 'gemini']],
  ];
  for (const [header, keys] of cases) assert.deepEqual(splitKeys(header), keys, String(header));
});
