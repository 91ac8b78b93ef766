// The one-click button's texts: the stage it is at, and which failures still need a message.
export const ONE_LABEL = 'Make video — one click';
export const DONE_LABEL = 'Done — saved';
export const NO_VOICEOVER = 'Choose your voiceover in step 1 first.';
export const STAGES = {
  transcribe: '1/5 Transcribing…',
  scenes: '2/5 Building scenes…',
  footage: '3/5 Making AI footage…',
  fast: '4/5 Exporting…',
  record: '4/5 Recording…',
};

// A stage's own progress text, after the stage's number.
export const stepText = (n, text) => `${n}/5 ${text}`;

// The export's progress: saving is the last stage of five, everything before it the fourth.
export function exportStageText(text) {
  return stepText(text.startsWith('Saving') ? 5 : 4, text);
}

// The recorder's empty-file failure and failures without a message have already said why.
export function failureToShow(error) {
  const message = error?.message ?? '';
  return message === 'empty' ? '' : message;
}
