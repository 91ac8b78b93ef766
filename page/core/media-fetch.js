// Requests to the serving server and downloads from anywhere, in the one form every caller uses.

const DOWNLOAD_TIMEOUT_MS = 90_000;

// Copies, so that a caller's init and headers are never changed under it.
export function tavilFetch(url, init = {}) {
  return fetch(url, { ...init, headers: new Headers(init.headers) });
}

// Where an element loads a server path directly; the address stays as it is.
export function tavilUrl(address) {
  return address;
}

function parseJson(text) {
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

// A wrapped body is meant as text; anything else a server put there is kept as its JSON text.
function bodyText(body) {
  if (body === undefined || body === null) return '';
  return typeof body === 'string' ? body : JSON.stringify(body);
}

// Some serving servers wrap a slow answer as {"__tavil_status", "__tavil_body"}; callers see
// the real status and body either way.
export async function readTavil(response) {
  const text = await response.text();
  const j = parseJson(text);
  const wrapped = j?.__tavil_status;
  if (wrapped !== undefined && wrapped !== null && Number(wrapped) !== 0) {
    const status = Number(wrapped);
    const inner = bodyText(j.__tavil_body);
    return { status, ok: status >= 200 && status <= 299, text: inner, j: parseJson(inner) };
  }
  return { status: response.status, ok: response.ok, text, j };
}

// `stop`, when given, cuts the download short as the time limit does.
export async function fetchBlob(url, ms = DOWNLOAD_TIMEOUT_MS, headers = {}, stop) {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), ms);
  try {
    const signal = stop ? AbortSignal.any([abort.signal, stop]) : abort.signal;
    const response = await tavilFetch(url, { cache: 'no-store', headers, signal });
    if (!response.ok) {
      // Frees the connection instead of leaving the unread body to the collector.
      response.body?.cancel().catch(() => {});
      throw new Error(`HTTP ${response.status}`);
    }
    return await response.blob();
  } finally {
    clearTimeout(timer);
  }
}
