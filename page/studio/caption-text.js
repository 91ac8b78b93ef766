// The caption list as JSON text, made again only when the captions changed since the last time.
// Every snapshot of an unchanged list then holds the very same text instead of a copy of its own.
//
// "Changed" is decided by comparing the list with what was recorded when the text was made: the
// list, each caption and every field of it (names and values, so a replaced or added field counts),
// and each word with its written form, display form, start and end. So an edit is found whoever
// made it and however (in place or by replacing), without a pass of JSON over the whole list.

const END = Symbol('end');

function record(captions) {
  const out = [captions, captions.length];
  let i = 2;
  for (const cap of captions) {
    out[i++] = cap;
    for (const key in cap) {
      out[i++] = key;
      out[i++] = cap[key];
    }
    out[i++] = END;
    const words = cap.words ?? [];
    out[i++] = words.length;
    for (const w of words) {
      out[i++] = w;
      out[i++] = w.w;
      out[i++] = w.d;
      out[i++] = w.s;
      out[i++] = w.e;
    }
  }
  return out;
}

function matches(captions, t) {
  if (t === null || t[0] !== captions || t[1] !== captions.length) return false;
  let i = 2;
  for (const cap of captions) {
    if (t[i++] !== cap) return false;
    for (const key in cap) if (t[i++] !== key || t[i++] !== cap[key]) return false;
    if (t[i++] !== END) return false;
    const words = cap.words ?? [];
    if (t[i++] !== words.length) return false;
    for (const w of words) {
      if (t[i] !== w || t[i + 1] !== w.w || t[i + 2] !== w.d || t[i + 3] !== w.s || t[i + 4] !== w.e) return false;
      i += 5;
    }
  }
  return i === t.length;
}

export function captionTextKeeper() {
  let recorded = null;
  let text = '';

  // The captions as they are now are known to read as `known`.
  function adopt(captions, known) {
    recorded = record(captions);
    text = known;
  }

  return {
    // The text of the captions, the same string as last time when nothing changed.
    textOf(captions) {
      if (matches(captions, recorded)) return text;
      const fresh = JSON.stringify(captions);
      // A new list that reads the same (made again from the same transcript) keeps the one text.
      adopt(captions, fresh === text ? text : fresh);
      return text;
    },
    // The captions a snapshot's text stands for: the current ones when they read the same, else new.
    captionsFor(snapText, current) {
      if (snapText === text && matches(current, recorded)) return current;
      const captions = JSON.parse(snapText);
      adopt(captions, snapText);
      return captions;
    },
  };
}
