// What choosing a niche sets, by control id, and the line that describes the choice.

export const NO_NICHE_TEXT = 'No niche chosen — pick one to set the look for you, or set everything yourself below.';

export function nicheControls(niche) {
  return { template: niche.template, ...niche.look, theme: niche.theme, sceneLen: niche.sceneLen };
}

export function nicheSummary(niche, styleName, templateName) {
  return `${niche.desc} · picture style “${styleName}”, captions “${templateName}”, ${niche.sceneLen} s scenes. You can still change anything below.`;
}

export function nicheSetText(niche) {
  return `Niche “${niche.name}” is set. New AI pictures follow its style. (Already made footage keeps its old look — press “Clear all footage” to repaint.)`;
}
