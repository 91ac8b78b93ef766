// The picture the classic presenter is made from.
import { S } from '../core/state.js';

export function presenterSource(trim) {
  const P = S.presenter;
  return (trim && P.trimmed) || P.img;
}
