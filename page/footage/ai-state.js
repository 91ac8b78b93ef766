// The picture services' shared state: how many pictures are painted at once, pauses asked for by
// busy services, and what each service has shown it can or cannot do. It lives as long as the page,
// so one footage step learns from the one before.
export const AI = {
  par: 4,
  coolUntil: 0,
  geminiImg: null,
  // The Gemini models that last answered with a picture and with text; empty until one has.
  gemModel: '',
  gemTextModel: '',
  fails: 0,
  made: 0,
  badUntil: new Map(),
};
