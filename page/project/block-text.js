// A long list's JSON text kept in blocks, each with a text keeper of its own, so that an edit of
// one entry makes one block's text again rather than the whole list's. Each block is one array
// kept from save to save and filled again in place, since a keeper knows its list by identity.
export const BLOCK = 64;

export function blockTextKeeper(makeKeeper, size = BLOCK) {
  const blocks = [];
  const keepers = [];
  return {
    textOf(list) {
      const parts = [];
      for (let b = 0; b * size < list.length; b++) {
        const block = (blocks[b] ??= []);
        const end = Math.min(list.length, (b + 1) * size);
        block.length = end - b * size;
        for (let i = b * size; i < end; i++) block[i - b * size] = list[i];
        keepers[b] ??= makeKeeper();
        // Without its brackets: the blocks' entries join into one array.
        parts.push(keepers[b].textOf(block).slice(1, -1));
      }
      blocks.length = keepers.length = parts.length;
      return `[${parts.join(',')}]`;
    },
  };
}
