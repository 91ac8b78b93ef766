// AI pictures moved by the 3D camera, checked by their pixels in real Chromium: depth maps from the
// real model worker running the stand-in library (its depth is the picture's red channel), the
// wait before a render, the camera's moves, the flat frame when WebGL is refused or lost, and the
// renderer keeping textures only for recently drawn pictures.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fakeGpu, takeFakeAsrCalls, useFakeAsrLibrary } from './support/fake-asr-library.js';
import { useDepthWorld } from './support/depth-world.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite();

// window.depthTest: the page's own modules, AI pictures with markers (see depth-world.js), a
// project put straight into the page's state and frames drawn from it. With a `script`, depth maps
// come from the stand-in library following it, on a page without a graphics card.
async function setUp(page, script = null) {
  if (script) {
    await fakeGpu(page, null);
    await useFakeAsrLibrary(page, script);
  }
  await useDepthWorld(page);
  await page.evaluate(async () => {
    const [{ S }, { drawFrame }, { frameSettings }, { setControl, plainLooks }, queue, gl, pool, paths] = await Promise.all(
      ['/core/state.js', '/render/frame.js', '/render/frame-settings.js', '/test-support/in-page.js',
        '/depth/depth-queue.js', '/depth/parallax-gl.js', '/footage/pool.js', '/depth/camera-path.js'].map((path) => import(path)));
    const { markerPicture, markers, redDepth } = window.depthWorld;
    const aiPicture = (id, fields = {}) => ({ id, kind: 'image', source: 'ai', style: 'jung', el: markerPicture(), ...fields });
    const project = (items, scenes) => {
      plainLooks();
      setControl('aiMotion', true);
      setControl('motionAmt', '0.05');
      setControl('atmos', 'off');
      S.captions = [];
      S.pool = items;
      S.scenes = scenes;
    };
    const frame = (t, W = 960, H = 540) => {
      const ctx = Object.assign(document.createElement('canvas'), { width: W, height: H }).getContext('2d', { willReadFrequently: true });
      drawFrame(ctx, t, frameSettings({ rendering: true }));
      return ctx;
    };
    const pixels = (ctx) => Array.from(ctx.getImageData(0, 0, ctx.canvas.width, ctx.canvas.height).data);
    // Frames drawn by one renderer: 'webgl' or 'canvas'.
    const frameBy = (path, t, W, H) => {
      paths.CAMERA_PATH.chosen = path;
      return frame(t, W, H);
    };
    window.depthTest = { S, queue, gl, pool, paths, setControl, markerPicture, redDepth, aiPicture, project, frame, frameBy, pixels, markers };
  });
}

const near = (actual, expected, tolerance, label) =>
  assert.ok(Math.abs(actual - expected) <= tolerance, `${label}: ${actual} vs ${expected}`);

// Where the markers land at the camera's rest, zoom 1.1, for the 1344×768 picture in a 16:9 frame:
// the frame shows 0.984375 of its height.
const REST_Y = [0.5 - (0.25 * 1.1) / 0.984375, 0.5 + (0.25 * 1.1) / 0.984375];

test('an orbit moves the near marker with the camera and the far one against it, upright', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page, {});
    const got = await page.evaluate(async () => {
      const { S, queue, project, aiPicture, frameBy, markers } = window.depthTest;
      const item = aiPicture(1);
      // Scene 1 orbits right; scene 2 left.
      project([item], [{ start: 0, end: 10, i: 1, itemId: 1 }, { start: 10, end: 20, i: 2, itemId: 1 }]);
      const stages = [];
      await queue.waitForMotion((text) => stages.push(text));
      const status = document.getElementById('aiStatus');
      return {
        kind: item.depthKind,
        depthSize: [item.depth.w, item.depth.h],
        status: [status.textContent, status.className],
        byPath: ['webgl', 'canvas'].map((path) => ({
          path,
          right: [0, 5, 9.9999].map((time) => markers(frameBy(path, time))),
          left: [10, 20].map((time) => markers(frameBy(path, time))),
        })),
        stages,
        queue: [S.depthQueue.length, S.depthBusy, item.depthPending],
      };
    });
    const calls = await takeFakeAsrCalls(page);
    const depthCalls = calls.filter((c) => c.call === 'depth');
    assert.deepEqual(depthCalls, [{ call: 'depth', channels: 4, width: 512, height: 293 }]);
    assert.deepEqual(calls.find((c) => c.call === 'pipeline'), {
      call: 'pipeline', task: 'depth-estimation', model: 'onnx-community/depth-anything-v2-small', device: 'wasm', dtype: 'q8',
      allowLocalModels: false, threads: 1,
    });
    assert.equal(got.kind, 'ai');
    assert.deepEqual(got.depthSize, [512, 293]);
    assert.deepEqual(got.status, ['1 AI picture will move with a 3D camera.', 'status ok']);
    assert.deepEqual(got.queue, [0, false, false]);
    assert.ok(got.stages.every((s) => s === 'AI video 0/1'), got.stages.join());
    for (const { path, right, left } of got.byPath) {
      // Every frame shows both markers, the near one in the upper half: the picture is upright.
      for (const [near_, far] of [...right, ...left]) {
        assert.ok(near_?.n > 100 && far?.n > 100, `${path}: both markers show`);
        near(near_.y, REST_Y[0], 0.01, `${path}: near marker height`);
        near(far.y, REST_Y[1], 0.01, `${path}: far marker height`);
      }
      // Orbit offset ±0.05 at the scene's ends: near points shift 0.05 × 0.55 × 1.1 of the frame
      // width, far points 0.05 × 0.45 × 1.1 the other way; at the middle the camera is at rest.
      const [start, middle, end] = right;
      const nearShift = 0.05 * 0.55 * 1.1;
      const farShift = 0.05 * 0.45 * 1.1;
      const px = 1.5 / 960;
      near(middle[0].x, 0.5, px, `${path}: near at rest`);
      near(middle[1].x, 0.5, px, `${path}: far at rest`);
      near(start[0].x, 0.5 - nearShift, px, `${path}: near at the start`);
      near(end[0].x, 0.5 + nearShift, px, `${path}: near at the end`);
      near(start[1].x, 0.5 + farShift, px, `${path}: far at the start`);
      near(end[1].x, 0.5 - farShift, px, `${path}: far at the end`);
      // Orbiting left mirrors it.
      near(left[0][0].x, 0.5 + nearShift, px, `${path}: orbit left: near at the start`);
      near(left[1][1].x, 0.5 + farShift, px, `${path}: orbit left: far at the end`);
    }
  });
});

test('depth maps wait only for the moving pictures scenes show, and not for one removed meanwhile', async (t) => {
  await suite.open(t, async (page) => {
    // A slow model download, so the render is still waiting when a picture leaves.
    const progress = Array.from({ length: 8 }, (_, i) => ({ status: 'progress', file: 'model.onnx', loaded: i + 1, total: 8 }));
    await setUp(page, { progress, progressGapMs: 150 });
    const got = await page.evaluate(async () => {
      const { S, queue, project, aiPicture } = window.depthTest;
      const pool = [
        aiPicture(1), aiPicture(2),
        aiPicture(3, { style: 'whiteboard' }), aiPicture(4, { style: 'health' }),
        aiPicture(5), aiPicture(6, { source: 'pexels' }),
      ];
      // Picture 5 is not shown by any scene.
      project(pool, [1, 2, 3, 4, 6].map((itemId, i) => ({ start: i, end: i + 1, i, itemId })));
      const stages = [];
      const status = document.getElementById('aiStatus');
      const waiting = queue.waitForMotion((text) => stages.push(text));
      const downloads = new Set();
      await new Promise((resolve) => {
        const watch = new MutationObserver(() => {
          downloads.add(status.textContent);
          if (stages.includes('AI video 0/2')) resolve();
        });
        watch.observe(status, { childList: true, characterData: true, subtree: true });
      });
      S.pool = S.pool.filter((item) => item.id !== 2);
      await waiting;
      await new Promise((resolve) => { const check = () => (S.depthBusy ? setTimeout(check, 20) : resolve()); check(); });
      return {
        stages: [...new Set(stages)],
        status: [status.textContent, status.className],
        downloads: [...downloads].filter((text) => text.startsWith('Downloading')),
        depths: pool.map((item) => item.depthKind ?? null),
        pending: pool.map((item) => Boolean(item.depthPending)),
      };
    });
    assert.deepEqual(got.stages[0], 'AI video 0/2');
    assert.ok(got.stages.every((s) => s === 'AI video 0/2' || s === 'AI video 0/1'), got.stages.join());
    assert.deepEqual(got.status, ['1 AI picture will move with a 3D camera.', 'status ok']);
    assert.ok(got.downloads.includes('Downloading the AI video depth model (only the first time)… 13%'), got.downloads.join(' | '));
    assert.ok(got.downloads.includes('Downloading the AI video depth model (only the first time)… 100%'), got.downloads.join(' | '));
    // Only picture 1 got a map: 2 left the pool while waiting, 3 and 4 never move, 5 is not shown.
    assert.deepEqual(got.depths, ['ai', null, null, null, null, null]);
    assert.deepEqual(got.pending, [false, false, false, false, false, false]);
    const depthCalls = (await takeFakeAsrCalls(page)).filter((c) => c.call === 'depth');
    assert.equal(depthCalls.length, 1);
  });
});

test('when no depth model loads, pictures take the simple guess and the warning says why', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page, { depthFails: ['onnx-community/depth-anything-v2-small', 'Xenova/depth-anything-small-hf'] });
    const got = await page.evaluate(async () => {
      const { S, queue, project, aiPicture, frame, markers } = window.depthTest;
      const items = [aiPicture(1), aiPicture(2)];
      project(items, [{ start: 0, end: 10, i: 1, itemId: 1 }, { start: 10, end: 20, i: 1, itemId: 2 }]);
      await queue.waitForMotion();
      const status = document.getElementById('aiStatus');
      const moved = markers(frame(0))[0].x - markers(frame(9.9999))[0].x;
      return { kinds: items.map((i) => i.depthKind), guess: [items[0].depth.w, items[0].depth.h], status: [status.textContent, status.className], off: S.depthOff, moved };
    });
    assert.deepEqual(got.kinds, ['simple', 'simple']);
    assert.deepEqual(got.guess, [192, 110]);
    assert.equal(got.off, true);
    assert.deepEqual(got.status, [
      '2 AI pictures will move with a 3D camera. (2 used simple depth because the depth model could not run: could not load Xenova/depth-anything-small-hf.)',
      'status warn',
    ]);
    // The guessed depth still moves the picture.
    assert.ok(Math.abs(got.moved) > 0.01, String(got.moved));
    // One load per page: each model tried once on one thread, and no picture was sent.
    const calls = await takeFakeAsrCalls(page);
    assert.deepEqual(calls.filter((c) => c.call === 'pipeline').map((c) => `${c.model} ${c.dtype}`), [
      'onnx-community/depth-anything-v2-small q8', 'Xenova/depth-anything-small-hf q8', 'Xenova/depth-anything-small-hf fp32',
    ]);
    assert.equal(calls.filter((c) => c.call === 'depth').length, 0);
  });
});

test('unticking motion draws flat at once; ticking it again queues the missing depth maps', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page, {});
    const got = await page.evaluate(async () => {
      const { S, queue, project, aiPicture, frame, pixels, setControl } = window.depthTest;
      const [a, b] = [aiPicture(1), aiPicture(2)];
      project([a], [{ start: 0, end: 10, i: 1, itemId: 1 }, { start: 10, end: 20, i: 1, itemId: 2 }]);
      await queue.waitForMotion();
      const moving = pixels(frame(1));
      const box = document.getElementById('aiMotion');
      const change = (on) => {
        box.checked = on;
        box.dispatchEvent(new Event('change', { bubbles: true }));
      };
      change(false);
      S.pool.push(b);
      const flat = pixels(frame(1));
      const flatB = b.depthPending;
      // The flat frame is what a picture without depth gives.
      const saved = a.depth;
      a.depth = null;
      const plain = pixels(frame(1));
      a.depth = saved;
      change(true);
      const queued = b.depthPending;
      await queue.waitForMotion();
      return { same: flat.every((v, i) => v === plain[i]), moved: moving.some((v, i) => v !== flat[i]), flatB, queued, kind: b.depthKind };
    });
    assert.ok(got.same, 'unticked draws the flat frame');
    assert.ok(got.moved, 'ticked draws with the camera');
    assert.equal(got.flatB, undefined, 'nothing is queued while unticked');
    assert.equal(got.queued, true);
    assert.equal(got.kind, 'ai');
  });
});

// The flat frame of a picture with depth, drawn after `breakRenderer(window)` ran, against the
// frame drawn without any depth; and whether the camera drew before the breaking.
async function flatAfter(page, breakRenderer) {
  return page.evaluate(async (breaking) => {
    const { project, aiPicture, frame, pixels, markerPicture, redDepth, paths } = window.depthTest;
    paths.CAMERA_PATH.chosen = 'webgl';
    const item = aiPicture(1);
    project([item], [{ start: 0, end: 10, i: 1, itemId: 1 }]);
    const plain = pixels(frame(0));
    item.depth = redDepth(markerPicture(336, 192));
    const before = pixels(frame(0));
    await new Function('window', `return (${breaking})(window)`)(window);
    const after = pixels(frame(0));
    return {
      movedBefore: before.some((v, i) => v !== plain[i]),
      flatAfter: after.every((v, i) => v === plain[i]),
      failed: window.depthTest.gl.PX.failed,
    };
  }, breakRenderer.toString());
}

test('a lost WebGL context gives the flat frame from then on', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await flatAfter(page, async (w) => {
      const lost = new Promise((resolve) => w.depthTest.gl.PX.canvas.addEventListener('webglcontextlost', resolve, { once: true }));
      w.depthTest.gl.PX.gl.getExtension('WEBGL_lose_context').loseContext();
      await lost;
    });
    assert.deepEqual(got, { movedBefore: true, flatAfter: true, failed: true });
  });
});

// Every WebGL context the page asks for from now on is refused.
const refuseWebGL = (page) => page.evaluate(() => {
  const original = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function getContext(kind, ...rest) {
    return kind === 'webgl' ? null : original.call(this, kind, ...rest);
  };
});

test('a refused WebGL context gives the flat frame', async (t) => {
  await suite.open(t, async (page) => {
    await refuseWebGL(page);
    await setUp(page);
    const got = await flatAfter(page, () => {});
    assert.deepEqual(got, { movedBefore: false, flatAfter: true, failed: true });
  });
});

test('textures are kept for recently drawn pictures only, made again identically, freed on removal', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(async () => {
      const { S, gl, pool, paths, project, aiPicture, frame, pixels, markerPicture, redDepth } = window.depthTest;
      paths.CAMERA_PATH.chosen = 'webgl';
      const depth = redDepth(markerPicture(336, 192));
      const count = 40;
      const items = Array.from({ length: count }, (_, i) => aiPicture(i + 1, { el: markerPicture(1344, 768, i * 5), depth }));
      project([...items], items.map((item, i) => ({ start: i, end: i + 1, i: 1, itemId: item.id })));
      const first = pixels(frame(0.3));
      let most = 0;
      for (let i = 1; i < count; i++) {
        frame(i + 0.3);
        most = Math.max(most, gl.pxHeldBytes());
      }
      const keptFirst = gl.PX.kept.entries.has(items[0]);
      const again = pixels(frame(0.3));
      const held = gl.PX.kept.entries.size;
      pool.removePoolItem(1);
      const stillKept = gl.PX.kept.entries.has(items[0]);
      const left = S.pool.length;
      pool.clearPool();
      return { most, keptFirst, held, same: first.every((v, i) => v === again[i]), stillKept, left, afterClear: gl.pxHeldBytes() };
    });
    const perPicture = 1344 * 768 * 4;
    assert.ok(got.most <= 96 * 1024 * 1024, `held at most ${got.most} bytes`);
    assert.ok(got.most > 10 * perPicture, `kept several pictures: ${got.most}`);
    assert.equal(got.keptFirst, false, 'the oldest picture was let go');
    assert.ok(got.held > 2 && got.held < 40, String(got.held));
    assert.ok(got.same, 'a texture made again draws the same frame');
    assert.equal(got.stillKept, false, 'a removed item keeps no texture');
    assert.equal(got.left, 39);
    assert.equal(got.afterClear, 0, 'clearing the pool frees every texture');
  });
});

test('where WebGL runs in software the camera is drawn with canvas 2D, looking as WebGL draws it', async (t) => {
  await suite.open(t, async (page) => {
    await setUp(page);
    const got = await page.evaluate(async () => {
      const { paths, setControl, project, aiPicture, frame, frameBy, pixels, markerPicture, redDepth } = window.depthTest;
      const [{ detailedPicture, pixelDifference }, { simpleDepthMap, blurDepth }] = await Promise.all(
        ['/test-support/in-page.js', '/depth/depth-maps.js'].map((path) => import(path)));
      const chosen = paths.cameraPath();
      const marker = markerPicture();
      const items = [
        aiPicture(1, { el: marker, depth: redDepth(marker) }),
        aiPicture(2, { el: detailedPicture(1344, 768, 40), depth: blurDepth(simpleDepthMap(1344, 768), 2) }),
      ];
      // Each of the five moves, at both ends of its scene.
      project(items, Array.from({ length: 10 }, (_, i) => ({ start: i, end: i + 1, i: i % 5, itemId: 1 + (i >= 5) })));
      const rows = [];
      for (let i = 0; i < 10; i++) {
        for (const time of [i, i + 0.9999]) {
          const webgl = pixels(frameBy('webgl', time));
          const canvas = pixels(frameBy('canvas', time));
          setControl('aiMotion', false);
          const flat = pixels(frame(time));
          setControl('aiMotion', true);
          rows.push({ time, ...pixelDifference(webgl, canvas), moved: pixelDifference(webgl, flat).mean });
        }
      }
      return { chosen, rows };
    });
    assert.equal(got.chosen, 'canvas', 'this machine draws WebGL in software');
    for (const row of got.rows) {
      const label = JSON.stringify(row);
      assert.ok(row.mean <= 1.5 && row.p99 <= 12, label);
      // The frames compared do move: the difference is not that of two flat pictures.
      assert.ok(row.moved > Math.max(0.1, 2 * row.mean), label);
    }
  });
});

test('with WebGL refused outright the camera still moves pictures, drawn with canvas 2D', async (t) => {
  await suite.open(t, async (page) => {
    await refuseWebGL(page);
    await setUp(page);
    const got = await page.evaluate(() => {
      const { paths, project, aiPicture, frame, markers, markerPicture, redDepth } = window.depthTest;
      const item = aiPicture(1);
      item.depth = redDepth(item.el);
      project([item], [{ start: 0, end: 10, i: 1, itemId: 1 }]);
      return { chosen: paths.cameraPath(), start: markers(frame(0)), end: markers(frame(9.9999)) };
    });
    assert.equal(got.chosen, 'canvas');
    assert.ok(got.end[0].x - got.start[0].x > 0.05, JSON.stringify(got));
  });
});
