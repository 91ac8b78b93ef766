import assert from 'node:assert/strict';
import { test } from 'node:test';
import { attemptsFor, linksInUse, pictureChain } from './picture-chain.js';

const NOTHING = { agnes: false, cloudflare: false, gemini: false, together: false, hf: false };
const ids = (chain) => chain.map((entry) => entry.id);

test('the chain for each set of keys and servers', () => {
  const cases = [
    ['the app with both keys', { agnes: true, gemini: true }, ['agnes', 'gemini', 'poll-flux', 'poll-turbo']],
    ['Pollinations chosen, or no Agnes key', { gemini: true }, ['gemini', 'poll-flux', 'poll-turbo']],
    ['no Gemini', { agnes: true }, ['agnes', 'poll-flux', 'poll-turbo']],
    ['no keys at all', {}, ['poll-flux', 'poll-turbo']],
    ['an online server with free models', { together: true, hf: true }, ['together', 'hf', 'poll-flux', 'poll-turbo']],
    ['Cloudflare with everything', { agnes: true, cloudflare: true, gemini: true, together: true, hf: true },
      ['cf-flux', 'cf-lightning', 'gemini', 'together', 'hf', 'cf-dream', 'cf-sdxl', 'agnes', 'poll-flux', 'poll-turbo']],
  ];
  for (const [name, have, expected] of cases) assert.deepEqual(ids(pictureChain({ ...NOTHING, ...have })), expected, name);
});

test('names, classes, models and attempts of the links', () => {
  const chain = pictureChain({ agnes: true, cloudflare: true, gemini: true, together: true, hf: true });
  assert.deepEqual(chain.map(({ name, cls, service, model }) => [name, cls, service, model, attemptsFor({ cls })]), [
    ['Cloudflare Flux', 'cf', 'cf', 'flux', 2],
    ['Cloudflare SDXL-Lightning', 'cf', 'cf', 'lightning', 2],
    ['Gemini AI pictures', 'gem', 'gemini', '', 2],
    ['Together Flux (free)', 'keyed', 'together', '', 2],
    ['HuggingFace Flux (free)', 'keyed', 'hf', '', 2],
    ['Cloudflare Dreamshaper', 'cf', 'cf', 'dreamshaper', 2],
    ['Cloudflare SDXL', 'cf', 'cf', 'sdxl', 2],
    ['Agnes AI pictures', 'keyed', 'agnes', '', 2],
    ['Free service (Flux)', 'free', 'free', 'flux', 3],
    ['Free service (Turbo)', 'free', 'free', 'turbo', 3],
  ]);
});

test('services put aside are left out until their time has passed, unless that leaves none', () => {
  const chain = pictureChain({ ...NOTHING, agnes: true, gemini: true });
  const now = 1_000_000;
  const cases = [
    [[], ['agnes', 'gemini', 'poll-flux', 'poll-turbo']],
    [[['agnes', now + 1]], ['gemini', 'poll-flux', 'poll-turbo']],
    [[['agnes', now]], ['agnes', 'gemini', 'poll-flux', 'poll-turbo']],
    [[['gemini', now + 600_000], ['poll-flux', now + 5]], ['agnes', 'poll-turbo']],
    [[['agnes', now + 1], ['gemini', now + 1], ['poll-flux', now + 1], ['poll-turbo', now + 1]], ['agnes', 'gemini', 'poll-flux', 'poll-turbo']],
  ];
  for (const [resting, expected] of cases) assert.deepEqual(ids(linksInUse(chain, new Map(resting), now)), expected, JSON.stringify(resting));
});
