import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { exitsWithin, sandbox, waitFor } from './support.js';

const shells = sandbox();
const launch = (options) => shells.launch(options);

async function setUp() {
  // An awkward home: a space, a single quote and non-ASCII letters in every path.
  const base = await shells.setUp("fake o'brien-");
  mkdirSync(join(base.home.home, 'Desktop'));
  const installDir = join(base.home.home, 'programs', 'sonavela');
  return {
    ...base,
    installDir,
    installedExe: join(installDir, 'sonavela'),
    menuEntry: join(base.home.home, 'applications', 'sonavela.desktop'),
    desktopEntry: join(base.home.home, 'Desktop', 'sonavela.desktop'),
  };
}

// Whether the clean-up the uninstaller leaves behind (a shell that waits, then runs rm) is still at
// work on this home.
function cleanUpRunning(home) {
  return readdirSync('/proc').filter((entry) => /^\d+$/.test(entry)).some((pid) => {
    let args;
    try {
      args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
    } catch {
      return false;  // ended meanwhile
    }
    return (args.includes('sonavela-cleanup') || args[0] === 'rm') && args.some((arg) => arg.startsWith(home));
  });
}

const PROMPT = /\[n\]o(?: \/ \[c\]ancel)?\? |Press Enter for OK\. /g;

// Answers each terminal prompt in turn, waiting for it to appear first.
async function answer(run, ...replies) {
  for (const reply of replies) {
    run.answered ??= 0;
    await waitFor('a prompt', () => (run.stderr.match(PROMPT) || []).length > run.answered);
    run.answered++;
    run.answer(reply);
  }
}

async function installFrom(s) {
  const run = launch({ home: s.home, path: s.path, port: s.port, args: [] });
  await answer(run, 'y', '');
  assert.ok(await exitsWithin(run, 5000));
  return run;
}

test('install puts the program, its icon and two launchers in place; installing again updates them', async () => {
  const s = await setUp();
  const first = await installFrom(s);
  assert.match(first.stderr, /Sonavela is installed\.\n\nStart it any time from the "Sonavela" icon on your Desktop or in the Start menu\.\nIt opens now\./);
  // The installed copy was started with --run and opened the app window.
  await waitFor('the app window', () => s.browser.calls() === 1);
  s.browser.closeAll();
  await waitFor('the installed app to stop', () => !existsSync(s.home.portFile), 15000);

  assert.ok(statSync(s.installedExe).mode & 0o100, 'executable');
  const png = readFileSync(join(s.installDir, 'sonavela.png'));
  assert.equal(png.readUInt32BE(16), 256, 'the 256 px picture of the icon');
  for (const entry of [s.menuEntry, s.desktopEntry]) {
    const text = readFileSync(entry, 'utf8');
    assert.ok(text.includes(`Exec="${s.installedExe}"\n`), text);
    assert.ok(text.includes(`Exec="${s.installedExe}" --uninstall\n`), text);
  }
  assert.match(s.home.log(), /  installed to .*programs\/sonavela\r\n/);

  writeFileSync(join(s.home.data, 'keep.txt'), 'settings');
  await installFrom(s);
  await waitFor('the app window', () => s.browser.calls() === 2);
  s.browser.closeAll();
  await waitFor('the installed app to stop', () => !existsSync(s.home.portFile), 15000);
  assert.deepEqual(readdirSync(s.installDir).sort(), ['sonavela', 'sonavela.png']);
  assert.deepEqual(readdirSync(join(s.home.home, 'applications')), ['sonavela.desktop']);
  assert.deepEqual(readdirSync(join(s.home.home, 'Desktop')), ['sonavela.desktop']);
  assert.equal(readFileSync(join(s.home.data, 'keep.txt'), 'utf8'), 'settings');
});

test('both refuse while the app runs; uninstall keeps the settings when asked to', async () => {
  const s = await setUp();
  await installFrom(s);
  await waitFor('the installed app', () => s.browser.calls() === 1 && existsSync(s.home.portFile));

  const refusedInstall = launch({ home: s.home, path: s.path, port: s.port + 5, args: [] });
  await answer(refusedInstall, 'y', '');
  assert.ok(await exitsWithin(refusedInstall, 5000));
  assert.match(refusedInstall.stderr, /Setup problem: Sonavela is open right now\. Close its window first, then run this setup again\./);

  const refusedUninstall = launch({ home: s.home, path: s.path, port: s.port + 5, args: ['--uninstall'], bin: s.installedExe });
  await answer(refusedUninstall, 'y', '');
  assert.ok(await exitsWithin(refusedUninstall, 5000));
  assert.match(refusedUninstall.stderr, /Sonavela is open right now\. Close its window first, then try again\./);
  assert.ok(existsSync(s.menuEntry));

  s.browser.closeAll();
  await waitFor('the installed app to stop', () => !existsSync(s.home.portFile), 15000);

  const declined = launch({ home: s.home, path: s.path, port: s.port, args: ['/UNINSTALL'], bin: s.installedExe });
  await answer(declined, 'n');
  assert.ok(await exitsWithin(declined, 3000));
  assert.ok(existsSync(s.installedExe) && existsSync(s.menuEntry), 'declining changes nothing');

  const removing = launch({ home: s.home, path: s.path, port: s.port, args: ['--uninstall'], bin: s.installedExe });
  await answer(removing, 'y', 'n', '');
  assert.ok(await exitsWithin(removing, 3000));
  assert.match(removing.stderr, /Sonavela has been removed\./);
  assert.equal(existsSync(s.menuEntry) || existsSync(s.desktopEntry), false, 'launchers go at once');
  await waitFor('the install folder to go', () => !existsSync(s.installDir), 10000);
  await waitFor('the clean-up to end', () => !cleanUpRunning(s.home.home), 10000);
  assert.ok(existsSync(s.home.data), 'settings kept');
});
