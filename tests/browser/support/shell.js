// Starts the real executable for a test: its own data folder, a free port, and a fake browser
// in place of Chrome so no window opens while the shell believes its app window is up.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { chmod, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as delay } from 'node:timers/promises';
import { freePort } from './free-port.js';

const ROOT = resolve(import.meta.dirname, '..', '..', '..');
const START_WAIT_MS = 20_000;
const STOP_WAIT_MS = 5_000;

function shellBinary() {
  const bin = resolve(ROOT, process.env.SONAVELA_BIN || 'build/bin/sonavela');
  if (!existsSync(bin)) {
    throw new Error(`Sonavela executable not found at ${bin}: build it first (cmake --build build) or set SONAVELA_BIN`);
  }
  return bin;
}

// The fake browser records its process id, then sleeps in that same process.
async function writeFakeBrowser(dir) {
  const script = join(dir, 'google-chrome');
  await writeFile(script, `#!/bin/sh\necho $$ >> '${join(dir, 'browser.pids')}'\nexec sleep 100000\n`);
  await chmod(script, 0o755);
}

async function answersPing(port) {
  try {
    const res = await fetch(`http://127.0.0.1:${port}/__tavil_ping`);
    return (await res.text()) === 'ok';
  } catch {
    return false;
  }
}

// The port from the port file, once the server behind it answers (the file may be half written).
async function waitForPort(portFile, ended) {
  const deadline = Date.now() + START_WAIT_MS;
  while (Date.now() < deadline) {
    if (ended.how) throw new Error(`the shell ${ended.how} before it was ready`);
    const port = Number.parseInt(await readFile(portFile, 'utf8').catch(() => ''), 10);
    if (port > 0 && (await answersPing(port))) return port;
    await delay(50);
  }
  throw new Error(`the shell was not serving within ${START_WAIT_MS / 1000} s`);
}

function killQuietly(pid) {
  try {
    process.kill(pid, 'SIGTERM');
  } catch {
    // Already gone.
  }
}

// Returns { url, dataDir, stop }. `env` adds variables (for example upstream bases for relays).
// `dataHome` is a folder of the caller's for the app's data, kept after the stop, so that a second
// start finds what the first one left.
export async function startShell({ env = {}, dataHome } = {}) {
  const bin = shellBinary();
  const dir = await mkdtemp(join(tmpdir(), 'sonavela-shell-'));
  const home = dataHome ?? dir;
  await writeFakeBrowser(dir);
  const child = spawn(bin, ['--run'], {
    env: {
      HOME: home,
      XDG_DATA_HOME: home,
      SONAVELA_PORT: String(await freePort()),
      PATH: `${dir}:/usr/bin:/bin`,
      // The shell opens app windows only where there is a display; the fake browser needs no real one.
      DISPLAY: ':fake',
      ...env,
    },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const ended = { how: '' };
  const exited = new Promise((done) => {
    child.once('exit', (code, signal) => done((ended.how = `exited (${signal ?? code})`)));
    child.once('error', (error) => done((ended.how = `could not start: ${error.message}`)));
  });

  async function stop() {
    const pids = await readFile(join(dir, 'browser.pids'), 'utf8').catch(() => '');
    for (const pid of pids.split('\n').filter(Boolean)) killQuietly(Number(pid));
    if (!ended.how) child.kill('SIGTERM');
    const stopped = await Promise.race([exited.then(() => true), delay(STOP_WAIT_MS, false, { ref: false })]);
    if (!stopped) {
      child.kill('SIGKILL');
      await exited;
    }
    await rm(dir, { recursive: true, force: true });
  }

  try {
    const port = await waitForPort(join(home, 'sonavela', 'port.txt'), ended);
    return { url: `http://127.0.0.1:${port}/`, dataDir: join(home, 'sonavela'), stop };
  } catch (error) {
    await stop();
    throw new Error(`${error.message}${stderr ? `\nshell stderr:\n${stderr}` : ''}`);
  }
}
