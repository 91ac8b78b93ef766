// What the picture planner is told about each style that has a manner of its own: how to show
// the exact idea of a line, the usual subjects, and the limits. Styles not listed get no direction.

export const DIRECTIONS = {
  whiteboard:
    'Show each line as a simple stick figure man acting out exactly what is said, with clear body language. Use simple props, arrows, thought or speech bubbles without words and simple icons to make the idea obvious. Keep a plain white background and one clear action per picture. Never write words or letters.',
  jung:
    'Show the inner world of each line through psychological symbols: masks and cracked porcelain faces, the shadow self, pale hands reaching out of darkness, mirrors and doubled reflections, doors, keys, labyrinths, dark water, fire, or a lone figure in inner conflict. Every picture shows the idea of its own line through such a symbol. Keep it dark and haunting, never gore.',
  health:
    'Show the idea of each line as a warm watercolor explainer: the person, body part, food, drink or habit it names, or a before and after panel, a calendar or a simple chart. Add 2 to 4 short hand-lettered labels of 1 to 3 common English words each, spelled correctly, with thin arrows to what they name. Keep the labels few, large and readable.',
  documentary:
    'Show each line with real people and real places: candid moments, archival-looking photographs, close-ups of real objects, landscapes and everyday life. Keep it realistic, never fantasy and never staged.',
  finance:
    'Make the money idea of each line concrete: cash, coins, a chart going up or down, a wallet, a house, a bank, a person budgeting, a piggy bank or a credit card. Show one clear object or scene.',
  tech:
    'Show each line with a laptop or phone running an abstract app, an AI robot helper, a glowing chip, automation arrows, or a person at a desk with screens. Screens show shapes and charts, never readable words.',
  history:
    'Show the historical moment of each line: its people, place, era, weapons, ships, buildings or maps, as an old photograph or a classical painting. Keep clothing and setting plausible for the time.',
  sacred:
    'Show each line with reverent sacred imagery: the archangel with a shining sword driving back darkness, prayer with a rosary by candlelight, a cathedral with beams of light, the cross on a hill at dawn, the armor of God, a glowing open Bible, saints and angels, storm clouds parting. Show evil only as shadow and darkness, never gore. One clear image per line.',
  biblical:
    'Show the Bible moment of each line: its people, place and action in an ancient Middle Eastern setting with period clothing. Keep it reverent and believable.',
  stoic:
    'Show each line through the ancient world: a marble philosopher in thought, cracked marble, columns at dawn, an old scroll, an hourglass, a lone figure on stone steps, or a stormy sea seen from a temple. Keep it calm and timeless.',
  horror:
    'Build dread for each line: empty hallways, a door left open, a silhouette in fog, an old house at night, a flickering lamp, footprints, a distant figure. Never show gore.',
  truecrime:
    'Show each line as part of the investigation: a crime scene at night, police lights, evidence bags, an empty interrogation room, a detective silhouette, a newspaper, a car on a lonely road. Stay respectful: no gore and no real victims.',
  cartoon:
    'Show the story moment of each line as an animated cartoon: the characters, their expressions and what they do, in a simple everyday setting such as a home, office, school or car. Make the emotions big and clear.',
  storybook:
    'Show the scene of each line in a warm storybook world such as a village, forest, market or home: the characters, what they do and what they feel. Keep it gentle and wholesome.',
  science:
    'Make the fact of each line visual: a cutaway, cells or atoms, a planet, a machine, an animal or a size comparison. Show one clear subject.',
  geo:
    'Show the place of each line from above: an aerial view of the city, river, coastline, mountains or border, or a stylized 3D relief map. Keep borders and places plausible for the line.',
  dreamy:
    'Show a calm, slow and peaceful place that matches each line: a moonlit lake, a misty forest, soft clouds, a quiet cabin with warm light or a starry sky. Nothing sudden or scary.',
  space:
    'Show the cosmic idea of each line: a planet, a black hole, a nebula, a star, a comet, a lone astronaut, Earth from orbit or a spacecraft. Make it vast and awe-inspiring.',
  luxury:
    'Show wealth and ambition for each line: a supercar, a private jet, a yacht, a penthouse at night, an expensive watch, a businessman silhouette in a skyscraper. Make it aspirational and glossy.',
};
