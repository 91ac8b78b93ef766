// Transcription followed by everything made from it: captions, scenes, footage and the preview.
import { $ } from '../core/dom.js';
import { S } from '../core/state.js';
import { safeAlign } from '../voice/captions.js';
import { transcribe } from './transcribe.js';

// Answers whether captions were made; a transcription failure is thrown to the caller.
export async function transcribeAndAlign(stageCb) {
  const button = $('alignBtn');
  if (button) button.disabled = true;
  try {
    await transcribe(stageCb);
    // Captions, scenes, footage and the preview.
    return safeAlign(false);
  } finally {
    if (button) button.disabled = S.rendering;
  }
}
