// The finished video: its file name, the done box with its download link, and the download itself.
import { $, val } from '../core/dom.js';
import { stamp } from '../core/format.js';
import { S } from '../core/state.js';

// "brovik-<stamp>.<ext>", with "-first<range>s" for a partial range and "-part" when stopped early.
export function videoFileName(ext, { cancelled = false, date = new Date() } = {}) {
  const range = val('renderRange', 'full');
  const first = range === 'full' ? '' : `-first${range}s`;
  return `brovik-${stamp(date)}${first}${cancelled ? '-part' : ''}.${ext}`;
}

// Seconds of the render range that a voiceover of `duration` seconds gives.
export function renderEnd(duration) {
  const range = val('renderRange', 'full');
  return range === 'full' ? duration : Math.min(duration, Number(range));
}

// Makes the video the page's last video, shows it in the done box and starts its download.
export function publishVideo(blob, name, details) {
  if (S.lastVideoURL) URL.revokeObjectURL(S.lastVideoURL);
  S.lastVideoURL = URL.createObjectURL(blob);
  S.lastVideoName = name;
  const link = $('dlLink');
  if (link) {
    link.href = S.lastVideoURL;
    link.download = name;
  }
  if ($('dlName')) $('dlName').textContent = name;
  if ($('dlSize')) $('dlSize').textContent = details;
  if ($('doneBox')) $('doneBox').hidden = false;
  try {
    const a = document.createElement('a');
    a.href = S.lastVideoURL;
    a.download = name;
    a.style.display = 'none';
    document.body.append(a);
    a.click();
    a.remove();
  } catch {
    // The done box's link still offers the file.
  }
}

export function hideDoneBox() {
  if ($('doneBox')) $('doneBox').hidden = true;
}
