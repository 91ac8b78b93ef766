// Where the presenter and the captions go by default.
// The presenter layer's place and width for a shape and side on the current frame.
export function edPresDefaults(shape, side) {
  return {};
}
// Sets the caption placement so the captions keep clear of the presenter.
export function edPlaceCaptions() {}
