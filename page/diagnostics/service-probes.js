// Reaches the outside services the editor depends on. Each probe answers facts for the line
// makers; a failure becomes { error } with its message, never an exception.
import { agnesFetch } from '../ai/agnes.js';
import { geminiChat } from '../ai/gemini.js';
import { ASR_CDN } from '../asr/libs.js';
import { fetchBlob } from '../core/media-fetch.js';
import { POLLINATIONS_BASE } from '../pictures/pollinations.js';

export const MODEL_HUB = 'https://huggingface.co';
const ENGINE_DESCRIPTION = `${ASR_CDN}@3/package.json`;
const ENGINE_WAIT_MS = 20_000;
const PICTURE_PROMPT = 'small red circle on black';
const PICTURE_URL = `${POLLINATIONS_BASE}/prompt/${encodeURIComponent(PICTURE_PROMPT)}?width=64&height=64&nologo=true&seed=1`;
const PICTURE_WAIT_MS = 90_000;
const AGNES_WAIT_MS = 30_000;
const GEMINI_TOKENS = 20;

export const ENGINE_HOST = new URL(ASR_CDN).host;
export const MODEL_HUB_HOST = new URL(MODEL_HUB).host;

const failure = (error) => ({ error: error?.message || String(error) });

export async function probeEngineSite() {
  try {
    return { size: (await fetchBlob(ENGINE_DESCRIPTION, ENGINE_WAIT_MS)).size };
  } catch (error) {
    return failure(error);
  }
}

export async function probeModelSite(model) {
  try {
    const answer = await fetch(`${MODEL_HUB}/${model}/resolve/main/config.json`, { cache: 'no-store' });
    answer.body?.cancel().catch(() => {});
    return { ok: answer.ok, status: answer.status };
  } catch (error) {
    return failure(error);
  }
}

export async function probeFreePicture() {
  try {
    const picture = await fetchBlob(PICTURE_URL, PICTURE_WAIT_MS);
    return picture.size ? { size: picture.size, type: picture.type } : null;
  } catch (error) {
    return failure(error);
  }
}

export async function probeAgnes() {
  try {
    const answer = await agnesFetch('/v1/models?all=true', { timeout: AGNES_WAIT_MS });
    return { models: Array.isArray(answer?.data) ? answer.data.length : 0 };
  } catch (error) {
    return failure(error);
  }
}

// The failure's message, or null when the chat answered.
export async function probeGemini() {
  try {
    await geminiChat('Reply with OK.', 'Say OK.', GEMINI_TOKENS);
    return null;
  } catch (error) {
    return failure(error).error;
  }
}
