// The AI picture styles, in list order. `prompt` goes into every picture prompt of the style;
// `look` adjusts the video's effects and caption template to it; `noDepth` pictures never get the
// 3D camera motion; `text` pictures may carry a few short labels; `director` tells the picture
// planner how to show each line in this style.
import { DIRECTIONS } from './style-directions.js';

function style(id, name, prompt, { look = null, noDepth = false, text = false } = {}) {
  return { id, name, prompt, look, noDepth, text, director: DIRECTIONS[id] ?? '' };
}

export const IMG_STYLES = [
  style('whiteboard', 'Whiteboard stick figures',
    'hand-drawn whiteboard animation illustration, simple black marker stick figure man, clean pure white background, minimal doodle sketch, thin confident black lines, a few small red and blue marker accents, explainer video style, plenty of white space, no shading, no color fill',
    { look: 'whiteboard' }),
  style('jung', 'For Carl Jung',
    'expressionist impasto oil painting, thick palette-knife strokes, heavy textured cracked paint, deep crimson, burnt orange, ochre and black palette, dramatic chiaroscuro lighting, haunting psychological symbolism, dark emotional masterpiece',
    { look: 'dark' }),
  style('health', 'Health explainer (watercolor)',
    'warm hand-drawn watercolor and ink illustration, editorial health explainer infographic, soft cream paper texture, muted earthy palette of sage green, terracotta and warm ochre, fine brown ink outlines, a few short hand-lettered English labels with thin arrows pointing at the key parts, cozy natural light, clean balanced composition',
    { look: 'paper', noDepth: true, text: true }),
  style('documentary', 'Documentary (realistic)',
    'documentary photograph, National Geographic style, real people in real places, natural available light, candid moment, 35mm lens, realistic textures, subtle film grain, true-to-life colors, journalistic composition',
    { look: 'doc' }),
  style('finance', 'Money & finance (3D)',
    'clean modern 3D editorial illustration about money and investing, stacks of cash, gold coins, rising and falling stock charts, calculators, deep emerald green and gold palette, soft studio lighting, crisp detail, premium finance magazine look'),
  style('tech', 'AI & tech (neon 3D)',
    'sleek isometric 3D technology illustration, glowing laptop and phone screens with abstract interface panels, AI chip, robot assistant, data streams, deep navy background with electric purple and cyan neon light, futuristic, clean'),
  style('history', 'History & war (archival)',
    'historical scene in the style of an old archival photograph and classical oil painting, sepia and faded colors, period costumes and architecture, old maps, soldiers, ships, dramatic but realistic, museum quality'),
  style('sacred', 'Catholic & spiritual warfare (sacred art)',
    'sacred Catholic religious art, baroque oil painting in the style of Caravaggio and Gustave Dore, divine golden light beams breaking through darkness, cathedral interior, stained glass, candles, rosary, archangel with a shining sword and armor, dramatic chiaroscuro, reverent, epic and holy atmosphere',
    { look: 'dark' }),
  style('biblical', 'Bible stories (epic painting)',
    'epic biblical scene, classical oil painting, ancient Middle Eastern setting, robes and sandals, desert landscapes and stone cities, warm golden sunlight, dramatic sky, reverent and cinematic, museum masterpiece'),
  style('stoic', 'Stoic philosophy (marble)',
    'ancient greek and roman marble statue, classical ruins and columns, dramatic chiaroscuro light, dark charcoal background, subtle gold rim light, cinematic, timeless and calm'),
  style('horror', 'Horror & scary (dark)',
    'dark eerie horror illustration, thick fog, abandoned house, flickering light, long shadows, desaturated cold colors, cinematic suspense, unsettling but not gory'),
  style('truecrime', 'True crime & mystery (noir)',
    'moody noir crime photograph, police tape, dim streetlights, rain on asphalt, an evidence board with photos and red string, an interrogation room, cold blue and amber light, realistic and serious'),
  style('cartoon', 'Story cartoon (Reddit)',
    'flat 2D cartoon illustration, bold clean outlines, expressive characters with big emotions, bright friendly colors, simple backgrounds, modern animated story style'),
  style('storybook', 'Moral stories (storybook)',
    'warm 2D storybook illustration, soft painted textures, gentle golden light, kind expressive characters, village and nature settings, children book quality, wholesome'),
  style('science', 'Science & facts (3D)',
    'colorful 3D educational illustration, cutaway diagrams, glowing atoms and cells, planets and machines, clean light background, soft shadows, museum exhibit style, clear and friendly'),
  style('geo', 'Geography (maps & aerial)',
    'stunning aerial and satellite view, stylized 3D relief map, rivers, mountains, borders shown as soft glowing lines, vivid natural colors, epic scale, clean'),
  style('dreamy', 'Sleep & calm (dreamy)',
    'soft dreamy painterly landscape, moonlight, gentle mist, pastel blue and lavender tones, calm water, stars, slow and peaceful, no people in focus'),
  style('space', 'Space & universe',
    'deep space astrophotography style, colorful nebulae, planets and moons, distant galaxies, cinematic sci-fi lighting, vast scale, sharp stars'),
  style('luxury', 'Luxury & billionaires',
    'glossy luxury lifestyle photograph, supercars, private jets, yachts, penthouse views, gold accents, golden hour, high-end magazine look'),
  style('cinematic', 'Cinematic photo',
    'cinematic film still, dramatic lighting, shallow depth of field, anamorphic, moody color grade, photorealistic'),
  style('oil', 'Dark oil painting',
    'dark oil painting, chiaroscuro, heavy visible brush strokes, old master style, deep shadows'),
  style('renaissance', 'Renaissance painting',
    'renaissance painting, classical composition, soft sfumato, museum masterpiece, warm varnish tones'),
  style('anime', 'Anime',
    'anime style illustration, detailed painted background, dramatic sky, studio quality, cel shading'),
  style('graphic', 'Graphic novel',
    'graphic novel illustration, bold ink lines, high contrast, halftone shading, dramatic panels'),
  style('watercolor', 'Watercolor',
    'loose watercolor painting, visible paper texture, muted palette, soft bleeding edges'),
  style('vintage', 'Vintage photo',
    'vintage 1970s photograph, kodachrome, faded colors, film grain, slight light leak'),
  style('noir', 'Film noir B&W',
    'black and white film noir photograph, hard shadows, venetian blind light, smoky atmosphere, high contrast'),
  style('surreal', 'Surreal dream',
    'surreal dreamlike scene, Magritte and Dali inspired, symbolic, floating objects, soft fog, muted colors'),
  style('render3d', '3D render',
    '3d render, octane render, volumetric lighting, highly detailed, dramatic composition'),
  style('cyberpunk', 'Cyberpunk neon',
    'cyberpunk, neon lights, rain soaked street, night, teal and magenta glow, blade runner atmosphere'),
  style('sketch', 'Charcoal sketch',
    'charcoal pencil sketch, rough textured paper, expressive strokes, monochrome, smudged shading'),
  style('minimal', 'Minimal dark',
    'minimalist dark composition, single subject, vast negative space, low key lighting, elegant'),
];

// The style chosen when nothing valid was stored.
export const DEFAULT_IMG_STYLE = 'jung';

const BY_ID = new Map(IMG_STYLES.map((s) => [s.id, s]));

export function isImgStyle(id) {
  return BY_ID.has(id);
}

// An unknown id (an old stored choice, an empty list) gives the first style.
export function imgStyleById(id) {
  return BY_ID.get(id) ?? IMG_STYLES[0];
}
