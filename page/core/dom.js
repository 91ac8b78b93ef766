// Element access and reading settings straight from their controls. A missing control never
// stops the page: the readers fall back and `on` only warns.

export function $(id) {
  return document.getElementById(id);
}

export function on(target, event, handler, options) {
  const el = typeof target === 'string' ? $(target) : target;
  if (!el) {
    console.warn(`Missing control: ${target}`);
    return null;
  }
  el.addEventListener(event, handler, options);
  return el;
}

export function num(id, fallback) {
  const el = $(id);
  if (!el) return fallback;
  const n = parseFloat(el.value);
  return Number.isFinite(n) ? n : fallback;
}

export function val(id, fallback) {
  const el = $(id);
  return el ? el.value : fallback;
}

export function checked(id) {
  return Boolean($(id)?.checked);
}
