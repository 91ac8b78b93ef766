// The app's project store, reached through relative paths of the page's own server.
const BASE = '/project';

const fileUrl = (id, name, previous) => `${BASE}/${id}/${name}${previous ? '?previous=1' : ''}`;

async function failure(res) {
  let text = `${res.status}`;
  try {
    text = (await res.json()).error || text;
  } catch {
    // The status says enough.
  }
  return new Error(`the project store answered: ${text}`);
}

export function projectStore(fetchFn = (...args) => fetch(...args)) {
  // The answer for a file, or null when it is missing.
  async function fetchFile(id, name, previous, method = 'GET') {
    const res = await fetchFn(fileUrl(id, name, previous), { method, cache: 'no-store' });
    if (res.status === 404) return null;
    if (!res.ok) throw await failure(res);
    return res;
  }

  return {
    // [{ id, changed }], the last changed first. Throws when there is no store.
    async list() {
      const res = await fetchFn(BASE, { cache: 'no-store' });
      if (!res.ok) throw await failure(res);
      const data = await res.json();
      if (!Array.isArray(data?.projects)) throw new Error('the project store answered something else');
      return data.projects;
    },
    async has(id, name) {
      return (await fetchFile(id, name, false, 'HEAD')) !== null;
    },
    async text(id, name, previous = false) {
      const res = await fetchFile(id, name, previous);
      return res && res.text();
    },
    async blob(id, name) {
      const res = await fetchFile(id, name, false);
      return res && res.blob();
    },
    async put(id, name, body) {
      const res = await fetchFn(fileUrl(id, name), { method: 'PUT', body });
      if (!res.ok) throw await failure(res);
      return res.json();
    },
    async remove(id) {
      const res = await fetchFn(`${BASE}/${id}`, { method: 'DELETE' });
      if (!res.ok && res.status !== 404) throw await failure(res);
    },
  };
}
