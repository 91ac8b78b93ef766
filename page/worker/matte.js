// Background removal for the presenter photo. Library releases without the ready-made pipeline
// get the same model and its input processor directly.
import { loadedLibrary, reportProgress, useLibrary } from './library.js';
import { channelBytes, dropAlpha } from './pixels.js';

const MODEL = 'Xenova/modnet';
let matte = null;

export async function loadMatte(request) {
  const lib = await useLibrary(request);
  if (matte) return;
  const options = { dtype: 'fp32', progress_callback: reportProgress };
  try {
    matte = { pipe: await lib.pipeline('background-removal', MODEL, options) };
  } catch {
    const [model, processor] = await Promise.all([
      lib.AutoModel.from_pretrained(MODEL, options),
      lib.AutoProcessor.from_pretrained(MODEL, options),
    ]);
    matte = { model, processor };
  }
}

// The mask of the pipeline's cut-out picture is its alpha channel.
async function pipelineMask(image) {
  const out = await matte.pipe(image);
  const picture = Array.isArray(out) ? out[0] : out;
  return { width: picture.width, height: picture.height, data: channelBytes(picture, picture.channels - 1) };
}

async function modelMask(image, w, h) {
  const { pixel_values } = await matte.processor(image);
  const outputs = await matte.model({ input: pixel_values });
  const alpha = outputs.output ?? Object.values(outputs)[0];
  const mask = await loadedLibrary().RawImage.fromTensor(alpha[0].mul(255).to('uint8')).resize(w, h);
  return { width: mask.width, height: mask.height, data: channelBytes(mask, 0) };
}

// One byte per pixel: 0 is background, 255 the subject.
export async function matteOf({ id, data, w, h }) {
  if (!matte) throw new Error('the background removal model is not loaded');
  const image = new (loadedLibrary().RawImage)(dropAlpha(data), w, h, 3);
  const mask = matte.pipe ? await pipelineMask(image) : await modelMask(image, w, h);
  return { type: 'result', id, w: mask.width, h: mask.height, data: mask.data };
}
