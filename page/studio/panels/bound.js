// Panel controls bound to the classic page's controls, which stay the one place those settings
// live: moving one sets the classic control and sends it the event its own listeners wait for.
import { $ } from '../../core/dom.js';
import { CC_IDS, syncColourLabels } from '../../looks/colour-controls.js';
import { lsSet } from '../../core/storage.js';
import { edPush } from '../history.js';
import { el } from '../props-fields.js';
import { edRedraw } from '../window.js';

// A classic list's choices as [value, text] pairs.
export function selectOptions(id) {
  return [...($(id)?.options ?? [])].map((o) => [o.value, o.text]);
}

const shown = (value, unit) => `${value}${unit}`;

export function fRangeG(id, label, value, min, max, step, unit = '') {
  const input = el('input', { type: 'range', min, max, step, value });
  input.dataset.bind = id;
  input.dataset.unit = unit;
  return el('label', { className: 'edField' }, [
    el('span', { className: 'edLbl', textContent: label }),
    el('output', { className: 'edShow', textContent: shown(value, unit) }),
    input,
  ]);
}

export function checkG(id, label) {
  const box = el('input', { type: 'checkbox', checked: Boolean($(id)?.checked) });
  box.dataset.bind = id;
  return el('label', { className: 'edCheck' }, [box, el('span', { textContent: label })]);
}

export function segG(id) {
  const current = $(id)?.value;
  return el('div', { className: 'edSeg' }, selectOptions(id).map(([value, text]) => {
    const button = el('button', { type: 'button', className: `edSegBtn${value === current ? ' on' : ''}`, textContent: text });
    Object.assign(button.dataset, { seg: id, v: value });
    return button;
  }));
}

function send(id, type) {
  $(id).dispatchEvent(new Event(type, { bubbles: true }));
}

// A slider's move: one undo step for the whole drag.
export function boundSliderMoved(input) {
  const id = input.dataset.bind;
  if (!$(id)) return;
  edPush(true);
  $(id).value = input.value;
  send(id, 'input');
  input.parentElement.querySelector('output').textContent = shown(input.value, input.dataset.unit);
  if (CC_IDS.includes(id)) {
    syncColourLabels();
    lsSet(`sonavela.${id}`, input.value);
  }
  edRedraw();
}

export function boundCheckSwitched(box) {
  const id = box.dataset.bind;
  if (!$(id)) return;
  edPush();
  $(id).checked = box.checked;
  send(id, 'change');
  edRedraw();
}

// `redrawPanel` marks the new choice.
export function boundRowPicked(button, redrawPanel) {
  const id = button.dataset.seg;
  if (!$(id)) return;
  edPush();
  $(id).value = button.dataset.v;
  send(id, 'change');
  redrawPanel();
  edRedraw();
}
