import assert from 'node:assert/strict';
import test from 'node:test';
import { badgeOf, isAmberBadge, tileCaption, tileTooltip } from './pool-tiles.js';

test('badges and their ground follow source, kind and 3D motion', () => {
  const cases = [
    [{ source: 'agnes', kind: 'video' }, false, 'AI video', false],
    [{ source: 'pexels', kind: 'video' }, false, 'stock video', false],
    [{ source: 'pexels', kind: 'image' }, false, 'stock photo', true],
    [{ source: 'ai', kind: 'image' }, true, 'AI photo · 3D', false],
    [{ source: 'ai', kind: 'image' }, false, 'AI photo', false],
    [{ source: 'local', kind: 'image' }, false, 'photo', true],
    [{ source: 'local', kind: 'video' }, false, 'video', false],
  ];
  for (const [item, moves, badge, amber] of cases) {
    assert.equal(badgeOf(item, moves), badge);
    assert.equal(isAmberBadge(item), amber, badge);
  }
});

test('captions name the scene and the file, prompt or term, cut at 80 characters', () => {
  const long = 'x'.repeat(90);
  const cases = [
    [{ source: 'local', label: 'holiday.mp4', term: 'my file' }, 'holiday.mp4'],
    [{ source: 'ai', sceneI: 0, prompt: 'a lighthouse', term: 'sea' }, 'Scene 1 · a lighthouse'],
    [{ source: 'pexels', sceneI: 4, term: 'city at night' }, 'Scene 5 · city at night'],
    [{ source: 'ai', prompt: long, term: 'sea' }, 'x'.repeat(80)],
    [{ source: 'local', label: `${long}.png` }, 'x'.repeat(80)],
  ];
  for (const [item, caption] of cases) assert.equal(tileCaption(item), caption);
  assert.equal(tileTooltip({ label: 'Stock · old map', route: 'Pexels still' }), 'Stock · old map — Pexels still');
});
