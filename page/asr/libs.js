// Where the model worker downloads the inference library from: the newest release of major
// version 3 when the page was made, then the release the page was first built against. Each is run
// only when its bytes match the integrity text taken from that release's npm package, so a changed
// file on the CDN is refused rather than run.
export const ASR_CDN = 'https://cdn.jsdelivr.net/npm/@huggingface/transformers';

export const ASR_LIBS = [
  { url: `${ASR_CDN}@3.8.1/dist/transformers.min.js`, integrity: 'sha384-sOua6i337lNLWtuIG44PBf5JXIvhoicFClCcI4XHDe/eHW3dwhQ3Y6t6wQjfRrkT' },
  { url: `${ASR_CDN}@3.0.2/dist/transformers.min.js`, integrity: 'sha384-1ADlDqSOVQN+xbi6802sdzjukvR/CFMYsTmIFcJaOFxvgS2m9qTq+czAgXaIbnKc' },
];
