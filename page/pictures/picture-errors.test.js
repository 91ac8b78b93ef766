import assert from 'node:assert/strict';
import { test } from 'node:test';
import { failureKind, geminiCannotPaint, isBusyErr, isKeyErr, isRefusalErr } from './picture-errors.js';

const failure = (message, fields = {}) => Object.assign(new Error(message), fields);

test('error classes from status and message', () => {
  // message, status, busy, refused, key
  const cases = [
    ['Agnes says too many requests — it will retry in a minute.', 429, true, false, false],
    ['You exceeded your current quota, please check your plan and billing details.', 429, true, false, false],
    ['rate limited by policy', 429, true, false, false],
    ['Agnes answered 503: rate-limit reached', 503, true, false, false],
    ['Rate_Limit', undefined, true, false, false],
    ['server answered 429', undefined, true, false, false],
    ['order 14290 failed', undefined, false, false, false],
    ['Model is OVERLOADED', 500, true, false, false],
    ['the queue is full', undefined, true, false, false],
    ['service busy', undefined, true, false, false],
    ['Content filter triggered', 400, false, true, false],
    ['content-filter', undefined, false, true, false],
    ['Gemini refused the picture (IMAGE_SAFETY)', undefined, false, true, false],
    ['finishReason PROHIBITED_CONTENT', undefined, false, true, false],
    ['violates our usage policy', 400, false, true, false],
    ['the prompt was moderated', undefined, false, true, false],
    ['Agnes rejected the key — copy it again', 401, false, false, true],
    ['NO_GEMINI', undefined, false, false, true],
    ['Agnes answered 402', 402, false, false, true],
    ['Forbidden', 403, false, false, true],
    ['Insufficient balance', 400, false, false, true],
    ['quota exceeded for today', 400, false, false, true],
    ['Agnes answered 500: internal error', 500, false, false, false],
    ['empty picture', undefined, false, false, false],
  ];
  for (const [message, status, busy, refused, key] of cases) {
    const error = failure(message, { status });
    assert.deepEqual([isBusyErr(error), isRefusalErr(error), isKeyErr(error)], [busy, refused, key], `${status} ${message}`);
  }
});

test('Gemini that cannot paint with this key', () => {
  const cases = [
    [failure('model x not available', { status: 404 }), true],
    [failure('no Gemini picture model', { noModel: true }), true],
    [failure('Gemini answered 429: Quota exceeded, Limit: 0, model: gemini-2.5-flash-image', { status: 429 }), true],
    [failure('Gemini answered 400: Image generation is not supported in your region'), true],
    [failure('Gemini answered 403: only for paid plans, not the free-tier'), true],
    [failure('Gemini answered 429: limit: 10 per minute', { status: 429 }), false],
    [failure('Gemini answered 500: internal'), false],
  ];
  for (const [error, expected] of cases) assert.equal(geminiCannotPaint(error), expected, error.message);
});

test('the first class that applies decides, Gemini\'s own case first', () => {
  const gemini = { id: 'gemini' };
  const agnes = { id: 'agnes' };
  const cases = [
    [gemini, failure('model x not available', { status: 404 }), 'no-gemini'],
    [agnes, failure('Agnes answered 404', { status: 404 }), 'other'],
    [gemini, failure('Gemini answered 429: Quota exceeded, limit: 0', { status: 429 }), 'no-gemini'],
    [gemini, failure('Gemini answered 429: check quota and billing', { status: 429 }), 'busy'],
    [agnes, failure('Agnes answered 403: content policy', { status: 403 }), 'refused'],
    [agnes, failure('Agnes answered 402: insufficient credit', { status: 402 }), 'key'],
    [agnes, failure('too many requests, check billing'), 'key'],
    [agnes, failure('the free picture service is busy (429)', { status: 429 }), 'busy'],
    [agnes, failure('Failed to fetch'), 'other'],
  ];
  for (const [link, error, expected] of cases) assert.equal(failureKind(link, error), expected, `${link.id} ${error.message}`);
});
