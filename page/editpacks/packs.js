// Edit packs: what the automatic edit does differently from one kind of channel to another — the
// transition mix, the opening title's look, the voice wave, the presenter's colour and the word
// pictures. A niche picks its pack; every niche not named below uses the default pack.

// A word rule: `match` 'whole' wants a word boundary on both sides, 'start' only before (so longer
// words that begin with it match too). It shows a sticker `kind` or an `emoji`.
const whole = (words, shows) => ({ match: 'whole', words, ...shows });
const start = (words, shows) => ({ match: 'start', words, ...shows });
const kind = (id) => ({ kind: id });
const emoji = (e) => ({ emoji: e });

// `titleColor2` is left out where the title keeps its text style's own second colour.
export const EDIT_PACKS = Object.freeze({
  spiritual: {
    tr: ['fade', 'flash', 'dipBlack', 'zoom', 'fade', 'blur'],
    title: 'gold', titleColor: '#f6d27a', wave: 'circle', waveColor: '#f6d27a', pres: '#f6d27a', textIn: 'fade',
    kw: [
      whole(['god', 'lord', 'jesus', 'christ', 'holy spirit', 'father in heaven'], kind('cross')),
      start(['pray', 'prayer', 'praying', 'rosary', 'kneel'], emoji('🙏')),
      whole(['angel', 'archangel', 'michael', 'heaven', 'heavenly'], kind('rays')),
      whole(['spirit', 'peace', 'dove'], emoji('🕊️')),
      whole(['bible', 'scripture', 'gospel', 'psalm', 'verse'], emoji('📖')),
      whole(['battle', 'war', 'warfare', 'armor', 'armour', 'sword', 'fight'], emoji('⚔️')),
      whole(['shield', 'protect', 'protection'], emoji('🛡️')),
      whole(['candle', 'light'], emoji('🕯️')),
      whole(['devil', 'satan', 'demon', 'evil', 'darkness'], kind('warn')),
    ],
  },
  psychology: {
    tr: ['fade', 'glitch', 'zoom', 'blur', 'fade', 'dipBlack'],
    title: 'title', titleColor: '#ffffff', wave: 'line', waveColor: '#ff4d5e', pres: '#ff4d5e', textIn: 'zoom',
    kw: [
      start(['mind', 'brain', 'think', 'thinking', 'thought', 'psycholog'], emoji('🧠')),
      whole(['fear', 'afraid', 'anxiety', 'anxious', 'panic'], emoji('😱')),
      whole(['angry', 'anger', 'rage'], emoji('😡')),
      whole(['sad', 'pain', 'lonely', 'alone', 'cry'], emoji('😢')),
      whole(['love', 'heart', 'relationship'], kind('heart')),
      whole(['why', 'question', 'ask yourself'], kind('question')),
      whole(['truth', 'secret', 'realize', 'realise', 'idea'], emoji('💡')),
      whole(['watch', 'notice', 'see'], emoji('👀')),
    ],
  },
  finance: {
    tr: ['slideL', 'whip', 'zoom', 'wipe', 'slideU', 'whip'],
    title: 'boxed', titleColor: '#0b0b0b', titleColor2: '#22c55e', wave: 'bars', waveColor: '#22c55e',
    pres: '#22c55e', textIn: 'pop',
    kw: [
      { ...start(['money', 'cash', 'dollar', 'dollars', 'rich', 'wealth', 'wealthy', 'income', 'salary', 'paid'],
        kind('coin')), dollarDigit: true },
      whole(['invest', 'investing', 'stock', 'stocks', 'market', 'grow', 'growth', 'profit', 'compound'],
        kind('chartUp')),
      whole(['debt', 'loss', 'lose', 'losing', 'crash', 'broke', 'inflation'], kind('chartDown')),
      whole(['bank', 'loan', 'interest'], emoji('🏦')),
      whole(['save', 'saving', 'savings', 'budget'], emoji('💵')),
      whole(['mistake', 'wrong', 'never'], kind('wrong')),
      whole(['right way', 'correct', 'always', 'secret'], kind('check')),
    ],
  },
  horror: {
    tr: ['dipBlack', 'glitch', 'fade', 'blur'],
    title: 'title', titleColor: '#e11d48', wave: 'line', waveColor: '#e11d48', pres: '#7f1d1d', textIn: 'fade',
    kw: [
      whole(['scream', 'scared', 'fear', 'terrified'], emoji('😱')),
      whole(['dead', 'death', 'blood'], kind('warn')),
    ],
  },
  history: {
    tr: ['fade', 'dipBlack', 'zoom', 'wipe'],
    title: 'gold', titleColor: '#f1d39a', wave: 'mirror', waveColor: '#d6b37a', pres: '#d6b37a', textIn: 'fade',
    kw: [
      whole(['war', 'battle', 'army', 'soldier'], emoji('⚔️')),
      whole(['king', 'queen', 'emperor', 'empire'], emoji('👑')),
    ],
  },
  tech: {
    tr: ['glitch', 'slideL', 'zoom', 'whip'],
    title: 'neon', titleColor: '#22d3ee', wave: 'bars', waveColor: '#22d3ee', pres: '#22d3ee', textIn: 'pop',
    kw: [
      whole(['ai', 'robot', 'tool', 'app'], emoji('⚡')),
      whole(['money', 'earn', 'income'], kind('coin')),
    ],
  },
  calm: {
    tr: ['fade', 'blur', 'fade', 'dipBlack'],
    title: 'clean', titleColor: '#ffffff', wave: 'pill', waveColor: '#c4b5fd', pres: '#c4b5fd', textIn: 'fade',
    kw: [],
  },
  default: {
    tr: ['fade', 'zoom', 'slideL', 'whip', 'flash', 'wipe'],
    title: 'title', titleColor: '#ffffff', wave: 'bars', waveColor: '#facc15', pres: '#ffffff', textIn: 'pop',
    kw: [
      whole(['money', 'cash'], kind('coin')),
      whole(['love'], kind('heart')),
      whole(['why'], kind('question')),
    ],
  },
});

const PACK_OF_NICHE = new Map(Object.entries({
  spiritual: 'spiritual', bible: 'spiritual',
  psychology: 'psychology', stoic: 'psychology',
  finance: 'finance', 'business-doc': 'finance', luxury: 'finance',
  horror: 'horror', 'true-crime': 'horror',
  history: 'history',
  'ai-tech': 'tech', 'side-hustle': 'tech',
  sleep: 'calm', moral: 'calm',
}));

// The pack of a niche id; no niche or any niche not listed gets the default pack.
export function editPack(niche) {
  return EDIT_PACKS[PACK_OF_NICHE.get(niche) ?? 'default'];
}

// Transition id for scene i: a step of 7 through the list mixes the kinds while staying
// repeatable, so the same scene always gets the same transition.
export function packTransition(pack, i) {
  return pack.tr[(i * 7 + 3) % pack.tr.length];
}
