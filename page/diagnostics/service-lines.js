// What the checks report says about the outside services and the picture generators, as lines
// [state, text] made from found facts.
import { fmtBytes, plural } from '../core/format.js';

const SMALLEST_PICTURE = 200;
const ENOUGH_GENERATORS = 3;
// Cloudflare's server picture generator brings four models.
const CF_MODELS = 4;
const FREE_SERVICES = 2;

export function engineSiteLine(host, { size, error }) {
  if (error) return ['FAIL', `Speech engine download site (${host}) could not be reached (${error}). Transcription needs internet the first time.`];
  return [size > 0 ? 'PASS' : 'FAIL', 'Speech engine download site: reachable'];
}

// answer: { status, ok } of the request, or { error } when it could not be sent.
export function modelSiteLine(host, model, answer) {
  const prefix = `Speech model site (${host})`;
  if (answer.error) return ['FAIL', `${prefix} could not be reached. Transcription needs internet the first time.`];
  return answer.ok ? ['PASS', `${prefix}: reachable — model ${model}`] : ['FAIL', `${prefix}: answered ${answer.status}`];
}

// sources: where the running speech engine and its model came from ({ engine, model }, the model's
// empty outside the app), or null before the engine started.
export function engineSourcesLine(sources) {
  if (!sources) return ['INFO', 'Speech engine: not started in this session yet.'];
  return ['INFO', `Speech engine: ${sources.engine}${sources.model ? ` — speech model: ${sources.model}` : ''}.`];
}

// picture: { size, type } of the download, null for an empty answer, or { error }.
export function freePictureLine(picture) {
  if (picture?.error) return ['WARN', `Free picture service could not be reached (${picture.error}). Agnes and Gemini pictures still work.`];
  if (!picture) return ['WARN', 'Free AI picture service: no answer'];
  const isPicture = picture.size > SMALLEST_PICTURE && (!picture.type || picture.type.startsWith('image/'));
  return [isPicture ? 'PASS' : 'WARN', `Free AI picture service: answered with ${fmtBytes(picture.size)} (${picture.type || 'unknown type'})`];
}

// agnes: null without a key, { models } for the length of its model list, or { error }.
export function agnesLine(agnes) {
  if (!agnes) return ['WARN', 'Agnes AI key: none. It is needed for the AI pictures and AI video clips.'];
  if (agnes.error !== undefined) return ['FAIL', `Agnes AI: ${agnes.error}`];
  return ['PASS', `Agnes AI key works${agnes.models ? ` — ${agnes.models} models available (script, pictures, video).` : '.'}`];
}

// error: the failure's message, or null when the chat answered.
export function geminiLine(error) {
  return error === null ? ['PASS', 'Gemini key works.'] : ['FAIL', `Gemini: ${error}`];
}

export function stockLine(available) {
  return available
    ? ['PASS', 'Pexels stock video: connected — the “Stock video” footage source works.']
    : ['WARN', 'Pexels stock video: not connected (owner: add PEXELS_API_KEY in Cloudflare Variables). Optional — only needed for the stock-video source.'];
}

// How many picture services a failed picture can fall back on.
export function generatorCount({ agnesChosen, agnesKey, cfAI, geminiKey, serverKeys }) {
  return (agnesChosen && agnesKey ? 1 : 0) + (cfAI ? CF_MODELS : 0) + (geminiKey ? 1 : 0)
    + (serverKeys.includes('together') ? 1 : 0) + (serverKeys.includes('hf') ? 1 : 0) + FREE_SERVICES;
}

export function generatorsLine(count) {
  return [count >= ENOUGH_GENERATORS ? 'PASS' : 'WARN', `Picture generators ready: ${count} (they are tried one after another, so a picture almost never fails).`];
}

export function cloudflareLine(cfAI) {
  return cfAI
    ? ['PASS', 'Cloudflare AI pictures: connected — pictures can be made free on your own Cloudflare, never blocked.']
    : ['WARN', 'Cloudflare AI pictures: not connected (owner: Settings → Bindings → Workers AI, name AI). Optional, but it avoids the Agnes busy/1015 problem.'];
}

export function checksProblemTitle(fails) {
  return `Run checks found ${fails} ${plural(fails, 'problem')}`;
}
