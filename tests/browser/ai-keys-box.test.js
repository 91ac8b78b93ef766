// The "API keys" box at the end of step 9, on the page served from its source modules.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { REFUSED_TEXT, SAVED_TEXT } from '../../page/ai/key-status.js';
import { pageSuite } from './support/suite.js';

const suite = pageSuite({ server: 'source' });

const AGNES = 'sk-agnes-box-1234';
const GEMINI = 'AIza-gemini-box-5678';
const BOTH_STORED = 'Using the Agnes key saved in this browser. Using the Gemini key saved in this browser.';

// What the box shows, what is stored, and the keys the clients would use.
function boxState(page) {
  return page.evaluate(async () => {
    const { getAgnesKey, getGeminiKey } = await import('/ai/keys.js');
    const status = document.getElementById('aiKeyStatus');
    return {
      open: document.getElementById('keysBox').open,
      fields: [document.getElementById('agnesKey').value, document.getElementById('geminiKey').value],
      status: [status.textContent, [...status.classList].filter((c) => c !== 'status').join(' ')],
      stored: [localStorage.getItem('sonavela.agnesKey'), localStorage.getItem('sonavela.geminiKey')],
      inUse: [getAgnesKey(), getGeminiKey()],
    };
  });
}

async function openBox(page) {
  await page.click('#keysBox > summary');
}

async function save(page, agnes, gemini) {
  await page.fill('#agnesKey', agnes);
  await page.fill('#geminiKey', gemini);
  await page.click('#saveAiKeys');
}

describe('the keys box', () => {
  test('is closed at start; saved keys are there after a reload, and can be removed', async (t) => {
    await suite.open(t, async (page) => {
      assert.deepEqual(await boxState(page), {
        open: false, fields: ['', ''], status: ['', ''], stored: [null, null], inUse: ['', ''],
      });
      await openBox(page);
      await save(page, `  ${AGNES} `, GEMINI);
      assert.deepEqual(await boxState(page), {
        open: true, fields: [`  ${AGNES} `, GEMINI], status: [SAVED_TEXT, 'ok'], stored: [AGNES, GEMINI], inUse: [AGNES, GEMINI],
      });

      await page.reload();
      assert.deepEqual(await boxState(page), {
        open: false, fields: [AGNES, GEMINI], status: [BOTH_STORED, 'ok'], stored: [AGNES, GEMINI], inUse: [AGNES, GEMINI],
      });

      // Saving with only the Agnes field filled removes the stored Gemini key.
      await openBox(page);
      await save(page, AGNES, '');
      await page.reload();
      assert.deepEqual(await boxState(page), {
        open: false, fields: [AGNES, ''], status: ['Using the Agnes key saved in this browser.', 'ok'], stored: [AGNES, null], inUse: [AGNES, ''],
      });

      await openBox(page);
      await page.click('#removeAiKeys');
      assert.deepEqual(await boxState(page), {
        open: true, fields: ['', ''], status: ['', ''], stored: [null, null], inUse: ['', ''],
      });
    });
  });

  test('a key typed but not saved is used, and a field of spaces does not hide the stored one', async (t) => {
    await suite.open(t, async (page) => {
      await page.evaluate((key) => localStorage.setItem('sonavela.geminiKey', key), GEMINI);
      await page.reload();
      await openBox(page);
      await page.fill('#agnesKey', AGNES);
      await page.fill('#geminiKey', '   ');
      const state = await boxState(page);
      assert.deepEqual([state.inUse, state.stored], [[AGNES, GEMINI], [null, GEMINI]]);
    });
  });

  test('two empty fields change nothing', async (t) => {
    await suite.open(t, async (page) => {
      await page.evaluate((key) => localStorage.setItem('sonavela.agnesKey', key), AGNES);
      await page.reload();
      await openBox(page);
      await save(page, ' ', '');
      const state = await boxState(page);
      assert.deepEqual([state.status, state.stored], [['Using the Agnes key saved in this browser.', 'ok'], [AGNES, null]]);
      assert.deepEqual(state.inUse, [AGNES, '']);
    });
  });

  test('a browser that will not store the keys is told, and the keys still work in the tab', async (t) => {
    await suite.open(t, async (page) => {
      await page.addInitScript(() => {
        Storage.prototype.setItem = () => {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      });
      await page.reload();
      await openBox(page);
      await save(page, AGNES, GEMINI);
      const state = await boxState(page);
      assert.deepEqual([state.status, state.stored, state.inUse], [[REFUSED_TEXT, 'warn'], [null, null], [AGNES, GEMINI]]);
    });
  });
});
