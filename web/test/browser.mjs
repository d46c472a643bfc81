// What the browser test and the benchmark share: a static server for build-web/ on 127.0.0.1,
// Debian's chromium started headless through puppeteer-core, and the words on the game's screen.
import {createServer} from 'node:http';
import {mkdtempSync, readFileSync, rmSync, statSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {extname, join, normalize, sep} from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.txt': 'text/plain',
};

// Serves the files of root (and nothing outside it) on a free port of 127.0.0.1.
export async function serve(root) {
  const server = createServer((request, response) => {
    const path = normalize(join(root, decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname)));
    let file = path;
    try {
      if (!(path + sep).startsWith(root + sep) && path !== root) throw new Error('outside');
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const body = readFileSync(file);
      response.writeHead(200, {'Content-Type': types[extname(file)] || 'application/octet-stream'});
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()};
}

// Headless chromium with a profile of its own, removed again by close().
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'pebbleskip-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
           '--window-size=1000,800'],
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Makes the page record the text runs of each finished frame (window.screenText) and the time
// of each frame's work (window.frameWork, milliseconds), before the game's script runs.
export async function watchScreen(page) {
  await page.evaluateOnNewDocument(() => {
    let drawing = [];
    window.screenText = [];
    window.frameWork = [];
    window.Module = {
      onText: (x, y, text) => drawing.push(text),
      onFrameWork: (ms) => {
        window.frameWork.push(ms);
        window.screenText = drawing;
        drawing = [];
      },
    };
  });
}

// The text runs of the last finished frame, joined by newlines.
export async function screenText(page) {
  return page.evaluate(() => window.screenText.join('\n'));
}

// Waits until the screen shows text matching pattern; fails with what it shows instead.
export async function waitForText(page, pattern, what, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let text = '';
  while (Date.now() < end) {
    text = await screenText(page);
    if (pattern.test(text)) return text;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`${what}: not seen within ${timeoutMs} ms; the screen shows:\n${text}`);
}
