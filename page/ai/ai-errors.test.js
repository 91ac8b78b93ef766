import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  AGNES_KEY_REJECTED, agnesErrorText, geminiErrText, hasZeroLimit, isGeminiKeyRejection,
} from './ai-errors.js';

const LONG = 'x'.repeat(300);

test('Agnes error texts, first match wins', () => {
  const cases = [
    [401, { message: 'bad' }, '', AGNES_KEY_REJECTED],
    [403, null, 'Forbidden', AGNES_KEY_REJECTED],
    [429, { code: 'video_queue_full' }, '', 'Agnes says too many requests — it will retry in a minute.'],
    [503, { code: 'video_queue_full', message: 'busy' }, '', 'Agnes video queue is full right now.'],
    [400, { error: { code: 'video_queue_full' } }, '', 'Agnes video queue is full right now.'],
    [500, { message: 'top', error: { message: 'inner' } }, '', 'Agnes answered 500: top'],
    [500, { error: { message: 'inner' } }, '', 'Agnes answered 500: inner'],
    [502, { error: 'plain error text' }, '', 'Agnes answered 502: plain error text'],
    // An error record without a message is no detail of its own: the body speaks instead.
    [500, { error: { code: 'x' } }, '{"error":{"code":"x"}}', 'Agnes answered 500: {"error":{"code":"x"}}'],
    [500, null, `<html>${LONG}`, `Agnes answered 500: ${`<html>${LONG}`.slice(0, 160)}`],
    [500, { message: LONG }, '', `Agnes answered 500: ${'x'.repeat(160)}`],
    [500, null, '', 'Agnes answered 500'],
    [404, { message: '' }, '', 'Agnes answered 404'],
  ];
  for (const [status, json, text, expected] of cases) {
    assert.equal(agnesErrorText(status, json, text), expected, `${status} ${JSON.stringify(json)}`);
  }
});

test('Gemini error texts carry the error message, cut at 200', () => {
  const cases = [
    [{ status: 500, j: { error: { message: 'Internal error' } } }, 'Gemini answered 500: Internal error'],
    [{ status: 400, j: { error: { message: LONG } } }, `Gemini answered 400: ${'x'.repeat(200)}`],
    [{ status: 503, j: null, text: 'Service Unavailable' }, 'Gemini answered 503'],
    [{ status: 400, j: { error: 'flat' } }, 'Gemini answered 400'],
  ];
  for (const [answer, expected] of cases) assert.equal(geminiErrText(answer), expected);
});

test('a zero limit is told from a limit that waiting clears', () => {
  const cases = [
    ['Quota exceeded, limit: 0, model: gemini', true],
    ['quota_limit_value limit:0', true],
    ['limit: 0.', true],
    ['limit: 0', true],
    ['limit: 10, retry later', false],
    ['limit: 05', false],
    ['limit: 0.5 per second', false],
    ['limit:  0', false],
    ['rate limited', false],
    ['', false],
  ];
  for (const [text, expected] of cases) assert.equal(hasZeroLimit(text), expected, text);
});

test('Gemini key rejections are told from other refusals', () => {
  const body = (message, status = 'INVALID_ARGUMENT') => ({ error: { message, status } });
  const cases = [
    [400, body('API key not valid. Please pass a valid API key.'), true],
    [400, { error: { details: [{ reason: 'API_KEY_INVALID' }] } }, true],
    [403, body('Method doesn\'t allow unregistered callers', 'PERMISSION_DENIED'), true],
    [401, body('Request had invalid authentication credentials.', 'UNAUTHENTICATED'), true],
    [400, body('apikey missing'), true],
    [400, body('Invalid JSON payload received. Unknown name "imageConfig"'), false],
    [400, body('the API needs a key'), false],
    // The same words with any other status are not about the key.
    [429, body('API key quota exhausted'), false],
    [500, body('permission'), false],
  ];
  for (const [status, j, expected] of cases) {
    assert.equal(isGeminiKeyRejection({ status, j, text: JSON.stringify(j) }), expected, JSON.stringify(j));
  }
  assert.equal(isGeminiKeyRejection({ status: 403, j: null, text: 'API key forbidden' }), false, 'a body that is not JSON');
});
