// The music under the live playback (preview and real-time recording): it follows the voiceover
// element, starting where the voice plays, stopping when it pauses, starting again after a seek.
import { $ } from '../core/dom.js';
import { S } from '../core/state.js';
import { renderEnd } from '../playback/video-output.js';
import { mixMusic } from './music-mix.js';

let playing = null;

function stopLiveMusic() {
  playing?.stop();
  playing = null;
}

// The recording ends where its range ends, so its fade-out does too; the preview plays it all.
// Called again after any change of the files or settings, so that they are heard at once.
export function restartLiveMusic() {
  stopLiveMusic();
  const audio = $('audioEl');
  if (!S.actx || !S.limiter || !audio || audio.paused) return;
  const endT = S.rendering ? renderEnd(S.duration) : S.duration;
  playing = mixMusic(S.actx, S.limiter, { from: audio.currentTime, at: S.actx.currentTime, endT });
}

export function wireLiveMusic() {
  const audio = $('audioEl');
  if (!audio) return;
  audio.addEventListener('playing', restartLiveMusic);
  audio.addEventListener('seeked', restartLiveMusic);
  audio.addEventListener('pause', stopLiveMusic);
  audio.addEventListener('ended', stopLiveMusic);
}
