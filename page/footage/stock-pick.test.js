import assert from 'node:assert/strict';
import test from 'node:test';
import { pickStockFile, searchCacheKey, searchVideos, stockOrientation, stockQuery } from './stock-pick.js';

test('the video shape decides the orientation searched for', () => {
  assert.deepEqual(['9:16', '1:1', '16:9', '', undefined].map(stockOrientation), ['portrait', 'square', 'landscape', 'landscape', 'landscape']);
});

test('search words: the first three keywords, else the term cut at its first comma', () => {
  const cases = [
    [{ term: 'ignored' }, ['lighthouse', 'storm', 'coast', 'night'], 'lighthouse storm coast'],
    [{ term: 'ignored' }, ['storm'], 'storm'],
    [{ term: 'old harbour at dawn, fog' }, [], 'old harbour at'],
    [{ term: 'misty  forest, rain' }, [], 'misty forest'],
    [{ term: '' }, [], 'cinematic background'],
    [{}, [], 'cinematic background'],
  ];
  for (const [scene, keywords, words] of cases) assert.equal(stockQuery(scene, keywords), words);
  assert.equal(searchCacheKey('portrait', 'Old Map'), 'stk:portrait:old map');
});

test('the file nearest the target height, MP4 in any case, with a link', () => {
  const file = (height, file_type = 'video/mp4', link = `l${height}`) => ({ height, file_type, link });
  const files = [file(2160), file(1080, 'VIDEO/MP4'), file(720), file(1350), file(640, 'video/webm'), file(760, 'video/mp4', '')];
  const cases = [
    ['landscape', files, 768, 'l720'],
    ['portrait', files, 1344, 'l1350'],
    ['square', files, 1024, 'l1080'],
    ['a missing height counts as 0', [{ file_type: 'video/mp4', link: 'none' }, file(2000)], 768, 'none'],
    ['a tie keeps the answer order', [file(668, 'video/mp4', 'first'), file(868, 'video/mp4', 'second')], 768, 'first'],
  ];
  for (const [name, list, target, link] of cases) assert.equal(pickStockFile({ video_files: list }, target)?.link, link, name);
  for (const video of [{ video_files: [file(720, 'video/webm')] }, { video_files: [] }, {}]) {
    assert.equal(pickStockFile(video, 768), null);
  }
});

test('a search answer gives its videos, or fails with the best message there is', () => {
  const videos = [{ id: 1 }];
  assert.deepEqual(searchVideos({ status: 200, ok: true, j: { videos } }), videos);
  assert.deepEqual(searchVideos({ status: 200, ok: true, j: {} }), []);
  const failures = [
    [{ status: 401, ok: false, j: { error: 'No Pexels key yet. Paste your free Pexels key in the Studio Stock panel.' } }, 'No Pexels key yet. Paste your free Pexels key in the Studio Stock panel.'],
    [{ status: 502, ok: false, j: { error: { message: 'Could not reach Pexels' } } }, 'Could not reach Pexels'],
    [{ status: 500, ok: false, j: null }, 'Pexels answered 500'],
    [{ status: 200, ok: true, j: null }, 'Pexels answered 200'],
    [{ status: 200, ok: true, j: 'text' }, 'Pexels answered 200'],
  ];
  for (const [answer, message] of failures) assert.throws(() => searchVideos(answer), { message });
});
