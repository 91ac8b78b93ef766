// Placeholder: the "Transcribe voiceover" button is wired here.
export function wireTranscription() {}
