// The browser test of the saves' storage: for each way the browser's IndexedDB can fail (none at
// all, refused, over its quota, cleared while the game runs) the game starts or plays on and
// shows its save notice with the reason; a cleared database gets every file back. A level saved
// in the editor is kept in its folder (levels/) like a save and is there again after a reload;
// there F5 test-plays the level instead of reloading the page.
// usage: node storage.mjs BUILD_WEB_DIR
import {resolve} from 'node:path';
import {check, choose, finish, launch, press, screenText, serve, sleep, waitForText, watchScreen} from './browser.mjs';

const [webDir] = process.argv.slice(2);
if (!webDir) {
  console.error('usage: node storage.mjs BUILD_WEB_DIR');
  process.exit(2);
}

// The page's files as its database holds them (path -> byte count, or with withBytes
// path -> the bytes as an array).
function storedFiles(page, withBytes = false) {
  return page.evaluate((withBytes) => new Promise((done) => {
    const request = indexedDB.open('/game');
    // No database is no files; none is made here.
    request.onupgradeneeded = () => request.transaction.abort();
    request.onerror = () => done({});
    request.onsuccess = () => {
      const db = request.result;
      const files = {};
      if (!db.objectStoreNames.contains('FILE_DATA')) return done(files);
      const cursor = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) {
          db.close();
          return done(files);
        }
        files[c.key] = withBytes ? Array.from(c.value.contents) : c.value.contents.length;
        c.continue();
      };
      cursor.onerror = () => done(null);
    };
  }), withBytes);
}

// The bytes of a file of the game's in-memory folders, or null when there is none.
function gameFile(page, path) {
  return page.evaluate((path) => FS.analyzePath(path).exists ? Array.from(FS.readFile(path)) : null, path);
}

// Turns the assists over in the options (a write of options.txt) and comes back
// to the title: play going on after the notice.
async function changeAnOption(page, what) {
  await choose(page, /Options/, `"Options" (${what})`);
  const options = await waitForText(page, /Assists \(sign, hints\): O(n|ff)/, `the options (${what})`, 5000);
  const was = /Assists \(sign, hints\): On/.test(options) ? 'On' : 'Off';
  const now = was === 'On' ? 'Off' : 'On';
  await choose(page, new RegExp(`Assists \\(sign, hints\\): ${was}`), `the assists option (${what})`);
  await waitForText(page, new RegExp(`Assists \\(sign, hints\\): ${now}`), `the assists turned ${now} (${what})`, 5000);
  await choose(page, /OK/, `"OK" (${what})`);
  await waitForText(page, /Start New Game/, `the title after the options (${what})`, 5000);
}

// Each case: how the browser's storage fails (set up before the page's script or while the
// game runs), and the notice's second line the player must read.
const cases = [
  {
    what: 'no IndexedDB at all',
    before: () => Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true}),
    notice: /Progress will not be kept:[^]*this browser gives the page no storage/,
  },
  {
    what: 'opening the database throws',
    before: () => {
      IDBFactory.prototype.open = () => { throw new DOMException('The user denied permission.', 'SecurityError'); };
    },
    notice: /Progress will not be kept:[^]*the browser refused the page its storage/,
  },
  {
    what: 'site data blocked (the open request fails)',
    before: () => {
      IDBFactory.prototype.open = function () {
        const request = new EventTarget();
        request.error = new DOMException('Storage is blocked for this site.', 'UnknownError');
        setTimeout(() => {
          const event = new Event('error');
          if (request.onerror) request.onerror(event);
          request.dispatchEvent(event);
        }, 10);
        return request;
      };
    },
    notice: /Progress will not be kept:[^]*the browser refused the page its storage/,
  },
  {
    what: 'over the storage quota',
    // As the browser refuses a write over the site's quota (chromium's own quota override does
    // not reach writes this small).
    during: async (page) => {
      await page.evaluate(() => {
        IDBObjectStore.prototype.put = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
      });
      await changeAnOption(page, 'quota');
    },
    notice: /Progress could not be saved:[^]*the browser's storage is full/,
  },
  {
    what: 'site data cleared during the game',
    during: async (page, session, origin) => {
      await session.send('Storage.clearDataForOrigin', {origin, storageTypes: 'indexeddb'});
    },
    notice: /the browser's site data was cleared/,
    // Every file this tab holds is written again at once.
    after: async (page) => {
      await sleep(1000);
      const files = await storedFiles(page);
      check(files !== null && files['/game/options.txt'] > 0,
            `after the clearing options.txt is stored again (${JSON.stringify(files)})`);
    },
  },
];

const server = await serve(resolve(webDir));
const origin = server.url.replace(/\/$/, '');
const chromium = await launch();
let failed = null;
try {
  for (const c of cases) {
    // A browser context of its own: a fresh, empty site storage for each case.
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (error) => console.error('page error:', error.message));
    await page.setViewport({width: 700, height: 560});
    await watchScreen(page);
    if (c.before) await page.evaluateOnNewDocument(c.before);
    await page.goto(server.url, {waitUntil: 'load'});
    await waitForText(page, /Start New Game/, `the title (${c.what})`);
    await sleep(1500);
    if (c.during) {
      // One option written first, so there is something to lose.
      await changeAnOption(page, c.what);
      const session = await page.createCDPSession();
      await c.during(page, session, origin);
    }
    const shown = await waitForText(page, c.notice, `the notice (${c.what})`, 8000).catch((error) => error.message);
    check(c.notice.test(shown), `${c.what}: the game says so (${JSON.stringify(shown.split('\n').filter((line) => /Progress|cleared|not seen/.test(line)))})`);
    // Play goes on: the title menu still moves and opens.
    await choose(page, /Options/, `"Options" after the notice (${c.what})`);
    await waitForText(page, /Assists \(sign, hints\)/, `the options after the notice (${c.what})`, 5000);
    await press(page, 'Escape');
    check(true, `${c.what}: the game plays on`);
    if (c.after) await c.after(page);
    await context.close();
  }

  // The editor's levels: a level drawn, named and saved (F2) is written to IndexedDB in its own
  // folder, file by file, and a reload brings it back to the game's folder.
  {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (error) => console.error('page error:', error.message));
    await page.setViewport({width: 700, height: 560});
    await watchScreen(page);
    await page.goto(server.url, {waitUntil: 'load'});
    await waitForText(page, /Start New Game/, 'the title (editor)');
    await sleep(1500);
    await choose(page, /Level Editor/, '"Level Editor"');
    await sleep(1500);
    // The cursor starts on Pim's floor with the floor picked: one more floor down-right, then
    // the name "line" and the save.
    for (const key of ['d', 'Space', 'n', 'l', 'i', 'n', 'e', 'Enter']) {
      await press(page, key);
      await sleep(150);
    }
    await sleep(2000);
    await press(page, 'F2');
    await waitForText(page, /Saved as levels\/line\.lev/, 'the editor\'s save', 8000);
    await sleep(1000);
    const written = await gameFile(page, '/game/levels/line.lev');
    const stored = await storedFiles(page, true);
    const kept = stored && stored['/game/levels/line.lev'];
    check(written !== null && written.length > 0 && JSON.stringify(kept) === JSON.stringify(written) &&
              !('/game/levels/line.lev.new' in stored),
          `the saved level is kept in IndexedDB as /game/levels/line.lev, byte for byte (${written && written.length} ` +
          `bytes; stored: ${JSON.stringify(Object.keys(stored || {}))})`);
    // In the editor F5 is its test play, not the browser's reload.
    await page.evaluate(() => { window.samePage = true; });
    await press(page, 'F5');
    const testPlay = await waitForText(page, /^(?![^]*Palette)[^]*line/, 'the test play after F5', 8000)
                         .catch((error) => error.message);
    check(await page.evaluate(() => window.samePage === true) && !/Palette/.test(testPlay),
          'in the editor F5 plays the level on the same page instead of reloading it');
    await page.reload({waitUntil: 'load'});
    await waitForText(page, /Start New Game/, 'the title after the reload (editor)');
    const back = await gameFile(page, '/game/levels/line.lev');
    check(back !== null && JSON.stringify(back) === JSON.stringify(written),
          `after a reload the level is back in the game's levels folder (${back && back.length} bytes)`);
    await context.close();
  }
} catch (error) {
  failed = error;
} finally {
  await chromium.close();
  server.close();
}
finish(failed);
