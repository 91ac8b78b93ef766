// Step 6's shot list on the page: rows drawn from the scenes and the pool with every text shown as
// typed, the jump to a scene, the shot list download, and step 9's graphics card reset.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { test } from 'node:test';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();

// Three scenes over 12 s: a stock clip, an AI picture, and one without footage. Texts carry
// markup that must show literally.
async function setUp(page) {
  await page.evaluate(async () => {
    const { S } = await import('/core/state.js');
    const picture = (colour) => {
      const canvas = Object.assign(document.createElement('canvas'), { width: 16, height: 9 });
      const g = canvas.getContext('2d');
      g.fillStyle = colour;
      g.fillRect(0, 0, 16, 9);
      return canvas;
    };
    const stock = picture('#36c');
    // A stock clip is a video element; this one never loads, its poster stands in for the picture.
    const clip = Object.assign(document.createElement('video'), { muted: true, loop: true, playsInline: true });
    const ai = picture('#c63');
    S.duration = 12;
    S.audioFile = new File(['x'], 'voice <take 2>.mp3', { type: 'audio/mpeg' });
    S.pool = [
      {
        id: 1, kind: 'video', el: clip, poster: stock, thumb: stock.toDataURL('image/jpeg', 0.7), term: 'ocean',
        source: 'pexels', route: 'Pexels stock video', label: 'Stock · <b>ocean</b>', dur: 6, prompt: '', seed: 0,
        pexelsId: 555, pageUrl: 'https://www.pexels.com/video/555/', fileUrl: 'https://videos.pexels.com/555.mp4', sceneI: 0,
      },
      {
        id: 2, kind: 'image', el: ai, poster: ai, thumb: ai.toDataURL('image/png'), term: 'lighthouse', source: 'ai',
        route: 'Agnes AI', label: 'AI · <i>Ink</i>', prompt: 'a lighthouse <at> dusk', seed: 31337, style: 'ink',
        pexelsId: 0, pageUrl: '', fileUrl: '', sceneI: 1,
      },
    ];
    S.scenes = [
      { i: 0, start: 0, end: 4.0004, text: '<img src=x onerror="window.hit=1">Waves roll in', term: 'ocean', itemId: 1, locked: false, repeat: false },
      { i: 1, start: 4.1234, end: 8.5, text: '', term: 'lighthouse', itemId: 2, locked: true, repeat: false, visual: '<script>window.hit=2</script> a lighthouse' },
      { i: 2, start: 8.5, end: 12, text: 'The <em>forest</em> at dawn', term: 'forest fog', itemId: null, locked: false, repeat: false },
    ];
  });
}

const rowsNow = (page) => page.evaluate(() => [...document.querySelectorAll('#shotBody tr')].map((row) => {
  const field = row.querySelector('input.shotDesc');
  const thumb = row.querySelector('img.shotThumb');
  return {
    time: row.cells[0].textContent,
    timeTitle: row.querySelector('.shotTime')?.title,
    route: row.querySelector('.shotRoute').textContent,
    thumb: thumb ? { lazy: thumb.loading, src: thumb.src.slice(0, 15) } : null,
    narration: row.cells[2].textContent,
    description: field.value,
    label: field.getAttribute('aria-label'),
    buttons: row.cells[4].childElementCount,
  };
}));

const inPage = (page, path, call, ...args) => page.evaluate(async ({ path, call, args }) => {
  const module = await import(path);
  return module[call](...args);
}, { path, call, args });

const statusOf = (page, id) => page.evaluate((id) => {
  const el = document.getElementById(id);
  return { text: el.textContent, kind: ['ok', 'warn', 'bad'].filter((k) => el.classList.contains(k)) };
}, id);

test('one row per scene, every text shown as typed', async (t) => {
  await suite.open(t, async (page) => {
    const heads = await page.$$eval('.shotTable thead th', (cells) => cells.map((cell) => cell.textContent));
    assert.deepEqual(heads, ['Time in', 'Clip', 'Narration', 'Picture description', '']);
    assert.equal(await page.textContent('#shotCount'), 'No scenes yet.');

    await setUp(page);
    await inPage(page, '/shots/shot-list.js', 'renderShotList');
    assert.equal(await page.textContent('#shotCount'), '3 scenes');
    const jump = 'Jump preview here';
    assert.deepEqual(await rowsNow(page), [
      {
        time: '0:00', timeTitle: jump, route: 'Pexels stock video', thumb: { lazy: 'lazy', src: 'data:image/jpeg' },
        narration: '<img src=x onerror="window.hit=1">Waves roll in', description: 'ocean',
        label: 'Picture description for scene 1', buttons: 2,
      },
      {
        time: '0:04', timeTitle: jump, route: 'AI · <i>Ink</i>', thumb: { lazy: 'lazy', src: 'data:image/png;' },
        narration: '—', description: '<script>window.hit=2</script> a lighthouse',
        label: 'Picture description for scene 2', buttons: 2,
      },
      {
        time: '0:08', timeTitle: jump, route: 'no clip', thumb: null,
        narration: 'The <em>forest</em> at dawn', description: 'forest fog',
        label: 'Picture description for scene 3', buttons: 2,
      },
    ]);
    const injected = await page.evaluate(() => ({
      elements: document.querySelectorAll('#shotBody img:not(.shotThumb), #shotBody script, #shotBody em, #shotBody i, #shotBody b').length,
      hit: window.hit ?? null,
    }));
    assert.deepEqual(injected, { elements: 0, hit: null });

    // A picture arrives for the third scene, with a description of its own.
    await page.evaluate(async () => {
      const { S } = await import('/core/state.js');
      Object.assign(S.scenes[2], { itemId: 2, visual: 'misty <pines>' });
    });
    await inPage(page, '/shots/shot-list.js', 'updateShotRow', 2);
    const [, , third] = await rowsNow(page);
    assert.deepEqual([third.route, third.thumb, third.description], ['AI · <i>Ink</i>', { lazy: 'lazy', src: 'data:image/png;' }, 'misty <pines>']);

    await page.evaluate(async () => {
      const { S } = await import('/core/state.js');
      S.scenes = [];
    });
    await inPage(page, '/shots/shot-list.js', 'renderShotList');
    assert.equal(await page.textContent('#shotCount'), 'No scenes yet.');
    assert.deepEqual(await rowsNow(page), []);
  });
});

test('a time moves the preview just inside its scene; row messages name the scene', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    await inPage(page, '/shots/shot-list.js', 'renderShotList');
    const scrubT = () => page.evaluate(async () => (await import('/core/state.js')).S.scrubT);
    await page.click('#shotBody tr:nth-child(2) .shotTime');
    assert.ok(Math.abs(await scrubT() - 4.1734) < 1e-9, 'second scene');
    await page.click('#shotBody tr:nth-child(1) .shotTime');
    assert.ok(Math.abs(await scrubT() - 0.05) < 1e-9, 'first scene');

    await inPage(page, '/shots/shot-list.js', 'shotMsg', 1, 'new AI picture ready.', 'ok');
    assert.deepEqual(await statusOf(page, 'poolStatus'), { text: 'Scene 2: new AI picture ready.', kind: ['ok'] });
  });
});

test('the shot list downloads as JSON from both buttons; without scenes it warns', async (t) => {
  await suite.open(t, async (page) => {
    await page.click('#exportJson');
    assert.deepEqual(await statusOf(page, 'poolStatus'), { text: 'No scenes yet — align the captions first.', kind: ['warn'] });

    await setUp(page);
    await page.evaluate(() => {
      const set = (id, value) => {
        const el = document.getElementById(id);
        el.value = value;
        el.dispatchEvent(new Event('change'));
      };
      set('aspect', '9:16');
      set('outRes', '720');
      set('fps', '24');
      set('theme', 'warm <watercolor>');
      set('template', 'doc');
    });
    const before = Date.now();
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#exportJson')]);
    assert.match(download.suggestedFilename(), /^brovik-shotlist-\d{8}-\d{4}\.json$/);
    const shots = JSON.parse(await readFile(await download.path(), 'utf8'));
    const created = Date.parse(shots.created);
    assert.ok(created >= before - 1000 && created <= Date.now(), shots.created);
    assert.match(shots.created, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    assert.deepEqual({ ...shots, created: '' }, {
      tool: 'Sonavela',
      version: 'v1.0 · build 2026-10-04',
      created: '',
      frame: { width: 720, height: 1280, fps: 24 },
      audio: 'voice <take 2>.mp3',
      duration: 12,
      theme: 'warm <watercolor>',
      template: 'Documentary',
      scenes: [
        {
          index: 1, start: 0, end: 4, narration: '<img src=x onerror="window.hit=1">Waves roll in', term: 'ocean',
          clip: {
            kind: 'video', source: 'pexels', label: 'Stock · <b>ocean</b>', pexelsId: 555,
            page: 'https://www.pexels.com/video/555/', file: 'https://videos.pexels.com/555.mp4',
            route: 'Pexels stock video', aiPrompt: null, aiSeed: null,
          },
        },
        {
          index: 2, start: 4.123, end: 8.5, narration: '', term: 'lighthouse',
          clip: {
            kind: 'image', source: 'ai', label: 'AI · <i>Ink</i>', pexelsId: null, page: null, file: null,
            route: 'Agnes AI', aiPrompt: 'a lighthouse <at> dusk', aiSeed: 31337,
          },
        },
        { index: 3, start: 8.5, end: 12, narration: 'The <em>forest</em> at dawn', term: 'forest fog', clip: null },
      ],
    });

    // The finished-video box is hidden until a video is made; its button runs the same download.
    const [again] = await Promise.all([
      page.waitForEvent('download'),
      page.evaluate(() => document.getElementById('exportJson2').click()),
    ]);
    assert.match(again.suggestedFilename(), /^brovik-shotlist-\d{8}-\d{4}\.json$/);
    assert.equal(JSON.parse(await readFile(await again.path(), 'utf8')).scenes.length, 3);
  });
});

test('"Reset graphics card" forgets the failure and says so for three seconds', async (t) => {
  await suite.open(t, async (page) => {
    // Stopped, so that only the test moves the clock, however slow the machine.
    await page.clock.install();
    await page.clock.pauseAt(Date.now() + 1000);
    await inPage(page, '/asr/gpu.js', 'gpuFailed', 'lost device');
    const gpuState = () => page.evaluate(async () => ({
      stored: localStorage.getItem('sonavela.gpuBad'),
      verdict: (await import('/asr/gpu.js')).gpuInfo,
      label: document.getElementById('resetGpu').textContent,
    }));
    assert.deepEqual(await gpuState(), { stored: '1', verdict: { ok: false, f16: false }, label: 'Reset graphics card' });

    await page.click('#resetGpu');
    assert.deepEqual(await gpuState(), { stored: null, verdict: null, label: 'Done — it will be tried again' });
    await page.clock.runFor(2900);
    assert.equal((await gpuState()).label, 'Done — it will be tried again');
    await page.clock.runFor(100);
    assert.equal((await gpuState()).label, 'Reset graphics card');
  });
});
