// Text from whichever AI service can answer: Agnes first in the app, Gemini first on the online
// servers, which hold a Gemini key of their own.
import { S } from '../core/state.js';
import { agnesChat } from './agnes.js';
import { NO_AGNES, NO_GEMINI, NO_WRITER_KEY } from './ai-errors.js';
import { geminiChat } from './gemini.js';

const GEMINI_FIRST = ['Netlify', 'Cloudflare'];

function isNoKey(error) {
  return error?.message === NO_AGNES || error?.message === NO_GEMINI;
}

export async function aiText(system, user, maxTokens) {
  const writers = GEMINI_FIRST.includes(S.serverKind) ? [geminiChat, agnesChat] : [agnesChat, geminiChat];
  let first = null;
  for (const write of writers) {
    try {
      return await write(system, user, maxTokens);
    } catch (error) {
      first ??= isNoKey(error) ? null : error;
    }
  }
  // Only missing keys are left to tell.
  throw first ?? new Error(NO_WRITER_KEY);
}
