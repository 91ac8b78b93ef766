// Launches Debian's Chromium through playwright-core, headless, with nothing that phones home.
import { existsSync } from 'node:fs';
import { chromium } from 'playwright-core';

const CHROMIUM = '/usr/bin/chromium';

function launchOptions() {
  if (!existsSync(CHROMIUM)) {
    throw new Error(`${CHROMIUM} is missing: install the Debian package "chromium" (see README)`);
  }
  return {
    executablePath: CHROMIUM,
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      // WebGL in software, which headless Chromium no longer falls back to by itself.
      '--enable-unsafe-swiftshader',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  };
}

export async function launchChromium() {
  return chromium.launch(launchOptions());
}

// A browser whose process a test can kill outright, as a crash or a power cut would end it.
export async function launchKillableChromium() {
  const server = await chromium.launchServer(launchOptions());
  const browser = await chromium.connect(server.wsEndpoint());
  const gone = new Promise((resolve) => browser.once('disconnected', resolve));
  // Answers once the test's side has seen the browser go.
  const kill = () => {
    server.process().kill('SIGKILL');
    return gone;
  };
  return { browser, kill };
}
