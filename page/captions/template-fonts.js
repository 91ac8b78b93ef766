// The caption templates' and the interface's font families in the weights the page draws with,
// served by the app under fonts/<file>, each weight in its Latin and Latin-extended subsets (the
// app embeds the same list: cmake/Assets.cmake). A page served elsewhere gets them from the web
// font service instead.
const LATIN = 'U+0000-00FF, U+0131, U+0152-0153, U+02BB-02BC, U+02C6, U+02DA, U+02DC, U+0304, U+0308, U+0329, '
  + 'U+2000-206F, U+20AC, U+2122, U+2191, U+2193, U+2212, U+2215, U+FEFF, U+FFFD';
const LATIN_EXTENDED = 'U+0100-02BA, U+02BD-02C5, U+02C7-02CC, U+02CE-02D7, U+02DD-02FF, U+0304, U+0308, U+0329, '
  + 'U+1D00-1DBF, U+1E00-1E9F, U+1EF2-1EFF, U+2020, U+20A0-20AB, U+20AD-20C0, U+2113, U+2C60-2C7F, U+A720-A7FF';
export const SUBSETS = [{ name: 'latin', range: LATIN }, { name: 'latin-ext', range: LATIN_EXTENDED }];

export const TEMPLATE_FONTS = [
  { family: 'Anton', weights: [400] },
  { family: 'Patrick Hand', weights: [400] },
  { family: 'Archivo', weights: [900] },
  { family: 'Barlow Condensed', weights: [800] },
  { family: 'Bebas Neue', weights: [400] },
  { family: 'IBM Plex Mono', weights: [400, 500, 600] },
  { family: 'IBM Plex Sans', weights: [400, 500, 600] },
  { family: 'Plus Jakarta Sans', weights: [400, 500, 600, 700, 800] },
  { family: 'Montserrat', weights: [700, 900] },
  { family: 'Oswald', weights: [700] },
  { family: 'Playfair Display', weights: [700] },
  { family: 'Lora', weights: [600] },
  { family: 'Cinzel', weights: [700] },
];

// The web font service's stylesheet for the same families and weights, for a page served elsewhere.
export function fontServiceStylesheet(fonts = TEMPLATE_FONTS) {
  const families = fonts.map(({ family, weights }) => {
    const name = family.replaceAll(' ', '+');
    return weights.length === 1 && weights[0] === 400 ? name : `${name}:wght@${weights.join(';')}`;
  });
  return `https://fonts.googleapis.com/css2?${families.map((family) => `family=${family}`).join('&')}&display=swap`;
}

// The npm package name of a family, which also starts its files' names.
export function fontSlug(family) {
  return family.toLowerCase().replaceAll(' ', '-');
}

// Every face to register: family, weight, file and range.
export function templateFaces(fonts = TEMPLATE_FONTS) {
  return fonts.flatMap(({ family, weights }) => weights.flatMap((weight) => SUBSETS.map(({ name, range }) =>
    ({ family, weight, range, file: `${fontSlug(family)}-${name}-${weight}-normal.woff2` }))));
}
