import assert from 'node:assert/strict';
import test from 'node:test';
import { templateById } from '../captions/templates.js';
import { isImgStyle } from '../pictures/picture-styles.js';
import { nicheControls, nicheSetText, nicheSummary } from './niche-settings.js';
import { NICHES, nicheById } from './niches.js';

// id: style template grade noise retro atmos darken vignette scene-length, as the niche table reads.
const TABLE = `
spiritual sacred gold-serif warm grain:15 off rays 20 on 6
bible biblical gold-serif warm off off dust 15 on 6
finance finance boxed punchy off off off 10 on 5
side-hustle tech bold-yellow punchy off off off 10 on 4.5
ai-tech tech neon teal off off off 15 on 5
business-doc documentary doc moody grain:18 off off 15 on 6
luxury luxury gold-serif warm off off off 15 on 4.5
psychology jung bold-yellow none grain:25 off dust 25 on 6
stoic stoic gold-serif moody grain:20 off dust 20 on 6.5
motivation cinematic pop-word teal off off rays 20 on 4
anime-motivation anime slide-up none off off embers 15 on 4.5
health health ink none off off off 0 off 5.5
horror horror red-accent moody grain:35 film fog 30 on 6
true-crime truecrime typewriter moody grain:25 off rain 25 on 6
reddit cartoon pop-word punchy off off off 0 off 4
moral storybook clean-sub warm off off off 0 on 6
history history gold-serif sepia grain:30 film dust 15 on 6
science science boxed none off off off 0 off 5
space space minimal teal off off dust 10 on 6.5
geography geo clean-sub none off off off 5 off 5.5
book-summary whiteboard marker none off off off 0 off 5
sleep dreamy minimal faded off off snow 10 on 9
top10 cinematic red-accent punchy off off off 15 on 4`.trim().split('\n').map((row) => row.split(' '));

// A noise "off" leaves the strength control alone: it has no key at all.
function expected([, , template, grade, noise, retro, atmos, dim, vignette, len]) {
  const [noiseType, amount] = noise.split(':');
  return {
    template, grade, noiseType, ...(amount ? { noiseAmt: Number(amount) } : {}), retro, atmos,
    dimPct: Number(dim), vignette: vignette === 'on', sceneLen: Number(len),
  };
}

test('the niches come in list order, each naming a style and a template that exist', () => {
  assert.deepEqual(NICHES.map((n) => n.id), TABLE.map((row) => row[0]));
  for (const n of NICHES) {
    assert.ok(isImgStyle(n.style), `${n.id}: style ${n.style}`);
    assert.equal(templateById(n.template).id, n.template, `${n.id}: template ${n.template}`);
    assert.ok(n.name && n.tag && n.desc && n.theme && n.yt, n.id);
  }
});

test('a niche sets its template, look controls, theme and scene length', () => {
  for (const row of TABLE) {
    const n = nicheById(row[0]);
    assert.equal(n.style, row[1], `${n.id}: style`);
    const { theme, ...controls } = nicheControls(n);
    assert.equal(theme, n.theme, `${n.id}: theme`);
    assert.deepEqual(controls, expected(row), n.id);
  }
});

test('the niche lines name the niche, its style, captions and pace', () => {
  const health = nicheById('health');
  assert.equal(
    nicheSummary(health, 'Health explainer (watercolor)', 'Ink Notes (health)'),
    'Habits, food, what happens to your body · picture style “Health explainer (watercolor)”, captions “Ink Notes (health)”, 5.5 s scenes. You can still change anything below.',
  );
  assert.equal(
    nicheSetText(nicheById('top10')),
    'Niche “Top 10 lists & rankings” is set. New AI pictures follow its style. (Already made footage keeps its old look — press “Clear all footage” to repaint.)',
  );
  for (const id of ['', 'gone', undefined]) assert.equal(nicheById(id), null, String(id));
});
