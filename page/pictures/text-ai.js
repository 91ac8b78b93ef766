// The text AI calls the picture planner makes; tests hand in their own.
import { hasTextAI } from '../ai/keys.js';
import { parseJSONish } from '../ai/parse-jsonish.js';
import { aiText } from '../ai/writer.js';

export const TEXT_AI = { aiText, hasTextAI, parseJSONish };
