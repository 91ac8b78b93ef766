// Boxes 1 to 3: the niche buttons, the voice with its language and video shape, and the
// presenter's photo, shape and side. Choices go into `ED` and the page's own controls.
import { $, on, val } from '../../core/dom.js';
import { fmtTime } from '../../core/format.js';
import { ED, S } from '../../core/state.js';
import { wireDrop } from '../../core/drop.js';
import { PRES_SHAPES } from '../../layers/tables.js';
import { applyNiche } from '../../niches/niche-controls.js';
import { NICHES } from '../../niches/niches.js';
import { loadAudio } from '../../voice/load-audio.js';
import { shapeLabel } from './choices.js';
import { edToast } from '../notes.js';
import { WAIT, jobRunning, whenIdle } from './guard.js';

// Niches whose packs do the most, marked for a first choice.
const HIGHLIGHTED = new Set(['spiritual', 'psychology', 'finance']);
const DIMMED = '0.4';

function segButton(text, data) {
  const button = Object.assign(document.createElement('button'), { type: 'button', className: 'esSegBtn', textContent: text });
  Object.assign(button.dataset, data);
  return button;
}

export function markNiches() {
  const current = val('niche', '');
  for (const button of $('esNiches')?.children ?? []) button.classList.toggle('on', button.dataset.niche === current);
}

export function fillNiches() {
  const box = $('esNiches');
  if (!box) return;
  box.replaceChildren(...NICHES.map((niche) => {
    const button = Object.assign(document.createElement('button'), { type: 'button', className: 'esNiche' });
    button.classList.toggle('hot', HIGHLIGHTED.has(niche.id));
    button.dataset.niche = niche.id;
    const name = document.createElement('b');
    name.textContent = niche.name;
    const desc = document.createElement('span');
    desc.textContent = niche.desc;
    button.append(name, desc);
    button.addEventListener('click', whenIdle(() => {
      applyNiche(niche.id, true);
      markNiches();
    }));
    return button;
  }));
  markNiches();
}

// The classic language list, copied once.
export function fillLanguages() {
  const list = $('esLang');
  const classic = $('lang');
  if (!list || !classic) return;
  if (!list.options.length) list.append(...[...classic.options].map((o) => new Option(o.text, o.value)));
  list.value = classic.value;
}

function voiceBox(name, note, done) {
  $('esVoiceName').textContent = name;
  $('esVoiceNote').textContent = note;
  $('esVoice').classList.toggle('done', done);
}

export function showVoice() {
  if (S.env && S.audioFile) voiceBox(S.audioFile.name, `${fmtTime(S.duration)} long — click to choose another`, true);
}

async function chooseVoice(file) {
  if (!file) return;
  voiceBox(`Reading ${file.name}…`, '', false);
  await loadAudio(file);
  if (S.env) showVoice();
  else voiceBox('That file could not be read', 'Try an MP3 or WAV', false);
}

export function esPresState() {
  const bits = $('esPresBits');
  if (bits) bits.style.opacity = ED.usePres ? '1' : DIMMED;
}

export function markShapes() {
  for (const button of $('esShapes')?.children ?? []) button.classList.toggle('on', button.dataset.shape === ED.presShape);
}

export function fillShapes() {
  const box = $('esShapes');
  if (!box) return;
  box.replaceChildren(...PRES_SHAPES.map((shape) => {
    const button = segButton(shapeLabel(shape.name), { shape: shape.id });
    button.addEventListener('click', whenIdle(() => {
      ED.presShape = shape.id;
      markShapes();
    }));
    return button;
  }));
  markShapes();
}

export function markSides() {
  for (const button of $('esSides')?.children ?? []) button.classList.toggle('on', button.dataset.side === ED.presSide);
}

// A file dropped on a zone goes through its hidden input, as a chosen one does.
function dropInto(zoneId, inputId) {
  on(zoneId, 'click', whenIdle(() => $(inputId)?.click()));
  wireDrop(zoneId, whenIdle((file) => {
    const input = $(inputId);
    if (!input) return;
    const files = new DataTransfer();
    files.items.add(file);
    input.files = files.files;
    input.dispatchEvent(new Event('change', { bubbles: true }));
  }));
}

export function wireChoiceBoxes() {
  const voiceIn = on('edVoiceIn', 'change', () => {
    const file = voiceIn.files?.[0];
    voiceIn.value = '';
    whenIdle(chooseVoice)(file);
  });
  dropInto('esVoice', 'edVoiceIn');
  dropInto('esPresDrop', 'edPresIn');
  const usePres = on('esUsePres', 'change', () => {
    if (jobRunning()) {
      usePres.checked = ED.usePres;
      edToast(WAIT);
      return;
    }
    ED.usePres = usePres.checked;
    esPresState();
  });
  for (const button of $('esSides')?.children ?? []) {
    button.addEventListener('click', whenIdle(() => {
      ED.presSide = button.dataset.side;
      markSides();
    }));
  }
}
