// The page's one audio path: voice → voice volume → limiter → the recorder's stream and, through
// the speaker volume, the speakers. So the voice volume and the limiter shape the video's sound,
// the speaker volume only what the user hears.
import { $ } from '../core/dom.js';
import { S } from '../core/state.js';
import { applyVolumes } from './volumes.js';

// The soft limiter, the same for the live path and the export's offline one.
export const LIMITER = { threshold: -2, knee: 2, ratio: 20, attack: 0.002, release: 0.12 };

// A media element feeds one source node in its life, so the node stays on the element and every
// later graph reuses it.
function voiceSource(audio) {
  audio._tavilSource ??= S.actx.createMediaElementSource(audio);
  return audio._tavilSource;
}

function buildNodes() {
  const ctx = S.actx;
  S.voiceGain = ctx.createGain();
  S.limiter = ctx.createDynamicsCompressor();
  for (const [param, value] of Object.entries(LIMITER)) S.limiter[param].value = value;
  S.mediaDest = ctx.createMediaStreamDestination();
  S.monGain = ctx.createGain();
  S.voiceGain.connect(S.limiter);
  S.limiter.connect(S.mediaDest);
  S.limiter.connect(S.monGain);
  S.monGain.connect(ctx.destination);
  S.srcNode = voiceSource($('audioEl'));
  S.srcNode.disconnect();
  S.srcNode.connect(S.voiceGain);
}

export function ensureAudioGraph() {
  S.actx ??= new (window.AudioContext || window.webkitAudioContext)();
  if (!S.srcNode || !S.voiceGain || !S.mediaDest) buildNodes();
  applyVolumes();
  return S.actx;
}
