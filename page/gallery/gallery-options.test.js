import assert from 'node:assert/strict';
import { test } from 'node:test';
import { TEMPLATES } from '../captions/templates.js';
import { NICHES } from '../niches/niches.js';
import { IMG_STYLES } from '../pictures/picture-styles.js';
import { GAL_KINDS, galleryHint, galleryTitle, isGalleryKind, showsStyleSamples } from './gallery-kinds.js';
import { galleryOptions } from './gallery-options.js';

const GRADES = [{ value: 'none', name: 'None' }, { value: 'warm', name: 'Warm film' }];

test('each kind offers its own table, or its drop-down list for kinds without one', () => {
  const cases = [
    ['imgStyle', IMG_STYLES.length, { value: 'whiteboard', name: 'Whiteboard stick figures', tag: '', desc: '', style: 'whiteboard' }],
    ['niche', NICHES.length, {
      value: 'spiritual', name: 'Catholic spiritual warfare', tag: 'Your niche', desc: 'Prayer, saints, Saint Michael, the spiritual battle',
      style: 'sacred', template: 'gold-serif',
    }],
    ['template', TEMPLATES.length, { value: 'ink', name: 'Ink Notes (health)', tag: '', desc: '', style: '' }],
    ['grade', GRADES.length, { value: 'none', name: 'None', tag: '', desc: '', style: '' }],
    ['atmos', 0, undefined],
  ];
  for (const [kind, count, first] of cases) {
    const options = galleryOptions(kind, kind === 'grade' ? GRADES : []);
    assert.equal(options.length, count, kind);
    assert.deepEqual(options[0], first, kind);
  }
  // The tables are not read from a list, whatever the list holds.
  assert.equal(galleryOptions('template', GRADES).length, TEMPLATES.length);
  assert.deepEqual(galleryOptions('niche').map((o) => o.value), NICHES.map((n) => n.id));
});

test('titles and hints follow the kind; the sample sentence only for frame kinds with no footage', () => {
  const frame = 'Each box shows your video at the current preview point with that option. Click one to use it.';
  const cases = [
    ['niche', false, 'Preview — Niches', /^Click a niche to set the picture style/],
    ['niche', true, 'Preview — Niches', /caption style on top\.$/],
    ['imgStyle', true, 'Preview — Picture styles', /kept for next time\)\.$/],
    ['template', false, 'Preview — Caption templates', new RegExp(`^${frame}$`)],
    ['atmos', true, 'Preview — Atmosphere', /Click one to use it\. \(A sample picture is used until you have your own footage\.\)$/],
  ];
  for (const [kind, empty, title, hint] of cases) {
    assert.equal(galleryTitle(kind), title);
    assert.match(galleryHint(kind, empty), hint, `${kind} ${empty}`);
  }
  assert.deepEqual(GAL_KINDS.map((k) => k.id), ['niche', 'imgStyle', 'template', 'grade', 'noiseType', 'retro', 'atmos']);
  assert.deepEqual(GAL_KINDS.filter((k) => showsStyleSamples(k.id)).map((k) => k.id), ['niche', 'imgStyle']);
  assert.equal(isGalleryKind('aspect'), false);
  assert.equal(isGalleryKind('retro'), true);
});
