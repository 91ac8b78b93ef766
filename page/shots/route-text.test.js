import assert from 'node:assert/strict';
import test from 'node:test';
import { routeText } from './route-text.js';

test('routeText names where a shot came from', () => {
  const cases = [
    ['no footage', null, 'no clip'],
    ['missing footage', undefined, 'no clip'],
    ['AI picture: the label without its own prefix', { source: 'ai', kind: 'image', label: 'AI · Cinematic', route: 'Agnes AI' }, 'AI · Cinematic'],
    ['AI picture whose label has no prefix', { source: 'ai', kind: 'image', label: 'Watercolor', route: 'Pollinations' }, 'AI · Watercolor'],
    ['only a leading prefix goes', { source: 'ai', kind: 'image', label: 'AI · AI · x' }, 'AI · AI · x'],
    ['AI picture without a label', { source: 'ai', kind: 'image' }, 'AI · '],
    ['stock clip: its route', { source: 'pexels', kind: 'video', label: 'Stock · ocean', route: 'Pexels stock video' }, 'Pexels stock video'],
    ['stock still', { source: 'pexels', kind: 'image', route: 'Pexels still' }, 'still · Pexels still'],
    ['AI video clip', { source: 'agnes', kind: 'video', label: 'Agnes AI video', route: 'Agnes AI video' }, 'Agnes AI video'],
    ['own picture', { source: 'local', kind: 'image', label: 'me.png', route: 'your file' }, 'still · your file'],
    ['own clip', { source: 'local', kind: 'video', label: 'me.mp4', route: 'your file' }, 'your file'],
  ];
  for (const [name, item, text] of cases) assert.equal(routeText(item), text, name);
});
