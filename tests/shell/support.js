// Starts the real shell executable in a private data home with a fake browser on its PATH.
import { spawn } from 'node:child_process';
import { chmodSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after } from 'node:test';
import { fileURLToPath } from 'node:url';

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

// A distinct port range per test file run, away from the app's own range.
export function portBase() {
  return 40000 + Math.floor(Math.random() * 400) * 50;
}

// A folder holding a fake browser. Each start records its arguments in call-<n>.args (one per line)
// and keeps running, like an app window, until close-<n> appears.
export function makeFakeBrowser(dir, name = 'google-chrome') {
  const script = join(dir, name);
  writeFileSync(
    script,
    `#!/bin/sh
n=$(ls "${dir}" | grep -c '^call-')
printf '%s\\n' "$@" > "${dir}/call-$n.tmp" && mv "${dir}/call-$n.tmp" "${dir}/call-$n.args"
while [ ! -e "${dir}/close-$n" ]; do sleep 0.05; done
`,
  );
  chmodSync(script, 0o755);
  return {
    dir,
    calls: () => readdirSync(dir).filter((f) => /^call-\d+\.args$/.test(f)).length,
    args: (n) => readFileSync(join(dir, `call-${n}.args`), 'utf8').split('\n').slice(0, -1),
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
  const env = { HOME: home.home, XDG_DATA_HOME: home.home, PATH: path, SONAVELA_PORT: String(port) };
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

export async function exitsWithin(run, ms) {
  return Promise.race([run.exited.then(() => true), sleep(ms).then(() => false)]);
}

// A test file's sandbox: every home and shell it makes is cleaned up when the file's tests end.
// `setUp` gives a private home with a fake browser on PATH and a port range of its own.
export function sandbox() {
  const homes = [];
  const runs = [];
  after(async () => {
    for (const run of runs) await run.stop();
    for (const home of homes) home.remove();
  });
  return {
    setUp(fakePrefix = 'fake-') {
      const home = makeHome();
      homes.push(home);
      const fakeDir = mkdtempSync(join(home.home, fakePrefix));
      return { home, browser: makeFakeBrowser(fakeDir), path: `${fakeDir}:/usr/bin:/bin`, port: portBase() };
    },
    launch(options) {
      const run = startShell(options);
      runs.push(run);
      return run;
    },
  };
}
