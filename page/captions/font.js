// Canvas font texts for the caption templates. The web fonts may never arrive (offline), so every
// font text ends in heavy fallbacks that still read as caption type.

export function tplFont(tpl, px) {
  return `${tpl.weight} ${px.toFixed(1)}px "${tpl.font}", "Arial Black", Impact, sans-serif`;
}

// Each distinct weight and family once, for loading them ahead of drawing.
export function fontFaces(templates) {
  const faces = new Map();
  for (const { weight, font } of templates) faces.set(`${weight} ${font}`, { weight, font });
  return [...faces.values()];
}
