// Cutting the voiceover into scenes of about `len` seconds: at sentence ends when the captions
// are punctuated, by length alone when they are not, in fixed pieces when there are no captions.
import { deriveTerm } from './derive-term.js';
import { endsClause, endsSentence } from './caption-ends.js';

// Too few sentence ends means the recogniser left punctuation out; cutting at them would be random.
function isPunctuated(captions) {
  const ends = captions.filter((c) => endsSentence(c.text)).length;
  return ends >= Math.max(2, 0.08 * captions.length);
}

function closesAfter(caption, span, len, punctuated) {
  if (!punctuated) return span >= len;
  return (
    (span >= 0.6 * len && endsSentence(caption.text)) ||
    (span >= 1.05 * len && endsClause(caption.text)) ||
    span >= 1.6 * len
  );
}

// Groups of captions, each with the time its scene starts.
function captionGroups(captions, duration, len) {
  const punctuated = isPunctuated(captions);
  const groups = [];
  let open = null;
  for (const caption of captions) {
    open ??= { start: groups.length ? caption.start : 0, captions: [] };
    open.captions.push(caption);
    if (closesAfter(caption, caption.showEnd - open.start, len, punctuated)) {
      groups.push(open);
      open = null;
    }
  }
  if (open) {
    const until = duration || captions.at(-1).showEnd;
    // A short tail is not worth a picture of its own.
    if (groups.length && until - open.start < 0.4 * len) groups.at(-1).captions.push(...open.captions);
    else groups.push(open);
  }
  return groups;
}

function fixedGroups(duration, len) {
  const groups = [];
  for (let k = 0; k * len < duration - 0.01; k++) groups.push({ start: k * len, captions: [] });
  return groups;
}

function sceneRecord(group, i, groups, duration) {
  const text = group.captions.map((c) => c.text).join(' ');
  const next = groups[i + 1];
  return {
    i,
    start: group.start,
    end: next ? next.start : Math.max(duration, group.start + 0.5),
    text,
    term: deriveTerm(text, i),
    itemId: null,
    locked: false,
    repeat: false,
    visual: null,
    vary: 0,
    tr: null,
    grade: null,
  };
}

export function cutScenes(captions, duration, len) {
  let groups = [];
  if (captions.length) groups = captionGroups(captions, duration, len);
  else if (duration > 0) groups = fixedGroups(duration, len);
  return groups.map((group, i) => sceneRecord(group, i, groups, duration));
}
