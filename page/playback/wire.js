// Placeholder: play, scrub, volumes and the render buttons are wired here.
export function wirePlayback() {}
