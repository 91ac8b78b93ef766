// Puts the bundled parts into the page's markup. Every "{{name}}" slot must be filled and every
// part used, so a renamed slot fails the build instead of shipping a page without its script.

// Text that would end or confuse the element it is inlined into.
const UNSAFE = {
  styles: /<\/style/i,
  script: /<\/script|<!--/i,
  worker: /<\/script|<!--/i,
};

export function assemblePage(template, parts) {
  const used = new Set();
  const html = template.replace(/\{\{(\w+)\}\}/g, (slot, name) => {
    if (!Object.hasOwn(parts, name)) throw new Error(`page template: no part for ${slot}`);
    if (UNSAFE[name]?.test(parts[name])) throw new Error(`page template: ${name} cannot be inlined safely`);
    used.add(name);
    return parts[name];
  });
  const unused = Object.keys(parts).filter((name) => !used.has(name));
  if (unused.length) throw new Error(`page template: no slot for ${unused.join(', ')}`);
  return html;
}
