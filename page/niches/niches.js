// Channel niches, in list order: one choice sets the picture style, caption template, look
// controls, visual theme and scene length that suit a kind of channel. `yt` names the channel's
// subject in instructions to the text AI.

// `noise` is "off" or [type, strength in percent]; a niche without a strength leaves the
// strength control as it is.
function look(grade, noise, retro, atmos, dimPct, vignette) {
  const [noiseType, noiseAmt] = noise === 'off' ? ['off'] : noise;
  return {
    grade, noiseType, ...(noiseAmt === undefined ? {} : { noiseAmt }), retro, atmos, dimPct, vignette,
  };
}

function niche(id, name, tag, desc, style, template, lookValues, sceneLen, theme, yt) {
  return { id, name, tag, desc, style, template, look: lookValues, theme, sceneLen, yt };
}

const ON = true;
const OFF = false;

export const NICHES = [
  niche('spiritual', 'Catholic spiritual warfare', 'Your niche', 'Prayer, saints, Saint Michael, the spiritual battle',
    'sacred', 'gold-serif', look('warm', ['grain', 15], 'off', 'rays', 20, ON), 6,
    'reverent sacred Catholic art, holy light against darkness', 'Catholic spiritual warfare and prayer'),
  niche('bible', 'Bible stories & faith', 'Loyal audience', 'Bible stories, faith lessons, saints',
    'biblical', 'gold-serif', look('warm', 'off', 'off', 'dust', 15, ON), 6,
    'epic biblical painting', 'Bible stories and faith'),
  niche('finance', 'Personal finance & investing', 'Highest CPM', 'Money tips, investing, saving, debt',
    'finance', 'boxed', look('punchy', 'off', 'off', 'off', 10, ON), 5,
    'clean premium finance explainer', 'personal finance and investing'),
  niche('side-hustle', 'Make money online & AI side hustles', 'High CPM', 'Online income, AI tools, side hustles',
    'tech', 'bold-yellow', look('punchy', 'off', 'off', 'off', 10, ON), 4.5,
    'modern AI side hustle explainer', 'making money online with AI tools'),
  niche('ai-tech', 'AI & technology explainers', 'High CPM', 'AI news, gadgets, how tech works',
    'tech', 'neon', look('teal', 'off', 'off', 'off', 15, ON), 5,
    'futuristic technology explainer', 'AI and technology'),
  niche('business-doc', 'Business documentaries', 'High CPM', 'Company rise & fall, founders, scandals',
    'documentary', 'doc', look('moody', ['grain', 18], 'off', 'off', 15, ON), 6,
    'serious business documentary', 'business documentary'),
  niche('luxury', 'Luxury & billionaire stories', 'High CPM', 'Rich lifestyles, billionaire habits',
    'luxury', 'gold-serif', look('warm', 'off', 'off', 'off', 15, ON), 4.5,
    'glossy luxury lifestyle', 'luxury and billionaires'),
  niche('psychology', 'Psychology & Carl Jung', 'Trending', 'Shadow work, mind, human behaviour',
    'jung', 'bold-yellow', look('none', ['grain', 25], 'off', 'dust', 25, ON), 6,
    'cinematic dark moody', 'psychology and Carl Jung'),
  niche('stoic', 'Stoicism & ancient philosophy', 'Low competition', 'Marcus Aurelius, Seneca, life lessons',
    'stoic', 'gold-serif', look('moody', ['grain', 20], 'off', 'dust', 20, ON), 6.5,
    'dark timeless stoic', 'stoic philosophy'),
  niche('motivation', 'Motivation & self-improvement', 'Evergreen', 'Discipline, success, mindset',
    'cinematic', 'pop-word', look('teal', 'off', 'off', 'rays', 20, ON), 4,
    'epic cinematic motivation', 'motivation and self-improvement'),
  niche('anime-motivation', 'Anime-style self-improvement', 'Trending', 'Life lessons with anime visuals',
    'anime', 'slide-up', look('none', 'off', 'off', 'embers', 15, ON), 4.5,
    'emotional anime story', 'self-improvement with anime visuals'),
  niche('health', 'Health & body explained', 'Evergreen', 'Habits, food, what happens to your body',
    'health', 'ink', look('none', 'off', 'off', 'off', 0, OFF), 5.5,
    'warm watercolor health explainer', 'health and the human body'),
  niche('horror', 'Scary & horror stories', 'High watch time', 'True scary stories, creepy encounters',
    'horror', 'red-accent', look('moody', ['grain', 35], 'film', 'fog', 30, ON), 6,
    'eerie dark horror', 'scary and horror stories'),
  niche('true-crime', 'True crime & mysteries', 'High engagement', 'Unsolved cases, investigations',
    'truecrime', 'typewriter', look('moody', ['grain', 25], 'off', 'rain', 25, ON), 6,
    'serious noir true crime', 'true crime and mysteries'),
  niche('reddit', 'Reddit stories & internet drama', 'Easy to start', 'AITA, revenge and family drama',
    'cartoon', 'pop-word', look('punchy', 'off', 'off', 'off', 0, OFF), 4,
    'bright cartoon story', 'Reddit stories'),
  niche('moral', 'Moral & life lesson stories', 'Family friendly', 'Fables, kindness, wisdom tales',
    'storybook', 'clean-sub', look('warm', 'off', 'off', 'off', 0, ON), 6,
    'warm storybook tale', 'moral stories and life lessons'),
  niche('history', 'History & war documentaries', 'Loyal audience', 'Empires, battles, forgotten events',
    'history', 'gold-serif', look('sepia', ['grain', 30], 'film', 'dust', 15, ON), 6,
    'archival history documentary', 'history documentaries'),
  niche('science', 'Science & fun facts', 'Evergreen', 'How things work, crazy facts',
    'science', 'boxed', look('none', 'off', 'off', 'off', 0, OFF), 5,
    'bright educational science', 'science and fun facts'),
  niche('space', 'Space & universe mysteries', 'Trending', 'Black holes, planets, the cosmos',
    'space', 'minimal', look('teal', 'off', 'off', 'dust', 10, ON), 6.5,
    'awe-inspiring space', 'space and the universe'),
  niche('geography', 'Geography explained', 'Growing', 'Countries, borders, why maps look so',
    'geo', 'clean-sub', look('none', 'off', 'off', 'off', 5, OFF), 5.5,
    'epic aerial geography', 'geography explained'),
  niche('book-summary', 'Book summaries', 'Evergreen', 'Key lessons from best-selling books',
    'whiteboard', 'marker', look('none', 'off', 'off', 'off', 0, OFF), 5,
    'clean simple whiteboard explainer', 'book summaries'),
  niche('sleep', 'Sleep stories & relaxation', 'Huge watch time', 'Calm stories to fall asleep to',
    'dreamy', 'minimal', look('faded', 'off', 'off', 'snow', 10, ON), 9,
    'calm dreamy night', 'sleep stories and relaxation'),
  niche('top10', 'Top 10 lists & rankings', 'Scalable', 'Countdowns, rankings, pop culture',
    'cinematic', 'red-accent', look('punchy', 'off', 'off', 'off', 15, ON), 4,
    'bold cinematic countdown', 'top 10 lists'),
];

const BY_ID = new Map(NICHES.map((n) => [n.id, n]));

// The niche with this id, or null for the empty choice and unknown ids.
export function nicheById(id) {
  return BY_ID.get(id) ?? null;
}
