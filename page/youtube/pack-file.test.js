import assert from 'node:assert/strict';
import { test } from 'node:test';
import { chapterLines, withChapters, ytPackText } from './pack-file.js';

test('the text file has TITLE, DESCRIPTION and TAGS blocks with line feeds and a final one', () => {
  const text = ytPackText({ title: 'My <b>title</b>', description: 'Line one.\n\nLine two.', tags: 'a, b' });
  assert.equal(text, 'TITLE\nMy <b>title</b>\n\nDESCRIPTION\nLine one.\n\nLine two.\n\nTAGS\na, b\n');
  assert.equal(ytPackText({ title: '', description: '', tags: '' }), 'TITLE\n\n\nDESCRIPTION\n\n\nTAGS\n\n');
});

test('chapter lines: the first at 0:00, later ones 10 s after the last written, at least three or none', () => {
  const ch = (t, title) => ({ t, title });
  const cases = [
    ['three far apart', [ch(4, 'Intro'), ch(30, 'Middle'), ch(3700, 'End')], ['0:00 Intro', '0:30 Middle', '1:01:40 End']],
    // 9.9 s after the first line (written at 0:00) is too soon; the next counts from the last written.
    ['the 10 s rule', [ch(5, 'A'), ch(9.9, 'B'), ch(10, 'C'), ch(19, 'D'), ch(20, 'E')], ['0:00 A', '0:10 C', '0:20 E']],
    ['too close to make three', [ch(0, 'A'), ch(5, 'B'), ch(12, 'C'), ch(15, 'D')], []],
    ['untitled entries do not count', [ch(0, 'A'), ch(20, '  '), ch(40, 'C')], []],
    ['out of order', [ch(40, 'C'), ch(0, 'A'), ch(20, 'B')], ['0:00 A', '0:20 B', '0:40 C']],
    ['two entries', [ch(0, 'A'), ch(60, 'B')], []],
    ['no list', null, []],
    ['not a list', { t: 0, title: 'A' }, []],
  ];
  for (const [name, chapters, lines] of cases) assert.deepEqual(chapterLines(chapters), lines, name);
});

test('the description carries the chapters after a blank line, and nothing without them', () => {
  assert.equal(withChapters('Desc.', ['0:00 A', '0:20 B', '0:40 C']), 'Desc.\n\nChapters:\n0:00 A\n0:20 B\n0:40 C');
  assert.equal(withChapters('Desc.', []), 'Desc.');
});
