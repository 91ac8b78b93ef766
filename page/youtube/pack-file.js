// The downloadable text of the pack, and the chapter list a description can carry.
import { fmtTime } from '../core/format.js';

const MIN_CHAPTERS = 3;
const MIN_CHAPTER_GAP = 10;

export function ytPackText({ title, description, tags }) {
  return `TITLE\n${title}\n\nDESCRIPTION\n${description}\n\nTAGS\n${tags}\n`;
}

// Chapter lines from entries { t, title }: the first at 0:00, a later one only when it starts at
// least 10 s after the last line written; fewer than three lines make no list.
export function chapterLines(chapters) {
  if (!Array.isArray(chapters)) return [];
  const titled = chapters
    .map((chapter) => ({ t: Number(chapter?.t) || 0, title: String(chapter?.title ?? '').trim() }))
    .filter((chapter) => chapter.title)
    .sort((a, b) => a.t - b.t);
  if (titled.length < MIN_CHAPTERS) return [];
  const lines = [`${fmtTime(0)} ${titled[0].title}`];
  let last = 0;
  for (const chapter of titled.slice(1)) {
    if (chapter.t - last < MIN_CHAPTER_GAP) continue;
    lines.push(`${fmtTime(chapter.t)} ${chapter.title}`);
    last = chapter.t;
  }
  return lines.length >= MIN_CHAPTERS ? lines : [];
}

export function withChapters(description, lines) {
  return lines.length ? `${description}\n\nChapters:\n${lines.join('\n')}` : description;
}
