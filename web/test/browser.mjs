// What the browser tests and the benchmarks share: a static server for build-web/ on 127.0.0.1,
// Debian's chromium started headless through puppeteer-core, and the words on the game's screen.
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';
import {serveFolder} from '../serve.mjs';

// Serves build-web/ on a free port of 127.0.0.1 as the README's server does (compressed files
// to browsers that take them).
export async function serve(root) {
  return serveFolder(root);
}

// Headless chromium with a profile of its own, removed again by close(); Debian's firefox-esr
// instead when PEBBLESKIP_BROWSER=firefox (through WebDriver BiDi).
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'pebbleskip-browser-'));
  const firefox = process.env.PEBBLESKIP_BROWSER === 'firefox';
  const browser = firefox ?
    await puppeteer.launch({browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
                            headless: true, userDataDir: profile, timeout: 60000}) :
    await puppeteer.launch({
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

// Makes the page record the text runs of each finished frame (window.screenText), where each
// text was last drawn (window.textPlaces) and the time
// of each frame's work (window.frameWork, milliseconds), before the game's script runs.
export async function watchScreen(page) {
  await page.evaluateOnNewDocument(() => {
    let drawing = [];
    window.screenText = [];
    window.textPlaces = {};  // text -> where it was last drawn, in game pixels
    window.frameWork = [];
    window.Module = {
      onText: (x, y, text) => {
        drawing.push(text);
        window.textPlaces[text] = [x, y];
      },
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

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Presses and lets go of a key, as a player's quick tap of it.
export async function press(page, key) {
  await page.keyboard.down(key);
  await sleep(40);
  await page.keyboard.up(key);
}

// Steps the keyboard's selection down a menu to the item matching pattern and picks it.
export async function choose(page, pattern, what) {
  const selected = new RegExp(`> ${pattern.source} <`);
  for (let i = 0; i < 12 && !selected.test(await screenText(page)); i++) {
    await press(page, 'ArrowDown');
    await sleep(250);
  }
  await waitForText(page, selected, `${what} selected`, 2000);
  await press(page, 'Enter');
}

// Each check's line, and the count of failures for the exit status (finish).
const tally = {passes: 0, failures: 0};
export function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (ok) tally.passes++; else tally.failures++;
}
// Counts a test that stopped with an error, prints the totals and exits with the verdict.
export function finish(error) {
  if (error) {
    console.error(error.message);
    tally.failures++;
  }
  console.log(`${tally.passes} passed, ${tally.failures} failed`);
  process.exit(tally.failures ? 1 : 0);
}
