// Loads the caption fonts: every template font once, and the bundled script fonts the captions'
// words need. The app serves all of them itself; a page served elsewhere gets the template fonts from
// the web font service, which offline never answers, so each wait is bounded and a failure only
// means the fallbacks are drawn.
import { S } from '../core/state.js';
import { sleep } from '../core/timing.js';
import { fontFaces } from './font.js';
import { SCRIPT_FONTS, scriptFaces } from './script-fonts.js';
import { fontServiceStylesheet, templateFaces } from './template-fonts.js';
import { TEMPLATES } from './templates.js';
import { captionWriting } from './writing.js';

const FONT_WAIT_MS = 8000;
const FONT_FOLDER = 'fonts/';

let loading = null;
let appFaces = null;
let settled = false;
let scriptArrivals = 0;
let registered = false;
const scriptLoads = new Map();

function bounded(loads) {
  return Promise.race([Promise.all(loads).then(() => document.fonts.ready), sleep(FONT_WAIT_MS)]).catch(() => {});
}

// Asks for every face ({ weight, font }) at `px`; settles when all have, or after the longest wait.
export function loadFaces(faces, px) {
  return bounded(faces.map(({ weight, font }) => document.fonts.load(`${weight} ${px}px "${font}"`, 'AaBb').catch(() => {})));
}

function addAppFace(family, weight, file, range) {
  const source = `url("${FONT_FOLDER}${file}") format("woff2")`;
  const face = new FontFace(family, source, { weight: String(weight), unicodeRange: range });
  document.fonts.add(face);
  return face;
}

// The bundled faces, each limited to its script's letters, so no other text is drawn in them.
function registerScriptFaces() {
  if (registered) return;
  registered = true;
  for (const { font, weight, file } of scriptFaces()) addAppFace(font.family, weight, file, font.range);
}

// The web font service's faces, for a page the app does not serve. The stylesheet loads without
// blocking: offline, the page must draw at once with its fallback fonts.
function askFontService() {
  const link = Object.assign(document.createElement('link'), { rel: 'stylesheet', href: fontServiceStylesheet() });
  document.head.append(link);
}

// Settles once the template and interface faces are registered: the app's own when the page's
// server sends the first of them in time, else the web font service's stylesheet. A page opened as
// a file has no server to ask.
export function templateFacesReady() {
  appFaces ??= (async () => {
    if (location.protocol === 'file:') {
      askFontService();
      return;
    }
    const faces = templateFaces().map(({ family, weight, file, range }) => addAppFace(family, weight, file, range));
    try {
      const late = sleep(FONT_WAIT_MS).then(() => { throw new Error('the fonts did not arrive'); });
      await Promise.race([faces[0].load(), late]);
    } catch {
      for (const face of faces) document.fonts.delete(face);
      askFontService();
    }
  })();
  return appFaces;
}

function loadScriptFont(font) {
  const loads = scriptFaces([font]).map(({ weight }) =>
    document.fonts.load(`${weight} 48px "${font.family}"`, font.sample).catch(() => {}));
  return bounded(loads).then(() => { scriptArrivals++; });
}

// Each script font the captions need, asked for once; null when they need none.
function ensureScriptFonts(captions) {
  const families = new Set(captions.flatMap((caption) => captionWriting(caption).families));
  if (!families.size) return null;
  registerScriptFaces();
  const fonts = SCRIPT_FONTS.filter((font) => families.has(font.family));
  for (const font of fonts) if (!scriptLoads.has(font.family)) scriptLoads.set(font.family, loadScriptFont(font));
  return Promise.all(fonts.map((font) => scriptLoads.get(font.family)));
}

// Settles once the template fonts and the script fonts of `captions` have arrived or been waited
// for; captions in the templates' own scripts get the one completion of the template fonts.
export function ensureFonts(captions = S.captions) {
  loading ??= templateFacesReady().then(() => loadFaces(fontFaces(TEMPLATES), 48)).then(() => { settled = true; });
  const scripts = ensureScriptFonts(captions);
  return scripts ? Promise.all([loading, scripts]).then(() => {}) : loading;
}

// Whether the wait for the template fonts is over: text measured before then may have used the fallbacks.
export function fontsSettled() {
  return settled;
}

// How many script fonts have arrived or been waited for: the same holds for text in their scripts.
export function scriptFontsSettled() {
  return scriptArrivals;
}
