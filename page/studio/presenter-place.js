// Where the presenter and the captions go by default, on the current frame.
import { setControls } from '../core/set-controls.js';
import { S } from '../core/state.js';
import { captionPlace, presenterPlace } from '../editpacks/placement.js';
import { edPresLayer, presAspect } from '../layers/presenter-layer.js';
import { frameSize } from '../render/frame-settings.js';

// The presenter layer's place and width for a shape and side on the current frame; a cut-out
// stands on the bottom edge at the height its picture's aspect gives.
export function edPresDefaults(shape, side) {
  return presenterPlace(shape, side, frameSize(), presAspect({ shape: 'cutout' }));
}

// Sets the caption placement so the captions keep clear of the presenter.
export function edPlaceCaptions() {
  setControls(captionPlace(edPresLayer(), frameSize()));
  S.layoutCache.clear();
}
