// The step list under "Create my video": one row per step with its state and a short note.
import { $ } from '../../core/dom.js';
import { ES_STEPS } from './choices.js';

const STATES = ['now', 'done', 'fail'];

function buildRows(list) {
  for (const step of ES_STEPS) {
    const row = document.createElement('li');
    row.className = 'esRow';
    row.dataset.step = step.id;
    const label = document.createElement('span');
    label.textContent = step.label;
    const note = document.createElement('span');
    note.className = 'esRowNote';
    row.append(label, note);
    list.append(row);
  }
}

// `state`: '' (not reached), 'now', 'done' or 'fail'; a note is changed only when given.
export function esStep(id, state, note) {
  const list = $('esProg');
  if (!list) return;
  if (!list.children.length) buildRows(list);
  const row = list.querySelector(`[data-step="${id}"]`);
  if (!row) return;
  row.classList.remove(...STATES);
  if (state) row.classList.add(state);
  if (note !== undefined) row.querySelector('.esRowNote').textContent = note;
}

// Every row back to no state and no note, the list shown.
export function esResetSteps() {
  const list = $('esProg');
  if (!list) return;
  list.replaceChildren();
  for (const step of ES_STEPS) esStep(step.id, '', '');
  list.hidden = false;
}
