// Runs asynchronous tasks with at most `limit` at once, taking them in list order. Tasks catch their
// own failures; one that escapes ends the wait with it while the other runners carry on.
export async function runLimited(tasks, limit) {
  let next = 0;
  const runner = async () => {
    while (next < tasks.length) {
      const task = tasks[next];
      next += 1;
      await task();
    }
  };
  const runners = Math.min(Math.max(1, Math.floor(limit) || 1), tasks.length);
  await Promise.all(Array.from({ length: runners }, runner));
}
