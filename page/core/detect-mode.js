// Finds out how the page was served and says in the mode bar what will and will not work.
import { $ } from './dom.js';
import { freeTimeTimeout } from './free-time-timeout.js';
import { S } from './state.js';
import { FILE_MODE_TEXT, HTTP_MODE_TEXT, pingAnswered, serverModeText, splitKeys } from './serving-mode.js';

const PING_TIMEOUT_MS = 2500;

function showMode(colour, text) {
  $('modeBar')?.classList.add(colour);
  const label = $('modeText');
  if (label) label.textContent = text;
}

// The status, body and headers of the ping, or null when it failed or took too long.
async function ping() {
  const abort = new AbortController();
  const stopWaiting = freeTimeTimeout(() => abort.abort(), PING_TIMEOUT_MS);
  try {
    const res = await fetch(`/__tavil_ping?ts=${Date.now()}`, { cache: 'no-store', signal: abort.signal });
    return { status: res.status, body: await res.text(), headers: res.headers };
  } catch {
    return null;
  } finally {
    stopWaiting();
  }
}

let detection = null;

export function detectMode() {
  detection = detect();
  return detection;
}

// Whether the app's own server delivered this page, once the serving mode is known.
export async function servedByApp() {
  await (detection ?? detectMode());
  return S.mode === 'server' && S.serverKind === 'App';
}

async function detect() {
  $('modeBar')?.classList.remove('green', 'red', 'orange');
  if (location.protocol === 'file:') {
    S.mode = 'file';
    S.serverOK = false;
    showMode('red', FILE_MODE_TEXT);
    return;
  }
  const answer = await ping();
  if (answer && pingAnswered(answer.status, answer.body)) {
    S.serverOK = true;
    S.mode = 'server';
    S.serverKind = answer.headers.get('X-Tavil-Server') || 'local';
    S.serverKeys = splitKeys(answer.headers.get('X-Tavil-Keys'));
    showMode('green', serverModeText(S.serverKind, location.host));
    return;
  }
  S.serverOK = false;
  S.mode = 'http';
  showMode('orange', HTTP_MODE_TEXT);
}
