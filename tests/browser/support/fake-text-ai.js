// A text AI that answers the chat path the page's Agnes client uses: by request routing on the
// page served from source, or as a loopback server behind the app's relay. It records every request
// (texts and token limit) and how many are unanswered, and answers with
// whatever the test's `answer(request)` gives: { content } for a chat answer, { status, error } for
// a failure. An answer may be a promise, so a test can hold it back.
import { createServer } from 'node:http';

const CHAT_PATH = '/v1/chat/completions';

export function fakeTextAI() {
  const watchers = new Set();
  const fake = {
    asked: [],
    inFlight: 0,
    answer: () => ({ status: 500, error: 'no answer set' }),
    // Resolves once `check()` holds, checked at every request and every answer.
    until(check) {
      if (check()) return Promise.resolve();
      return new Promise((resolve) => {
        const watcher = () => {
          if (!check()) return;
          watchers.delete(watcher);
          resolve();
        };
        watchers.add(watcher);
      });
    },
    reset() {
      fake.asked.length = 0;
      fake.answer = () => ({ status: 500, error: 'no answer set' });
    },
  };
  const changed = () => [...watchers].forEach((watcher) => watcher());

  // The status and JSON body to send for one request body.
  async function reply(text) {
    const body = JSON.parse(text);
    const request = {
      system: body.messages?.[0]?.content,
      user: body.messages?.[1]?.content,
      maxTokens: body.max_tokens,
    };
    fake.asked.push(request);
    fake.inFlight += 1;
    try {
      const pending = fake.answer(request);
      // Watchers look once the test's answer has taken the request in.
      changed();
      const answer = await pending;
      if (answer.status >= 400) return { status: answer.status, json: { error: { message: answer.error } } };
      return { status: 200, json: { choices: [{ message: { role: 'assistant', content: answer.content } }] } };
    } finally {
      fake.inFlight -= 1;
      changed();
    }
  }

  // On a page served from source, where the chat path is the app's relay path.
  fake.attach = (page) => page.route(`**/agnes${CHAT_PATH}`, async (route) => {
    const { status, json } = await reply(route.request().postData());
    await route.fulfill({ status, contentType: 'application/json', body: JSON.stringify(json) });
  });

  // As the upstream of the app's relay; gives its base address.
  fake.start = async () => {
    const server = createServer(async (req, res) => {
      let text = '';
      for await (const chunk of req) text += chunk;
      if (req.method !== 'POST' || req.url.split('?')[0] !== CHAT_PATH) return res.writeHead(404).end();
      const { status, json } = await reply(text);
      res.writeHead(status, { 'content-type': 'application/json' }).end(JSON.stringify(json));
    });
    await new Promise((done) => server.listen(0, '127.0.0.1', done));
    fake.stop = async () => {
      server.closeAllConnections();
      await new Promise((done) => server.close(done));
    };
    return `http://127.0.0.1:${server.address().port}`;
  };
  return fake;
}

// The LINE texts of a planning request, in order.
export function linesOf(user) {
  return [...String(user).matchAll(/^\d+\. LINE: (.*)$/gm)].map((m) => m[1]);
}

export function isBriefRequest(request) {
  return request.maxTokens === 900;
}
