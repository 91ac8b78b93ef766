// The checks report as text: one line per check, a state word in brackets in front.

export function diagLine(state, text) {
  return state ? `[${state}] ${text}` : String(text);
}

export function reportText(lines) {
  return lines.join('\n');
}

export function failLines(lines) {
  return lines.filter((line) => line.startsWith('[FAIL] '));
}

// What "Copy report" copies before any run: enough to tell which build and which browser.
export function notRunSummary(version, mode, userAgent) {
  return `Sonavela ${version} — checks not run yet. Mode: ${mode}. ${userAgent}`;
}
