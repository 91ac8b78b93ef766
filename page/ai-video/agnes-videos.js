// AI video clips for chosen scenes, once the page can make them: none are reserved yet.
export function pickAgnesScenes() {
  return [];
}

export async function runAgnesVideos() {
  return { made: 0, failed: 0, left: 0 };
}
