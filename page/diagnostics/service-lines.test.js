import assert from 'node:assert/strict';
import test from 'node:test';
import { agnesLine, checksProblemTitle, engineSiteLine, engineSourcesLine, freePictureLine, generatorCount, generatorsLine, modelSiteLine } from './service-lines.js';

test('the speech download sites', () => {
  const cases = [
    [engineSiteLine('cdn.test', { size: 900 }), ['PASS', 'Speech engine download site: reachable']],
    [engineSiteLine('cdn.test', { size: 0 }), ['FAIL', 'Speech engine download site: reachable']],
    [engineSiteLine('cdn.test', { error: 'HTTP 503' }), ['FAIL', 'Speech engine download site (cdn.test) could not be reached (HTTP 503). Transcription needs internet the first time.']],
    [modelSiteLine('hub.test', 'Xenova/whisper-base.en', { ok: true, status: 200 }), ['PASS', 'Speech model site (hub.test): reachable — model Xenova/whisper-base.en']],
    [modelSiteLine('hub.test', 'm', { ok: false, status: 404 }), ['FAIL', 'Speech model site (hub.test): answered 404']],
    [modelSiteLine('hub.test', 'm', { error: 'Failed to fetch' }), ['FAIL', 'Speech model site (hub.test) could not be reached. Transcription needs internet the first time.']],
  ];
  for (const [line, expected] of cases) assert.deepEqual(line, expected);
});

test('where the speech engine and its model came from', () => {
  const cases = [
    [null, ['INFO', 'Speech engine: not started in this session yet.']],
    [{ engine: 'built in', model: 'cached' }, ['INFO', 'Speech engine: built in — speech model: cached.']],
    [{ engine: 'built in', model: 'downloaded now' }, ['INFO', 'Speech engine: built in — speech model: downloaded now.']],
    [{ engine: 'downloaded now', model: '' }, ['INFO', 'Speech engine: downloaded now.']],
  ];
  for (const [sources, expected] of cases) assert.deepEqual(engineSourcesLine(sources), expected);
});

test('the free picture needs more than 200 bytes of a picture type', () => {
  const cases = [
    [{ size: 1500, type: 'image/jpeg' }, ['PASS', 'Free AI picture service: answered with 2 KB (image/jpeg)']],
    [{ size: 1500, type: '' }, ['PASS', 'Free AI picture service: answered with 2 KB (unknown type)']],
    [{ size: 200, type: 'image/png' }, ['WARN', 'Free AI picture service: answered with 1 KB (image/png)']],
    [{ size: 5000, type: 'text/html' }, ['WARN', 'Free AI picture service: answered with 5 KB (text/html)']],
    [null, ['WARN', 'Free AI picture service: no answer']],
    [{ error: 'Failed to fetch' }, ['WARN', 'Free picture service could not be reached (Failed to fetch). Agnes and Gemini pictures still work.']],
  ];
  for (const [picture, expected] of cases) assert.deepEqual(freePictureLine(picture), expected);
});

test('the Agnes line', () => {
  const cases = [
    [{ models: 2 }, ['PASS', 'Agnes AI key works — 2 models available (script, pictures, video).']],
    [{ models: 0 }, ['PASS', 'Agnes AI key works.']],
    [{ error: 'Agnes answered 500' }, ['FAIL', 'Agnes AI: Agnes answered 500']],
    [null, ['WARN', 'Agnes AI key: none. It is needed for the AI pictures and AI video clips.']],
  ];
  for (const [agnes, expected] of cases) assert.deepEqual(agnesLine(agnes), expected);
});

test('picture generators: 3 or more pass', () => {
  const none = { agnesChosen: false, agnesKey: false, cfAI: false, geminiKey: false, serverKeys: [] };
  const cases = [
    // The app's own server holds no keys; an Agnes key with the Agnes service chosen.
    [{ ...none, agnesChosen: true, agnesKey: true }, 3, 'PASS'],
    [{ ...none, agnesChosen: false, agnesKey: true }, 2, 'WARN'],
    [{ ...none, agnesChosen: true, agnesKey: false }, 2, 'WARN'],
    [none, 2, 'WARN'],
    [{ ...none, geminiKey: true }, 3, 'PASS'],
    [{ ...none, cfAI: true }, 6, 'PASS'],
    [{ ...none, serverKeys: ['together', 'hf', 'agnes'] }, 4, 'PASS'],
    [{ agnesChosen: true, agnesKey: true, cfAI: true, geminiKey: true, serverKeys: ['together', 'hf'] }, 10, 'PASS'],
  ];
  for (const [setup, count, state] of cases) {
    assert.equal(generatorCount(setup), count, JSON.stringify(setup));
    assert.deepEqual(generatorsLine(count), [state, `Picture generators ready: ${count} (they are tried one after another, so a picture almost never fails).`]);
  }
});

test('the checks problem title counts its failures', () => {
  assert.deepEqual([1, 2].map(checksProblemTitle), ['Run checks found 1 problem', 'Run checks found 2 problems']);
});
