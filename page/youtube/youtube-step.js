// Step 8's buttons and fields.
import { $, on, val } from '../core/dom.js';
import { downloadBlob } from '../core/download.js';
import { stamp } from '../core/format.js';
import { setStatus } from '../core/status.js';
import { ensureFonts } from '../captions/ensure-fonts.js';
import { wireCopyButton } from './copy-button.js';
import { makeYouTubePack } from './make-pack.js';
import { ytPackText } from './pack-file.js';
import { drawThumbnail, makeThumbnail, saveThumbnail } from './thumbnail.js';

const WRITING = 'Writing the YouTube text…';
const MAKING_THUMBNAIL = 'Making the thumbnail (the AI picture can take up to a minute)…';
const THUMBNAIL_READY = 'Thumbnail ready. Change the text and press “Redraw text” if you like.';

// Runs `work` with its button disabled; `work` answers the status line shown when it succeeds.
async function withButton(button, working, work, failed) {
  button.disabled = true;
  setStatus('ytStatus', working);
  try {
    setStatus('ytStatus', await work(), 'ok');
  } catch (error) {
    setStatus('ytStatus', failed(error?.message || String(error)), 'bad');
  } finally {
    button.disabled = false;
  }
}

function saveText() {
  const text = ytPackText({ title: val('ytTitle', ''), description: val('ytDesc', ''), tags: val('ytTags', '') });
  downloadBlob(new Blob([text], { type: 'text/plain' }), `brovik-youtube-${stamp()}.txt`);
}

export function wireYouTube() {
  on('ytBtn', 'click', (e) => withButton(e.currentTarget, WRITING, makeYouTubePack, (message) => message));
  on('thumbBtn', 'click', (e) => withButton(e.currentTarget, MAKING_THUMBNAIL, async () => {
    await ensureFonts();
    await makeThumbnail();
    return THUMBNAIL_READY;
  }, (message) => `Thumbnail not made: ${message}`));
  on('thumbRedraw', 'click', drawThumbnail);
  on('thumbText', 'input', drawThumbnail);
  on('thumbSave', 'click', saveThumbnail);
  on('ytSave', 'click', saveText);
  wireCopyButton('copyTitle', 'ytTitle');
  wireCopyButton('copyDesc', 'ytDesc');
  wireCopyButton('copyTags', 'ytTags');
  if ($('thumbCanvas')) drawThumbnail();
}
