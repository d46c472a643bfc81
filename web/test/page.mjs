// The browser test of the page around the game: its title, icon, manifest, controls text and
// the canvas's accessible name; the browser's own keys (zoom, Tab, function keys) left to it
// while the game's keys are the game's; F9's screenshot offered as a download; the full-screen
// button's click and a mouse button pressed outside the picture and let go over it pick nothing; a new build published on the
// server replaces the one the service worker kept, and the page of the old build says so; after
// Quit from full screen the page leaves full screen and says the game has ended.
// usage: node page.mjs BUILD_WEB_DIR
import {cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {check, choose, finish, launch, press, screenText, serve, sleep, waitForText, watchScreen} from './browser.mjs';

const [webDir] = process.argv.slice(2);
if (!webDir) {
  console.error('usage: node page.mjs BUILD_WEB_DIR');
  process.exit(2);
}

// A copy of the build to publish a new one over: the page and the service worker are rewritten
// below, so their compressed twins go (the server then sends the files themselves).
const work = mkdtempSync(join(tmpdir(), 'pebbleskip-page-'));
const site = join(work, 'site');
const downloads = join(work, 'downloads');
cpSync(resolve(webDir), site, {recursive: true});
for (const name of ['index.html', 'sw.js']) {
  for (const twin of ['.gz', '.br']) rmSync(join(site, name + twin), {force: true});
}

// A new build as make web would publish it: another page and a worker with another fingerprint.
function publishNewBuild() {
  const page = join(site, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace('<head>', '<head>\n<meta name="build" content="newer">'));
  const worker = join(site, 'sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/var BUILD = '([^']*)'/, "var BUILD = 'newer-$1'"));
}

// Moves the mouse over the point (x, y) of the game's 640x480 picture.
async function pointAt(page, x, y) {
  const box = await page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return {left: r.left, top: r.top, scale: r.width / c.width};
  });
  await page.mouse.move(box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale, {steps: 4});
}
// Where the title's "Quit" is in the picture (play.mjs clicks its entries there too).
const quit = [435, 412];

const server = await serve(site);
const chromium = await launch();
let failed = null;
try {
  const page = await chromium.browser.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.setViewport({width: 1000, height: 800});
  await watchScreen(page);
  await page.goto(server.url, {waitUntil: 'load'});
  await waitForText(page, /Start New Game/, 'the title screen');
  await sleep(1500);

  // The page: its title, icon and manifest, the short controls text, the canvas's name.
  const details = await page.evaluate(async () => {
    const icon = await fetch(document.querySelector('link[rel="icon"]').href);
    const manifest = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
    const icons = await Promise.all(manifest.icons.map(async (i) => {
      const r = await fetch(i.src);
      return `${i.sizes} ${r.ok ? r.headers.get('content-type') : r.status}`;
    }));
    const keys = document.getElementById('keys');
    const box = keys.getBoundingClientRect();
    return {
      title: document.title,
      icon: icon.ok ? icon.headers.get('content-type') : icon.status,
      manifest: manifest.name,
      icons,
      keys: keys.textContent,
      keysShown: getComputedStyle(keys).display !== 'none' && box.height > 0 && box.bottom <= innerHeight,
    };
  });
  check(details.title === 'Pebbleskip' && details.icon === 'image/png',
        `the page has a title and an icon (${JSON.stringify(details.title)}, ${details.icon})`);
  check(details.manifest === 'Pebbleskip' && details.icons.length >= 2 && details.icons.every((i) => /image\/png$/.test(i)),
        `the manifest names the game and its icons (${details.icons.join(', ')})`);
  check(details.keysShown && /Steps[^]*Z undo[^]*F9/.test(details.keys),
        `the page shows the controls in a line (${JSON.stringify(details.keys)})`);
  const tree = await page.accessibility.snapshot({interestingOnly: false});
  const named = [];
  (function walk(node) {
    if (!node) return;
    if (/Pebbleskip/.test(node.name || '')) named.push(`${node.role}: ${node.name}`);
    (node.children || []).forEach(walk);
  })(tree);
  check(named.some((n) => /^application: Pebbleskip, the game's screen\. Steps/.test(n)),
        `the canvas has an accessible name with the controls (${JSON.stringify(named)})`);

  // Keys: a listener after the page's sees what the page let through to the browser.
  await page.evaluate(() => {
    window.keysSeen = [];
    window.addEventListener('keydown', (e) => {
      window.keysSeen.push(`${e.ctrlKey ? 'Ctrl+' : ''}${e.code}:${e.defaultPrevented ? 'game' : 'browser'}`);
    });
  });
  const chord = async (modifier, key) => {
    await page.keyboard.down(modifier);
    await press(page, key);
    await page.keyboard.up(modifier);
  };
  const client = await page.target().createCDPSession();
  await client.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  for (const [modifier, key] of [['Control', 'Equal'], ['Control', 'Minus'], ['Control', 'Digit0'], ['Control', 'KeyR']]) {
    await chord(modifier, key);
    await sleep(100);
  }
  for (const key of ['F1', 'F3', 'F12', 'F9', 'ArrowDown', 'ArrowUp', 'Tab']) {
    await press(page, key);
    await sleep(100);
  }
  const seen = await page.evaluate(() => window.keysSeen.filter((k) => !/Control|Shift/.test(k.split(':')[0])));
  const expected = ['Ctrl+Equal:browser', 'Ctrl+Minus:browser', 'Ctrl+Digit0:browser', 'Ctrl+KeyR:game',
                    'F1:browser', 'F3:browser', 'F12:browser', 'F9:game', 'ArrowDown:game', 'ArrowUp:game',
                    'Tab:browser'];
  check(JSON.stringify(seen) === JSON.stringify(expected),
        `zoom, Tab and function keys but F9 reach the browser; the game's keys the game (${seen.join(' ')})`);
  // A key that comes without its place on the keyboard (some on-screen keyboards send none) is
  // taken by its name: Down moves the title's cursor.
  await page.focus('#screen');
  await waitForText(page, /> Start New Game </, 'the cursor on "Start New Game"', 3000);
  await page.evaluate(() => {
    for (const type of ['keydown', 'keyup']) {
      document.getElementById('screen').dispatchEvent(new KeyboardEvent(type, {key: 'ArrowDown', code: '', bubbles: true}));
    }
  });
  const moved = await waitForText(page, /> Level Editor </, 'the cursor moved by a key without a place', 3000)
                    .catch((error) => error.message);
  check(/> Level Editor </.test(moved), 'a key without its place on the keyboard is taken by its name');
  await press(page, 'ArrowUp');
  // The F9 pressed above: the screenshot comes as a download, a PNG of the picture.
  let png = null;
  for (let i = 0; i < 50 && !png; i++) {
    await sleep(100);
    const name = existsSync(downloads) && readdirSync(downloads).find((f) => /^screenshot\d+\.png$/.test(f));
    if (name) png = readFileSync(join(downloads, name));
  }
  check(png !== null && png.subarray(1, 4).toString() === 'PNG' && png.readUInt32BE(16) === 640 && png.readUInt32BE(20) === 480,
        `F9 offers the screenshot as a download (${png ? `${png.length} bytes, ${png.readUInt32BE(16)}x${png.readUInt32BE(20)}` : 'none'})`);
  await page.focus('#screen');

  // A new build: the visit after the worker kept this one is served by it; then the server has
  // a newer build, and the page of the old one, still open, says so; a reload plays the new one.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload({waitUntil: 'load'});
  await waitForText(page, /Start New Game/, 'the title served by the service worker');
  const servedByWorker = await page.evaluate(() => navigator.serviceWorker.controller !== null);
  const oldCaches = await page.evaluate(() => caches.keys());
  publishNewBuild();
  await page.reload({waitUntil: 'load'});
  await waitForText(page, /Start New Game/, 'the title of the old build');
  const stale = await page.evaluate(() => document.querySelector('meta[name="build"]') === null);
  const told = await page.waitForFunction(() => /A new version of the game is ready/.test(document.getElementById('status').textContent),
                                          {timeout: 20000}).then(() => true, () => false);
  check(servedByWorker && stale && told,
        `a page of the old build says a new version is ready (served by the worker ${servedByWorker}, old page ${stale})`);
  await page.reload({waitUntil: 'load'});
  await waitForText(page, /Start New Game/, 'the title of the new build');
  const fresh = await page.evaluate(async () => ({
    page: document.querySelector('meta[name="build"]') !== null,
    caches: await caches.keys(),
    told: document.getElementById('status').textContent,
  }));
  check(fresh.page && fresh.caches.length === 1 && /^pebbleskip-newer-/.test(fresh.caches[0]) && !/new version/.test(fresh.told),
        `after a reload the new build plays and only its cache is kept (${JSON.stringify(oldCaches)} then ` +
        `${JSON.stringify(fresh.caches)})`);
  await sleep(1500);

  // The "Full screen" button's click is no click of the game's: the title's cursor stays on
  // its first entry (the button lies below the picture's last, "Quit").
  const before = await screenText(page);
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null, {timeout: 5000});
  await sleep(1000);
  const afterButton = await screenText(page);
  check(/> Start New Game </.test(before) && /> Start New Game </.test(afterButton) && !/Are you sure/.test(afterButton),
        'the "Full screen" button\'s click leaves the title\'s cursor where it was');
  // A button pressed outside the picture and let go over "Quit" picks nothing; pressed and let
  // go there, it asks whether to quit.
  await page.mouse.move(5, 5);
  await page.mouse.down();
  await pointAt(page, ...quit);
  await page.mouse.up();
  await sleep(1000);
  const afterOutside = await screenText(page);
  check(/> Quit </.test(afterOutside) && !/Are you sure/.test(afterOutside),
        'a button pressed outside the picture and let go over "Quit" picks nothing');
  // Quit from full screen: the page leaves full screen and says the game has ended.
  check(await page.evaluate(() => document.fullscreenElement !== null), 'still full screen before "Quit"');
  await pointAt(page, ...quit);
  await page.mouse.down();
  await sleep(40);
  await page.mouse.up();
  await waitForText(page, /Quit: Are you sure/, 'the question after a click on "Quit"', 5000);
  check(true, 'a click on "Quit" asks whether to quit');
  await choose(page, /Yes/, '"Yes"');
  const ended = await page.waitForFunction(() => document.fullscreenElement === null &&
                                               /The game has ended/.test(document.getElementById('status').textContent),
                                           {timeout: 10000}).then(() => true, () => false);
  const status = await page.evaluate(() => {
    const r = document.getElementById('status').getBoundingClientRect();
    return {text: document.getElementById('status').textContent, inside: r.height > 0 && r.bottom <= innerHeight,
            fullscreen: document.fullscreenElement !== null};
  });
  check(ended && status.inside, `after Quit the page leaves full screen and says so (${JSON.stringify(status)})`);
} catch (error) {
  failed = error;
} finally {
  await chromium.close();
  server.close();
  rmSync(work, {recursive: true, force: true});
}
finish(failed);
