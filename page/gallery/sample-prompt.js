// What a painted style sample shows, and the prompt that paints it.
import { NO_TEXT_RULE } from '../pictures/prompt-parts.js';

export const SAMPLE_SUBJECT = 'a man sitting alone at a kitchen table in the evening, thinking about his life';

export const SAMPLE_SUBJECTS = {
  whiteboard: 'a stick figure man at a crossroads choosing between two arrows, one pointing to a small house and one to a mountain with a flag',
  jung: 'a man holding a cracked white porcelain mask, his dark shadow on the wall behind him looking back at him',
  health: 'a person drinking a glass of water in the morning next to a simple drawing of the kidneys and a clock showing 7 am',
  documentary: 'an old fisherman mending his nets on a wooden boat at dawn in a small harbour',
  finance: 'a young man at a desk looking at a rising stock chart on his laptop, a stack of coins and a small plant beside it',
  tech: 'a laptop showing an AI assistant panel with glowing nodes, a robot hand reaching toward the screen',
  history: 'Roman legion soldiers marching on a muddy road toward a burning fortress at dusk',
  stoic: 'a marble statue of Marcus Aurelius in thought among broken columns at sunrise',
  horror: 'an old wooden house at night with one lit window and a tall figure standing in the fog of the yard',
  truecrime: 'an evidence board with photographs, a map and red string in a dim detective office at night',
  cartoon: 'a shocked young woman reading a long text message on her phone in a messy living room',
  storybook: 'a kind old woodcutter sharing bread with a small fox at the edge of a sunny village forest',
  science: 'a cutaway of the human eye showing the lens and the retina with light rays passing through',
  geo: 'aerial view of a long river snaking through mountains toward the sea, with a glowing border line',
  dreamy: 'a quiet cabin by a moonlit lake with warm light in the window and soft mist on the water',
  space: 'a lone astronaut floating near the edge of a black hole with a glowing accretion disk',
  luxury: 'a black supercar parked in front of a private jet on a runway at golden hour',
  cinematic: 'a man in a long coat walking alone on a rainy neon-lit street at night',
  oil: 'an old sailor looking out of a window at a stormy sea by candlelight',
  renaissance: 'a scholar reading by a window with an hourglass and a globe on the table',
  anime: 'a young man training alone at sunrise on a rooftop above a big city',
  graphic: 'a detective standing under a street lamp in the rain, looking up at a window',
  watercolor: 'a woman walking with an umbrella through a quiet old street after rain',
  vintage: 'a family having a picnic next to an old car by a lake in summer',
  noir: 'a woman in a hat lit by venetian blind light in a smoky office',
  surreal: 'a door standing alone in a desert with clouds pouring out of it',
  render3d: 'a glowing crystal floating above an ancient stone altar in a dark cave',
  cyberpunk: 'a delivery rider on a motorbike in a rainy neon street full of signs',
  sketch: 'an old man with a wrinkled face looking down, thinking',
  minimal: 'a single red apple on a black table under one spotlight',
};

const SAMPLE_LABELS_RULE = 'only a few short correctly spelled English labels, no watermark';

// `style` is an entry of the picture style table: its id, its prompt text and whether it letters.
export function samplePrompt(style) {
  const subject = Object.hasOwn(SAMPLE_SUBJECTS, style.id) ? SAMPLE_SUBJECTS[style.id] : SAMPLE_SUBJECT;
  return [subject, style.prompt, style.text ? SAMPLE_LABELS_RULE : NO_TEXT_RULE].join(', ');
}
