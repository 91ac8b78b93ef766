// Starts the real shell executable in a private data home with a fake browser on its PATH.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { chmodSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after } from 'node:test';
import { fileURLToPath } from 'node:url';
import { freePort } from '../browser/support/free-port.js';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const shellBin = process.env.SONAVELA_BIN || join(root, 'build', 'bin', 'sonavela');

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function waitFor(what, check, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// The shell serves on the first free port of the 39 from SONAVELA_PORT on.
export const APP_PORTS = 39;
export const inAppRange = (port, first) => Number.isInteger(port) && port >= first && port < first + APP_PORTS;

function listen(port) {
  return new Promise((resolve) => {
    const server = createServer();
    server.once('error', () => resolve(null));
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

// `count` loopback ports in a row, held busy until `release`. They lie below 32768, where the system
// takes no ports for outgoing connections, so none of them is taken from under the test.
export async function holdPortRange(count) {
  for (;;) {
    const first = 20000 + Math.floor(Math.random() * (12000 - count));
    const held = [];
    for (let port = first; port < first + count; port++) {
      const server = await listen(port);
      if (!server) break;
      held.push(server);
    }
    const release = () => Promise.all(held.map((server) => new Promise((r) => server.close(r))));
    if (held.length === count) return { first, release };
    await release();
  }
}

// A folder holding a fake browser. Each start records what its open descriptors point at in
// call-<n>.fds and its arguments in call-<n>.args (one per line), and keeps running, like an app
// window, until close-<n> appears.
export function makeFakeBrowser(dir, name = 'google-chrome') {
  const script = join(dir, name);
  writeFileSync(
    script,
    `#!/bin/sh
n=$(ls "${dir}" | grep -c '^call-[0-9]*[.]args$')
for fd in /proc/$$/fd/*; do readlink "$fd"; done > "${dir}/call-$n.fds"
printf '%s\\n' "$@" > "${dir}/call-$n.tmp" && mv "${dir}/call-$n.tmp" "${dir}/call-$n.args"
while [ ! -e "${dir}/close-$n" ]; do sleep 0.05; done
`,
  );
  chmodSync(script, 0o755);
  return {
    dir,
    calls: () => readdirSync(dir).filter((f) => /^call-\d+\.args$/.test(f)).length,
    args: (n) => readFileSync(join(dir, `call-${n}.args`), 'utf8').split('\n').slice(0, -1),
    descriptors: (n) => readFileSync(join(dir, `call-${n}.fds`), 'utf8').split('\n').slice(0, -1),
    close: (n) => writeFileSync(join(dir, `close-${n}`), ''),
    closeAll() {
      for (let n = 0; n < 16; n++) this.close(n);
    },
  };
}

export function makeHome() {
  const home = mkdtempSync(join(tmpdir(), 'sonavela-e2e-'));
  const data = join(home, 'sonavela');
  return {
    home,
    data,
    portFile: join(data, 'port.txt'),
    log: () => (existsSync(join(data, 'sonavela.log')) ? readFileSync(join(data, 'sonavela.log'), 'utf8') : ''),
    remove: () => rmSync(home, { recursive: true, force: true }),
  };
}

// Runs the shell; `path` is the whole PATH it sees. Output is collected; `stdin` stays open for answers.
// `display` is what DISPLAY holds; the fake browser needs no real display, so any name does.
export function startShell({ home, path, port, args = ['--run'], bin = shellBin, cwd, display = ':fake' }) {
  const env = {
    HOME: home.home,
    XDG_DATA_HOME: home.home,
    PATH: path,
    SONAVELA_PORT: String(port),
    // Test-only: the app looks for its windows every 100 ms instead of after 3 s and then every 8 s.
    SONAVELA_TEST_WINDOW_CHECK_MS: '100',
  };
  if (display) env.DISPLAY = display;
  const child = spawn(bin, args, { env, cwd, stdio: ['pipe', 'pipe', 'pipe'] });
  const run = { child, stderr: '', stdout: '' };
  child.stderr.on('data', (d) => (run.stderr += d));
  child.stdout.on('data', (d) => (run.stdout += d));
  run.exited = new Promise((r) => child.on('exit', (code) => r(code)));
  run.answer = (line) => child.stdin.write(`${line}\n`);
  run.stop = () => {
    if (child.exitCode === null) child.kill('SIGKILL');
    return run.exited;
  };
  return run;
}

export async function ping(port) {
  const res = await fetch(`http://127.0.0.1:${port}/__tavil_ping`);
  return { status: res.status, body: await res.text(), app: res.headers.get('x-tavil-app') };
}

// Whether the run ends within `ms`; the timer does not keep the test process alive.
export async function exitsWithin(run, ms) {
  const limit = new Promise((r) => setTimeout(r, ms, false).unref());
  return Promise.race([run.exited.then(() => true), limit]);
}

// A test file's sandbox: every home and shell it makes is cleaned up when the file's tests end.
// `setUp` gives a private home with a fake browser on PATH and a free port to start from.
export function sandbox() {
  const homes = [];
  const runs = [];
  after(async () => {
    for (const run of runs) await run.stop();
    for (const home of homes) home.remove();
  });
  return {
    async setUp(fakePrefix = 'fake-') {
      const home = makeHome();
      homes.push(home);
      const fakeDir = mkdtempSync(join(home.home, fakePrefix));
      return { home, browser: makeFakeBrowser(fakeDir), path: `${fakeDir}:/usr/bin:/bin`, port: await freePort() };
    },
    launch(options) {
      const run = startShell(options);
      runs.push(run);
      return run;
    },
  };
}
