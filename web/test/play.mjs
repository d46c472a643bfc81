// The browser test: in Debian's headless chromium, hear the music after the first key and turn it
// off, start a new game, close the help, win the first level with the solver's optimal moves,
// reload, and find the saved game on the title; an older tab meanwhile writes nothing over it;
// at the end, with the server gone, the game still starts from the service worker's copy.
// usage: node play.mjs BUILD_WEB_DIR LEVTOOL LEVELS_DAT [--screenshots DIR]
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {check, choose, finish, launch, press, screenText, serve, sleep, waitForText, watchScreen} from './browser.mjs';

const [webDir, levtool, levelsDat, ...rest] = process.argv.slice(2);
if (!webDir || !levtool || !levelsDat) {
  console.error('usage: node play.mjs BUILD_WEB_DIR LEVTOOL LEVELS_DAT [--screenshots DIR]');
  process.exit(2);
}
const shotsAt = rest[0] === '--screenshots' ? resolve(rest[1]) : null;

// The game's first level (firstLevelName in src/progress/world_map.cpp), from the archive the
// page ships (LEVELS_DAT, packed into game.data), and the solver's optimal answer for it.
const firstLevel = '0_green/triangular.lev';
// Solver moves 0-5 step up, up-right, down-right, down, down-left, up-left; j jumps.
const moveKeys = {0: 'w', 1: 'e', 2: 'd', 3: 's', 4: 'a', 5: 'q', j: ' '};

function optimalMoves() {
  const unpacked = mkdtempSync(join(tmpdir(), 'pebbleskip-levels-'));
  try {
    execFileSync(levtool, ['unpack', levelsDat, unpacked]);
    const answer = JSON.parse(execFileSync(levtool, ['solve', join(unpacked, firstLevel), '--format=json']));
    if (answer.status !== 'solved') throw new Error(`the solver did not solve ${firstLevel}`);
    return answer.moves;
  } finally {
    rmSync(unpacked, {recursive: true, force: true});
  }
}


// Moves the pointer over the point (x, y) of the game's 640x480 picture.
async function pointAt(page, x, y) {
  const box = await page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return {left: r.left, top: r.top, scale: r.width / c.width};
  });
  await page.mouse.move(box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale, {steps: 4});
}


async function shot(page, name) {
  if (shotsAt) await page.screenshot({path: join(shotsAt, name), clip: await page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height};
  })});
}

// The page's audio over a second of the game's sound after every effect has died away (the
// longest is 1.3 s): its state, the blocks mixed so far and the loudest sample, here only the
// music's.
async function quietSecond(page) {
  await sleep(2000);
  await page.evaluate(() => { if (Module.pageAudio) Module.pageAudio.loudest = 0; });
  await sleep(1000);
  return page.evaluate(() => Module.pageAudio &&
      {state: Module.pageAudio.context.state, blocks: Module.pageAudio.blocks, loudest: Module.pageAudio.loudest});
}


const moves = optimalMoves();
const server = await serve(resolve(webDir));
const chromium = await launch();
let failed = null;
try {
  // A tab opened before the one played below: the newer tab takes the saves over, and this one,
  // told so, writes nothing more, so its option change later cannot undo the other's progress.
  const older = await chromium.browser.newPage();
  await older.setViewport({width: 700, height: 560});
  await watchScreen(older);
  await older.goto(server.url, {waitUntil: 'load'});
  await waitForText(older, /Start New Game/, 'the title screen in the older tab');

  const page = await chromium.browser.newPage();
  await page.bringToFront();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  // The game's own log (every file it opens) when asked for: PEBBLESKIP_WEB_LOG=1.
  if (process.env.PEBBLESKIP_WEB_LOG) page.on('console', (message) => console.log('page:', message.text()));
  // Room for the picture at twice its size: the pointer must map through the scaling.
  await page.setViewport({width: 1320, height: 1010});
  await watchScreen(page);
  await page.goto(server.url, {waitUntil: 'load'});

  const title = await waitForText(page, /Start New Game/, 'the title screen');
  check(!/Continue game/.test(title), 'a fresh browser has no saved game');
  check(await page.evaluate(() => document.activeElement === document.getElementById('screen')),
        'the game has the keyboard on load');
  // The title fades in; keys count once it is up.
  await sleep(1500);
  const scale = await page.$eval('#screen', (c) => c.getBoundingClientRect().width / c.width);
  check(scale === 2, `the picture is shown at the largest whole scale that fits (${scale})`);
  if (shotsAt) await page.screenshot({path: join(shotsAt, 'web_title.png')});
  // A browser holds the page's audio until the first key (headless chromium does not wait for
  // it), and the music loop then starts. Shift is a key the menus ignore.
  await press(page, 'ShiftLeft');
  const music = await quietSecond(page);
  check(music && music.state === 'running' && music.blocks > 0 && music.loudest > 1000,
        `the music plays after the first key (audio ${music && music.state}, loudest sample ${music && music.loudest})`);
  // An option changed is written to options.txt, which is kept like a save: the only file
  // written before this reload.
  await choose(page, /Options/, '"Options"');
  const firstOptions = await waitForText(page, /Assists \(sign, hints\): Off[^]*OK/, 'the options with the assists off by default', 5000);
  // The page picks the picture's size: the desktop's window sizes are not offered.
  check(/Toggle Fullscreen/.test(firstOptions) && !/Window Size|Picture:/.test(firstOptions),
        `the options offer full screen but no window size or picture fit (${JSON.stringify(firstOptions.split('\n'))})`);
  await choose(page, /Assists \(sign, hints\): Off/, 'the assists option');
  await waitForText(page, /Assists \(sign, hints\): On/, 'the assists turned on', 5000);
  await choose(page, /Music: On/, 'the music option');
  await waitForText(page, /Music: Off/, 'the music turned off', 5000);
  const musicOff = await quietSecond(page);
  check(musicOff && musicOff.state === 'running' && musicOff.loudest === 0,
        `"Music: Off" stops the music (audio ${musicOff && musicOff.state}, loudest sample ${musicOff && musicOff.loudest})`);
  await choose(page, /OK/, '"OK"');
  await waitForText(page, /Start New Game/, 'the title screen after the options', 5000);
  await sleep(1000);
  await page.reload({waitUntil: 'load'});
  await waitForText(page, /Start New Game/, 'the title screen after the first reload');
  await sleep(1500);
  await press(page, 'ShiftLeft');
  const reloaded = await quietSecond(page);
  check(reloaded && reloaded.state === 'running' && reloaded.loudest === 0,
        `after a reload the music stays off (audio ${reloaded && reloaded.state}, loudest sample ${reloaded && reloaded.loudest})`);
  await choose(page, /Options/, '"Options" after the reload');
  const options = await waitForText(page, /Assists \(sign, hints\): O(n|ff)[^]*Music: O(n|ff)/, 'the options after the reload', 5000);
  check(/Assists \(sign, hints\): On/.test(options), 'after a reload the options keep the assists turned on');
  check(/Music: Off/.test(options), 'after a reload the options keep the music turned off');
  await choose(page, /OK/, '"OK" after the reload');
  await waitForText(page, /Start New Game/, 'the title screen after the options', 5000);
  // The menu follows the pointer; a click on "Start New Game" starts the game.
  await pointAt(page, 435, 412);
  await waitForText(page, /> Quit </, 'the pointer on "Quit"', 5000);
  await pointAt(page, 435, 301);
  await waitForText(page, /> Start New Game </, 'the pointer on "Start New Game"', 5000);
  check(true, 'the pointer picks menu items through the scaling');
  await page.mouse.down();
  await sleep(40);
  await page.mouse.up();
  // The first level opens with its help pages, each waiting for a key.
  await waitForText(page, /Press any key/, 'the help pages of the first level');
  await shot(page, 'web_first_level_help.png');
  for (let page_ = 0; page_ < 10 && /Press any key/.test(await screenText(page)); page_++) {
    await press(page, 'Escape');
    await sleep(600);
  }
  check(!/Press any key/.test(await screenText(page)), 'the help pages close');
  await shot(page, 'web_level.png');
  // F9 writes the picture as a PNG file beside the saves (libpng, compiled for the browser).
  await press(page, 'F9');
  await sleep(500);
  const png = await page.evaluate(() => {
    const path = '/game/screenshot000.png';
    if (!FS.analyzePath(path).exists) return null;
    const bytes = FS.readFile(path);
    const word = (at) => ((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]) >>> 0;
    return {
      signature: Array.from(bytes.subarray(0, 8)).join(','),
      chunk: String.fromCharCode(...bytes.subarray(12, 16)),
      width: word(16),
      height: word(20),
      size: bytes.length,
    };
  });
  check(png !== null && png.signature === '137,80,78,71,13,10,26,10' && png.chunk === 'IHDR' && png.width === 640 &&
            png.height === 480 && png.size > 1000,
        `F9 writes a 640x480 PNG screenshot (${JSON.stringify(png)})`);
  // ... and the page copies it into IndexedDB at once, before any save is written.
  await sleep(1000);
  const stored = await page.evaluate(() => new Promise((done) => {
    const request = indexedDB.open('/game');
    request.onerror = () => done(false);
    request.onsuccess = () => {
      const read = request.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/game/screenshot000.png');
      read.onerror = () => done(false);
      read.onsuccess = () => done(read.result !== undefined);
    };
  }));
  check(stored, 'the screenshot is kept in IndexedDB as soon as it is written');
  // Heard from here on: the moves, not the menu's chime (the music is off).
  await page.evaluate(() => { if (Module.pageAudio) Module.pageAudio.loudest = 0; });

  for (const move of moves) {
    await press(page, moveKeys[move]);
    await sleep(700);
  }
  // A banner shows at once; the level-complete screen with its score and "Continue" follows.
  await waitForText(page, /Level Complete![^]*Continue/, `the level-complete screen after the moves ${moves}`);
  check(true, `the first level won with the optimal moves ${moves}`);
  // The page's audio, resumed by the first key, played the moves' effects.
  const audio = await page.evaluate(() => Module.pageAudio &&
      {state: Module.pageAudio.context.state, rate: Module.pageAudio.context.sampleRate, loudest: Module.pageAudio.loudest});
  check(audio && audio.state === 'running' && audio.loudest > 1000,
        `the moves are heard (audio ${audio && audio.state} at ${audio && audio.rate} Hz, loudest sample ${audio && audio.loudest})`);
  await sleep(800);
  await shot(page, 'web_level_complete.png');
  // The win is saved as the screen opens; the page then copies the save to IndexedDB.
  const saved = await page.evaluate(() => FS.analyzePath('/game/save1.dat').exists);
  check(saved, 'the win is saved as save1.dat');
  await sleep(1000);

  // The older tab says it no longer saves; its option change (sound off) is not kept.
  await older.bringToFront();
  const told = await waitForText(older, /Progress is no longer saved here:[^]*another tab/, 'the older tab\'s notice', 8000)
                   .catch((error) => error.message);
  check(/Progress is no longer saved here/.test(told), 'the older tab says that the newer one now keeps the progress');
  await sleep(2000);
  await choose(older, /Options/, '"Options" in the older tab');
  await choose(older, /Sound: On/, 'the sound option in the older tab');
  await waitForText(older, /Sound: Off/, 'the sound turned off in the older tab', 5000);
  await choose(older, /OK/, '"OK" in the older tab');
  await sleep(1000);
  await page.bringToFront();

  await page.reload({waitUntil: 'load'});
  const again = await waitForText(page, /Continue game 1/, 'the saved game after a reload');
  check(/Continue game 1/.test(again), 'after a reload the title screen offers "Continue game 1"');

  // The button takes the page to the browser's full screen and gives the keyboard back.
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement !== null, {timeout: 5000});
  const full = await page.evaluate(() => ({
    whole: document.fullscreenElement === document.body,
    focused: document.activeElement === document.getElementById('screen'),
  }));
  check(full.whole && full.focused, 'the full-screen button shows the page full screen (the game with its buttons), keys still going to it');
  // Alt+Return, the desktop's full-screen key, leaves the browser's full screen and enters it again.
  const altReturn = async () => {
    await page.keyboard.down('Alt');
    await press(page, 'Enter');
    await page.keyboard.up('Alt');
  };
  await altReturn();
  await page.waitForFunction(() => document.fullscreenElement === null, {timeout: 5000});
  await altReturn();
  await page.waitForFunction(() => document.fullscreenElement !== null, {timeout: 5000});
  check(await page.evaluate(() => document.activeElement === document.getElementById('screen')),
        'Alt+Return leaves and enters full screen, keys still going to the game');
  // The options menu's switch is the same as the key: it leaves the browser's full screen.
  await choose(page, /Options/, '"Options" in full screen');
  const shownOptions = await waitForText(page, /Sound: O(n|ff)/, 'the options in full screen', 5000);
  check(/Sound: On/.test(shownOptions) && /Assists \(sign, hints\): On/.test(shownOptions),
        'the options are this tab\'s: the older tab\'s change was not written over them');
  await choose(page, /Toggle Fullscreen/, '"Toggle Fullscreen"');
  await page.waitForFunction(() => document.fullscreenElement === null, {timeout: 5000});
  check(true, 'the options menu\'s "Toggle Fullscreen" leaves the browser\'s full screen');

  // Offline: once the service worker has kept the build, a visit with the server gone still
  // reaches the title, with the saved game.
  const kept = await page.evaluate(() => navigator.serviceWorker.ready.then(() => caches.keys()));
  server.close();
  await page.reload({waitUntil: 'load'});
  const offline = await waitForText(page, /Continue game 1/, 'the title with the server gone', 20000).catch((error) => error.message);
  check(/Continue game 1/.test(offline), `with the network gone a second visit plays from the service worker's cache (${kept})`);
} catch (error) {
  failed = error;
} finally {
  await chromium.close();
  server.close();
}
finish(failed);
