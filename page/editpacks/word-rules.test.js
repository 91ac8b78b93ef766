import assert from 'node:assert/strict';
import { test } from 'node:test';
import { EDIT_PACKS } from './packs.js';
import { wordRuleFor } from './word-rules.js';

const shows = (rule) => (rule ? rule.kind ?? rule.emoji : null);

test('wordRuleFor: whole and start matching, the dollar-digit rule, rule order and case', () => {
  const cases = [
    ['finance', 'It costs $5 a month', 'coin'],
    ['finance', 'Moneyball changed the game', 'coin'],
    ['finance', 'she got PAID twice', 'coin'],
    ['finance', 'a $ sign alone', null],
    ['finance', 'pay 5$ now', null],
    ['finance', 'stocks went up', 'chartUp'],
    ['finance', 'stockholm is cold', null],
    ['finance', 'the secret, always', 'check'],
    ['finance', 'do it the right way.', 'check'],
    ['finance', 'the rightway', null],
    ['finance', 'cash and stocks', 'coin'],
    ['spiritual', 'a godly man', null],
    ['spiritual', 'God is near', 'cross'],
    ['spiritual', 'our Father in heaven', 'cross'],
    ['spiritual', 'she was praying quietly', '🙏'],
    ['spiritual', 'the prayers of many', '🙏'],
    ['spiritual', 'Saint Michael, defend us', 'rays'],
    ['spiritual', 'enlightened', null],
    ['psychology', 'psychologists say', '🧠'],
    ['psychology', 'ask yourself why', 'question'],
    ['tech', 'AI tools', '⚡'],
    ['tech', 'said the aide', null],
    ['default', 'Why?', 'question'],
    ['calm', 'money and love', null],
    ['horror', 'blood-red sky', 'warn'],
    ['history', 'the Empire’s end', '👑'],
  ];
  for (const [pack, text, want] of cases) {
    assert.equal(shows(wordRuleFor(EDIT_PACKS[pack], text)), want, `${pack}: ${text}`);
  }
});
