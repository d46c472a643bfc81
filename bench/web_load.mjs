// Benchmark of the browser build's first load on a slow link: headless chromium with an empty
// cache on a link throttled to 1.6 Mbit/s down, 0.75 Mbit/s up and 150 ms of latency, the
// folder served compressed as web/serve.mjs serves it. Measures the time from the start of the
// navigation to the game's first drawn frame (the title) and the bytes sent before it, then
// the time until the world map's pictures and the music (late.data) are in, and every byte.
// usage: node bench/web_load.mjs [BUILD_WEB_DIR] [RUNS]   (after make web; node_modules of web/test)
import {resolve} from 'node:path';
import {launch, serve} from '../web/test/browser.mjs';

const webDir = resolve(process.argv[2] || 'build-web');
const runs = Number(process.argv[3] || 3);
const link = {offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8};

const server = await serve(webDir);
const chromium = await launch();
try {
  for (let run = 1; run <= runs; run++) {
    // A browser context of its own: nothing cached, no service worker from an earlier run.
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 1000, height: 800});
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.setCacheDisabled', {cacheDisabled: true});
    await session.send('Network.emulateNetworkConditions', link);
    const received = new Map();  // request id -> bytes on the wire
    const urls = new Map();
    session.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
    session.on('Network.dataReceived', (e) => received.set(e.requestId, (received.get(e.requestId) || 0) + e.encodedDataLength));
    session.on('Network.loadingFinished', (e) => received.set(e.requestId, e.encodedDataLength));
    await page.evaluateOnNewDocument(() => {
      window.Module = {onFirstFrame: () => { window.firstFrameAt = performance.now(); }};
    });
    const total = () => [...received.values()].reduce((a, b) => a + b, 0);
    await page.goto(server.url, {waitUntil: 'domcontentloaded'});
    await page.waitForFunction(() => window.firstFrameAt !== undefined, {timeout: 120000, polling: 50});
    const bytesBeforeTitle = total();
    const firstFrame = await page.evaluate(() => window.firstFrameAt);
    await page.waitForFunction(() => Module.webLateDataArrived, {timeout: 120000, polling: 100});
    const lateAt = await page.evaluate(() => performance.now());
    await new Promise((done) => setTimeout(done, 500));
    const files = [...received.entries()].map(([id, bytes]) => `${urls.get(id).replace(server.url, '') || '/'} ${(bytes / 1e3).toFixed(0)} kB`);
    console.log(`run ${run}: first frame (title) ${(firstFrame / 1000).toFixed(2)} s after the navigation started, ` +
                `${(bytesBeforeTitle / 1e6).toFixed(3)} MB received before it; world map and music in at ` +
                `${(lateAt / 1000).toFixed(2)} s; ${(total() / 1e6).toFixed(3)} MB in all (${files.join(', ')})`);
    await context.close();
  }
} finally {
  await chromium.close();
  server.close();
}
