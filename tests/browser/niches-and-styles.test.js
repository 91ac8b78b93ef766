// Step 1's channel niche and step 5's picture style on the page: what a choice sets, stores and
// says, and how the stored choices come back after a reload.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();

const LOOK_CONTROLS = ['imgStyle', 'template', 'grade', 'noiseType', 'noiseAmt', 'retro', 'atmos', 'dimPct', 'vignette', 'crossfade', 'theme', 'sceneLen'];
const NO_NICHE = 'No niche chosen — pick one to set the look for you, or set everything yourself below.';

function pageState(page) {
  return page.evaluate((ids) => {
    const controls = {};
    for (const id of ids) {
      const el = document.getElementById(id);
      controls[id] = el.type === 'checkbox' ? el.checked : el.value;
    }
    const stored = {};
    for (const key of ['niche', 'imgStyle2', 'theme']) stored[key] = localStorage.getItem(`sonavela.${key}`);
    const status = document.getElementById('aiStatus');
    return {
      controls,
      stored,
      nicheDesc: document.getElementById('nicheDesc').textContent,
      aiStatus: { text: status.textContent, kind: ['ok', 'warn', 'bad'].filter((k) => status.classList.contains(k)) },
      fill: document.getElementById('ovFill').value,
    };
  }, LOOK_CONTROLS);
}

async function choose(page, id, value) {
  await page.selectOption(`#${id}`, value);
  return pageState(page);
}

test('choosing a niche sets the style, the look, the captions, the theme and the pace, and says so', async (t) => {
  await suite.open(t, async (page) => {
    const state = await choose(page, 'niche', 'health');
    assert.deepEqual(state.controls, {
      imgStyle: 'health', template: 'ink', grade: 'none', noiseType: 'off', noiseAmt: '40', retro: 'off', atmos: 'off',
      dimPct: '0', vignette: false, crossfade: true, theme: 'warm watercolor health explainer', sceneLen: '5.5',
    });
    assert.deepEqual(state.stored, { niche: 'health', imgStyle2: 'health', theme: 'warm watercolor health explainer' });
    assert.equal(state.nicheDesc, 'Habits, food, what happens to your body · picture style “Health explainer (watercolor)”, captions “Ink Notes (health)”, 5.5 s scenes. You can still change anything below.');
    assert.deepEqual(state.aiStatus, {
      text: 'Niche “Health & body explained” is set. New AI pictures follow its style. (Already made footage keeps its old look — press “Clear all footage” to repaint.)',
      kind: ['ok'],
    });
    // The caption colours are the new template's own.
    assert.equal(state.fill, '#2b2118');

    // A niche with its own noise strength sets it too; the niche's values win over the style's look.
    const horror = await choose(page, 'niche', 'horror');
    assert.deepEqual(horror.controls, {
      imgStyle: 'horror', template: 'red-accent', grade: 'moody', noiseType: 'grain', noiseAmt: '35', retro: 'film', atmos: 'fog',
      dimPct: '30', vignette: true, crossfade: true, theme: 'eerie dark horror', sceneLen: '6',
    });

    // "— Choose your niche —" changes nothing but the line under the list and the stored choice.
    const none = await choose(page, 'niche', '');
    assert.deepEqual(none.controls, horror.controls);
    assert.equal(none.nicheDesc, NO_NICHE);
    assert.equal(none.stored.niche, '');
    assert.deepEqual(none.aiStatus, horror.aiStatus);
  });
});

// A reload with this niche stored, over a stored style and a typed theme of the user's.
async function reloadWith(page, niche) {
  await page.evaluate((niche) => {
    localStorage.setItem('sonavela.niche', niche);
    localStorage.setItem('sonavela.imgStyle2', 'noir');
    localStorage.setItem('sonavela.theme', 'my own foggy harbour');
  }, niche);
  await page.reload();
  return pageState(page);
}

test('a stored niche comes back quietly after a reload and wins over the stored theme', async (t) => {
  await suite.open(t, async (page) => {
    const state = await reloadWith(page, 'true-crime');
    assert.equal(await page.inputValue('#niche'), 'true-crime');
    assert.equal(state.controls.imgStyle, 'truecrime');
    assert.equal(state.controls.template, 'typewriter');
    assert.equal(state.controls.theme, 'serious noir true crime');
    assert.deepEqual(state.stored, { niche: 'true-crime', imgStyle2: 'truecrime', theme: 'serious noir true crime' });
    assert.equal(state.nicheDesc, 'Unsolved cases, investigations · picture style “True crime & mystery (noir)”, captions “Typewriter”, 6 s scenes. You can still change anything below.');
    // Quiet: neither the niche's line nor the style change's line.
    assert.deepEqual(state.aiStatus, { text: '', kind: [] });
    assert.equal(await page.isVisible('#aiStatus'), false);

    // An unknown stored niche counts as none: the stored style and theme stay as they were.
    const plain = await reloadWith(page, 'gone-niche');
    assert.equal(await page.inputValue('#niche'), '');
    assert.equal(plain.controls.imgStyle, 'noir');
    assert.equal(plain.controls.theme, 'my own foggy harbour');
    assert.equal(plain.nicheDesc, NO_NICHE);
    assert.equal(plain.stored.niche, '');
  });
});

test('the style list offers every style, and a new style brings its look and forgets every scene description', async (t) => {
  await suite.open(t, async (page) => {
    const list = await page.$$eval('#imgStyle option', (options) => options.map((o) => [o.value, o.textContent]));
    assert.equal(list.length, 32);
    assert.deepEqual(list[0], ['whiteboard', 'Whiteboard stick figures']);
    assert.equal(await page.inputValue('#imgStyle'), 'jung', 'nothing stored: "For Carl Jung"');

    await page.evaluate(async () => {
      const { S } = await import('/core/state.js');
      const { renderShotList } = await import('/shots/shot-list.js');
      S.scenes = Array.from({ length: 3 }, (_, i) => ({
        i, start: i * 4, end: i * 4 + 4, text: `Line ${i}`, term: `term ${i}`, itemId: null, locked: false, visual: `old picture ${i}`, vary: 0,
      }));
      renderShotList();
    });
    await page.selectOption('#template', 'marker');
    const state = await choose(page, 'imgStyle', 'documentary');
    // The documentary look: its own template instead of the whiteboard's, grain at 20.
    assert.equal(state.controls.template, 'doc');
    assert.equal(state.controls.noiseType, 'grain');
    assert.equal(state.controls.noiseAmt, '20');
    assert.equal(state.controls.dimPct, '12');
    assert.equal(state.controls.theme, 'realistic documentary');
    assert.deepEqual(state.stored, { niche: '', imgStyle2: 'documentary', theme: 'realistic documentary' });
    assert.deepEqual(state.aiStatus, {
      text: 'Style changed to “Documentary (realistic)”. Press “Clear all footage”, then “Make AI footage for all scenes” to repaint every scene in this style.',
      kind: ['ok'],
    });
    const after = await page.evaluate(async () => {
      const { S } = await import('/core/state.js');
      return { visuals: S.scenes.map((sc) => sc.visual), shown: [...document.querySelectorAll('.shotDesc')].map((f) => f.value) };
    });
    assert.deepEqual(after, { visuals: [null, null, null], shown: ['term 0', 'term 1', 'term 2'] });

    // A typed theme survives a style change.
    await page.fill('#theme', 'sunny harbour');
    assert.equal((await choose(page, 'imgStyle', 'sacred')).controls.theme, 'sunny harbour');
  });
});
