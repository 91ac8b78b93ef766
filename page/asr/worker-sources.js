// The load request's sources for this page: the app's own engine and model cache when the app
// serves the page, else the public addresses.
import { servedByApp } from '../core/detect-mode.js';
import { engineSources } from './libs.js';

export async function workerSources() {
  return engineSources(location.href, await servedByApp());
}
