// The new-video screen over the Studio.
export function edShowStart() {}
// Once per display frame while the screen shows: it follows stock availability.
export function edStartTick() {}
