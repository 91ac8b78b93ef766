// The panels that change the look: transitions, filters, adjust, captions, presenter, templates.
import { $, val } from '../../core/dom.js';
import { fmtTime } from '../../core/format.js';
import { ED, S } from '../../core/state.js';
import { TEMPLATES } from '../../captions/templates.js';
import { edPresLayer } from '../../layers/presenter-layer.js';
import { PRES_SHAPES } from '../../layers/tables.js';
import { NICHES } from '../../niches/niches.js';
import { TRANSITIONS } from '../../transitions/table.js';
import { GRADE_LIST } from '../names.js';
import { el, note } from '../props-fields.js';
import { fRangeG } from './bound.js';
import { actBtn, card, drawnCard, grid, sub } from './parts.js';
import { selectedScene } from './sel-scene.js';

// The captions list stops here; a longer voiceover is reached on the timeline.
export const MAX_LINES = 1500;
export const PLACES = [['left', 'Left'], ['right', 'Right'], ['bottom', 'Bottom centre'], ['corner', 'Small corner']];

const trName = (id) => (TRANSITIONS.find((t) => t.id === id) ?? TRANSITIONS[0]).name;

function trans() {
  const scene = selectedScene();
  return [
    el('div', { className: 'edRow' }, [actBtn(`All cuts: ${trName(ED.trPick)}`, 'allCuts'), actBtn('Mixed (template)', 'mixed')]),
    grid(TRANSITIONS.map((t) => drawnCard('trans', t.id, 'r', t.name, scene?.tr === t.id))),
  ];
}

function filters() {
  const scene = selectedScene();
  const one = Boolean(ED.filterOne && scene);
  const current = one ? scene.grade || 'none' : val('grade', 'none') || 'none';
  return [
    el('div', { className: 'edSeg' }, [
      actBtn('Whole video', 'scope', 'all', one ? 'edSegBtn' : 'edSegBtn on'),
      actBtn(scene ? `Scene ${scene.i + 1} only` : 'Selected scene only', 'scope', 'one', one ? 'edSegBtn on' : 'edSegBtn'),
    ]),
    grid(GRADE_LIST.map((g) => drawnCard('filter', g.id, 'g', g.name, g.id === current))),
  ];
}

const slider = (id, label, min, max, fallback, unit = '') => fRangeG(id, label, $(id)?.value ?? fallback, min, max, 1, unit);

const adjust = () => [
  slider('ccBright', 'Brightness', 50, 150, 100),
  slider('ccContrast', 'Contrast', 50, 160, 100),
  slider('ccSat', 'Saturation', 0, 200, 100),
  slider('ccWarm', 'Warm ↔ cool', -100, 100, 0),
  slider('dimPct', 'Darken footage', 0, 85, 25, '%'),
  actBtn('Reset all', 'resetColour'),
];

function captionLine(cap, ci) {
  const line = el('div', { className: 'edCapLine', tabIndex: 0 }, [
    el('span', { className: 'edCapT', textContent: fmtTime(cap.start) }),
    el('span', { className: 'edCapText', textContent: cap.text }),
  ]);
  line.dataset.ci = ci;
  return line;
}

function captions() {
  const show = el('input', { type: 'checkbox', checked: !ED.capOff, id: 'edCapShow' });
  const current = val('template', '');
  return [
    el('label', { className: 'edCheck' }, [show, el('span', { textContent: 'Show captions' })]),
    grid(TEMPLATES.map((tpl) => drawnCard('template', tpl.id, 'c', tpl.name, tpl.id === current))),
    sub('Lines'),
    el('div', { className: 'edCapLines' }, S.captions.slice(0, MAX_LINES).map(captionLine)),
  ];
}

function presenter() {
  const P = S.presenter;
  const layer = edPresLayer();
  const parts = [
    P?.img ? el('img', { src: P.url, alt: '', className: 'edPresPhoto' }) : null,
    el('div', { className: 'edRow' }, [
      actBtn(P?.img ? 'Change photo' : 'Add presenter photo', 'presPhoto'),
      layer ? actBtn('Remove', 'presRemove', '', 'danger') : P?.img ? actBtn('Show presenter', 'presShow', '', 'primary') : null,
    ]),
  ];
  if (layer) {
    parts.push(
      sub('Shape'),
      el('div', { className: 'edSeg' }, PRES_SHAPES.map((s) => actBtn(s.name, 'presShape', s.id, layer.shape === s.id ? 'edSegBtn on' : 'edSegBtn'))),
      sub('Place'),
      el('div', { className: 'edSeg' }, PLACES.map(([id, name]) => actBtn(name, 'presPlace', id, 'edSegBtn'))),
      note('Or drag it on the picture. Click it to change colour, glow and size on the right.'),
    );
  }
  return parts;
}

function niche() {
  const current = val('niche', '');
  const parts = [el('div', { className: 'edNiches' }, NICHES.map((n) => card('niche', n.id, [
    el('b', { textContent: n.name }), el('span', { className: 'edNicheDesc', textContent: n.desc }), el('span', { className: 'edBadge', textContent: n.tag }),
  ], '', n.id === current)))];
  if (S.scenes.length) {
    parts.push(
      actBtn('Redo the auto edit', 'autoEdit', '', 'primary'),
      note('Replaces the texts, stickers and wave with the template’s own. Footage stays.'),
      actBtn('New footage in this style', 'repaint', '', 'primary'),
      note('Makes all pictures again in the template’s picture style (takes a few minutes).'),
    );
  }
  return parts;
}

export const LOOK_VIEWS = { trans, filters, adjust, captions, presenter, niche };
