// Browser storage that never throws: storage may be full, refused, or missing altogether
// (private windows, blocked site data), and the page then simply runs on its defaults.

function store() {
  return globalThis.localStorage;
}

export function lsGet(key) {
  try {
    return store().getItem(key);
  } catch {
    return null;
  }
}

export function lsSet(key, value) {
  try {
    store().setItem(key, String(value));
    return true;
  } catch {
    return false;
  }
}

export function lsDel(key) {
  try {
    store().removeItem(key);
  } catch {
    // A refused storage has nothing the page could remove.
  }
}
