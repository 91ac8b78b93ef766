// The AI picture style chosen in step 5.
import { val } from '../core/dom.js';
import { imgStyleById } from './picture-styles.js';

export function currentImgStyle() {
  return imgStyleById(val('imgStyle', ''));
}
