// The properties panel for a selected layer.
import { fmtTime } from '../core/format.js';
import { ANIM_IN, ANIM_OUT, PRES_SHAPES, TEXT_STYLES, textStyle, WAVE_STYLES } from '../layers/tables.js';
import { STICKERS, WORDS_STICKERS } from '../stickers/table.js';
import { edDur } from './layers.js';
import { layerName } from './names.js';
import { shownValue } from './prop-values.js';
import { btn, fCheck, fColour, fNum, fRange, fSelect, fText, heading, note, row } from './props-fields.js';

const MEDIA_SHAPES = [['box', 'Box'], ['rounded', 'Rounded'], ['circle', 'Circle']];
const FIXED_COLOUR_STICKERS = new Set(['subscribe', 'cta', 'subPulse']);
const L_ = 'layer';

const BY_KIND = {
  text: (L) => {
    const style = textStyle(L.style);
    return [
      fText(L_, 'text', 'Text', L.text, 3),
      fSelect(L_, 'style', 'Style', TEXT_STYLES, style.id),
      fColour(L_, 'color', 'Colour', L.color || style.color),
      fColour(L_, 'color2', 'Second colour', L.color2 || style.color2),
    ];
  },
  sticker: (L) => [
    L.emoji ? fText(L_, 'emoji', 'Emoji', L.emoji) : fSelect(L_, 'kind', 'Sticker', STICKERS, L.kind),
    !L.emoji && WORDS_STICKERS.has(L.kind) && fText(L_, 'text', 'Words', L.text),
    !L.emoji && !FIXED_COLOUR_STICKERS.has(L.kind) && fColour(L_, 'color', 'Colour', L.color || '#facc15'),
  ],
  wave: (L) => [
    fSelect(L_, 'style', 'Wave style', WAVE_STYLES, L.style),
    fColour(L_, 'color', 'Colour', L.color || '#22d3ee'),
  ],
  presenter: (L) => [
    fSelect(L_, 'shape', 'Shape', PRES_SHAPES, L.shape),
    fColour(L_, 'color', 'Border / glow colour', L.color || '#ffffff'),
    fCheck(L_, 'bounce', 'Moves with the voice', L.bounce !== false),
    fCheck(L_, 'glow', 'Glow', L.glow),
    fCheck(L_, 'flip', 'Mirror (face the other way)', L.flip),
    row(btn('Change photo', 'presPhoto'), btn('Remove background', 'cutout')),
  ],
  media: (L) => [fSelect(L_, 'shape', 'Shape', MEDIA_SHAPES, L.shape || 'box')],
};

export function layerView(L) {
  const length = edDur();
  const w = L.w ?? 0.3;
  const op = L.op ?? 1;
  const rot = L.rot || 0;
  return [
    heading(layerName(L)),
    note(`${fmtTime(L.start)} – ${fmtTime(L.end)} · drag it on the picture, pull a corner to resize`),
    row(btn(L.hidden ? 'Show' : 'Hide', 'hide'), btn('Copy', 'copy'), btn('Delete', 'delete', 'danger')),
    ...(BY_KIND[L.type]?.(L) ?? []),
    row(
      fNum(L_, 'start', 'Start (s)', L.start.toFixed(2), 0, length, 0.1),
      fNum(L_, 'end', 'End (s)', L.end.toFixed(2), 0, length, 0.1),
    ),
    fRange('layer.w', 'Size', Math.round(w * 100), 2, 150, 1, shownValue('w', w)),
    fRange('layer.op', 'Opacity', Math.round(op * 100), 0, 100, 1, shownValue('op', op)),
    fRange('layer.rot', 'Rotation', rot, -180, 180, 1, shownValue('rot', rot)),
    fSelect(L_, 'anIn', 'Animation in', ANIM_IN, L.anIn),
    fSelect(L_, 'anOut', 'Animation out', ANIM_OUT, L.anOut),
    row(btn('To front', 'front'), btn('To back', 'back')),
    row(btn('Centre it', 'centre'), btn('Whole video', 'whole')),
  ].filter(Boolean);
}
