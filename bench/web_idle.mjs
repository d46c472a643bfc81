// Benchmark of the browser build standing idle: the title screen left alone for a while in
// headless chromium (music on, as a new player finds it), and what it costs: the page's main
// thread busy time (chromium's TaskDuration) and the CPU time of chromium's processes
// (/proc), each as a share of one core, the sound's share and the frames run meanwhile; then the same with the
// tab hidden.
// usage: node bench/web_idle.mjs [BUILD_WEB_DIR] [SECONDS]   (after make web; node_modules of web/test)
import {readFileSync, readdirSync} from 'node:fs';
import {resolve} from 'node:path';
import {launch, serve, waitForText, watchScreen} from '../web/test/browser.mjs';

const webDir = resolve(process.argv[2] || 'build-web');
const seconds = Number(process.argv[3] || 10);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const ticksPerSecond = 100;  // USER_HZ on Linux

// CPU seconds (user + system) of the browser's process and all its descendants.
function chromiumCpu(rootPid) {
  const processes = new Map();  // pid -> {parent, ticks}
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      processes.set(Number(pid), {parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12])});
    } catch {
      // a process that ended meanwhile
    }
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1 && processes.has(p); p = processes.get(p).parent) if (p === rootPid) return true;
    return false;
  };
  let ticks = 0;
  processes.forEach((info, pid) => { if (inTree(pid)) ticks += info.ticks; });
  return ticks / ticksPerSecond;
}

async function taskSeconds(session) {
  const {metrics} = await session.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

async function measure(page, session, profileMark, what) {
  const frames0 = await page.evaluate(() => window.frameWork.length);
  const mix0 = await page.evaluate(() => (Module.pageAudio ? Module.pageAudio.mixTime : 0));
  const task0 = await taskSeconds(session);
  const cpu0 = chromiumCpu(profileMark);
  const start = Date.now();
  await sleep(seconds * 1000);
  const wall = (Date.now() - start) / 1000;
  const task = (await taskSeconds(session)) - task0;
  const cpu = chromiumCpu(profileMark) - cpu0;
  const frames = (await page.evaluate(() => window.frameWork.length)) - frames0;
  const mix = (await page.evaluate(() => (Module.pageAudio ? Module.pageAudio.mixTime : 0))) - mix0;
  console.log(`${what}: main thread ${(100 * task / wall).toFixed(1)} % of a core, all of chromium ` +
              `${(100 * cpu / wall).toFixed(1)} %, of which the sound's mixing and decoding ` +
              `${(mix / wall / 10).toFixed(1)} %; ${(frames / wall).toFixed(1)} frames per second over ${wall.toFixed(1)} s`);
}

const server = await serve(webDir);
const chromium = await launch();
try {
  const profileMark = chromium.browser.process().pid;
  const page = await chromium.browser.newPage();
  await page.setViewport({width: 1000, height: 800});
  await watchScreen(page);
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  await page.goto(server.url, {waitUntil: 'load'});
  await waitForText(page, /Start New Game/, 'the title screen');
  await page.waitForFunction(() => Module.webLateDataArrived, {timeout: 60000});
  // The first key lets the page's audio start: the music plays from here on.
  await page.keyboard.press('ShiftLeft');
  await sleep(3000);
  await measure(page, session, profileMark, 'idle title, shown');
  const other = await chromium.browser.newPage();
  await other.bringToFront();
  await sleep(1000);
  await measure(page, session, profileMark, 'idle title, tab hidden');
} finally {
  await chromium.close();
  server.close();
}
