// Builders for the properties panel's fields. Every text goes in as text, never as markup. A field
// names what it edits in `data-f` and whose field it is in `data-scope` ("layer", "scene", "cap").

export function el(tag, props = {}, children = []) {
  const node = Object.assign(document.createElement(tag), props);
  node.append(...children.filter((c) => c !== null && c !== undefined && c !== false));
  return node;
}

// The choices of a list: pairs [value, name] or records with `id` and `name`.
export function opt(list, current) {
  return list.map((item) => {
    const [value, name] = Array.isArray(item) ? item : [item.id, item.name];
    return new Option(name, value, false, String(value) === String(current ?? ''));
  });
}

function bind(input, scope, field) {
  input.dataset.scope = scope;
  input.dataset.f = field;
  return input;
}

function labelled(label, control, extra) {
  return el('label', { className: 'edField' }, [el('span', { className: 'edLbl', textContent: label }), extra, control]);
}

export function fSelect(scope, field, label, list, current) {
  const select = bind(el('select', { className: 'edSelect' }, opt(list, current)), scope, field);
  return labelled(label, select);
}

export function fText(scope, field, label, value, lines = 1) {
  const input = lines > 1 ? el('textarea', { rows: lines }) : el('input', { type: 'text' });
  input.value = value ?? '';
  return labelled(label, bind(input, scope, field));
}

export function fNum(scope, field, label, value, min, max, step) {
  return labelled(label, bind(el('input', { type: 'number', min, max, step, value }), scope, field));
}

export function fColour(scope, field, label, value) {
  return labelled(label, bind(el('input', { type: 'color', value }), scope, field));
}

export function fCheck(scope, field, label, on) {
  const box = bind(el('input', { type: 'checkbox', checked: Boolean(on) }), scope, field);
  return el('label', { className: 'edCheck' }, [box, el('span', { textContent: label })]);
}

// A slider with its label and shown value; `field` is "scope.name".
export function fRange(field, label, value, min, max, step, show) {
  const [scope, name] = field.split('.');
  const input = bind(el('input', { type: 'range', min, max, step, value }), scope, name);
  return labelled(label, input, el('output', { className: 'edShow', textContent: show }));
}

export function btn(label, act, kind = '') {
  const button = el('button', { type: 'button', className: `edBtn ${kind}`.trim(), textContent: label });
  button.dataset.act = act;
  return button;
}

export const row = (...children) => el('div', { className: 'edRow' }, children);
export const heading = (text) => el('h3', { className: 'edPropsHead', textContent: text });
export const note = (text) => el('p', { className: 'edNote', textContent: text });
