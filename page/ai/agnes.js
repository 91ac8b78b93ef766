// The Agnes AI API: one request through the app's relay or straight to the API, and text answers.
import { tavilFetch } from '../core/media-fetch.js';
import { S } from '../core/state.js';
import { AGNES_API_BASE } from './addresses.js';
import { AGNES_NEEDS_APP, NO_AGNES, agnesErrorCode, agnesErrorText } from './ai-errors.js';
import { aiFailure } from './failure.js';
import { SERVER_KEY, getAgnesKey } from './keys.js';
import { timedRequest } from './timed-request.js';

export const AGNES_TEXT_MODELS = ['agnes-3.0-flash', 'agnes-2.5-flash'];

const DEFAULT_TIMEOUT_MS = 240_000;
const DEFAULT_MAX_TOKENS = 4096;

// Through the app the relay adds the bearer token; without it the page must send it itself.
function agnesSend(path, key, init) {
  const headers = { 'Content-Type': 'application/json' };
  if (S.serverOK) {
    if (key !== SERVER_KEY) headers['X-Agnes-Key'] = key;
    return (signal) => tavilFetch(`/agnes${path}`, { ...init, headers, signal });
  }
  headers.Authorization = `Bearer ${key}`;
  return (signal) => fetch(AGNES_API_BASE + path, { ...init, headers, signal });
}

function unreachable({ timedOut, message }) {
  if (!S.serverOK) return AGNES_NEEDS_APP;
  return timedOut ? 'Could not reach Agnes (timed out).' : `Could not reach Agnes (${message}).`;
}

// `signal` stops the request, as a stopped run wants.
export async function agnesFetch(path, { method = 'GET', body, timeout = DEFAULT_TIMEOUT_MS, signal } = {}) {
  const key = getAgnesKey();
  if (!key) throw aiFailure(NO_AGNES);
  const init = { method, cache: 'no-store', ...(body === undefined ? {} : { body: JSON.stringify(body) }) };
  const { answer, failed } = await timedRequest(agnesSend(path, key, init), timeout, signal);
  if (failed) throw aiFailure(unreachable(failed));
  if (!answer.ok) {
    throw aiFailure(agnesErrorText(answer.status, answer.j, answer.text), { status: answer.status, code: agnesErrorCode(answer.j) });
  }
  return answer.j;
}

function isFinal(error) {
  return error.message === NO_AGNES || error.status === 401 || error.status === 403;
}

export async function agnesChat(system, user, maxTokens) {
  let last = null;
  for (const model of AGNES_TEXT_MODELS) {
    const body = {
      model,
      messages: [{ role: 'system', content: system }, { role: 'user', content: user }],
      temperature: 0.8,
      max_tokens: maxTokens || DEFAULT_MAX_TOKENS,
    };
    try {
      const content = (await agnesFetch('/v1/chat/completions', { method: 'POST', body }))?.choices?.[0]?.message?.content;
      if (typeof content === 'string' && content.trim()) return content;
      last = aiFailure('Agnes returned an empty answer');
    } catch (error) {
      if (isFinal(error)) throw error;
      last = error;
    }
  }
  throw last;
}
