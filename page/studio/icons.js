// The Studio's icons: 24 × 24 line drawings, and filled ones for play and pause. A button names its
// icon in `data-ic`; the icon goes in front of its text.

const LINE = {
  plus: 'M12 5v14M5 12h14',
  minus: 'M5 12h14',
  undo: 'M9 14 4 9l5-5M4 9h10a6 6 0 0 1 0 12h-3',
  redo: 'm15 14 5-5-5-5M20 9H10a6 6 0 0 0 0 12h3',
  download: 'M12 4v11m-5-5 5 5 5-5M5 20h14',
  media: 'M4 5h16v14H4zM4 15l5-5 4 4 3-3 4 4M15 9h.01',
  film: 'M4 4h16v16H4zM8 4v16M16 4v16M4 8h4M4 12h4M4 16h4M16 8h4M16 12h4M16 16h4',
  text: 'M5 6V4h14v2M12 4v16M9 20h6',
  smile: 'M12 21a9 9 0 1 0 0-18 9 9 0 0 0 0 18zM8 14s1.5 2 4 2 4-2 4-2M9 9h.01M15 9h.01',
  wave: 'M3 12h2M7 8v8M11 5v14M15 9v6M19 11v2',
  spark: 'M12 3v4M12 17v4M3 12h4M17 12h4M6 6l2.5 2.5M15.5 15.5 18 18M6 18l2.5-2.5M15.5 8.5 18 6',
  trans: 'M4 6h10l-3-3M20 18H10l3 3M14 6l6 0M4 18h6',
  filter: 'M9 16a6 6 0 1 0 0-12 6 6 0 0 0 0 12zM15 20a6 6 0 1 0 0-12 6 6 0 0 0 0 12z',
  sliders: 'M4 6h10M18 6h2M4 12h4M12 12h8M4 18h12M20 18h0M14 4v4M8 10v4M16 16v4',
  cc: 'M3 5h18v14H3zM10 10a2 2 0 1 0 0 4M16 10a2 2 0 1 0 0 4',
  user: 'M12 12a4 4 0 1 0 0-8 4 4 0 0 0 0 8zM4 21a8 8 0 0 1 16 0',
  grid: 'M4 4h7v7H4zM13 4h7v7h-7zM4 13h7v7H4zM13 13h7v7h-7z',
  back: 'M11 18 5 12l6-6M19 18l-6-6 6-6',
  fwd: 'm13 18 6-6-6-6M5 18l6-6-6-6',
  full: 'M4 9V4h5M20 9V4h-5M4 15v5h5M20 15v5h-5',
  cut: 'M6 9a3 3 0 1 0 0-6 3 3 0 0 0 0 6zM6 21a3 3 0 1 0 0-6 3 3 0 0 0 0 6zM20 4 8.1 15.9M14.5 14.5 20 20M8.1 8.1 12 12',
  trash: 'M4 7h16M10 11v6M14 11v6M6 7l1 13h10l1-13M9 7V4h6v3',
  copy: 'M9 9h11v11H9zM5 15H4V4h11v1',
  eye: 'M2 12s3.5-7 10-7 10 7 10 7-3.5 7-10 7S2 12 2 12zM12 15a3 3 0 1 0 0-6 3 3 0 0 0 0 6z',
  eyeOff: 'M3 3l18 18M10.6 5.1A10 10 0 0 1 12 5c6.5 0 10 7 10 7a17 17 0 0 1-3.2 4.1M6.6 6.6A17 17 0 0 0 2 12s3.5 7 10 7a10 10 0 0 0 5.4-1.6M9.9 9.9a3 3 0 0 0 4.2 4.2',
  mic: 'M12 15a3 3 0 0 0 3-3V6a3 3 0 0 0-6 0v6a3 3 0 0 0 3 3zM19 11a7 7 0 0 1-14 0M12 18v3',
  up: 'm6 15 6-6 6 6',
  down: 'm6 9 6 6 6-6',
};

const FILLED = {
  play: 'M7 4.5v15l13-7.5z',
  pause: 'M6 4h4.5v16H6zM13.5 4H18v16h-4.5z',
};

const SVG_NS = 'http://www.w3.org/2000/svg';
const FILL = { fill: 'currentColor' };
const STROKE = { fill: 'none', stroke: 'currentColor', 'stroke-width': '2', 'stroke-linecap': 'round', 'stroke-linejoin': 'round' };

export function iconSvg(name) {
  const filled = Object.hasOwn(FILLED, name);
  const d = filled ? FILLED[name] : LINE[name];
  if (!d) return null;
  const svg = document.createElementNS(SVG_NS, 'svg');
  svg.setAttribute('viewBox', '0 0 24 24');
  svg.setAttribute('width', '18');
  svg.setAttribute('height', '18');
  svg.setAttribute('aria-hidden', 'true');
  svg.classList.add('edIc');
  const path = document.createElementNS(SVG_NS, 'path');
  path.setAttribute('d', d);
  for (const [k, v] of Object.entries(filled ? FILL : STROKE)) path.setAttribute(k, v);
  svg.append(path);
  return svg;
}

// Puts (or replaces) the named icon in front of the element's text.
export function setIcon(el, name) {
  const svg = iconSvg(name);
  if (!el || !svg) return;
  el.dataset.ic = name;
  el.querySelector(':scope > svg.edIc')?.remove();
  el.prepend(svg);
}

export function placeIcons(root = document) {
  for (const el of root.querySelectorAll('[data-ic]')) setIcon(el, el.dataset.ic);
}
