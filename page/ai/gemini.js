// The Gemini API: one request straight from the page, and text answers from the first model that
// works, which is then the only one asked until it fails.
import { tavilFetch } from '../core/media-fetch.js';
import { AI } from '../footage/ai-state.js';
import { GEMINI_API_BASE } from './addresses.js';
import { GEMINI_KEY_REJECTED, NO_GEMINI, geminiErrText, hasZeroLimit, isGeminiKeyRejection } from './ai-errors.js';
import { aiFailure } from './failure.js';
import { SERVER_KEY, getGeminiKey } from './keys.js';
import { pause } from './pause.js';
import { timedRequest } from './timed-request.js';

export const GEMINI_TEXT_MODELS = ['gemini-3.5-flash', 'gemini-3.8-flash', 'gemini-3.5-flash-lite', 'gemini-2.5-flash'];

const DEFAULT_TIMEOUT_MS = 150_000;
const TEXT_TIMEOUT_MS = 120_000;
const DEFAULT_MAX_TOKENS = 4096;
const RATE_LIMIT_PAUSE_MS = 12_000;
const SERVER_ERROR_PAUSE_MS = 3000;

// The key goes in a header only: an address with a key in it would show in the browser's console
// and in any proxy's log.
function geminiSend(model, key, body) {
  const path = `/v1beta/models/${encodeURIComponent(model)}:generateContent`;
  const init = { method: 'POST', body: JSON.stringify(body) };
  if (key === SERVER_KEY) {
    return (signal) => tavilFetch(`/gemini${path}`, { ...init, headers: { 'Content-Type': 'application/json' }, signal });
  }
  return (signal) => fetch(GEMINI_API_BASE + path, { ...init, headers: { 'Content-Type': 'application/json', 'x-goog-api-key': key }, signal });
}

export async function geminiCall(model, body, ms = DEFAULT_TIMEOUT_MS) {
  const key = getGeminiKey();
  if (!key) throw aiFailure(NO_GEMINI);
  const { answer, failed } = await timedRequest(geminiSend(model, key, body), ms);
  if (failed) throw aiFailure(failed.timedOut ? 'Gemini took too long' : failed.message);
  return answer;
}

// The text of every part of the first candidate, joined.
export function answerText(answer) {
  const parts = answer.j?.candidates?.[0]?.content?.parts;
  return Array.isArray(parts) ? parts.map((part) => (typeof part?.text === 'string' ? part.text : '')).join('') : '';
}

// One model's answer, asked a second time after a rate limit that may clear or a server error.
async function askTwice(model, body) {
  const answer = await geminiCall(model, body, TEXT_TIMEOUT_MS);
  if (answer.status === 429 && !hasZeroLimit(answer.text)) await pause(RATE_LIMIT_PAUSE_MS);
  else if (answer.status >= 500) await pause(SERVER_ERROR_PAUSE_MS);
  else return answer;
  return geminiCall(model, body, TEXT_TIMEOUT_MS);
}

export async function geminiChat(system, user, maxTokens) {
  const body = {
    systemInstruction: { parts: [{ text: system }] },
    contents: [{ role: 'user', parts: [{ text: user }] }],
    generationConfig: { temperature: 0.8, maxOutputTokens: maxTokens || DEFAULT_MAX_TOKENS },
  };
  let last = null;
  // A failure to send ends the call here, before the remembered model could be dropped.
  for (const model of AI.gemTextModel ? [AI.gemTextModel] : GEMINI_TEXT_MODELS) {
    const answer = await askTwice(model, body);
    if (answer.status === 404) {
      last = aiFailure(`model ${model} not available`);
    } else if (isGeminiKeyRejection(answer)) {
      throw aiFailure(GEMINI_KEY_REJECTED);
    } else if (!answer.ok) {
      last = aiFailure(geminiErrText(answer));
    } else {
      const text = answerText(answer);
      if (text.trim()) {
        AI.gemTextModel = model;
        return text;
      }
      last = aiFailure('Gemini returned an empty answer');
    }
  }
  AI.gemTextModel = '';
  throw last;
}
