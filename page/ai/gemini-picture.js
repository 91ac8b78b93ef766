// A Gemini picture from the first picture model that works, which is then the only one asked.
import { val } from '../core/dom.js';
import { AI } from '../footage/ai-state.js';
import { b64Blob } from '../pictures/picture-data.js';
import { geminiErrText } from './ai-errors.js';
import { aiFailure } from './failure.js';
import { geminiCall } from './gemini.js';

export const GEMINI_IMG_MODELS = ['gemini-2.5-flash-image', 'gemini-3-pro-image-preview', 'gemini-2.0-flash-preview-image-generation'];

const TIMEOUT_MS = 150_000;
const SHAPE_PHRASES = { '9:16': ', tall vertical 9:16 frame', '1:1': ', square frame' };
const WIDE_PHRASE = ', wide 16:9 landscape frame';
// A 400 naming any of these is about the image setting, which older models do not know.
const SETTING_REFUSED = /imageConfig|aspect|Unknown name|Invalid JSON|not supported/i;

// With the image setting the shape travels as a setting; without it, as words in the prompt.
function pictureBody(prompt, aspect, withSetting) {
  const text = `Create one picture. ${prompt}${withSetting ? '' : SHAPE_PHRASES[aspect] ?? WIDE_PHRASE}`;
  const generationConfig = { responseModalities: ['TEXT', 'IMAGE'] };
  if (withSetting) generationConfig.imageConfig = { aspectRatio: aspect };
  return { contents: [{ role: 'user', parts: [{ text }] }], generationConfig };
}

function inlinePicture(answer) {
  const parts = answer.j?.candidates?.[0]?.content?.parts;
  const part = Array.isArray(parts) ? parts.find((p) => p?.inlineData || p?.inline_data) : null;
  return part ? part.inlineData || part.inline_data : null;
}

function noPicture(answer) {
  const reason = answer.j?.candidates?.[0]?.finishReason || answer.j?.promptFeedback?.blockReason;
  return aiFailure(reason && reason !== 'STOP' ? `Gemini refused the picture (${reason})` : 'Gemini returned no picture');
}

function videoShape() {
  const aspect = val('aspect', '16:9');
  return aspect in SHAPE_PHRASES ? aspect : '16:9';
}

export async function geminiImageBlob(prompt) {
  const aspect = videoShape();
  let missing = null;
  for (const model of AI.gemModel ? [AI.gemModel] : GEMINI_IMG_MODELS) {
    for (const withSetting of [true, false]) {
      const answer = await geminiCall(model, pictureBody(prompt, aspect, withSetting), TIMEOUT_MS);
      if (answer.status === 404) {
        missing = aiFailure(`model ${model} not available`, { status: 404 });
        break;
      }
      if (answer.status === 400 && withSetting && SETTING_REFUSED.test(answer.text)) continue;
      if (!answer.ok) throw aiFailure(geminiErrText(answer), { status: answer.status });
      const data = inlinePicture(answer);
      if (!data) throw noPicture(answer);
      AI.gemModel = model;
      return b64Blob(data.data, data.mimeType || data.mime_type || 'image/png');
    }
  }
  throw Object.assign(missing ?? aiFailure('no Gemini picture model'), { noModel: true });
}
