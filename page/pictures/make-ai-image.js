// An AI picture for a scene, from the chain of picture services once the page has one.
export async function makeAIImage() {
  throw new Error('no AI picture service is set up yet');
}
