// The web build's figures beside the desktop build's, from one run (nothing is
// enforced; the targets are printed beside the figures):
//   size    gzipped .wasm + .js + .data of the page
//   start   page load to the first rendered frame in headless Chromium (a fresh
//           profile each time: no HTTP cache, no service worker), and the desktop
//           binary's launch to its first frame (offscreen window) on the same machine
//   frame   a racing frame's main-thread time: the browser's main-loop turn against the
//           desktop binary's scripted frame (step, draw, swap), both at a 540x960 drawable
// Usage: node bench/web_bench.js WEB_DIR DESKTOP_BINARY   (NODE_PATH holding playwright-core)
'use strict';
const {spawn} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const web = require('../tests/web/support.js');

const [webDir, desktop] = process.argv.slice(2);
const RUNS = 5;
// Frames from the start of the first race, all before its guide first stops it.
const RACE_FRAMES = 120;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${value.toFixed(1)} ms`;

function gzippedSizes() {
  const build = JSON.parse(fs.readFileSync(path.join(webDir, 'index.html'), 'utf8').split('/*build*/')[1]);
  const sizes = {};
  for (const ext of ['wasm', 'js', 'data']) {
    const file = path.join(webDir, build.game[ext].url);
    sizes[ext] = zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
  }
  return sizes;
}

// Runs the desktop binary on a script in an offscreen window; the time from its start
// to each `state` line it prints.
function desktopRun(script) {
  return new Promise((resolve, reject) => {
    const started = process.hrtime.bigint();
    const child = spawn(desktop, ['--script', '-', '--data-dir', fs.mkdtempSync('/tmp/web-bench-')], {
      env: {...process.env, SDL_VIDEODRIVER: 'offscreen'},
      stdio: ['pipe', 'pipe', 'inherit'],
    });
    const times = [];
    let buffered = '';
    child.stdout.on('data', (chunk) => {
      buffered += chunk;
      for (let end; (end = buffered.indexOf('\n')) >= 0; buffered = buffered.slice(end + 1)) {
        times.push(Number(process.hrtime.bigint() - started) / 1e6);
      }
    });
    child.on('error', reject);
    child.on('close', (status) => (status === 0 ? resolve(times) : reject(new Error(`${desktop} exited ${status}`))));
    child.stdin.end(script);
  });
}

async function browserStart(browser, url) {
  const {context, page} = await web.phonePage(browser);
  await page.goto(url);
  await web.waitForFirstFrame(page);
  const firstFrame = await page.evaluate(() => window.sprintFirstFrameMs);
  await context.close();
  return firstFrame;
}

// Main-loop turns of a race in progress, timed around emscripten's main-loop hooks.
async function browserRacingFrames(browser, url) {
  const {context, page} = await web.phonePage(browser, {viewport: {width: 540, height: 960}, deviceScaleFactor: 1});
  await page.goto(url);
  await web.waitForFirstFrame(page);
  await web.until(page, web.readyShown, 'the ready screen', 30000);
  await web.tap(page, 'StartBtn');
  await web.until(page, (s) => s.GameStart === true, 'the race start', 15000);
  // Each turn's own time, and the time from one turn's start to the next: what the
  // page's drawing (in the GPU process) and the browser's pacing add to it.
  const turns = await page.evaluate((count) => new Promise((resolve) => {
    const times = [];
    const starts = [];
    Module.preMainLoop = () => { starts.push(performance.now()); };
    Module.postMainLoop = () => {
      times.push(performance.now() - starts[starts.length - 1]);
      if (times.length === count) resolve({times, interval: (starts[count - 1] - starts[0]) / (count - 1)});
    };
  }), RACE_FRAMES);
  const after = await web.state(page);
  if (after.time_scale !== 1) console.warn('frame: the race stood still during the measured frames');
  await context.close();
  return turns;
}

async function main() {
  const sizes = gzippedSizes();
  const total = sizes.wasm + sizes.js + sizes.data;
  console.log(`size   gzipped: wasm ${(sizes.wasm / 1e6).toFixed(2)} MB, js ${(sizes.js / 1e6).toFixed(2)} MB, ` +
              `data ${(sizes.data / 1e6).toFixed(2)} MB, total ${(total / 1e6).toFixed(2)} MB (target <= 5 MB)`);

  const server = await web.serve(webDir);
  const browser = await web.launch();
  try {
    const pageStarts = [];
    const desktopStarts = [];
    for (let i = 0; i < RUNS; ++i) {
      pageStarts.push(await browserStart(browser, server.url));
      desktopStarts.push((await desktopRun('frames 1\nstate\n'))[0]);
    }
    console.log(`start  page load to first frame: median ${ms(median(pageStarts))} of ${RUNS} (target <= 1500 ms); ` +
                `desktop start to first frame: median ${ms(median(desktopStarts))}`);

    const {times, interval} = await browserRacingFrames(browser, server.url);
    const [raceStart, raceEnd] = await desktopRun(`click StartBtn\nuntil racing\nstate\nframes ${RACE_FRAMES}\nstate\n`);
    const desktopFrame = (raceEnd - raceStart) / RACE_FRAMES;
    const browserFrame = times.reduce((a, b) => a + b, 0) / times.length;
    console.log(`frame  racing, 540x960: browser main thread mean ${ms(browserFrame)} (median ${ms(median(times))}) over ${times.length}, ` +
                `one every ${ms(interval)}; desktop mean ${ms(desktopFrame)} over ${RACE_FRAMES}; ` +
                `ratio ${(browserFrame / desktopFrame).toFixed(2)} (target <= 2)`);
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
