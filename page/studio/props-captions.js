// The properties panel for the captions, and the caption it shows for "Save words".
import { toHex } from '../captions/overrides.js';
import { TEMPLATES } from '../captions/templates.js';
import { val } from '../core/dom.js';
import { fmtTime } from '../core/format.js';
import { ED, S } from '../core/state.js';
import { frameSettings } from '../render/frame-settings.js';
import { captionAt } from '../voice/caption-at.js';
import { edT } from './layers.js';
import { btn, fCheck, fColour, fSelect, fText, heading, note } from './props-fields.js';

const HOW = 'Drag the caption on the picture to move all captions. Pull a corner to make them bigger.';

// The caption whose words the panel shows: "Save words" gives the typed words to this one, even
// when the playhead has moved on since.
let shown = null;

export function shownCaption() {
  return shown;
}

export function captionsView() {
  shown = captionAt(edT()) ?? S.captions[ED.sel?.ci] ?? null;
  const tpl = frameSettings().caption.template;
  return [
    heading('Captions'),
    note(HOW),
    shown && fText('', 'words', `This caption (${fmtTime(shown.start)})`, shown.words.map((w) => w.w).join(' '), 2),
    shown && btn('Save words', 'saveWords'),
    fSelect('cap', 'template', 'Caption style', TEMPLATES, val('template', '')),
    fColour('cap', 'ovFill', 'Text colour', toHex(tpl.fill)),
    fColour('cap', 'ovActive', 'Active word', toHex(tpl.active)),
    fCheck('cap', 'capOff', 'Hide all captions', ED.capOff),
    btn('Reset size & place', 'capReset'),
  ].filter(Boolean);
}
