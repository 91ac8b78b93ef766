// Puts a saved project back into the page: its media from the store, then every field, then the
// lists, the Studio and the preview at the saved time.
import { elementFromBlob } from '../core/media-elements.js';
import { ED, S } from '../core/state.js';
import { showError } from '../core/error-bar.js';
import { clearPool, finishItem } from '../footage/pool.js';
import { updatePoolStatus } from '../footage/pool-view.js';
import { syncColourLabels } from '../looks/colour-controls.js';
import { frameControlsChanged, updateScrubMax } from '../playback/preview.js';
import { seekPreview } from '../playback/seek.js';
import { clearPresenter, loadPresenter } from '../presenter/load-photo.js';
import { renderShotList } from '../shots/shot-list.js';
import { edShowStart } from '../studio/start-screen.js';
import { edForgetHistory } from '../studio/undo-stacks.js';
import { edRefresh } from '../studio/window.js';
import { renderCapList } from '../voice/caption-list.js';
import { loadMusic } from '../music/music-controls.js';
import { loadAudio } from '../voice/load-audio.js';
import { adoptProject, freshProject, holdSaving, leaveProject, store } from './autosave.js';
import { putDescription } from './description.js';
import { loadDescription } from './load-description.js';
import { mediaName } from './media-files.js';
import { mediaHashes, pageContext, projectMedia } from './page-context.js';
import { META } from './save-step.js';

const MISSING_MEDIA = 'Some pictures or clips of this project could not be found and were left out.';

async function mediaBlob(id, hash) {
  const blob = await store.blob(id, mediaName(hash));
  if (!blob) throw new Error(`a media file of the project is missing`);
  return blob;
}

async function mediaElement(id, hash, kind) {
  return elementFromBlob(await mediaBlob(id, hash), kind);
}

// The hooks that bring media back, for project `id`; `lost` counts what could not come back.
function mediaHooks(id, lost) {
  return {
    async putVoice(v) {
      if (!v) return;
      const file = new File([await mediaBlob(id, v.hash)], v.name, { type: v.type });
      mediaHashes.set(file, v.hash);
      await loadAudio(file);
    },
    async putPool({ items, nextId }) {
      clearPool();
      for (const { hash, id: itemId, ...kept } of items) {
        if (!hash) continue;
        try {
          const el = await mediaElement(id, hash, kept.kind);
          const item = finishItem({ ...kept, el, thumb: kept.kind === 'image' ? el._blobUrl : '' });
          item.id = itemId;
          mediaHashes.set(item, hash);
          if (kept.pexelsId !== undefined) S.usedPexelsIds.add(kept.pexelsId);
        } catch {
          lost.count += 1;
        }
      }
      S.nextId = nextId;
    },
    async putPresenter(v) {
      if (!v) return clearPresenter();
      const photo = new File([await mediaBlob(id, v.photo)], v.name, { type: 'image/png' });
      await loadPresenter(photo);
      mediaHashes.set(S.presenter.img, v.photo);
      if (!v.cut) return;
      const cut = await mediaElement(id, v.cut, 'image');
      S.presenter.cut = cut;
      mediaHashes.set(cut, v.cut);
    },
    async putMusic({ files, settings }) {
      const found = [];
      for (const file of files) {
        try {
          const blob = new File([await mediaBlob(id, file.hash)], file.name, { type: file.type });
          mediaHashes.set(blob, file.hash);
          found.push({ ...file, blob });
        } catch {
          lost.count += 1;
        }
      }
      await loadMusic({ files: found, settings });
    },
  };
}

function showRestored() {
  ED.sel = null;
  S.layoutCache.clear();
  syncColourLabels();
  renderCapList();
  renderShotList();
  updatePoolStatus();
  updateScrubMax();
  edForgetHistory();
  if (ED.open) {
    edShowStart(!S.scenes.length);
    edRefresh(true);
  }
  // The frame's settings are read again from the controls the project set.
  frameControlsChanged();
  seekPreview(S.scrubT);
}

async function metaOf(id) {
  try {
    return JSON.parse((await store.text(id, META)) ?? '{}');
  } catch {
    return {};
  }
}

// Opens project `id` in place of the page's one; the page's own is saved first.
export async function openProject(id) {
  await leaveProject();
  const { described, note } = await loadDescription(store, id);
  const meta = await metaOf(id);
  const lost = { count: 0 };
  holdSaving(true);
  try {
    await putDescription(pageContext(mediaHooks(id, lost)), described);
    showRestored();
  } finally {
    holdSaving(false);
  }
  const project = freshProject(id, meta.name || 'Untitled video', S.audioFile);
  project.describer.keep(described.unknown);
  for (const thing of projectMedia()) {
    const hash = mediaHashes.get(thing);
    if (hash) project.sent.add(hash);
  }
  project.text = project.describer.text(pageContext());
  adoptProject(project);
  document.documentElement.dataset.projectOpened = id;
  if (note) showError(note);
  if (lost.count) showError(MISSING_MEDIA);
}
