// The caption list as JSON text, made again only when the captions changed since the last time.
// Every snapshot of an unchanged list then holds the very same text instead of a copy of its own.
//
// "Changed" is decided by walking the list against the tokens (keys, lengths and plain values, in
// order) recorded when the text was made: any difference JSON could show is found, without
// trusting the editors of captions to report their changes.

const ARRAY = Symbol('array');
const OBJECT = Symbol('object');
const END = Symbol('end');

function record(value, out) {
  if (Array.isArray(value)) {
    out.push(ARRAY, value.length);
    for (const item of value) record(item, out);
  } else if (value !== null && typeof value === 'object') {
    out.push(OBJECT);
    for (const key in value) {
      out.push(key);
      record(value[key], out);
    }
    out.push(END);
  } else {
    out.push(value);
  }
}

// The position after `value` when it matches the tokens from `at`, else -1.
function match(value, tokens, at) {
  if (Array.isArray(value)) {
    if (tokens[at] !== ARRAY || tokens[at + 1] !== value.length) return -1;
    let i = at + 2;
    for (const item of value) {
      i = match(item, tokens, i);
      if (i < 0) return -1;
    }
    return i;
  }
  if (value !== null && typeof value === 'object') {
    if (tokens[at] !== OBJECT) return -1;
    let i = at + 1;
    for (const key in value) {
      if (tokens[i] !== key) return -1;
      i = match(value[key], tokens, i + 1);
      if (i < 0) return -1;
    }
    return tokens[i] === END ? i + 1 : -1;
  }
  return tokens[at] === value ? at + 1 : -1;
}

export function captionTextKeeper() {
  let tokens = null;
  let text = '';

  const matches = (captions) => tokens !== null && match(captions, tokens, 0) === tokens.length;

  // The captions as they are now are known to read as `known`.
  function adopt(captions, known) {
    tokens = [];
    record(captions, tokens);
    text = known;
  }

  return {
    // The text of the captions, the same string as last time when nothing changed.
    textOf(captions) {
      if (!matches(captions)) adopt(captions, JSON.stringify(captions));
      return text;
    },
    // The captions a snapshot's text stands for: the current ones when they read the same, else new.
    captionsFor(snapText, current) {
      if (snapText === text && matches(current)) return current;
      const captions = JSON.parse(snapText);
      adopt(captions, snapText);
      return captions;
    },
  };
}
