// One-click test support: flat-colour pictures for fake picture services, a page with the spoken
// voiceover loaded and the stand-in speech library in place, and readings of the button and the
// project. Needs the stock page helpers (useStockPage) in the page.
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { fakeGpu, useFakeAsrLibrary } from './fake-asr-library.js';
import { WAITS_FOR_PAGE } from './picture-world.js';
import { COLOURS, PLAIN_LOOK, useStockPage } from './stock-world.js';
import { SENTENCES } from './voice-fixtures.js';

export const ONE_LABEL = 'Make video — one click';
export const COLOUR_NAMES = Object.keys(COLOURS);

// The stand-in recogniser hears the three sentences, one phrase each.
export const HEARD = {
  '*': {
    text: SENTENCES.join(' '),
    chunks: [
      { timestamp: [0, 1.2], text: ` ${SENTENCES[0]}` },
      { timestamp: [1.4, 3.6], text: ` ${SENTENCES[1]}` },
      { timestamp: [3.8, null], text: ` ${SENTENCES[2]}` },
    ],
  },
};

// A 160×90 PNG of each palette colour, stored without compression so that a flat picture is as
// large as a real one.
async function makeColourPictures(dir) {
  return Object.fromEntries(await Promise.all(COLOUR_NAMES.map(async (name) => {
    const file = join(dir, `${name}.png`);
    const hex = COLOURS[name].map((v) => v.toString(16).padStart(2, '0')).join('');
    execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', `color=c=0x${hex}:s=160x90`, '-frames:v', '1', '-compression_level', '0', file]);
    return [name, await readFile(file)];
  })));
}

// A folder for one test file's videos with the colour pictures in it, made before its first test
// and removed after its last: { dir, pictures }.
export function colourPictureFolder(prefix) {
  const folder = { dir: '', pictures: {} };
  before(async () => {
    folder.dir = await mkdtemp(join(tmpdir(), prefix));
    folder.pictures = await makeColourPictures(folder.dir);
  });
  after(() => rm(folder.dir, { recursive: true, force: true }));
  return folder;
}

// The voiceover `voiceFile` loaded, the stand-in recogniser in place, short scenes and a look that
// shows pictures as they are; every text the button shows is recorded in window.labels.
export async function readyForOneClick(page, voiceFile) {
  await useFakeAsrLibrary(page, { answers: HEARD });
  await fakeGpu(page, null);
  await useStockPage(page);
  await page.setInputFiles('#audioInput', voiceFile);
  await page.waitForSelector('#audioInfo.ok');
  await page.evaluate((look) => {
    for (const [id, value] of Object.entries(look)) window.stock.change(id, value);
    // Short scenes, so the voiceover has several.
    window.stock.change('sceneLen', 2);
    window.labels = [];
    const button = document.getElementById('oneClick');
    new MutationObserver(() => window.labels.push(button.textContent)).observe(button, { childList: true, characterData: true, subtree: true });
  }, PLAIN_LOOK);
}

// Presses the button and waits for the run to end with a download, which it answers.
export async function oneClickDownload(page, press = () => page.click('#oneClick')) {
  const download = page.waitForEvent('download', WAITS_FOR_PAGE);
  await press();
  const saved = await download;
  await oneClickIdle(page);
  return saved;
}

export const oneClickIdle = (page) => page.waitForFunction((label) => {
  const button = document.getElementById('oneClick');
  return button.textContent === label && !window.stock.S.busy && !window.stock.S.rendering;
}, ONE_LABEL, WAITS_FOR_PAGE);

// The project as its shot-list file gives it, with the counts of what the run made.
export const projectNow = (page) => page.evaluate(async () => {
  const { S } = window.stock;
  const { shotListJSON } = await import('/shots/shot-list-json.js');
  const shots = JSON.parse(shotListJSON({ scenes: S.scenes, pool: S.pool, frame: {} })).scenes;
  return {
    duration: S.duration,
    transcript: S.transcript?.length ?? 0,
    captions: S.captions.length,
    scenes: shots.map(({ start, end, clip }) => ({ start, end, clip })),
    pool: S.pool.length,
  };
});
