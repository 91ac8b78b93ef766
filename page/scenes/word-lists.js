// Words that say nothing about a scene's picture, and the search terms used when a scene has no
// telling words at all.

export const STOP = new Set(
  `a an the and or but if then than so because as of at by for with about against between into
  through during before after above below to from up down in out on off over under again further
  once here there when where why how all any both each few more most other some such no nor not
  only own same too very can will just don should now is are was were be been being have has had
  having do does did doing i me my myself we our ours ourselves you your yours yourself yourselves
  he him his himself she her hers herself it its itself they them their theirs themselves what
  which who whom this that these those am would could might must shall may also even still yet
  ever never always really thing things something anything everything nothing one ones get got
  gets make made like know knew think thought say said says tell told way ways lot lots much many
  well back going go goes went come came let lets us isn aren wasn weren won wouldn couldn shouldn
  doesn didn hasn haven hadn im ive youre youve theyre thats theres whats dont cant wont didnt
  doesnt isnt wasnt people person man woman time times day days year years every another around
  though although upon while within without`.split(/\s+/),
);

export const FALLBACKS = [
  'city at night',
  'clouds timelapse',
  'ocean waves',
  'forest fog',
  'abstract smoke',
  'man walking alone',
  'rain on window',
  'sunset silhouette',
  'ink in water',
  'empty road night',
  'candle flame dark',
  'neon street rain',
];
