// The properties panel with nothing selected: the project and the keys.
import { fmtTime } from '../core/format.js';
import { ED, S } from '../core/state.js';
import { edDur } from './layers.js';
import { btn, el, heading, note } from './props-fields.js';

const KEYS = [
  'Space — play / pause',
  'S — split · Delete — remove',
  'Ctrl+Z / Ctrl+Y — undo / redo',
  'Ctrl+D — duplicate',
  'Arrows — move the selected item',
  'Ctrl + mouse wheel — resize',
];

const fact = (name, value) => el('div', { className: 'edFact' }, [el('span', { textContent: name }), el('b', { textContent: String(value) })]);

export function projectView() {
  return [
    heading('Project'),
    note('Click anything on the picture or in the timeline to change it.'),
    fact('Length', fmtTime(edDur())),
    fact('Scenes', S.scenes.length),
    fact('Layers on top', ED.layers.length),
    fact('Captions', S.captions.length),
    el('div', { className: 'edKeys' }, [el('b', { textContent: 'Keys' }), ...KEYS.map((line) => el('div', { textContent: line }))]),
    !S.scenes.length && btn('Make a new video', 'newVideo', 'primary'),
  ].filter(Boolean);
}
