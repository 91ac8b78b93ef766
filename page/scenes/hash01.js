// A fixed pseudo-random value in 0..1 for a number, so each scene moves and cuts the same way on
// every frame and every export.
export function hash01(i) {
  const x = Math.sin(i * 12.9898 + 78.233) * 43758.5453;
  return x - Math.floor(x);
}
