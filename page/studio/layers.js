// Creating and finding layers; the project length and playhead.
export function edDur() { return 1; }
export function edT() { return 0; }
