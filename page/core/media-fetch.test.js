import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, before, test } from 'node:test';
import { fetchBlob, readTavil, tavilFetch } from './media-fetch.js';

const answer = (body, status = 200) => new Response(body, { status });
const wrap = (fields) => answer(JSON.stringify(fields));

test('readTavil: plain answers keep their own status, text and JSON', async () => {
  const cases = [
    ['JSON', answer('{"videos":[1,2]}'), { status: 200, ok: true, text: '{"videos":[1,2]}', j: { videos: [1, 2] } }],
    ['JSON error', answer('{"error":"No search words."}', 400), { status: 400, ok: false, text: '{"error":"No search words."}', j: { error: 'No search words.' } }],
    ['text', answer('Upstream said 404', 404), { status: 404, ok: false, text: 'Upstream said 404', j: null }],
    ['empty', answer('', 200), { status: 200, ok: true, text: '', j: null }],
    ['status zero', wrap({ __tavil_status: 0, __tavil_body: 'x' }), { status: 200, ok: true, text: '{"__tavil_status":0,"__tavil_body":"x"}', j: { __tavil_status: 0, __tavil_body: 'x' } }],
    ['status null', wrap({ __tavil_status: null }), { status: 200, ok: true, text: '{"__tavil_status":null}', j: { __tavil_status: null } }],
    ['JSON that is not an object', answer('null'), { status: 200, ok: true, text: 'null', j: null }],
  ];
  for (const [name, response, expected] of cases) {
    assert.deepEqual(await readTavil(response), expected, name);
  }
});

test('readTavil: wrapped answers look like the real one', async () => {
  const cases = [
    ['JSON body', wrap({ __tavil_status: 201, __tavil_body: '{"id":7}' }), { status: 201, ok: true, text: '{"id":7}', j: { id: 7 } }],
    ['error status', wrap({ __tavil_status: 429, __tavil_body: 'slow down' }), { status: 429, ok: false, text: 'slow down', j: null }],
    ['status as text', wrap({ __tavil_status: '299', __tavil_body: '[]' }), { status: 299, ok: true, text: '[]', j: [] }],
    ['status just past success', wrap({ __tavil_status: 300, __tavil_body: '' }), { status: 300, ok: false, text: '', j: null }],
    ['missing body', wrap({ __tavil_status: 204 }), { status: 204, ok: true, text: '', j: null }],
    ['body given as JSON, not text', wrap({ __tavil_status: 200, __tavil_body: { a: [1] } }), { status: 200, ok: true, text: '{"a":[1]}', j: { a: [1] } }],
  ];
  for (const [name, response, expected] of cases) {
    assert.deepEqual(await readTavil(response), expected, name);
  }
});

let server;
let base;
const seen = [];

before(async () => {
  server = createServer((req, res) => {
    seen.push({ url: req.url, headers: req.headers });
    if (req.url === '/clip') return res.writeHead(200, { 'Content-Type': 'video/mp4' }).end(Buffer.alloc(3000, 1));
    if (req.url === '/hang') return;
    res.writeHead(Number(req.url.slice(1)), { 'Content-Type': 'text/plain' }).end('no');
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  base = `http://127.0.0.1:${server.address().port}`;
});

after(async () => {
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
});

test('tavilFetch leaves the caller\'s init and headers as they were', async () => {
  const headers = { 'X-Pexels-Key': 'k1' };
  const init = { method: 'GET', headers };
  await (await tavilFetch(`${base}/200`, init)).text();
  assert.deepEqual(init, { method: 'GET', headers: { 'X-Pexels-Key': 'k1' } });
  assert.equal(init.headers, headers);
  assert.equal(seen.at(-1).headers['x-pexels-key'], 'k1');
});

test('fetchBlob returns the body with its type and sends the given headers', async () => {
  const blob = await fetchBlob(`${base}/clip`, 5000, { 'X-Pexels-Key': 'k2' });
  assert.equal(blob.type, 'video/mp4');
  assert.equal(blob.size, 3000);
  assert.equal(seen.at(-1).headers['x-pexels-key'], 'k2');
});

test('fetchBlob fails with the status outside 200 to 299', async () => {
  for (const status of [300, 404, 500]) {
    await assert.rejects(fetchBlob(`${base}/${status}`), { message: `HTTP ${status}` }, String(status));
  }
});

test('fetchBlob gives up after its time-out with the abort', async () => {
  await assert.rejects(fetchBlob(`${base}/hang`, 50), { name: 'AbortError' });
});
