// Saves the project into the app's project store a moment after each change. The page's project
// is `current`: its id and name, the voiceover it was made for (a new voiceover starts a new
// project), the media the store has, and the text it holds, so unchanged saves write nothing.
import { $ } from '../core/dom.js';
import { showError } from '../core/error-bar.js';
import { S } from '../core/state.js';
import { pageIdle } from '../core/timing.js';
import { onProjectChange } from './changes.js';
import { projectDescriber } from './description.js';
import { mediaBytes } from './media-bytes.js';
import { newProjectId, projectNameOf } from './names.js';
import { mediaHashes, pageContext, projectMedia } from './page-context.js';
import { saveSchedule } from './save-schedule.js';
import { saveProject } from './save-step.js';
import { projectStore } from './store-client.js';

const THUMB_WIDTH = 320;
const THUMB_QUALITY = 0.7;
const saveFailedText = (why) =>
  `Your project could not be saved (${why}). Sonavela tries again at your next change; the last save is kept.`;

export const store = projectStore();
let available = false;
let current = null;
let holdSaves = false;
let failureShown = false;
let saves = 0;
const schedule = saveSchedule(saveNow);

export function freshProject(id, name, voice) {
  return { id, name, voice, sent: new Set(), text: '', describer: projectDescriber() };
}

export const currentProject = () => current;

// The page holds `project` from now on (opened from the store, or renamed).
export function adoptProject(project) {
  current = project;
}

// Holds the saves while a project is put back into the page.
export function holdSaving(on) {
  holdSaves = on;
}

// A small picture of the preview; none while a video renders (the export owns the frame then) or
// when footage from another site keeps the canvas from being read.
async function thumbBytes() {
  const preview = $('preview');
  if (!preview?.width || S.rendering) return null;
  const thumb = document.createElement('canvas');
  thumb.width = THUMB_WIDTH;
  thumb.height = Math.round((THUMB_WIDTH * preview.height) / preview.width);
  thumb.getContext('2d').drawImage(preview, 0, 0, thumb.width, thumb.height);
  return new Promise((resolve) => {
    try {
      thumb.toBlob(resolve, 'image/jpeg', THUMB_QUALITY);
    } catch {
      resolve(null);
    }
  });
}

function markSaved(project) {
  saves += 1;
  const root = document.documentElement;
  root.dataset.projectId = project.id;
  root.dataset.projectSaves = String(saves);
  window.dispatchEvent(new CustomEvent('sonavela:project-saved', { detail: { id: project.id } }));
}

async function saveNow() {
  // Describing a long project takes a few milliseconds: done between frames, it delays none.
  await pageIdle();
  if (!available || holdSaves || !S.audioFile) return;
  if (current?.voice !== S.audioFile) current = freshProject(newProjectId(), projectNameOf(S.audioFile.name), S.audioFile);
  const project = current;
  try {
    await saveProject(store, project, {
      media: projectMedia(),
      hashes: mediaHashes,
      bytesOf: mediaBytes,
      describe: () => project.describer.text(pageContext()),
      meta: () => ({ name: project.name, length: S.duration }),
      thumb: thumbBytes,
    });
    failureShown = false;
    markSaved(project);
  } catch (error) {
    if (!failureShown) showError(saveFailedText(error.message));
    failureShown = true;
    throw error;
  }
}

// Saves what waits, then lets go of the project: another is about to take the page.
export async function leaveProject() {
  await schedule.flush();
  schedule.cancel();
  current = null;
}

// Turns saving on when the page is served by the app; elsewhere it stays off without a word.
export async function startAutosave() {
  // A page opened as a file asks no server at all.
  if (!location.protocol.startsWith('http')) return null;
  try {
    const projects = await store.list();
    available = true;
    onProjectChange(() => schedule.changed());
    // The classic page's settings and every field of the Studio's panels.
    for (const type of ['input', 'change']) document.addEventListener(type, () => schedule.changed(), true);
    return projects;
  } catch {
    return null;
  }
}
