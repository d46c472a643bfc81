// The browser test of screens and touch: on a table of phones, a tablet and desktops at several
// device pixel ratios the picture lies inside the window at the scale the page promises, and a
// swipe neither pans nor zooms the page; on a phone the first level is played by touch alone (a
// mistake undone with the on-screen Undo, the level restarted with Restart, then won by taps),
// with no pointer arrow left where the finger was, then the world map reached, its pause menu
// used and the level entered again, the title's options and the saved game by taps; and a
// hidden tab runs no frames and mixes no sound.
// usage: node devices.mjs BUILD_WEB_DIR LEVTOOL LEVELS_DAT
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {check, finish, launch, screenText, serve, sleep, waitForText, watchScreen} from './browser.mjs';

const [webDir, levtool, levelsDat] = process.argv.slice(2);
if (!webDir || !levtool || !levelsDat) {
  console.error('usage: node devices.mjs BUILD_WEB_DIR LEVTOOL LEVELS_DAT');
  process.exit(2);
}

// The game's first level as the archive ships it: its cells (as the level tool draws them) and
// the solver's optimal moves.
const firstLevel = '0_green/triangular';
function readFirstLevel() {
  const unpacked = mkdtempSync(join(tmpdir(), 'pebbleskip-levels-'));
  try {
    execFileSync(levtool, ['unpack', levelsDat, unpacked]);
    const answer = JSON.parse(execFileSync(levtool, ['solve', join(unpacked, `${firstLevel}.lev`), '--format=json']));
    if (answer.status !== 'solved') throw new Error(`the solver did not solve ${firstLevel}`);
    execFileSync(levtool, ['decompile', join(unpacked, `${firstLevel}.lev`), '-o', join(unpacked, 'first.txt')]);
    const lines = readFileSync(join(unpacked, 'first.txt'), 'utf8').split('\n');
    const field = lines.findIndex((line) => line.startsWith('field '));
    const [originX, originY] = lines[field].split(' ').slice(1).map(Number);
    // A cell is two characters (tile, item) in columns of three; line n shows the cells with
    // dx + 2 dy = n (level_text.cpp).
    const tiles = new Map();
    let player = null;
    lines.slice(field + 1).forEach((line, n) => {
      for (let c = 0; c < line.length; c += 3) {
        if (line[c] === ' ') continue;
        const dx = c / 3;
        const cell = {x: originX + dx, y: originY + (n - dx) / 2};
        tiles.set(`${cell.x},${cell.y}`, line[c]);
        if (line[c + 1] === '@') player = cell;
      }
    });
    return {moves: answer.moves, tiles, player};
  } finally {
    rmSync(unpacked, {recursive: true, force: true});
  }
}
// Solver directions 0-5: up, up-right, down-right, down, down-left, up-left, as cell steps.
const steps = [[0, -1], [1, -1], [1, 0], [0, 1], [-1, 1], [-1, 0]];

// Viewports: phones upright and sideways, a tablet (touch), desktops at device pixel ratios 1,
// 1.25, 1.5 and 2 and a small window. On touch devices the picture fills the room beside the
// buttons as far as its shape allows; on desktops it is shown at `devicePixels` device pixels
// per game pixel (the largest whole number that fits), or fitted below 1 when not even 1 fits.
const viewports = [
  {name: 'Pixel 7 upright', width: 412, height: 915, deviceScaleFactor: 2.625, touch: true},
  {name: 'Pixel 7 sideways', width: 915, height: 412, deviceScaleFactor: 2.625, touch: true},
  {name: 'iPhone 15 upright', width: 393, height: 852, deviceScaleFactor: 3, touch: true},
  {name: 'iPhone 15 sideways', width: 852, height: 393, deviceScaleFactor: 3, touch: true},
  {name: 'tablet upright', width: 820, height: 1180, deviceScaleFactor: 2, touch: true},
  {name: 'desktop 1366x768 at 1', width: 1366, height: 768, deviceScaleFactor: 1, devicePixels: 1},
  {name: 'desktop 1920x1080 at 1', width: 1920, height: 1080, deviceScaleFactor: 1, devicePixels: 2},
  {name: 'desktop 1600x1000 at 1.25', width: 1600, height: 1000, deviceScaleFactor: 1.25, devicePixels: 2},
  {name: 'desktop 1280x720 at 1.5', width: 1280, height: 720, deviceScaleFactor: 1.5, devicePixels: 2},
  {name: 'desktop 1280x800 at 2', width: 1280, height: 800, deviceScaleFactor: 2, devicePixels: 3},
  {name: 'small desktop window', width: 500, height: 420, deviceScaleFactor: 1, below: true},
];

async function setDevice(page, v) {
  await page.setViewport({width: v.width, height: v.height, deviceScaleFactor: v.deviceScaleFactor,
                          isMobile: !!v.touch, hasTouch: !!v.touch, isLandscape: v.width > v.height});
}

// Where the picture is, in page pixels, and the room the page gives it.
function layout(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const r = canvas.getBoundingClientRect();
    const stage = document.getElementById('stage').getBoundingClientRect();
    const pad = document.getElementById('pad');
    return {
      left: r.left, top: r.top, right: r.right, bottom: r.bottom, scale: r.width / canvas.width,
      heightScale: r.height / canvas.height, stageWidth: stage.width, stageHeight: stage.height,
      innerWidth, innerHeight, ratio: devicePixelRatio, padShown: getComputedStyle(pad).display !== 'none',
      scrollX, scrollY, zoom: visualViewport ? visualViewport.scale : 1,
      rendering: getComputedStyle(canvas).imageRendering,
    };
  });
}

// A one-finger swipe over the picture, as the browser's touch input delivers it.
async function swipe(session, fromX, fromY, toX, toY) {
  await session.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: fromX, y: fromY}]});
  for (let i = 1; i <= 5; i++) {
    const x = fromX + (toX - fromX) * i / 5;
    const y = fromY + (toY - fromY) * i / 5;
    await session.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x, y}]});
  }
  await session.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// Taps the point (x, y) of the game's 640x480 picture.
async function tapAt(page, x, y) {
  const box = await layout(page);
  await page.touchscreen.tap(box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale);
}
// Taps one of the page's touch buttons by its words.
async function tapButton(page, label) {
  const box = await page.evaluate((label) => {
    const button = [...document.querySelectorAll('#pad button')].find((b) => b.textContent === label);
    const r = button.getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2, width: r.width, height: r.height};
  }, label);
  await page.touchscreen.tap(box.x, box.y);
  return box;
}
// The game pixel at the middle of a cell, through the view's scroll (hex_projection.h).
async function cellPoint(page, cell) {
  const scroll = await page.evaluate(() => [Module._WebViewScrollX(), Module._WebViewScrollY()]);
  return [46 * cell.x - scroll[0], 18 * cell.x + 36 * cell.y - scroll[1]];
}
async function tapCell(page, cell) {
  const [x, y] = await cellPoint(page, cell);
  await tapAt(page, x, y);
}
// Pim's cell, the score and the moves held for undo, from the page's test hook.
function playState(page) {
  return page.evaluate(() => Module.webPlayState());
}
// Taps a menu entry matching pattern where the game last drew it (the text hook's places).
async function tapText(page, pattern) {
  const at = await page.evaluate((source) => {
    const text = Object.keys(window.textPlaces).find((t) => new RegExp(source).test(t));
    return text && window.textPlaces[text];
  }, pattern.source);
  if (!at) throw new Error(`${pattern} was never drawn`);
  await tapAt(page, at[0] + 10, at[1] + 6);
}
// Taps the pause menu's first entry, "Resume".
const pressResume = (page) => tapText(page, /Resume/);
// The game draws its pointer arrow as character 127 of its font.
const arrowDrawn = async (page) => (await screenText(page)).includes('\x7f');

const level = readFirstLevel();
const server = await serve(resolve(webDir));
const chromium = await launch();
let failed = null;
try {
  const page = await chromium.browser.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await watchScreen(page);
  await setDevice(page, viewports[0]);
  await page.goto(server.url, {waitUntil: 'load'});
  await waitForText(page, /Start New Game/, 'the title screen');
  await sleep(1500);
  check(!(await arrowDrawn(page)), 'a phone\'s title draws no pointer arrow before the first touch');

  for (const v of viewports) {
    await setDevice(page, v);
    await sleep(300);
    const box = await layout(page);
    const inside = box.left >= 0 && box.top >= 0 && box.right <= box.innerWidth + 0.01 && box.bottom <= box.innerHeight + 0.01;
    const square = Math.abs(box.scale - box.heightScale) < 1e-3;
    let scaled;
    if (v.touch) {
      const best = Math.min(box.stageWidth / 640, box.stageHeight / 480);
      scaled = Math.abs(box.scale - best) < 1e-3 && box.padShown && box.scale > 0.55;
    } else if (v.below) {
      scaled = box.scale < 1 && Math.abs(box.scale - Math.min(box.stageWidth / 640, box.stageHeight / 480)) < 1e-3 &&
          !box.padShown;
    } else {
      // CSS lengths are kept in 1/64 pixel: a whole scale of 2 at 1.5 is 1279.99 device pixels wide.
      scaled = Math.abs(box.scale * box.ratio - v.devicePixels) < 1e-4 && box.rendering === 'pixelated' && !box.padShown;
    }
    check(inside && square && scaled,
          `${v.name}: the picture lies inside the window at ${(box.scale * box.ratio).toFixed(3)} device pixels ` +
          `per game pixel (${JSON.stringify(box)})`);
    if (v.touch) {
      const session = await page.createCDPSession();
      const middle = [(box.left + box.right) / 2, (box.top + box.bottom) / 2];
      await swipe(session, middle[0], middle[1], middle[0] - 150, middle[1] - 250);
      await sleep(300);
      const after = await layout(page);
      check(after.scrollX === 0 && after.scrollY === 0 && after.zoom === 1 && after.left === box.left && after.top === box.top,
            `${v.name}: a swipe over the game neither pans nor zooms the page (${JSON.stringify(after)})`);
      await session.detach();
    }
  }

  // Touch play on a phone held upright (a change between touch and mouse reloads the page; the
  // title takes keys and taps once it has faded in).
  await setDevice(page, viewports[0]);
  await waitForText(page, /Start New Game/, 'the title screen on the phone');
  await sleep(1500);
  await tapAt(page, 435, 301);
  await waitForText(page, /Press any key/, 'the help pages after "Start New Game" was tapped');
  for (let i = 0; i < 10 && /Press any key/.test(await screenText(page)); i++) {
    await tapAt(page, 320, 240);
    await sleep(700);
  }
  check(!/Press any key/.test(await screenText(page)), 'taps close the help pages');
  await sleep(500);
  check(!(await arrowDrawn(page)), 'no pointer arrow is drawn after a tap');

  // A mistake: a step onto a tile that is not the first of the optimal moves.
  const start = level.player;
  const first = Number(level.moves[0]);
  const mistake = steps.findIndex(([dx, dy], d) =>
    d !== first && /[^ .]/.test(level.tiles.get(`${start.x + dx},${start.y + dy}`) || ' '));
  const wrong = {x: start.x + steps[mistake][0], y: start.y + steps[mistake][1]};
  const begun = await playState(page);
  check(begun.x === start.x && begun.y === start.y && begun.score === 0, `Pim starts at (${start.x}, ${start.y}) (${JSON.stringify(begun)})`);
  await tapCell(page, wrong);
  await sleep(1000);
  const moved = await playState(page);
  check(moved.x === wrong.x && moved.y === wrong.y && moved.score === 1,
        `a tap on a neighbouring cell moves Pim there (direction ${mistake}: ${JSON.stringify(moved)})`);
  const undo = await tapButton(page, 'Undo');
  check(undo.width >= 44 && undo.height >= 44, `the Undo button is large enough for a thumb (${undo.width}x${undo.height})`);
  await sleep(1200);
  const undone = await playState(page);
  check(undone.x === start.x && undone.y === start.y && undone.score === 0 && undone.held === 0,
        `the on-screen Undo takes the mistake back (${JSON.stringify(undone)})`);
  // The mistake again, then Restart: the level as it began.
  await tapCell(page, wrong);
  await sleep(1000);
  const again = await playState(page);
  await tapButton(page, 'Restart');
  await sleep(2500);
  const restarted = await playState(page);
  check(again.score === 1 && restarted.x === start.x && restarted.y === start.y && restarted.score === 0 && restarted.held === 0,
        `the on-screen Restart starts the level again (${JSON.stringify(again)} then ${JSON.stringify(restarted)})`);
  // The on-screen Menu opens the pause menu, and a tap on "Resume" goes back to the level.
  await tapButton(page, 'Menu');
  const menu = await waitForText(page, /Resume/, 'the pause menu from the Menu button', 5000).catch((error) => error.message);
  check(/Resume/.test(menu), 'the on-screen Menu button opens the pause menu');
  await sleep(800);
  await pressResume(page);
  await sleep(1000);
  check(!/Resume/.test(await screenText(page)), 'a tap on "Resume" closes the pause menu');
  // The win, by taps alone.
  let at = start;
  for (const move of level.moves) {
    if (move === 'j') {
      await tapCell(page, at);
    } else {
      at = {x: at.x + steps[move][0], y: at.y + steps[move][1]};
      await tapCell(page, at);
    }
    await sleep(700);
  }
  await waitForText(page, /Level Complete![^]*Continue/, `the level won by taps (${level.moves})`);
  check(true, `the first level is won by taps alone (${level.moves})`);
  // On to the world map by touch: "Continue" tapped, its help page closed by a tap; there the
  // Menu button opens the pause menu, "Resume" closes it, and a tap on Pim enters the level
  // Pim stands on.
  await sleep(1500);
  await tapText(page, /Continue/);
  await waitForText(page, /Map Screen/, 'the world map\'s help page after "Continue" was tapped', 8000);
  await sleep(800);
  await tapAt(page, 320, 240);
  // The map's own line under its help page, alone once the page is closed.
  const map = await waitForText(page, /^(?![^]*Map Screen)[^]*% Complete/, 'the world map after a tap', 5000)
                  .catch((error) => error.message);
  check(/% Complete/.test(map) && !/Map Screen/.test(map), 'a tap on "Continue" shows the world map, a tap closes its help');
  await tapButton(page, 'Menu');
  const mapMenu = await waitForText(page, /Paused[^]*Resume/, 'the pause menu over the map', 5000).catch((error) => error.message);
  await sleep(800);
  await pressResume(page);
  await sleep(1000);
  check(/Resume/.test(mapMenu) && !/Resume/.test(await screenText(page)), 'on the map Menu opens the pause menu and "Resume" closes it');
  const onMap = await playState(page);
  await tapCell(page, onMap);
  await sleep(2500);
  const entered = await playState(page);
  check(entered.x === start.x && entered.y === start.y && entered.score === 0 && /Triangular/.test(await screenText(page)),
        `a tap on Pim on the map enters the level (${JSON.stringify(onMap)} then ${JSON.stringify(entered)})`);
  // Back to the map and the title by the pause menus, the title's options opened and closed,
  // and the saved game continued, all by taps.
  await tapButton(page, 'Menu');
  await waitForText(page, /Return to Map/, 'the pause menu in the level', 5000);
  await sleep(800);
  await tapText(page, /Return to Map/);
  await waitForText(page, /^(?![^]*Paused)[^]*% Complete/, 'the map again', 8000);
  await sleep(1000);
  await tapButton(page, 'Menu');
  await waitForText(page, /Return to Title/, 'the pause menu on the map', 5000);
  await sleep(800);
  await tapText(page, /Return to Title/);
  await waitForText(page, /Continue game 1/, 'the title with the saved game', 8000);
  await sleep(1500);
  await tapText(page, /Options/);
  const touchedOptions = await waitForText(page, /Toggle Fullscreen[^]*OK/, 'the options by a tap', 5000).catch((error) => error.message);
  await sleep(800);
  await tapText(page, /^(> )?OK( <)?$/);
  await sleep(1200);
  const backAtTitle = await screenText(page);
  check(/Toggle Fullscreen/.test(touchedOptions) && /Continue game 1/.test(backAtTitle) && !/Toggle Fullscreen/.test(backAtTitle),
        'on the title a tap opens the options and a tap on "OK" closes them');
  await tapText(page, /Continue game 1/);
  const continued = await waitForText(page, /^(?![^]*Continue game)[^]*% Complete/, 'the saved game continued by a tap', 8000)
                        .catch((error) => error.message);
  check(/% Complete/.test(continued), 'a tap on "Continue game 1" goes on with the saved game on the map');

  // Hidden: no frames and no sound mixed; shown again, both go on.
  await setDevice(page, viewports[5]);
  await waitForText(page, /Start New Game/, 'the title screen on the desktop');
  await page.keyboard.press('ShiftLeft');  // the page's audio starts with a key
  await sleep(1000);
  const other = await chromium.browser.newPage();
  await other.bringToFront();
  await sleep(500);
  const hidden = await page.evaluate(() => document.visibilityState);
  const before = await page.evaluate(() => ({frames: frameWork.length, blocks: Module.pageAudio ? Module.pageAudio.blocks : -1}));
  await sleep(2000);
  const during = await page.evaluate(() => ({frames: frameWork.length, blocks: Module.pageAudio ? Module.pageAudio.blocks : -1}));
  check(hidden === 'hidden' && during.frames === before.frames && during.blocks === before.blocks,
        `a hidden tab runs no frames and mixes no sound (${hidden}: ${JSON.stringify(before)} then ${JSON.stringify(during)})`);
  await page.bringToFront();
  await sleep(1500);
  const shown = await page.evaluate(() => ({frames: frameWork.length, blocks: Module.pageAudio ? Module.pageAudio.blocks : -1}));
  check(shown.frames > during.frames, `shown again, the game runs on (${JSON.stringify(shown)})`);
  await other.close();
} catch (error) {
  failed = error;
} finally {
  await chromium.close();
  server.close();
}
finish(failed);
