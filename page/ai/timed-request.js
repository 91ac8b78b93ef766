// One request whose time limit covers reading the answer too.
import { readTavil } from '../core/media-fetch.js';

// The answer record, or a failure { timedOut, error } when it could not be sent or read in time.
// `stop`, when given, cuts the request short as the time limit does.
export async function timedRequest(send, ms, stop) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), ms);
  try {
    return { answer: await readTavil(await send(stop ? AbortSignal.any([abort.signal, stop]) : abort.signal)) };
  } catch (error) {
    return { failed: { timedOut: abort.signal.aborted, message: error?.message || String(error) } };
  } finally {
    clearTimeout(timer);
  }
}
