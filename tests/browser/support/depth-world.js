// Moving-picture tests: a picture whose red channel is its depth (what the stand-in depth model
// answers) with one marker in its near and one in its far half, and a finder for those markers in
// a frame, usable in Node on decoded video frames and in the page on canvas pixels.

// The centres of the marker pixels (strong blue, little green) in the upper and the lower half of
// an image, as shares of its size; null for a half without any. Snow and other light overlays are
// too green to count.
export function markerCentres({ data, width, height, channels = 4 }) {
  const found = [[0, 0, 0], [0, 0, 0]];
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const at = (y * width + x) * channels;
      if (!(data[at + 2] > 160 && data[at + 1] < 100)) continue;
      const half = found[y < height / 2 ? 0 : 1];
      half[0] += x + 0.5;
      half[1] += y + 0.5;
      half[2] += 1;
    }
  }
  return found.map(([sx, sy, n]) => (n ? { x: sx / n / width, y: sy / n / height, n } : null));
}

// Runs in the page: the upper half red (near) with a magenta marker, the lower half black (far)
// with a blue marker, both centred at x = 0.5; a stripe coloured by `seed` tells pictures apart.
function markerPicture(w = 1344, h = 768, seed = 0) {
  const side = Math.round(w / 34);
  const canvas = Object.assign(document.createElement('canvas'), { width: w, height: h });
  const ctx = canvas.getContext('2d');
  const box = (colour, x, y, bw, bh) => {
    ctx.fillStyle = colour;
    ctx.fillRect(x, y, bw, bh);
  };
  box('#ff0000', 0, 0, w, h / 2);
  box('#000000', 0, h / 2, w, h / 2);
  box('#ff00ff', w / 2 - side / 2, h / 4 - side / 2, side, side);
  box('#0000ff', w / 2 - side / 2, (3 * h) / 4 - side / 2, side, side);
  box(`rgb(255,${seed % 256},0)`, 0, 0, w, 8);
  return canvas;
}

// window.depthWorld: markerPicture(w, h, seed), markers(ctx), and redDepth(canvas), the depth map
// the stand-in model would give for a picture, smoothed as the page smooths it.
export async function useDepthWorld(page) {
  await page.evaluate(async ([pictureSource, finderSource]) => {
    const { blurDepth } = await import('/depth/depth-maps.js');
    const markerPicture = new Function(`return (${pictureSource})`)();
    const finder = new Function(`return (${finderSource})`)();
    const markers = (ctx) => finder(ctx.getImageData(0, 0, ctx.canvas.width, ctx.canvas.height));
    const redDepth = (canvas) => {
      const { width: w, height: h } = canvas;
      const rgba = canvas.getContext('2d').getImageData(0, 0, w, h).data;
      return blurDepth({ data: Uint8Array.from({ length: w * h }, (_, i) => rgba[4 * i]), w, h }, 2);
    };
    window.depthWorld = { markerPicture, markers, redDepth };
  }, [markerPicture.toString(), markerCentres.toString()]);
}
