// The box offering the last video ("Continue your last video …") and the "Projects" list: open, rename, delete.
import { $, on } from '../core/dom.js';
import { showError } from '../core/error-bar.js';
import { fmtTime } from '../core/format.js';
import { ED, S } from '../core/state.js';
import { adoptProject, currentProject, startAutosave, store } from './autosave.js';
import { onProjectChange } from './changes.js';
import { timeAgo } from './names.js';
import { openProject } from './open-project.js';
import { META, THUMB } from './save-step.js';

const continueText = (name, changed) => `Continue your last video (${name}, ${timeAgo(changed)})`;
const NO_PROJECTS = 'No saved projects yet. A project is saved as soon as a voiceover is loaded.';
const NO_STORE = 'Projects are saved only when Sonavela is started as the app.';
const openFailedText = (why) => `That project could not be opened (${why}).`;

async function withMeta(project) {
  try {
    return { ...project, ...JSON.parse((await store.text(project.id, META)) ?? '{}') };
  } catch {
    return project;
  }
}

async function open(id) {
  try {
    await openProject(id);
  } catch (error) {
    showError(openFailedText(error.message));
  }
}

// In the Studio it heads the new-video screen; on the classic page it stands above the steps. Loading
// a voiceover answers it as "Start a new one" does.
function showResume(last) {
  const box = $('projResume');
  if (!box) return;
  const studioHome = ED.open && $('edStart')?.querySelector('.esBox');
  if (studioHome) studioHome.prepend(box);
  onProjectChange(() => {
    if (S.audioFile) box.hidden = true;
  });
  $('projContinue').textContent = continueText(last.name || 'Untitled video', last.changed);
  box.hidden = false;
  on('projContinue', 'click', () => {
    box.hidden = true;
    open(last.id);
  });
  on('projStartNew', 'click', () => {
    box.hidden = true;
  });
}

function row(project) {
  const item = document.createElement('li');
  item.className = 'projRow';
  const thumb = document.createElement('img');
  thumb.className = 'projThumb';
  thumb.alt = '';
  thumb.src = `/project/${project.id}/${THUMB}?at=${project.changed}`;
  thumb.onerror = () => thumb.classList.add('none');
  const text = document.createElement('div');
  text.className = 'projText';
  const name = document.createElement('b');
  name.textContent = project.name || 'Untitled video';
  const facts = document.createElement('span');
  facts.textContent = `${fmtTime(project.length || 0)} · changed ${timeAgo(project.changed)}`;
  text.append(name, facts);
  const button = (label, act) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'btn small';
    b.textContent = label;
    b.dataset.act = act;
    b.dataset.id = project.id;
    return b;
  };
  item.append(thumb, text, button('Open', 'open'), button('Rename', 'rename'), button('Delete', 'delete'));
  return item;
}

async function fillList() {
  const rows = $('projRows');
  const note = $('projListNote');
  rows.replaceChildren();
  let projects;
  try {
    projects = await Promise.all((await store.list()).map(withMeta));
  } catch {
    note.textContent = NO_STORE;
    return [];
  }
  note.textContent = projects.length ? '' : NO_PROJECTS;
  rows.append(...projects.map(row));
  return projects;
}

async function rename(project) {
  const name = window.prompt('New name for this video:', project.name || '')?.trim();
  if (!name) return;
  await store.put(project.id, META, JSON.stringify({ name, length: project.length || 0 }));
  const mine = currentProject();
  if (mine?.id === project.id) mine.name = name;
}

async function remove(project) {
  if (!window.confirm(`Delete “${project.name || 'Untitled video'}”? This cannot be undone.`)) return;
  if (currentProject()?.id === project.id) adoptProject(null);
  await store.remove(project.id);
}

async function onListClick(e) {
  const { act, id } = e.target.dataset ?? {};
  if (!act) return;
  const projects = await fillList();
  const project = projects.find((p) => p.id === id);
  if (!project) return;
  try {
    if (act === 'open') {
      $('projList').hidden = true;
      await open(id);
      return;
    }
    if (act === 'rename') await rename(project);
    if (act === 'delete') await remove(project);
  } catch (error) {
    showError(error.message);
  }
  fillList();
}

function showList() {
  $('projList').hidden = false;
  fillList();
}

// Last in the page's start-up: saving starts, and the last project is offered when there is one.
export async function startProjects() {
  on('projectsBtn', 'click', showList);
  on('edProjects', 'click', showList);
  on('projListClose', 'click', () => { $('projList').hidden = true; });
  on('projRows', 'click', onListClick);
  const projects = await startAutosave();
  if (!projects?.length) return;
  showResume(await withMeta(projects[0]));
}
