// Every control a frame depends on, read once into plain data. Drawing takes what it needs from
// this object and reads no control itself, so a frame is a function of the project, its settings
// and its time. Each layer of the frame keeps its values in a group of its own; a new control is
// added here and nowhere else (FRAME_CONTROLS follows from what is read).
import { applyOverrides } from '../captions/overrides.js';
import { DEFAULT_TEMPLATE, templateById } from '../captions/templates.js';
import { checked, num, val } from '../core/dom.js';
import { clamp } from '../core/numbers.js';
import { S } from '../core/state.js';
import { frameSizeFor } from './geometry.js';

const PAGE_CONTROLS = { num, val, checked };

export function currentTemplate(read = PAGE_CONTROLS) {
  return templateById(read.val('template', DEFAULT_TEMPLATE));
}

// The chosen template with the user's overrides; a colour picker counts once the user changed it.
function captionTemplate(read, colorOverride) {
  const fill = read.val('ovFill', null);
  const active = read.val('ovActive', null);
  return applyOverrides(currentTemplate(read), {
    size: read.num('ovSize', 0),
    pos: read.num('ovPos', 0),
    shift: read.num('ovX', 0),
    fill: colorOverride.fill ? fill : null,
    active: colorOverride.active ? active : null,
  });
}

// `read` gives control values by id ({ num, val, checked }); `state` holds the page's colour
// picker flags and the Studio's "Hide all captions". A render draws no sample caption.
export function settingsFrom(read, state, { rendering = false } = {}) {
  return {
    size: frameSizeFor(read.val('aspect', '16:9'), read.val('outRes', '1080')),
    footage: { kenburns: read.checked('kenburns'), crossfade: read.checked('crossfade') },
    darken: clamp(read.num('dimPct', 25), 0, 95) / 100,
    vignette: read.checked('vignette'),
    looks: {
      grade: read.val('grade', 'none'),
      colour: {
        bright: read.num('ccBright', 100),
        contrast: read.num('ccContrast', 100),
        sat: read.num('ccSat', 100),
        warm: read.num('ccWarm', 0),
      },
      retro: read.val('retro', 'off'),
      noise: { kind: read.val('noiseType', 'off'), amount: read.num('noiseAmt', 40) },
    },
    atmosphere: { kind: read.val('atmos', 'off') },
    parallax: { aiMotion: read.checked('aiMotion'), strength: read.num('motionAmt', 0.032) },
    presenter: {
      show: read.checked('presShow'),
      side: read.val('presSide', 'right'),
      width: read.num('presWidth', 36),
      base: read.num('presBase', 100),
      gap: read.num('presGap', 0),
      soften: read.checked('presSoften'),
      shadow: read.checked('presShadow'),
      trim: read.checked('presTrim'),
      push: read.checked('presPush'),
    },
    caption: {
      template: captionTemplate(read, state.colorOverride),
      sample: !rendering,
      hidden: Boolean(state.ed?.capOff),
    },
  };
}

// `{ rendering: true }` for a recording or an export.
export function frameSettings(options) {
  return settingsFrom(PAGE_CONTROLS, S, options);
}

// The ids `build(read)` reads, found by building once with a reader that notes them.
function controlsReadBy(build) {
  const ids = new Set();
  const note = (id, fallback) => {
    ids.add(id);
    return fallback;
  };
  build({ num: note, val: note, checked: (id) => note(id, false) });
  return ids;
}

// The controls whose change changes the frame.
export const FRAME_CONTROLS = controlsReadBy((read) => settingsFrom(read, { colorOverride: {} }));

// The output frame's [width, height] as the controls set it now.
export function frameSize() {
  return frameSizeFor(val('aspect', '16:9'), val('outRes', '1080'));
}
