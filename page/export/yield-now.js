// One turn of the event loop through a message channel: unlike timers, it is not slowed down
// while the tab is in the background.
export function yieldNow() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}
