// What a user reads when an AI service says no, and the answers that mean a key or a plan is
// at fault.
import { AGNES_PLATFORM_URL, AI_STUDIO_URL } from './addresses.js';

// The bare failures callers recognise: no key of that service at all.
export const NO_AGNES = 'NO_AGNES';
export const NO_GEMINI = 'NO_GEMINI';

export const AGNES_KEY_REJECTED = `Agnes rejected the key — copy it again from ${AGNES_PLATFORM_URL} and press “Save AI keys”.`;
export const GEMINI_KEY_REJECTED = `Gemini rejected the key — copy it again from ${AI_STUDIO_URL}.`;
export const AGNES_NEEDS_APP = 'Agnes can only be reached when Sonavela is started from “Start Sonavela.bat”.';
export const NO_WRITER_KEY = `No AI key for writing. Open “API keys” in step 9 and paste a free Agnes key (${AGNES_PLATFORM_URL}) or Gemini key (${AI_STUDIO_URL}).`;

const DETAIL_MAX = 160;
const GEMINI_DETAIL_MAX = 200;

function textOf(value) {
  return typeof value === 'string' ? value : '';
}

// The first text an error body carries: its message, its error's message, or its error as text.
export function answerMessage(json) {
  return textOf(json?.message) || textOf(json?.error?.message) || textOf(json?.error);
}

export function agnesErrorCode(json) {
  return json?.code ?? json?.error?.code;
}

export function agnesErrorText(status, json, text) {
  if (status === 401 || status === 403) return AGNES_KEY_REJECTED;
  if (status === 429) return 'Agnes says too many requests — it will retry in a minute.';
  if (agnesErrorCode(json) === 'video_queue_full') return 'Agnes video queue is full right now.';
  const detail = answerMessage(json) || String(text ?? '').slice(0, DETAIL_MAX);
  return `Agnes answered ${status}${detail ? `: ${detail.slice(0, DETAIL_MAX)}` : ''}`;
}

export function geminiErrText(answer) {
  const message = textOf(answer?.j?.error?.message);
  return `Gemini answered ${answer?.status}${message ? `: ${message.slice(0, GEMINI_DETAIL_MAX)}` : ''}`;
}

// A 429 that names a limit of zero will not clear by waiting: the plan has no share of that model.
export function hasZeroLimit(text) {
  return /limit: ?0(?!\d|\.\d)/.test(String(text ?? ''));
}

const KEY_WORDS = /api[\s\S]?key|credential|unauthenticated|permission/i;

export function isGeminiKeyRejection(answer) {
  if (![400, 401, 403].includes(answer?.status) || answer.j === null || answer.j === undefined) return false;
  return KEY_WORDS.test(JSON.stringify(answer.j));
}
