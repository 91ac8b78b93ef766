// The size AI pictures are painted at for each video shape: close to a megapixel, in the
// frame's proportions.
const SIZES = { '9:16': [768, 1344], '1:1': [1024, 1024] };
const LANDSCAPE = [1344, 768];

export function aiSize(aspect) {
  return [...(SIZES[aspect] ?? LANDSCAPE)];
}
