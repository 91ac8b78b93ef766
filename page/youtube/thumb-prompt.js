// The AI picture prompt for the thumbnail's background.

export function thumbPrompt(title, theme) {
  const subject = String(title ?? '').trim() || 'mysterious dramatic scene';
  const look = String(theme ?? '').trim() || 'cinematic';
  return `${subject}, ${look}, dramatic YouTube thumbnail background, strong subject, high contrast, no text, no letters`;
}
