// Taking a photo in as the presenter, and removing it, with what step 4 shows of it.
import { $ } from '../core/dom.js';
import { makeImage } from '../core/media-elements.js';
import { showStatus } from '../core/status.js';
import { S } from '../core/state.js';
import { redrawPreview } from '../playback/preview.js';
import { isPictureFile, usingLine } from './photo-file.js';
import { trimTransparent } from './trim.js';

const NOT_A_PICTURE = 'That is not an image file. Choose a PNG or JPG.';
const UNREADABLE = 'Could not open that image. Try a PNG or JPG.';
const NO_IMAGE = 'No image yet';

export function emptyPresenter() {
  return { img: null, url: null, name: '', trimmed: null, cut: null, cache: null, cacheKey: '' };
}

// Only the photo chosen last is taken, however the loads finish.
let lastLoad = 0;

export async function loadPresenter(file) {
  if (!file) return;
  if (!isPictureFile(file)) return showStatus('presName', NOT_A_PICTURE, 'bad');
  const load = ++lastLoad;
  const url = URL.createObjectURL(file);
  let img;
  try {
    img = await makeImage(url, false);
  } catch {
    URL.revokeObjectURL(url);
    if (load === lastLoad) showStatus('presName', UNREADABLE, 'bad');
    return;
  }
  if (load !== lastLoad) return URL.revokeObjectURL(url);
  forgetPhoto();
  const trimmed = trimTransparent(img);
  S.presenter = { ...emptyPresenter(), img, url, name: file.name, trimmed };
  const { naturalWidth: w, naturalHeight: h } = img;
  const cut = trimmed && { w: w - trimmed.width, h: h - trimmed.height };
  showThumb(url);
  showStatus('presName', usingLine(file.name, w, h, cut), 'ok');
  redrawPreview();
}

export function clearPresenter() {
  lastLoad++;
  forgetPhoto();
  S.presenter = emptyPresenter();
  showThumb(null);
  showStatus('presName', '');
  redrawPreview();
}

function forgetPhoto() {
  if (S.presenter.url) URL.revokeObjectURL(S.presenter.url);
}

function showThumb(url) {
  const thumb = $('presThumb');
  if (!thumb) return;
  if (!url) return thumb.replaceChildren(NO_IMAGE);
  thumb.replaceChildren(Object.assign(new Image(), { src: url, alt: '' }));
}
