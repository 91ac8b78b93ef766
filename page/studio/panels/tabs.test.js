import assert from 'node:assert/strict';
import { test } from 'node:test';
import { itemUsed, mediaBadge, mediaLabel } from './media-badge.js';
import { isTab, panelNote, TABS } from './tabs.js';

test('twelve panels in rail order with their labels', () => {
  assert.deepEqual(TABS.map((t) => t.id), ['media', 'stock', 'text', 'stickers', 'audio', 'effects', 'trans', 'filters', 'adjust', 'captions', 'presenter', 'niche']);
  assert.deepEqual(TABS.map((t) => t.label), ['Media', 'Stock', 'Text', 'Stickers', 'Audio', 'Effects', 'Transitions', 'Filters', 'Adjust', 'Captions', 'Presenter', 'Templates']);
  assert.equal(isTab('trans'), true);
  assert.equal(isTab('toString'), false);
});

test('notes name the scene a panel acts on, or say what happens without one', () => {
  const cases = [
    ['media', 3, 'Your footage. Click a clip to put it in the selected scene (scene 3). “+” puts it on top as a picture-in-picture.'],
    ['media', null, 'Your footage. Click a clip to put it in the scene at the playhead. “+” puts it on top as a picture-in-picture.'],
    ['stock', 2, 'Free real video clips from Pexels. Click one to put it in scene 2.'],
    ['stock', null, 'Free real video clips from Pexels. Click one to put it in the scene at the playhead.'],
    ['trans', 4, 'Click one for the cut after scene 4.'],
    ['trans', null, 'Select a scene in the timeline (or click the diamond between two scenes) to set one cut — or use “All cuts”.'],
    ['text', 1, 'Click a style to add text at the playhead. Double-click text on the picture to change the words.'],
  ];
  for (const [tab, n, note] of cases) assert.equal(panelNote(tab, n), note, `${tab} ${n}`);
  for (const t of TABS) assert.ok(panelNote(t.id, null).length > 10, t.id);
});

test('media card badges, labels and the used mark', () => {
  const cases = [
    [{ source: 'pexels', kind: 'video' }, 'stock · video'],
    [{ source: 'pexels', kind: 'image' }, 'stock'],
    [{ source: 'agnes', kind: 'video' }, 'AI video · video'],
    [{ source: 'ai', kind: 'image' }, 'AI'],
    [{ source: 'local', kind: 'image' }, 'mine'],
    [{ source: 'local', kind: 'video' }, 'mine · video'],
  ];
  for (const [item, badge] of cases) assert.equal(mediaBadge(item), badge);
  assert.equal(mediaLabel({ label: 'x'.repeat(50) }).length, 40);
  assert.equal(mediaLabel({ term: 'city night' }), 'city night');
  assert.equal(itemUsed({ id: 2 }, [{ itemId: 1 }, { itemId: 2 }]), true);
  assert.equal(itemUsed({ id: 3 }, [{ itemId: 1 }]), false);
});
