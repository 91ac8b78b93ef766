import assert from 'node:assert/strict';
import { test } from 'node:test';
import { KEY_MARK, maskKeys } from './mask-keys.js';

test('every form of a sent key is hidden, and nothing else', () => {
  const cases = [
    ['Agnes answered 500: bad key sk-agnes-12345', ['sk-agnes-12345'], `Agnes answered 500: bad key ${KEY_MARK}`],
    ['sk-agnes-12345 and again sk-agnes-12345', ['sk-agnes-12345'], `${KEY_MARK} and again ${KEY_MARK}`],
    ['both AIzaKEY999 and sk-agnes-12345', ['sk-agnes-12345', 'AIzaKEY999'], `both ${KEY_MARK} and ${KEY_MARK}`],
    // As echoed inside an address.
    ['?key=ab%2Fcd%2Bef%3D', ['ab/cd+ef='], `?key=${KEY_MARK}`],
    // A field's key is used trimmed.
    ['key padded-key-1 here', ['  padded-key-1 '], `key ${KEY_MARK} here`],
    // A key holding another is hidden whole, not leaving its tail behind.
    ['long-key-123456', ['key-123456', 'long-key-123456'], KEY_MARK],
    ['ask the SERVER', ['SERVER'], 'ask the SERVER'],
    ['an ordinary answer', ['', null, undefined, 'an'], 'an ordinary answer'],
    [undefined, ['sk-agnes-12345'], ''],
  ];
  for (const [text, keys, expected] of cases) assert.equal(maskKeys(text, keys), expected, String(text));
});
