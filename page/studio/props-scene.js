// The properties panel for a selected scene.
import { getAgnesKey } from '../ai/keys.js';
import { checked } from '../core/dom.js';
import { fmtTime } from '../core/format.js';
import { S } from '../core/state.js';
import { poolItem } from '../scenes/pool-item.js';
import { routeText } from '../shots/route-text.js';
import { TRANSITIONS, transOf } from '../transitions/table.js';
import { GRADE_LIST } from './names.js';
import { btn, el, fSelect, fText, heading, note, row } from './props-fields.js';

const WORDS_SHOWN = 260;
const SAME_FILTER = ['', 'Same as the whole video'];
const TIP = 'Tip: drag this scene onto another scene in the timeline to swap their footage. Drag the line between two scenes to make one longer.';

function thumbnail(item) {
  if (!item?.thumb) return null;
  return el('div', { className: 'edThumb' }, [el('img', { src: item.thumb, alt: '' })]);
}

export function sceneView(i) {
  const scene = S.scenes[i];
  const item = poolItem(scene.itemId);
  const next = S.scenes[i + 1];
  const words = String(scene.text ?? '').slice(0, WORDS_SHOWN);
  return [
    heading(`Scene ${i + 1} of ${S.scenes.length}`),
    note(`${fmtTime(scene.start)} – ${fmtTime(scene.end)} · ${item ? routeText(item) : 'no footage'}`),
    thumbnail(item),
    words && el('p', { className: 'edQuote', textContent: `“${words}”` }),
    fText('scene', 'visual', 'Picture description', scene.visual || scene.term, 3),
    btn('New AI picture', 'sceneAI', 'primary'),
    row(btn('Stock video', 'stock'), btn('My own photo / video', 'upload')),
    getAgnesKey() && btn('AI video clip', 'aiClip'),
    next && fSelect('scene', 'tr', `Transition into scene ${i + 2}`, TRANSITIONS, transOf(scene, checked('crossfade')).id),
    fSelect('scene', 'grade', 'Filter for this scene', [SAME_FILTER, ...GRADE_LIST], scene.grade ?? ''),
    row(btn('Split at playhead', 'split'), btn('Remove', 'delete', 'danger')),
    note(TIP),
  ].filter(Boolean);
}
