// The app's own page, as the executable serves it, loads a spoken voiceover in step 1.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fmtTime } from '../../page/core/format.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({ server: 'shell', voice: true });

// Columns of the strip drawn in the speech colour.
const speechColumns = (page) => page.evaluate(() => {
  const canvas = document.getElementById('wave');
  const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  const columns = new Set();
  for (let i = 0; i < data.length; i += 4) {
    if (data[i] === 139 && data[i + 1] === 92 && data[i + 2] === 246) columns.add((i / 4) % canvas.width);
  }
  return columns.size;
});

test('a spoken voiceover loads in the app page with its waveform and speech statistics', async (t) => {
  await suite.open(t, async (page) => {
    assert.equal(await speechColumns(page), 0, 'the empty strip shows no speech');
    await page.setInputFiles('#audioInput', `${suite.fixtures.dir}/speech.wav`);
    await page.waitForSelector('#audioInfo.ok');
    const length = fmtTime(suite.fixtures.seconds('speech.wav'));
    assert.ok((await page.textContent('#audioInfo')).startsWith(`Loaded “speech.wav” — ${length} long. Next: `));
    assert.match(await page.textContent('#vadStats'), new RegExp(`^Speech: 0:0\\d of ${length} in 3 phrases, separated by 2 pauses\\.$`));
    assert.equal(await page.getAttribute('#vadStats', 'class'), 'status ok');
    assert.ok(await speechColumns(page) > 100);

    await page.click('#exportSrt');
    assert.equal(await page.textContent('#alignStatus'), 'No captions yet. Press “Transcribe voiceover” first.');
  });
});
