// What is sent to Agnes for one video clip: the request body for each model family, and the
// address a job is polled at.

export const DEFAULT_VIDEO_MODEL = 'agnes-video-v2.0';

const SHAPES = ['9:16', '1:1', '16:9'];
const FRAME_SIZES = { '9:16': [720, 1280], '1:1': [960, 960] };
const LANDSCAPE = [1280, 720];
// 241 frames at 24 per second film ten seconds, 121 five.
const LONG_SCENE_S = 7.5;
const FRAMES = { long: 241, short: 121 };
const FRAME_RATE = 24;
const SECONDS = { least: 4, most: 12 };

// The 2.5 family takes a length in seconds and a shape; the others a frame count and a size.
export function isSecondsModel(model) {
  return String(model).startsWith('agnes-video-2.5');
}

// Whole seconds, up: a scene measured as 6.0000000001 s still asks for 6.
function wholeSeconds(seconds) {
  return Math.ceil(Math.round(seconds * 1000) / 1000);
}

export function agnesVideoPayload(prompt, seconds, { model = DEFAULT_VIDEO_MODEL, aspect = '16:9' } = {}) {
  if (isSecondsModel(model)) {
    return {
      model,
      prompt,
      mode: 'text',
      seconds: String(Math.min(SECONDS.most, Math.max(SECONDS.least, wholeSeconds(seconds)))),
      size: '720P',
      aspect_ratio: SHAPES.includes(aspect) ? aspect : '16:9',
    };
  }
  const [width, height] = FRAME_SIZES[aspect] ?? LANDSCAPE;
  return { model, prompt, width, height, num_frames: seconds > LONG_SCENE_S ? FRAMES.long : FRAMES.short, frame_rate: FRAME_RATE };
}

export function pollPath(id, model) {
  const path = `/agnesapi?video_id=${encodeURIComponent(id)}`;
  return isSecondsModel(model) ? `${path}&model_name=${encodeURIComponent(model)}` : path;
}
