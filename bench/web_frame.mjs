// Benchmark of the browser build in headless chromium: the game's frame (events, update, draw
// and present: the work between two waits) on the title screen and in the first level, the
// page's audio mixing (between the frames, on the same thread), and the download size of
// build-web/ compressed with gzip.
// usage: node bench/web_frame.mjs [BUILD_WEB_DIR]   (after make web; node_modules of web/test)
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {gzipSync} from 'node:zlib';
import {launch, screenText, serve, waitForText, watchScreen} from '../web/test/browser.mjs';

const webDir = resolve(process.argv[2] || 'build-web');
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function downloadSize() {
  let raw = 0;
  let gzipped = 0;
  for (const name of readdirSync(webDir)) {
    const path = join(webDir, name);
    if (!statSync(path).isFile()) continue;
    const bytes = readFileSync(path);
    raw += bytes.length;
    gzipped += gzipSync(bytes, {level: 9}).length;
  }
  return {raw, gzipped};
}

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `${sorted.length} frames: median ${at(0.5).toFixed(2)} ms, 95th percentile ${at(0.95).toFixed(2)} ms, ` +
         `worst ${sorted[sorted.length - 1].toFixed(2)} ms`;
}

// The frames' work over seconds of play, measured after a second of warming up.
async function measure(page, seconds) {
  await sleep(1000);
  await page.evaluate(() => { window.frameWork = []; });
  await sleep(seconds * 1000);
  return page.evaluate(() => window.frameWork);
}

const server = await serve(webDir);
const chromium = await launch();
try {
  const page = await chromium.browser.newPage();
  await page.setViewport({width: 1000, height: 800});
  await watchScreen(page);
  await page.goto(server.url, {waitUntil: 'load'});
  await waitForText(page, /Start New Game/, 'the title screen');
  console.log(`title screen: ${summary(await measure(page, 5))}`);
  await page.keyboard.press('Enter');
  await waitForText(page, /Press any key/, 'the first level');
  for (let i = 0; i < 10 && /Press any key/.test(await screenText(page)); i++) {
    await page.keyboard.press('Escape');
    await sleep(500);
  }
  // Pim steps (the solution's first move) and undoes it meanwhile, so moves and their
  // animations are in the figure.
  const walking = (async () => {
    for (let i = 0; i < 6; i++) {
      await page.keyboard.press(i % 2 ? 'KeyZ' : 'KeyD');
      await sleep(700);
    }
  })();
  await page.evaluate(() => { if (Module.pageAudio) Object.assign(Module.pageAudio, {mixTime: 0, blocks: 0}); });
  const level = await measure(page, 5);
  await walking;
  console.log(`first level:  ${summary(level)}`);
  // The page's audio mixes between frames, on the same thread: its share of the time.
  const audio = await page.evaluate(() => Module.pageAudio && {
    state: Module.pageAudio.context.state, rate: Module.pageAudio.context.sampleRate,
    frames: Module.pageAudio.node.bufferSize, mixTime: Module.pageAudio.mixTime, blocks: Module.pageAudio.blocks});
  if (audio && audio.blocks > 0) {
    const perBlock = audio.mixTime / audio.blocks, blockMs = 1000 * audio.frames / audio.rate;
    console.log(`audio (${audio.state}, ${audio.rate} Hz): ${perBlock.toFixed(2)} ms per block of ${audio.frames} ` +
                `frames (${blockMs.toFixed(0)} ms of sound), ${(perBlock / blockMs * 1000 / 60).toFixed(3)} ms per 1/60 s`);
  } else {
    console.log(`audio: none mixed (${audio ? audio.state : 'no Web Audio'})`);
  }
} finally {
  await chromium.close();
  server.close();
}
const size = downloadSize();
console.log(`download: ${(size.raw / 1e6).toFixed(2)} MB, ${(size.gzipped / 1e6).toFixed(2)} MB with gzip`);
