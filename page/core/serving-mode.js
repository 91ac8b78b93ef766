// Texts and verdicts of the serving-mode check: how was this page delivered, and what works.

export const FILE_MODE_TEXT =
  'Opened as a file — the render will fail with online footage. Close this tab and double-click “Start Sonavela.bat” instead. (AI footage needs the launcher.)';

export const HTTP_MODE_TEXT =
  'Served over http, but the clip proxy did not answer — online footage may come out as still pictures. Close this tab and start from “Start Sonavela.bat”.';

// A ping counts only when it is a success answering exactly "ok": other servers answer the
// path too (a 404 page, an index page), and those have no clip proxy.
export function pingAnswered(status, body) {
  return status >= 200 && status < 300 && String(body).trim() === 'ok';
}

export function serverModeText(kind, host) {
  if (kind === 'App') return `Sonavela app is running — everything works. (${host})`;
  if (kind === 'Netlify' || kind === 'Cloudflare') return `Online server connected — render will work. (${kind}, ${host})`;
  return `Local server connected — render will work. (${kind} server at ${host})`;
}

export function splitKeys(header) {
  return String(header ?? '')
    .split(',')
    .map((s) => s.trim())
    .filter(Boolean);
}
