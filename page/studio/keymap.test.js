import assert from 'node:assert/strict';
import { test } from 'node:test';
import { isTypingTarget, keyAction } from './keymap.js';

const key = (k, mods = {}) => ({ key: k, ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, ...mods });

test('each key of the Studio, with and without a layer selected', () => {
  const cases = [
    // event, layer selected, action
    [key(' '), false, { act: 'play', prevent: true }],
    [key('z', { ctrlKey: true }), false, { act: 'undo', prevent: true }],
    [key('Z', { ctrlKey: true, shiftKey: true }), false, { act: 'redo', prevent: true }],
    [key('z', { metaKey: true }), false, { act: 'undo', prevent: true }],
    [key('y', { ctrlKey: true }), false, { act: 'redo', prevent: true }],
    [key('d', { ctrlKey: true }), true, { act: 'duplicate', prevent: true }],
    [key('Delete'), true, { act: 'delete', prevent: true }],
    [key('Backspace'), true, { act: 'delete', prevent: true }],
    [key('s'), false, { act: 'split', prevent: true }],
    [key('S', { shiftKey: true }), false, { act: 'split', prevent: true }],
    [key('Escape'), true, { act: 'deselect', prevent: false }],
    [key('Home'), false, { act: 'seekTo', at: 'start', prevent: false }],
    [key('End'), false, { act: 'seekTo', at: 'end', prevent: false }],
    [key('ArrowUp'), true, { act: 'nudge', dx: 0, dy: -0.004, prevent: true }],
    [key('ArrowDown', { shiftKey: true }), true, { act: 'nudge', dx: 0, dy: 0.02, prevent: true }],
    [key('ArrowLeft'), true, { act: 'nudge', dx: -0.004, dy: 0, prevent: true }],
    [key('ArrowUp', { altKey: true }), true, { act: 'nudge', dx: 0, dy: -0.004, prevent: true }],
    // With Alt, left and right move the playhead even with a layer selected.
    [key('ArrowRight', { altKey: true }), true, { act: 'seek', by: 1, prevent: true }],
    [key('ArrowLeft'), false, { act: 'seek', by: -1, prevent: true }],
    [key('ArrowRight', { shiftKey: true }), false, { act: 'seek', by: 5, prevent: true }],
    [key('ArrowUp'), false, { act: 'none', prevent: true }],
  ];
  for (const [e, layerSelected, want] of cases) {
    const got = keyAction(e, layerSelected);
    assert.deepEqual({ ...got, dx: got.dx && +got.dx.toFixed(6), dy: got.dy && +got.dy.toFixed(6) }, { ...want, dx: want.dx, dy: want.dy }, JSON.stringify(e));
  }
});

test('other keys are left to the browser', () => {
  for (const e of [key('a'), key('c', { ctrlKey: true }), key('Tab'), key('Enter'), key('F5')]) {
    assert.equal(keyAction(e, true), null, e.key);
  }
});

test('fields, text boxes, lists and editable elements take the keys; buttons and sliders do not', () => {
  const cases = [
    [{ tagName: 'INPUT', type: 'text' }, true],
    [{ tagName: 'INPUT', type: 'number' }, true],
    [{ tagName: 'INPUT', type: 'search' }, true],
    [{ tagName: 'TEXTAREA' }, true],
    [{ tagName: 'SELECT' }, true],
    [{ tagName: 'DIV', isContentEditable: true }, true],
    [{ tagName: 'INPUT', type: 'range' }, false],
    [{ tagName: 'INPUT', type: 'checkbox' }, false],
    [{ tagName: 'BUTTON' }, false],
    [{ tagName: 'BODY' }, false],
    [null, false],
  ];
  for (const [el, typing] of cases) assert.equal(isTypingTarget(el), typing, JSON.stringify(el));
});
