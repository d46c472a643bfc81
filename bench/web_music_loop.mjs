// Measures the browser build's music loop: how far the Ogg Vorbis file the page carries decodes
// from sfxgen's WAV, and whether the page plays it whole and seamlessly, by recording every
// sample it plays from the music's start for a loop and some seconds more and comparing each with
// the decoded loop at the music's volume. Takes about two minutes (the loop plays in real time).
// usage: node bench/web_music_loop.mjs [BUILD_WEB_DIR] [MUSIC_WAV]
//   (after make web; node_modules of web/test; oggdec from vorbis-tools decodes the page's file)
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {launch, serve, waitForText, watchScreen} from '../web/test/browser.mjs';

const webDir = resolve(process.argv[2] || 'build-web');
const wavPath = resolve(process.argv[3] || 'build/game/sounds/music.wav');
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
// The game plays the music at three eighths of full volume (kMusicVolume in
// src/audio/mixer_sound_player.cpp), which SDL_mixer applies to each sample as s * 48 / 128.
const scaled = (sample) => Math.trunc((sample * 48) / 128);

// The samples of a mono 16-bit WAV file, found by its chunks (bounded by the file's length).
function wavSamples(bytes) {
  if (bytes.toString('latin1', 0, 4) !== 'RIFF' || bytes.toString('latin1', 8, 12) !== 'WAVE') {
    throw new Error('not a WAV file');
  }
  for (let at = 12; at + 8 <= bytes.length;) {
    const size = bytes.readUInt32LE(at + 4);
    if (bytes.toString('latin1', at, at + 4) === 'data') {
      const data = bytes.subarray(at + 8, Math.min(bytes.length, at + 8 + size));
      return new Int16Array(data.buffer.slice(data.byteOffset, data.byteOffset + (data.length & ~1)));
    }
    at += 8 + size + (size & 1);
  }
  throw new Error('WAV file without samples');
}

function rms(values) {
  let sum = 0;
  for (const v of values) sum += v * v;
  return Math.sqrt(sum / values.length);
}

const original = wavSamples(readFileSync(wavPath));
const server = await serve(webDir);
const chromium = await launch();
const scratch = mkdtempSync(join(tmpdir(), 'pebbleskip-music-'));
try {
  const page = await chromium.browser.newPage();
  await watchScreen(page);
  // Records what the page's audio plays on its first channel, from the first block on: the
  // recorder wraps the block filler as the page's audio is opened.
  await page.evaluateOnNewDocument((capacity) => {
    window.played = new Int16Array(capacity);
    window.playedLength = 0;
    let audio = null;
    Object.defineProperty(window.Module, 'pageAudio', {
      get: () => audio,
      set: (opened) => {
        audio = opened;
        if (!opened) return;
        const fill = opened.node.onaudioprocess;
        opened.node.onaudioprocess = (event) => {
          fill(event);
          const data = event.outputBuffer.getChannelData(0);
          for (let i = 0; i < data.length && window.playedLength < capacity; i++) {
            window.played[window.playedLength++] = Math.round(data[i] * 32768);
          }
        };
      },
    });
  }, original.length + 22050 * 30);
  await page.goto(server.url, {waitUntil: 'load'});
  await waitForText(page, /Start New Game/, 'the title screen');

  // The file the page carries, decoded on this machine by Debian's libvorbis.
  const ogg = await page.evaluate(() => Array.from(FS.readFile('/data/sounds/music.ogg')));
  writeFileSync(join(scratch, 'music.ogg'), Buffer.from(ogg));
  execFileSync('oggdec', ['--quiet', '-o', join(scratch, 'decoded.wav'), join(scratch, 'music.ogg')]);
  const decoded = wavSamples(readFileSync(join(scratch, 'decoded.wav')));
  const n = Math.min(decoded.length, original.length);
  const error = Array.from({length: n}, (_, i) => decoded[i] - original[i]);
  const edge = 2048;
  console.log(`file: ${(ogg.length / 1e6).toFixed(2)} MB, ${((ogg.length * 8) / (original.length / 22050) / 1000).toFixed(0)} kbit/s; ` +
              `decoded ${decoded.length} samples, the WAV ${original.length}`);
  console.log(`decoded against the WAV: ${(20 * Math.log10(rms(original) / rms(error))).toFixed(1)} dB ` +
              `(error RMS ${rms(error).toFixed(1)} of ${rms(original).toFixed(0)}; first ${edge} samples ` +
              `${rms(error.slice(0, edge)).toFixed(1)}, last ${edge} ${rms(error.slice(n - edge)).toFixed(1)})`);

  // A key, as a player's first, lets a browser start the page's audio; Shift does nothing else.
  await page.keyboard.press('ShiftLeft');
  const seconds = decoded.length / 22050 + 8;
  await sleep(seconds * 1000);
  const base64 = await page.evaluate(() => {
    const bytes = new Uint8Array(window.played.buffer, 0, window.playedLength * 2);
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return btoa(text);
  });
  const raw = Buffer.from(base64, 'base64');
  const played = new Int16Array(raw.buffer.slice(raw.byteOffset, raw.byteOffset + raw.length));
  // The music starts with the first sample that sounds, matched to the loop's first that does.
  const start = played.findIndex((v) => v !== 0) - decoded.findIndex((v) => scaled(v) !== 0);
  if (start < 0) throw new Error('no music was played');
  let differing = 0;
  let worst = 0;
  for (let k = start; k < played.length; k++) {
    const d = Math.abs(played[k] - scaled(decoded[(k - start) % decoded.length]));
    if (d) differing++;
    worst = Math.max(worst, d);
  }
  const compared = played.length - start;
  const seam = start + decoded.length;
  const around = (samples) => Array.from(samples).join(' ');
  console.log(`played: ${compared} samples from the music's start (${(compared / decoded.length).toFixed(2)} loops), ` +
              `${differing} differ from the decoded loop, by at most ${worst}`);
  if (seam + 4 <= played.length) {
    console.log(`at the seam: played ${around(played.subarray(seam - 4, seam + 4))}; decoded loop's last and first ` +
                `${around([...decoded.subarray(-4), ...decoded.subarray(0, 4)].map(scaled))}`);
  } else {
    console.log('the recording ended before the seam');
  }
} finally {
  rmSync(scratch, {recursive: true, force: true});
  await chromium.close();
  server.close();
}
