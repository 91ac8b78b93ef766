// One AI picture from the chain of picture services: each service gets a few attempts, every
// attempt first waits out the shared pause, a refused prompt is tried once more in a gentler form,
// and what each failure says decides whether to try again, move on or rest the service.
import { agnesImageBlob } from '../ai/agnes-picture.js';
import { geminiImageBlob } from '../ai/gemini-picture.js';
import { getAgnesKey, getGeminiKey, hideKeys } from '../ai/keys.js';
import { pause } from '../ai/pause.js';
import { val } from '../core/dom.js';
import { reportProblem } from '../core/problems.js';
import { S } from '../core/state.js';
import { AI } from '../footage/ai-state.js';
import { aiCooldown } from './ai-cooldown.js';
import { chainFailure } from './chain-failure.js';
import { pollinationsBlob } from './free-picture.js';
import { KEY_REST_MS, pictureMade, restService, serviceBusy } from './picture-bookkeeping.js';
import { attemptsFor, linksInUse, pictureChain } from './picture-chain.js';
import { failureKind } from './picture-errors.js';
import { cfImageBlob, hasCfAI, hfImageBlob, togetherImageBlob } from './server-pictures.js';
import { softenPrompt } from './soften-prompt.js';

// Less is an error answer, not a picture.
const MIN_PICTURE_BYTES = 2000;
const RETRY_STEP_MS = 1500;
const RETRY_SPREAD_MS = 1200;

function servicesAvailable() {
  return {
    agnes: val('aiImgProvider', 'agnes') === 'agnes' && Boolean(getAgnesKey()),
    cloudflare: hasCfAI(),
    gemini: Boolean(getGeminiKey()) && AI.geminiImg !== false,
    together: S.serverKeys.includes('together'),
    hf: S.serverKeys.includes('hf'),
  };
}

const REQUESTS = {
  agnes: (entry, prompt, seed, size) => agnesImageBlob(prompt, size),
  cf: (entry, prompt) => cfImageBlob(prompt, entry.model),
  gemini: (entry, prompt) => geminiImageBlob(prompt),
  together: (entry, prompt) => togetherImageBlob(prompt),
  hf: (entry, prompt) => hfImageBlob(prompt),
  free: (entry, prompt, seed) => pollinationsBlob(prompt, seed, entry.model),
};

async function paint(entry, prompt, seed, size) {
  const blob = await REQUESTS[entry.service](entry, prompt, seed, size);
  if (!blob || blob.size < MIN_PICTURE_BYTES) throw new Error('empty picture');
  return blob;
}

// After a failed attempt: "again" for the link's next attempt, "next" for the next service.
async function afterFailure(entry, error, message, attempt, walk) {
  switch (failureKind(entry, error)) {
    case 'no-gemini':
      AI.geminiImg = false;
      return 'next';
    case 'refused':
      if (walk.softened) return 'next';
      walk.softened = true;
      walk.prompt = softenPrompt(walk.callerPrompt);
      return 'again';
    case 'key':
      reportProblem('ai-key', `${entry.name} does not accept the key`, message);
      restService(AI, entry.id, KEY_REST_MS, Date.now());
      return 'next';
    case 'busy':
      serviceBusy(AI, entry, attempt, Date.now());
      return 'again';
    default:
      if (attempt < attemptsFor(entry)) await pause(RETRY_STEP_MS * attempt + Math.random() * RETRY_SPREAD_MS);
      return 'again';
  }
}

// The picture made by one link, or null when the chain moves on.
async function tryLink(entry, callerPrompt, { seed, size, say, records }) {
  const walk = { callerPrompt, prompt: callerPrompt, softened: false };
  for (let attempt = 1; attempt <= attemptsFor(entry); attempt += 1) {
    await aiCooldown();
    try {
      const blob = await paint(entry, walk.prompt, seed, size);
      pictureMade(AI);
      say(`${entry.name}: OK`);
      return { blob, route: entry.name, prompt: walk.prompt };
    } catch (error) {
      const message = hideKeys(error?.message || String(error));
      records.push({ name: entry.name, message });
      say(`${entry.name}: failed (${message})`);
      if ((await afterFailure(entry, error, message, attempt, walk)) === 'next') return null;
    }
  }
  return null;
}

// Gives { blob, route, prompt }: the picture, the name of the service that made it and the prompt
// that made it, softened or not. A failure carries every attempt in its `detail`.
export async function aiPictureBlob(prompt, seed, log, size) {
  const chain = linksInUse(pictureChain(servicesAvailable()), AI.badUntil, Date.now());
  const context = { seed, size, say: (line) => log?.(line), records: [] };
  for (const entry of chain) {
    const made = await tryLink(entry, prompt, context);
    if (made) return made;
  }
  AI.fails += 1;
  const { message, detail } = chainFailure(context.records);
  throw Object.assign(new Error(message), { detail });
}
