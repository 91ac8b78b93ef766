// The browser database of painted style samples: key → picture file. Storage may be refused or
// missing (private windows, blocked site data); then every read finds nothing and writes are
// dropped, and the gallery runs on its built-in samples.
const DB_NAME = 'sonavela-samples';
const DB_VERSION = 1;
const STORE = 's';

let opening = null;

function openDb() {
  opening ??= new Promise((resolve) => {
    try {
      const request = indexedDB.open(DB_NAME, DB_VERSION);
      request.onupgradeneeded = () => request.result.createObjectStore(STORE);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    } catch {
      resolve(null);
    }
  });
  return opening;
}

// Runs `use(store)` in one transaction; gives what `use` gives once the transaction is done, or
// `fallback` when anything fails.
async function inStore(mode, use, fallback) {
  const db = await openDb();
  if (!db) return fallback;
  return new Promise((resolve) => {
    try {
      const tx = db.transaction(STORE, mode);
      const request = use(tx.objectStore(STORE));
      tx.oncomplete = () => resolve(mode === 'readonly' ? request.result ?? fallback : true);
      tx.onerror = () => resolve(fallback);
      tx.onabort = () => resolve(fallback);
    } catch {
      resolve(fallback);
    }
  });
}

export const styleSampleKey = (styleId) => `style:${styleId}`;

export function readSample(key) {
  return inStore('readonly', (store) => store.get(key), null);
}

// → whether the file was stored.
export function storeSample(key, file) {
  return inStore('readwrite', (store) => store.put(file, key), false);
}
