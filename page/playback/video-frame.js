// Waits until a video element shows the frame at its current position, or `ms` has passed.
const HAVE_CURRENT_DATA = 2;

export function waitVideoFrame(video, ms = 3000) {
  if (video.readyState >= HAVE_CURRENT_DATA && !video.seeking) return Promise.resolve();
  return new Promise((resolve) => {
    const done = () => {
      clearTimeout(timer);
      video.removeEventListener('seeked', done);
      video.removeEventListener('loadeddata', done);
      resolve();
    };
    const timer = setTimeout(done, ms);
    video.addEventListener('seeked', done);
    video.addEventListener('loadeddata', done);
  });
}
