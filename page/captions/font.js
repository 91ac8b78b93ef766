// Canvas font texts for the caption templates. The web fonts may never arrive (offline), so every
// font text ends in heavy fallbacks that still read as caption type.

// `scripts` are the script font families the words need beyond the template's (see writing.js).
export function tplFont(tpl, px, scripts = []) {
  const families = [tpl.font, ...scripts].map((family) => `"${family}"`).join(', ');
  return `${tpl.weight} ${px.toFixed(1)}px ${families}, "Arial Black", Impact, sans-serif`;
}

// Each distinct weight and family once, for loading them ahead of drawing.
export function fontFaces(templates) {
  const faces = new Map();
  for (const { weight, font } of templates) faces.set(`${weight} ${font}`, { weight, font });
  return [...faces.values()];
}
