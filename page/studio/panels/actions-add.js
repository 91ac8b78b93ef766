// Panel actions that add layers or put footage into a scene.
import { sourceSize } from '../../core/media-cover.js';
import { S } from '../../core/state.js';
import { textStyle } from '../../layers/tables.js';
import { frameSize } from '../../render/frame-settings.js';
import { poolItem } from '../../scenes/pool-item.js';
import { STICKERS } from '../../stickers/table.js';
import { dropDrawnCache } from '../drawn-cache.js';
import { edPush } from '../history.js';
import { edAddLayer, edDur, edSelLayer, edT } from '../layers.js';
import { edToast } from '../notes.js';
import { edRefresh } from '../window.js';
import { emojiLayerFields, mediaLayerFields, stickerLayerFields, textLayerFields, waveLayerFields } from './layer-fields.js';
import { selScene } from './sel-scene.js';

export const NO_SCENE = 'No scene at the playhead';

function tall() {
  const [width, height] = frameSize();
  return height > width;
}

const poolIdOf = (arg) => Number(arg);

// The scene shows the item from now on, whatever the automatic choice would be.
export function putInScene(scene, itemId) {
  edPush();
  scene.itemId = itemId;
  scene.locked = true;
}

export function mediaPicked(arg, redrawPanel) {
  const scene = selScene();
  if (!scene) return edToast(NO_SCENE);
  putInScene(scene, poolIdOf(arg));
  edToast(`Scene ${scene.i + 1} footage changed`);
  edRefresh(true);
  redrawPanel();
}

export function mediaOnTop(arg) {
  const item = poolItem(poolIdOf(arg));
  if (!item) return;
  const { width, height } = sourceSize(item.el);
  edAddLayer(mediaLayerFields(item.id, height > 0 ? width / height : 1, edT()));
  edToast('Added on top');
}

export const textPicked = (arg) => edAddLayer(textLayerFields(textStyle(arg), tall()));

export function stickerPicked(arg) {
  const sticker = STICKERS.find((s) => s.id === arg);
  if (sticker) edAddLayer(stickerLayerFields(sticker, tall(), edT()));
}

export const emojiPicked = (arg) => edAddLayer(emojiLayerFields(arg, tall(), edT()));

export function wavePicked(arg) {
  const L = edSelLayer();
  if (L?.type !== 'wave') return edAddLayer(waveLayerFields(arg, tall(), edDur()));
  edPush();
  L.style = arg;
  dropDrawnCache(L);
  edRefresh(true);
}

