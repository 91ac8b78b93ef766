import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { iconIco } from '../../assets/artwork.mjs';
import {
  APP_PORTS, exitsWithin, holdPortRange, inAppRange, ping, sandbox, shellBin, waitFor,
} from './support.js';

const { setUp, launch } = sandbox();

const readPortFile = (home) => Number(readFileSync(home.portFile, 'utf8'));

describe('app runner', () => {
  test('serves, opens the app window, reuses the instance and stops after the last window', async () => {
    const { home, browser, path, port } = await setUp();
    const first = launch({ home, path, port });

    await waitFor('the port file', () => existsSync(home.portFile));
    const appPort = readPortFile(home);
    assert.equal(readFileSync(home.portFile, 'utf8'), String(appPort), 'decimal text without a line end');
    assert.ok(inAppRange(appPort, port), `${appPort} is one of the ports from ${port} on`);
    assert.deepEqual(await ping(appPort), { status: 200, body: 'ok', app: 'SonavelaApp' });

    const icon = Buffer.from(await (await fetch(`http://127.0.0.1:${appPort}/favicon.ico`)).arrayBuffer());
    assert.deepEqual(icon, iconIco(), 'the icon drawn from our artwork');

    await waitFor('the browser start', () => browser.calls() === 1);
    const profile = join(home.data, 'browser');
    assert.deepEqual(browser.args(0), [
      `--app=http://127.0.0.1:${appPort}/`,
      `--user-data-dir=${profile}`,
      '--no-first-run',
      '--no-default-browser-check',
      '--window-size=1440,920',
      '--start-maximized',
      '--ignore-gpu-blocklist',
      '--enable-gpu-rasterization',
      '--enable-zero-copy',
      '--autoplay-policy=no-user-gesture-required',
      '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows',
    ]);
    assert.ok(statSync(profile).isDirectory());

    // A second start only opens one more window on the running instance.
    const portFileTime = statSync(home.portFile).mtimeMs;
    const second = launch({ home, path, port: port + 20 });
    assert.ok(await exitsWithin(second, 5000), 'the second start ends at once');
    assert.equal(await second.exited, 0);
    await waitFor('the second window', () => browser.calls() === 2);
    assert.deepEqual(browser.args(1), browser.args(0));
    assert.equal(readPortFile(home), appPort);
    assert.equal(statSync(home.portFile).mtimeMs, portFileTime);

    // The first browser process ends (as a browser does when it hands over to a running one);
    // the app lives on while another window with its profile is open, and a third start still finds it.
    browser.close(0);
    const third = launch({ home, path, port: port + 20 });
    assert.ok(await exitsWithin(third, 5000), 'the third start reuses the running app');
    await waitFor('the third window', () => browser.calls() === 3);
    assert.equal(first.child.exitCode, null, 'still running while a window is open');
    assert.ok(existsSync(home.portFile));

    browser.close(1);
    browser.close(2);
    assert.ok(await exitsWithin(first, 10000), 'stops once the last window is closed');
    assert.equal(existsSync(home.portFile), false);
    await assert.rejects(ping(appPort));
    const log = home.log();
    for (const line of [`server on http://127.0.0.1:${appPort}/`, 'window opened with Google Chrome', 'window closed, stopping']) {
      assert.match(log, new RegExp(`^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  ${line.replace(/[./]/g, '\\$&')}\r$`, 'm'));
    }
  });

  for (const { name, display, withBrowser, reason } of [
    { name: 'without any browser', display: ':fake', withBrowser: false, reason: 'no Chrome or Edge' },
    { name: 'without a display', display: '', withBrowser: true, reason: 'no display to open an app window on' },
  ]) {
    test(`${name} the page goes to the default browser and a box keeps the app alive`, async () => {
      const { home, browser, path, port } = await setUp();
      const emptyDir = mkdtempSync(join(home.home, 'nothing-'));
      const run = launch({ home, path: withBrowser ? path : emptyDir, port, display });
      await waitFor('the port file', () => existsSync(home.portFile));
      await waitFor('the message', () => run.stderr.includes('Press Enter for OK'));
      assert.match(run.stderr, /Sonavela is open in your web browser\.\n\nGoogle Chrome or Microsoft Edge works best\./);
      assert.equal((await ping(readPortFile(home))).body, 'ok', 'serving while the box is open');
      assert.equal(browser.calls(), 0);
      run.answer('');
      assert.ok(await exitsWithin(run, 5000));
      assert.equal(existsSync(home.portFile), false);
      assert.ok(home.log().includes(`  browser: ${reason}\r\n`), home.log());
    });
  }

  for (const stale of ['', '0', '-5', 'letters', 'foreign-server']) {
    test(`a port file holding ${JSON.stringify(stale)} is ignored and a new server starts`, async () => {
      const { home, browser, path, port } = await setUp();
      mkdirSync(home.data, { recursive: true });
      let foreign;
      if (stale === 'foreign-server') {
        // Answers the ping with 200 "ok" but without the app's header.
        foreign = createServer((req, res) => res.end('ok'));
        await new Promise((r) => foreign.listen(0, '127.0.0.1', r));
        writeFileSync(home.portFile, String(foreign.address().port));
      } else {
        writeFileSync(home.portFile, stale);
      }
      const staleText = readFileSync(home.portFile, 'utf8');
      const run = launch({ home, path, port });
      await waitFor('a new server', () => {
        const text = readFileSync(home.portFile, 'utf8');
        return text !== staleText && inAppRange(Number(text), port);
      });
      assert.equal((await ping(readPortFile(home))).app, 'SonavelaApp');
      await waitFor('the app window', () => browser.calls() === 1);
      browser.closeAll();
      assert.ok(await exitsWithin(run, 8000));
      foreign?.close();
    });
  }

  test('the app window holds no socket or file of the app, so a restart after a crash gets the same port', async () => {
    const { home, browser, path, port } = await setUp();
    const crashed = launch({ home, path, port });
    await waitFor('the app window', () => browser.calls() === 1);
    const appPort = readPortFile(home);
    const held = browser.descriptors(0);
    assert.deepEqual(held.filter((target) => target.startsWith('socket:') || target.startsWith(home.data)), [], held.join(', '));

    // The window lives on after the app is gone; nothing of the app's may live on with it.
    await crashed.stop();
    rmSync(home.portFile);
    const restarted = launch({ home, path, port });
    await waitFor('the new port file', () => existsSync(home.portFile));
    assert.equal(readPortFile(home), appPort);
    assert.equal((await ping(appPort)).app, 'SonavelaApp');
    await waitFor('the second window', () => browser.calls() === 2);
    browser.closeAll();
    assert.ok(await exitsWithin(restarted, 8000));
  });

  test('no free port: the start-up failure is shown and logged, and no port file is written', async () => {
    const { home, path } = await setUp();
    const blocked = await holdPortRange(APP_PORTS);
    const run = launch({ home, path, port: blocked.first });
    await waitFor('the message', () => run.stderr.includes('Press Enter for OK'));
    assert.match(run.stderr, /Sonavela could not start its local server:\n.*\n\nRestart the computer and try again\./);
    run.answer('');
    assert.ok(await exitsWithin(run, 5000));
    assert.equal(existsSync(home.portFile), false);
    assert.match(home.log(), new RegExp(`  server: listen tcp 127\\.0\\.0\\.1:${blocked.first + APP_PORTS - 1}: .+\r\n`));
    await blocked.release();
  });
});

describe('first-run choice', () => {
  const installQuestion = 'Install Sonavela on this PC?\n\nYes = install it (an icon goes on the Desktop and in the Start menu)\nNo = just open it this time, without installing';

  test('Cancel leaves nothing behind', async () => {
    const { home, path, port } = await setUp();
    const run = launch({ home, path, port, args: [] });
    await waitFor('the question', () => run.stderr.includes('[c]ancel?'));
    assert.ok(run.stderr.includes(installQuestion));
    run.answer('c');
    assert.ok(await exitsWithin(run, 3000));
    assert.equal(existsSync(home.data), false);
  });

  test('No runs the app once from where it is', async () => {
    const { home, browser, path, port } = await setUp();
    const run = launch({ home, path, port, args: ['report.txt'] });
    await waitFor('the question', () => run.stderr.includes('[c]ancel?'));
    run.answer('n');
    await waitFor('the port file', () => existsSync(home.portFile));
    await waitFor('the app window', () => browser.calls() === 1);
    browser.closeAll();
    assert.ok(await exitsWithin(run, 8000));
  });

  test('the installed copy, reached through "..", runs the app without asking; an existing install asks to update', async () => {
    const { home, browser, path, port } = await setUp();
    const installDir = join(home.home, 'programs', 'sonavela');
    mkdirSync(installDir, { recursive: true });
    copyFileSync(shellBin, join(installDir, 'sonavela'));
    const run = launch({ home, path, port, args: [], bin: join(installDir, '..', 'sonavela', 'sonavela') });
    await waitFor('the port file', () => existsSync(home.portFile));
    assert.equal(run.stderr.includes('Install Sonavela'), false);
    await waitFor('the app window', () => browser.calls() === 1);
    browser.closeAll();
    assert.ok(await exitsWithin(run, 8000));

    const other = launch({ home, path, port, args: [] });
    await waitFor('the question', () => other.stderr.includes('[c]ancel?'));
    assert.ok(other.stderr.includes('Sonavela is already installed. Update it to this version (1.0)?\n\nYes = update    No = just open this copy once'));
    other.answer('c');
    assert.ok(await exitsWithin(other, 3000));
  });
});
