// The running render's control record, shared by the real-time render and the fast export so the
// stop button reaches whichever runs. `renderCtl.current` is `{ finish(why) }` or null.
export const renderCtl = { current: null };
