import assert from 'node:assert/strict';
import test from 'node:test';
import { isAutoTheme, styleLook } from './style-look.js';

const FLAT = { dimPct: 0, vignette: false, grade: 'none', noiseType: 'off', retro: 'off', atmos: 'off', crossfade: true };
const DOC = { dimPct: 12, vignette: true, grade: 'none', noiseType: 'grain', noiseAmt: 20, retro: 'off', atmos: 'off' };
const DARK = { dimPct: 25, vignette: true };

test('each look sets its controls, its template and the theme', () => {
  const cases = [
    // [look, template, theme, controls set, template after, theme after]
    ['paper', 'marker', 'cinematic dark moody', FLAT, 'ink', 'warm watercolor health explainer'],
    ['paper', 'gold-serif', 'foggy harbour at dawn', FLAT, 'ink', 'foggy harbour at dawn'],
    ['doc', 'marker', 'clean simple whiteboard explainer', DOC, 'doc', 'realistic documentary'],
    ['doc', 'neon', 'Dark Moody Streets', DOC, 'doc', 'Dark Moody Streets'],
    ['whiteboard', 'ink', 'realistic documentary', FLAT, 'marker', 'clean simple whiteboard explainer'],
    ['whiteboard', 'bold-yellow', 'my DARK forest', FLAT, 'marker', 'clean simple whiteboard explainer'],
    ['whiteboard', 'boxed', 'a Cinematic city', FLAT, 'marker', 'clean simple whiteboard explainer'],
    ['whiteboard', 'boxed', 'sunny meadow', FLAT, 'marker', 'sunny meadow'],
    ['dark', 'marker', 'My Whiteboard notes', DARK, 'bold-yellow', 'cinematic dark moody'],
    ['dark', 'ink', 'warm watercolor health explainer', DARK, 'bold-yellow', 'cinematic dark moody'],
    ['dark', 'gold-serif', 'sunny meadow', DARK, 'gold-serif', 'sunny meadow'],
    [null, 'doc', '  realistic documentary ', {}, 'bold-yellow', 'cinematic dark moody'],
    [null, 'neon', 'sunny meadow', {}, 'neon', 'sunny meadow'],
    [null, 'bold-yellow', '', {}, 'bold-yellow', ''],
  ];
  for (const [look, template, theme, controls, templateAfter, themeAfter] of cases) {
    assert.deepEqual(
      styleLook(look, { template, theme }),
      { ...controls, template: templateAfter, theme: themeAfter },
      `${look} with ${template} and "${theme}"`,
    );
  }
});

test('a theme is automatic when the page could have set it, or when it speaks of a whiteboard', () => {
  const cases = [
    ['cinematic dark moody', true],
    [' warm watercolor health explainer ', true],
    ['REALISTIC DOCUMENTARY', false],
    ['my WhiteBoard sketch', true],
    ['cinematic dark moody city', false],
    ['', false],
  ];
  for (const [theme, auto] of cases) assert.equal(isAutoTheme(theme), auto, theme);
});
