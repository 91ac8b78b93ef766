// Reads the JSON inside an AI answer: models wrap it in code fences, put a sentence around it,
// or leave a comma before a closing bracket.

const FENCE = /```(?:json)?/gi;
const STRAY_COMMA = /,(?=\s*[}\]])/g;

function tryParse(text) {
  try {
    return { value: JSON.parse(text) };
  } catch {
    return null;
  }
}

// The text from the first `open` to the last `close`, or nothing when they are not in that order.
function between(text, open, close) {
  const start = text.indexOf(open);
  const end = text.lastIndexOf(close);
  return start >= 0 && end > start ? text.slice(start, end + 1) : null;
}

export function parseJSONish(text) {
  const bare = String(text ?? '').replace(FENCE, '').trim();
  const whole = tryParse(bare);
  if (whole) return whole.value;
  // The outer value starts first: a list of objects is read as the list, not as its first object.
  const candidates = [between(bare, '{', '}'), between(bare, '[', ']')].filter((c) => c !== null);
  candidates.sort((a, b) => bare.indexOf(a) - bare.indexOf(b));
  for (const candidate of candidates) {
    const read = tryParse(candidate) ?? tryParse(candidate.replace(STRAY_COMMA, ''));
    if (read) return read.value;
  }
  throw new Error('the AI answer was not in the expected format');
}
