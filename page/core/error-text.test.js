import assert from 'node:assert/strict';
import test from 'node:test';
import { isIgnoredError, rejectionText, uncaughtErrorText } from './error-text.js';

test('ResizeObserver loop messages are ignored, others are not', () => {
  assert.equal(isIgnoredError('ResizeObserver loop completed with undelivered notifications.'), true);
  assert.equal(isIgnoredError('Uncaught Error: ResizeObserver loop limit exceeded'), true);
  assert.equal(isIgnoredError('Uncaught TypeError: x is undefined'), false);
  assert.equal(isIgnoredError(undefined), false);
});

test('uncaught errors show their message and the line when known', () => {
  const cases = [
    ['Uncaught Error: boom', 12, 'Uncaught Error: boom (line 12)'],
    ['Uncaught Error: boom', 0, 'Uncaught Error: boom'],
    ['Script error.', undefined, 'Script error.'],
    ['', 7, 'Unknown error (line 7)'],
    [undefined, undefined, 'Unknown error'],
  ];
  for (const [message, line, text] of cases) assert.equal(uncaughtErrorText(message, line), text);
});

test('unhandled rejections show the reason', () => {
  const cases = [
    [new Error('network down'), 'Unfinished task failed: network down'],
    ['plain text', 'Unfinished task failed: plain text'],
    [undefined, 'Unfinished task failed: undefined'],
    [{ code: 3 }, 'Unfinished task failed: [object Object]'],
  ];
  for (const [reason, text] of cases) assert.equal(rejectionText(reason), text);
});
