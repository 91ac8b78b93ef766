// Where the AI services live, and the pages a user is sent to for a key. The Agnes base is the
// one the app's relay uses by itself; the page needs it only when no server answered the ping.
export const AGNES_API_BASE = 'https://api.agnes-ai.com';
export const GEMINI_API_BASE = 'https://generativelanguage.googleapis.com';
export const AGNES_PLATFORM_URL = 'https://platform.agnes-ai.com';
export const AI_STUDIO_URL = 'https://aistudio.google.com/apikey';
