// What a media card says about its pool item.

const LABEL_CHARS = 40;

export function mediaBadge(item) {
  const from = item.source === 'pexels' ? 'stock' : item.source === 'agnes' ? 'AI video' : item.source === 'ai' ? 'AI' : 'mine';
  return item.kind === 'video' ? `${from} · video` : from;
}

export function mediaLabel(item) {
  return String(item.label || item.term || '').slice(0, LABEL_CHARS);
}

export const itemUsed = (item, scenes) => scenes.some((scene) => scene.itemId === item.id);
