// What a tile of the pool grid says about its item.

const CAPTION_CHARS = 80;

// `moves`: the item is an AI picture that gets 3D camera motion.
export function badgeOf(item, moves) {
  if (item.source === 'agnes') return 'AI video';
  if (item.source === 'pexels') return item.kind === 'image' ? 'stock photo' : 'stock video';
  if (item.source === 'ai') return moves ? 'AI photo · 3D' : 'AI photo';
  return item.kind === 'image' ? 'photo' : 'video';
}

// Stills standing in for something else are set apart from real footage.
export function isAmberBadge(item) {
  return item.kind === 'image' && (item.source === 'pexels' || item.source === 'local');
}

export function tileCaption(item) {
  const scene = Number.isInteger(item.sceneI) ? `Scene ${item.sceneI + 1} · ` : '';
  const words = item.source === 'local' ? item.label : item.prompt || item.term;
  return scene + String(words ?? '').slice(0, CAPTION_CHARS);
}

export function tileTooltip(item) {
  return `${item.label} — ${item.route}`;
}
