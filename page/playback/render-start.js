// The first steps of both ways of making the video: the preview stops, the canvas takes the frame
// size and the caption fonts load, so the first frame already looks like all the others.
import { ensureFonts } from '../captions/ensure-fonts.js';
import { S } from '../core/state.js';
import { setStatus } from '../core/status.js';
import { stopPreview } from './play.js';
import { applyFrameSize } from './preview.js';

const FONTS_LOADING = 'Loading caption fonts…';

export async function readyToRender() {
  stopPreview();
  applyFrameSize();
  setStatus('renderStatus', FONTS_LOADING);
  await ensureFonts();
  S.layoutCache.clear();
}
