// Runs downloaded library code only when its bytes are exactly the release the page was made for:
// the download is checked against its integrity text ("sha384-<base64>") before it is imported.
const ALGORITHMS = { sha256: 'SHA-256', sha384: 'SHA-384', sha512: 'SHA-512' };

function base64(buffer) {
  let text = '';
  for (const byte of new Uint8Array(buffer)) text += String.fromCharCode(byte);
  return btoa(text);
}

export async function matchesIntegrity(bytes, integrity) {
  const dash = String(integrity ?? '').indexOf('-');
  const algorithm = ALGORITHMS[integrity?.slice(0, dash)];
  if (!algorithm) return false;
  return base64(await crypto.subtle.digest(algorithm, bytes)) === integrity.slice(dash + 1);
}

// The module's own address stays valid: the library starts helper workers from it.
export async function importVerified({ url, integrity }) {
  let bytes;
  try {
    const answer = await fetch(url, { credentials: 'omit' });
    if (!answer.ok) throw new Error(`answered ${answer.status}`);
    bytes = await answer.arrayBuffer();
  } catch (error) {
    throw new Error(`${url}: ${error.message}`);
  }
  if (!(await matchesIntegrity(bytes, integrity))) throw new Error(`${url} is not the expected release`);
  return import(URL.createObjectURL(new Blob([bytes], { type: 'text/javascript' })));
}
