// What a transcript was made from: a transcript with the current key is reused as it is.
import { val } from '../core/dom.js';
import { S } from '../core/state.js';
import { asrModel } from './engine.js';

export function transcriptKey() {
  const file = S.audioFile;
  if (!file) return '';
  return [file.name, file.size, file.lastModified, asrModel(), val('lang', 'english')].join('|');
}
