// The order of routes by which footage is fetched so that a canvas can still read it, and the
// words each attempt is logged with.
import { tavilUrl } from './media-fetch.js';

// Public CORS relays, tried in this order; each takes the address as one encoded query value.
export const PROXIES = [
  { name: 'corsproxy.io', prefix: 'https://corsproxy.io/?url=' },
  { name: 'allorigins.win', prefix: 'https://api.allorigins.win/raw?url=' },
  { name: 'codetabs.com', prefix: 'https://api.codetabs.com/v1/proxy?quest=' },
];

// The serving server's relay carries whole clips over loopback, so it may take longest.
const LOCAL_PROXY_TIMEOUT_MS = 180_000;
const OUTSIDE_TIMEOUT_MS = 60_000;

// Smaller downloads are error answers, not clips; not worth decoding.
const MIN_CLIP_BYTES = 2000;

export function relayAddress(proxy, address) {
  return proxy.prefix + encodeURIComponent(address);
}

function localRelay(address) {
  return tavilUrl(`/clip?url=${encodeURIComponent(address)}`);
}

// Each step is { name, kind: "video" | "image", src, cors, timeoutMs }; a step with a time-out
// downloads src first and plays the bytes, one without loads src straight into the element.
export function clipRoutes(url, stillUrl, serverOK) {
  const download = (name, src, timeoutMs) => ({ name, kind: 'video', src, cors: false, timeoutMs });
  const element = (name, kind, src, cors) => ({ name, kind, src, cors, timeoutMs: 0 });
  const steps = [];
  if (serverOK) steps.push(download('local proxy', localRelay(url), LOCAL_PROXY_TIMEOUT_MS));
  steps.push(download('direct download', url, OUTSIDE_TIMEOUT_MS));
  for (const proxy of PROXIES) steps.push(download(proxy.name, relayAddress(proxy, url), OUTSIDE_TIMEOUT_MS));
  steps.push(element('CDN with crossorigin', 'video', url, true));
  if (stillUrl) {
    if (serverOK) steps.push(element('still image via local proxy', 'image', localRelay(stillUrl), false));
    steps.push(element('still image', 'image', stillUrl, true));
  }
  return steps;
}

// Why a download cannot be a clip, or an empty text when it may be one.
export function downloadProblem(blob) {
  if (!blob || blob.size < MIN_CLIP_BYTES) return 'empty response';
  if (/^(text\/html|application\/json)/i.test(blob.type)) return 'got a web page instead of a video';
  return '';
}

const LINES = {
  video: { ok: ': OK', locked: ': loaded but would lock the canvas — rejected' },
  image: { ok: ': OK (will show as a slow push-in)', locked: ': would lock the canvas — rejected' },
};

// The log line of one attempt; outcome is "ok", "locked" or "failed" (with its message).
export function attemptLine(step, outcome, message) {
  if (outcome === 'failed') return `${step.name}: failed (${message})`;
  return step.name + LINES[step.kind][outcome];
}
