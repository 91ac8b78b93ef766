// Small pieces the panels are built of. Every text goes in as text, never as markup.
import { el } from '../props-fields.js';
import { cardCanvas } from './card-background.js';

export const title = (text) => el('h2', { className: 'edPanelTitle', textContent: text });
export const sub = (text) => el('h3', { className: 'edPanelSub', textContent: text });
export const warn = (text) => el('p', { className: 'edNote warn', textContent: text });

// A button that runs the panel action `act` with `arg`.
export function actBtn(label, act, arg = '', kind = '') {
  const button = el('button', { type: 'button', className: `edBtn ${kind}`.trim(), textContent: label });
  Object.assign(button.dataset, { act, arg });
  return button;
}

// A clickable card: a drawn preview (`card` its kind letter and id) or other content, and a name.
export function card(act, arg, content, name, marked = false) {
  const box = el('div', { className: `edCard${marked ? ' on' : ''}`, tabIndex: 0 }, [
    ...content, name ? el('span', { className: 'edCardName', textContent: name }) : null,
  ]);
  Object.assign(box.dataset, { act, arg });
  return box;
}

export const drawnCard = (act, arg, kind, name, marked) => card(act, arg, [cardCanvas(`${kind}-${arg}`)], name, marked);

export const grid = (children, cls = 'edCards') => el('div', { className: cls }, children);
