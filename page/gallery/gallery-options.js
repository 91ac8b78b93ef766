// The options a gallery kind offers, as cards show them: { value, name, tag, desc, style }, and
// for niches their caption template.
import { TEMPLATES } from '../captions/templates.js';
import { NICHES } from '../niches/niches.js';
import { IMG_STYLES } from '../pictures/picture-styles.js';

const option = (value, name, more = {}) => ({ value, name, tag: '', desc: '', style: '', ...more });

// `listEntries` are the { value, name } entries of the drop-down list with the kind's id, for
// kinds no table of their own describes.
export function galleryOptions(kind, listEntries = []) {
  switch (kind) {
    case 'imgStyle':
      return IMG_STYLES.map((style) => option(style.id, style.name, { style: style.id }));
    case 'niche':
      return NICHES.map((niche) => option(niche.id, niche.name, {
        tag: niche.tag, desc: niche.desc, style: niche.style, template: niche.template,
      }));
    case 'template':
      return TEMPLATES.map((tpl) => option(tpl.id, tpl.name));
    default:
      return listEntries.map(({ value, name }) => option(value, name));
  }
}
