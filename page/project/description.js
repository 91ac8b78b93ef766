// A project's description as JSON text, and back. The text is put together from one text per
// field, and the long fields keep theirs cached, so that a save after a small edit makes little
// text again. Fields this page does not know (written by a newer one) are kept and written back.
import { PROJECT_FIELDS, SCHEMA } from './fields.js';

export function projectDescriber(fields = PROJECT_FIELDS) {
  const keepers = fields.map((f) => f.keeper?.() ?? null);
  const heads = fields.map((f) => `,${JSON.stringify(f.key)}:`);
  let kept = '';
  return {
    // The unknown fields of the description the project was opened from.
    keep(unknown) {
      kept = Object.entries(unknown).map(([key, value]) => `,${JSON.stringify(key)}:${JSON.stringify(value)}`).join('');
    },
    text(c) {
      const parts = [`{"schema":${SCHEMA}`];
      fields.forEach((f, i) => {
        const value = f.take(c);
        parts.push(heads[i], keepers[i] ? keepers[i].textOf(value) : JSON.stringify(value ?? null));
      });
      parts.push(kept, '}');
      return parts.join('');
    },
  };
}

const NOT_A_DESCRIPTION = 'not a project description';

// { schema, values: { key: value } for the known fields present, unknown: { key: value } }.
// Throws when the text is not a description at all.
export function readDescription(text, fields = PROJECT_FIELDS) {
  const data = JSON.parse(text);
  if (!data || typeof data !== 'object' || Array.isArray(data) || !Number.isInteger(data.schema)) {
    throw new Error(NOT_A_DESCRIPTION);
  }
  const known = new Set(fields.map((f) => f.key));
  const values = {};
  const unknown = {};
  for (const [key, value] of Object.entries(data)) {
    if (key === 'schema') continue;
    if (known.has(key)) values[key] = value;
    else unknown[key] = value;
  }
  return { schema: data.schema, values, unknown };
}

// Puts back, in the table's order, the fields the description holds; a field it lacks (saved
// before the field existed) keeps the page's own.
export async function putDescription(c, described, fields = PROJECT_FIELDS) {
  for (const f of fields) {
    if (Object.hasOwn(described.values, f.key)) await f.put(c, described.values[f.key]);
  }
}
