import assert from 'node:assert/strict';
import { test } from 'node:test';
import { newRecording, step } from './recording-machine.js';

const START = { endT: 10, now: 0, t: 0 };

const played = { type: 'played' };
const frame = (t, now, ended = false) => ({ type: 'frame', t, now, ended });
const watch = (t, now, ended = false) => ({ type: 'watch', t, now, ended });
const stop = (t) => ({ type: 'stop', why: 'stopped', t });
const recorderStopped = (bytes) => ({ type: 'recorderStopped', bytes });

const draw = (t) => ({ type: 'draw', t });
const progress = (t, now, quiet = false) => ({ type: 'progress', t, elapsed: now / 1000, left: Math.max(0, 10 - t), quiet });
const FINISH = { type: 'finish' };
const START_ACTION = { type: 'start' };

// Each case: events in order, each with the phase after it and the actions it asks for.
const CASES = [
  ['a normal recording draws every tick, shows progress at most every 250 ms and saves at the end', [
    [played, 'recording', [START_ACTION]],
    [frame(0, 0), 'recording', [draw(0), progress(0, 0)]],
    [frame(0.1, 100), 'recording', [draw(0.1)]],
    [frame(0.24, 249), 'recording', [draw(0.24)]],
    [frame(0.25, 250), 'recording', [draw(0.25), progress(0.25, 250)]],
    [watch(0.9, 1000), 'recording', []],
    // Just before the end slack the recording goes on; at it, this frame is the last.
    [frame(9.979, 9980), 'recording', [draw(9.979), progress(9.979, 9980)]],
    [frame(9.98, 10000), 'finishing', [draw(9.98), FINISH]],
    [recorderStopped(5000), 'stopped', [{ type: 'save', why: 'done', length: 9.98 }]],
  ]],
  ['the voiceover ending finishes on the next tick of either clock, the length never past the end time', [
    [played, 'recording', [START_ACTION]],
    [watch(12, 1000, true), 'finishing', [FINISH]],
    [recorderStopped(1), 'stopped', [{ type: 'save', why: 'done', length: 10 }]],
  ]],
  ['a frame tick that finds the voiceover ended draws it and finishes', [
    [played, 'recording', [START_ACTION]],
    [frame(4, 4000, true), 'finishing', [draw(4), FINISH]],
  ]],
  ['a stall: the watchdog flags it after 3 s without movement, retries every 1.5 s, and the recording finishes', [
    [played, 'recording', [START_ACTION]],
    [watch(1.5, 1000), 'recording', []],
    [watch(1.5, 2000), 'recording', []],
    [watch(1.5, 4000), 'recording', []],
    [watch(1.5, 4001), 'stalled', [{ type: 'stalled', at: 1.5 }]],
    // While stalled the progress goes on without the recording status.
    [frame(1.5, 4100), 'stalled', [draw(1.5), progress(1.5, 4100, true)]],
    [watch(1.5, 5000), 'stalled', []],
    [watch(1.5, 5502), 'stalled', [{ type: 'stalled', at: 1.5 }]],
    [watch(1.7, 6500), 'recording', []],
    [frame(1.8, 6600), 'recording', [draw(1.8), progress(1.8, 6600)]],
    [watch(1.7, 9500), 'recording', []],
    [watch(1.7, 9501), 'stalled', [{ type: 'stalled', at: 1.7 }]],
    [stop(1.7), 'finishing', [FINISH]],
    [watch(1.7, 20000), 'finishing', []],
    [recorderStopped(900), 'stopped', [{ type: 'save', why: 'stopped', length: 1.7 }]],
  ]],
  ['stopping early saves what was recorded; a second stop and late ticks change nothing', [
    [played, 'recording', [START_ACTION]],
    [frame(3, 3000), 'recording', [draw(3), progress(3, 3000)]],
    [stop(3.2), 'finishing', [FINISH]],
    [stop(3.3), 'finishing', []],
    [frame(3.3, 3300), 'finishing', []],
    [recorderStopped(2000), 'stopped', [{ type: 'save', why: 'stopped', length: 3.2 }]],
    [frame(3.4, 3400), 'stopped', []],
    [stop(3.4), 'stopped', []],
  ]],
  ['stopped while starting: nothing was recorded, and the voiceover starting late is paused again', [
    [stop(0), 'finishing', [FINISH]],
    [recorderStopped(0), 'stopped', [{ type: 'empty' }]],
    [played, 'stopped', [{ type: 'pauseAudio' }]],
  ]],
  ['the voiceover starting while the file is being finished is paused again', [
    [stop(0), 'finishing', [FINISH]],
    [played, 'finishing', [{ type: 'pauseAudio' }]],
  ]],
  ['a recorder that delivered no data ends with the empty-file failure', [
    [played, 'recording', [START_ACTION]],
    [frame(2, 2000), 'recording', [draw(2), progress(2, 2000)]],
    [stop(2), 'finishing', [FINISH]],
    [recorderStopped(0), 'stopped', [{ type: 'empty' }]],
  ]],
  ['a voiceover the browser will not play ends the recording before it starts', [
    [frame(0, 0), 'starting', []],
    [{ type: 'playRefused', message: 'no sound device' }, 'stopped', [{ type: 'refused', message: 'no sound device' }]],
    [played, 'stopped', [{ type: 'pauseAudio' }]],
    [stop(0), 'stopped', []],
  ]],
  ['a refusal after a stop while starting is already reported as the empty file', [
    [stop(0), 'finishing', [FINISH]],
    [recorderStopped(0), 'stopped', [{ type: 'empty' }]],
    [{ type: 'playRefused', message: 'late' }, 'stopped', []],
  ]],
];

test('the recording machine', async (t) => {
  for (const [name, events] of CASES) {
    await t.test(name, () => {
      let rec = newRecording(START);
      events.forEach(([event, phase, actions], k) => {
        const next = step(rec, event);
        assert.deepEqual([next.rec.phase, next.actions], [phase, actions], `event ${k + 1}: ${JSON.stringify(event)}`);
        rec = next.rec;
      });
    });
  }
});
