// An in-place text field: Enter or leaving the field saves, Escape cancels; it closes only once.
export function wireInlineEdit(field, close) {
  let closed = false;
  const finish = (save) => {
    if (closed) return;
    closed = true;
    close(save);
  };
  field.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      finish(true);
    } else if (e.key === 'Escape') {
      finish(false);
    }
  });
  field.addEventListener('blur', () => finish(true));
}
