// The picture services to try for one picture, in order. With the serving server's Cloudflare
// models the free ones go first and Agnes is the last keyed resort; without them Agnes leads. The
// two free services close every chain. `service` names the request a link runs, `cls` its class:
// keyed, Cloudflare ("cf"), Gemini ("gem") or free.

function link(id, name, cls, service, model, when) {
  return { id, name, cls, service, model, when };
}

const LINKS = [
  link('agnes', 'Agnes AI pictures', 'keyed', 'agnes', '', (have) => have.agnes && !have.cloudflare),
  link('cf-flux', 'Cloudflare Flux', 'cf', 'cf', 'flux', (have) => have.cloudflare),
  link('cf-lightning', 'Cloudflare SDXL-Lightning', 'cf', 'cf', 'lightning', (have) => have.cloudflare),
  link('gemini', 'Gemini AI pictures', 'gem', 'gemini', '', (have) => have.gemini),
  link('together', 'Together Flux (free)', 'keyed', 'together', '', (have) => have.together),
  link('hf', 'HuggingFace Flux (free)', 'keyed', 'hf', '', (have) => have.hf),
  link('cf-dream', 'Cloudflare Dreamshaper', 'cf', 'cf', 'dreamshaper', (have) => have.cloudflare),
  link('cf-sdxl', 'Cloudflare SDXL', 'cf', 'cf', 'sdxl', (have) => have.cloudflare),
  link('agnes', 'Agnes AI pictures', 'keyed', 'agnes', '', (have) => have.agnes && have.cloudflare),
  link('poll-flux', 'Free service (Flux)', 'free', 'free', 'flux', () => true),
  link('poll-turbo', 'Free service (Turbo)', 'free', 'free', 'turbo', () => true),
];

// `have`: { agnes, cloudflare, gemini, together, hf }, each true when that service may be asked.
export function pictureChain(have) {
  return LINKS.filter((entry) => entry.when(have)).map(({ when, ...entry }) => entry);
}

// The links not put aside at `now`; all of them when every one is.
export function linksInUse(chain, badUntil, now) {
  const resting = (entry) => (badUntil.get(entry.id) ?? 0) > now;
  const awake = chain.filter((entry) => !resting(entry));
  return awake.length ? awake : chain;
}

export function attemptsFor(entry) {
  return entry.cls === 'free' ? 3 : 2;
}
