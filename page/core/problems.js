// Problems seen while the page is open, kept in memory for the diagnostics report.

export const PROBLEMS = [];

const KEEP = 40;
const TITLE_MAX = 220;
const DETAIL_MAX = 1800;

export function reportProblem(kind, title, detail) {
  try {
    PROBLEMS.push({
      kind: String(kind),
      title: String(title ?? '').replace(/\s+/g, ' ').trim().slice(0, TITLE_MAX),
      detail: String(detail ?? '').slice(0, DETAIL_MAX),
      at: Date.now(),
    });
    if (PROBLEMS.length > KEEP) PROBLEMS.splice(0, PROBLEMS.length - KEEP);
  } catch {
    // Reporting must never become a second failure.
  }
}
