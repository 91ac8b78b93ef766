import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';
import { S } from '../core/state.js';
import { layerBox } from './box.js';

afterEach(() => {
  S.pool = [];
  S.presenter = { img: null };
});

// Stand-ins for pictures and videos: only their intrinsic sizes matter here.
const video = (w, h) => ({ videoWidth: w, videoHeight: h, width: 0, height: 0 });
const image = (w, h) => ({ naturalWidth: w, naturalHeight: h });

test('a layer is w of the frame wide, centred at x, y, and as tall as its shape makes it', () => {
  S.pool = [
    { id: 1, kind: 'video', el: video(1280, 720) },
    { id: 2, kind: 'image', el: image(600, 900) },
    { id: 3, kind: 'video', el: video(0, 0) },
  ];
  const cases = [
    // layer, frame, box
    [{ type: 'wave', style: 'bars', x: 0.5, y: 0.8, w: 0.5 }, [1920, 1080], { cx: 960, cy: 864, w: 960, h: 192 }],
    [{ type: 'wave', style: 'circle', x: 0.25, y: 0.25, w: 0.2 }, [1000, 500], { cx: 250, cy: 125, w: 200, h: 200 }],
    [{ type: 'wave', style: 'nothing known', w: 0.5 }, [1000, 500], { cx: 500, cy: 250, w: 500, h: 100 }],
    [{ type: 'sticker', kind: 'like', x: 0.1, y: 0.9, w: 0.1 }, [1080, 1920], { cx: 108, cy: 1728, w: 108, h: 108 }],
    [{ type: 'something new' }, [1000, 500], { cx: 500, cy: 250, w: 300, h: 300 }],
    // A video's own size, not its width and height attributes (0).
    [{ type: 'media', itemId: 1, w: 0.32 }, [1000, 500], { cx: 500, cy: 250, w: 320, h: 180 }],
    [{ type: 'media', itemId: 2, shape: 'rounded', w: 0.3 }, [1000, 500], { cx: 500, cy: 250, w: 300, h: 450 }],
    [{ type: 'media', itemId: 2, shape: 'circle', w: 0.3 }, [1000, 500], { cx: 500, cy: 250, w: 300, h: 300 }],
    // Missing item, and a clip whose size is not known yet: 16:9.
    [{ type: 'media', itemId: 9, w: 0.32 }, [1000, 500], { cx: 500, cy: 250, w: 320, h: 180 }],
    [{ type: 'media', itemId: 3, w: 0.32 }, [1000, 500], { cx: 500, cy: 250, w: 320, h: 180 }],
  ];
  for (const [L, [W, H], box] of cases) {
    const got = layerBox(L, W, H);
    for (const key of Object.keys(box)) assert.ok(Math.abs(got[key] - box[key]) < 1e-9, `${JSON.stringify(L)}: ${key} ${got[key]} ≠ ${box[key]}`);
  }
});

test('a presenter layer takes the shape of the picture its shape shows', () => {
  const photo = image(800, 1000);
  const trimmed = image(400, 1000);
  const cut = image(500, 1000);
  const cases = [
    // presenter record, layer shape, height of a 100 px wide layer
    [{ img: photo, trimmed, cut }, 'cutout', 200],
    [{ img: photo, trimmed, cut: null }, 'cutout', 250],
    [{ img: photo, trimmed: null }, 'cutout', 125],
    [{ img: photo, trimmed, cut }, 'rounded', 125],
    [{ img: photo, trimmed, cut }, 'square', 125],
    [{ img: photo, trimmed, cut }, 'circle', 100],
    [{ img: photo, cut }, 'a shape not known', 200],
    // No photo: 0.8 (and nothing is drawn).
    [{ img: null }, 'cutout', 125],
    [{ img: null }, 'circle', 100],
  ];
  for (const [presenter, shape, h] of cases) {
    S.presenter = presenter;
    assert.equal(layerBox({ type: 'presenter', shape, w: 0.1 }, 1000, 600).h, h, `${shape} ${Object.keys(presenter)}`);
  }
});

test('a very tall shape is held at 20 times its width', () => {
  S.presenter = { img: image(10, 2000) };
  assert.equal(layerBox({ type: 'presenter', shape: 'square', w: 0.1 }, 1000, 500).h, 2000);
});
