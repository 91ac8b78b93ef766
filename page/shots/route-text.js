// The short line under a shot's picture: where its footage came from.

const AI_PREFIX = 'AI · ';

export function routeText(item) {
  if (!item) return 'no clip';
  if (item.source === 'ai') {
    const label = String(item.label ?? '');
    return AI_PREFIX + (label.startsWith(AI_PREFIX) ? label.slice(AI_PREFIX.length) : label);
  }
  const route = String(item.route ?? '');
  return item.kind === 'image' ? `still · ${route}` : route;
}
