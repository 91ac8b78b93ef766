// The Studio opens on its new-video screen while there are no scenes. Tests that build their
// project inside the page leave the screen first, as "Back to the editor" does.
export async function leaveStartScreen(page) {
  await page.waitForSelector('#ed.on');
  await page.evaluate(async () => (await import('/studio/start-screen.js')).esClose());
}
