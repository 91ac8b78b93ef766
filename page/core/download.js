// Saves data as a download. The address is revoked later, not at once: the browser may still be
// reading it after the click returns.
const REVOKE_AFTER_MS = 60_000;

export function downloadBlob(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.style.display = 'none';
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), REVOKE_AFTER_MS);
}
