// One request whose time limit covers reading the answer too.
import { readTavil } from '../core/media-fetch.js';

// The answer record, or a failure { timedOut, error } when it could not be sent or read in time.
export async function timedRequest(send, ms) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), ms);
  try {
    return { answer: await readTavil(await send(abort.signal)) };
  } catch (error) {
    return { failed: { timedOut: abort.signal.aborted, message: error?.message || String(error) } };
  } finally {
    clearTimeout(timer);
  }
}
