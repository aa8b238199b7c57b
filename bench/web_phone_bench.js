// The page as a phone meets it, for this build and (optionally) an older one, side by
// side in one run (nothing is enforced):
//   first visit  bytes over the wire and page load to first frame, on a fast link and on
//                1.6 Mbit/s with 150 ms latency and a 4x slowed CPU (fresh profile each)
//   DPR 3        frame interval while racing at 390x844, and touch to take-off: a tap on
//                the jump button where the first race's guide holds the runner
//   save         collect tap to the progress being durable (the quick copy written, and
//                IndexedDB's copy done)
// Each page is served the way its build was meant to be: this one by scripts/serve-web.py,
// the older one by `python3 -m http.server` (what play.sh used before).
// Usage: node bench/web_phone_bench.js WEB_DIR [OLDER_WEB_DIR]   (NODE_PATH holding playwright-core)
'use strict';
const {spawn} = require('node:child_process');
const net = require('node:net');
const path = require('node:path');
const web = require('../tests/web/support.js');

const [webDir, olderDir] = process.argv.slice(2);
const SERVE = path.join(__dirname, '..', 'scripts', 'serve-web.py');
const FAST_RUNS = 3;
// The slow link is made by the proxy, not by the browser: a service worker's downloads
// would escape the page's own throttling.
const SLOW_LINK = {bytesPerMs: 1.6e6 / 8 / 1000, oneWayMs: 75};
const PHONE_DPR3 = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => (value === undefined ? '-' : `${value.toFixed(0)} ms`);
const mb = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

// A static server for the folder, behind a proxy that counts the bytes it sends.
async function countedServer(folder, modern) {
  const port = await freePort();
  const command = modern ? [SERVE, '--port', String(port), folder]
                         : ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', folder, String(port)];
  const child = spawn('python3', command, {stdio: 'ignore', env: {...process.env, SERVE_WEB_QUIET: '1'}});
  await waitForPort(port);
  const counter = {bytes: 0, slow: false};
  let linkFreeAt = 0;  // all connections share the slow link's bandwidth
  const later = (ms, run) => (ms > 0 ? setTimeout(run, ms) : run());
  const proxy = net.createServer((client) => {
    const upstream = net.connect(port, '127.0.0.1');
    client.on('data', (chunk) => later(counter.slow ? SLOW_LINK.oneWayMs : 0, () => upstream.write(chunk)));
    upstream.on('data', (chunk) => {
      counter.bytes += chunk.length;
      if (!counter.slow) return client.write(chunk);
      const now = Date.now();
      linkFreeAt = Math.max(now + SLOW_LINK.oneWayMs, linkFreeAt) + chunk.length / SLOW_LINK.bytesPerMs;
      later(linkFreeAt - now, () => client.write(chunk));
    });
    upstream.on('end', () => later(Math.max(0, linkFreeAt - Date.now()), () => client.end()));
    client.on('end', () => upstream.end());
    client.on('error', () => upstream.destroy());
    upstream.on('error', () => client.destroy());
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${proxy.address().port}/`, counter,
    close: () => { proxy.close(); child.kill(); },
  };
}

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function waitForPort(port) {
  for (let i = 0; i < 100; ++i) {
    const open = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.destroy(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (open) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`no server on port ${port}`);
}

async function firstVisit(browser, server, slow) {
  const {context, page} = await web.phonePage(browser);
  const cdp = await context.newCDPSession(page);
  server.counter.slow = slow;
  if (slow) await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  const before = server.counter.bytes;
  await page.goto(server.url, {waitUntil: 'commit'});
  await web.waitForFirstFrame(page, 180000);
  const firstFrame = await page.evaluate(() => window.sprintFirstFrameMs);
  // The worker's own downloads count too: what a host sends for a first visit.
  await page.waitForTimeout(slow ? 5000 : 1500);
  const bytes = server.counter.bytes - before;
  server.counter.slow = false;
  await context.close();
  return {firstFrame, bytes};
}

// A racing page at DPR 3: frame interval over a stretch of the first race, each guided
// stop's tap on JUMP to take-off, and the collect tap to the save being durable.
async function phoneRace(browser, server) {
  const {context, page} = await web.phonePage(browser, PHONE_DPR3);
  await context.addInitScript(() => {
    window.benchTouches = [];
    document.addEventListener('touchstart', () => window.benchTouches.push(performance.now()), true);
    window.benchQuickCopies = [];
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      setItem.call(this, key, value);
      if (key.startsWith('sprint-hurdles-quick')) window.benchQuickCopies.push(performance.now());
    };
  });
  await page.goto(server.url);
  await web.waitForFirstFrame(page);
  await web.until(page, web.readyShown, 'the ready screen', 30000);
  const canvas = await page.evaluate(() => `${document.getElementById('canvas').width}x${document.getElementById('canvas').height}`);
  await web.tap(page, 'StartBtn');
  await web.until(page, (s) => s.GameStart === true, 'the race start', 15000);
  const interval = await page.evaluate(() => new Promise((resolve) => {
    const stamps = [];
    const frame = (t) => {
      stamps.push(t);
      if (stamps.length < 121) requestAnimationFrame(frame);
      else resolve((stamps[120] - stamps[0]) / 120);
    };
    requestAnimationFrame(frame);
  }));

  const takeOffs = [];
  for (const end = Date.now() + 150000; Date.now() < end; await page.waitForTimeout(30)) {
    const s = await web.state(page);
    if (web.resultsOpen(s)) break;
    const jump = web.button(s, 'JumpBtn');
    if (!(s.time_scale === 0 && jump && jump.interactable)) continue;
    await web.tap(page, 'JumpBtn');
    const took = await page.waitForFunction(() => {
      const player = window.sprintState().runners.find((r) => r.type === 'Player');
      return ['Jump', 'fly'].includes(player.state) && performance.now();
    }, null, {polling: 'raf', timeout: 10000}).then((handle) => handle.jsonValue()).catch(() => null);
    if (took) takeOffs.push(took - (await page.evaluate(() => window.benchTouches[window.benchTouches.length - 1])));
  }
  await web.until(page, web.resultsOpen, 'the results', 150000);
  await page.waitForTimeout(1000);
  await web.tap(page, 'ReceiveBtn');
  const save = await page.evaluate(() => new Promise((resolve) => {
    const tap = window.benchTouches[window.benchTouches.length - 1];
    let started = false;
    const poll = () => {
      const saving = window.sprintSaving();
      started = started || saving;
      if (started && !saving) {
        const quick = window.benchQuickCopies.find((t) => t >= tap);
        resolve({quick: quick === undefined ? undefined : quick - tap, indexedDb: performance.now() - tap});
      } else if (performance.now() - tap > 10000) {
        resolve({});
      } else {
        setTimeout(poll, 1);
      }
    };
    poll();
  }));
  await context.close();
  return {canvas, interval, takeOff: takeOffs.length ? median(takeOffs) : undefined, takeOffs: takeOffs.length, save};
}

async function measure(name, folder, modern, browser) {
  const server = await countedServer(folder, modern);
  try {
    const fast = [];
    for (let i = 0; i < FAST_RUNS; ++i) fast.push(await firstVisit(browser, server, false));
    const slow = await firstVisit(browser, server, true);
    const race = await phoneRace(browser, server);
    return {name, fast: {firstFrame: median(fast.map((r) => r.firstFrame)), bytes: median(fast.map((r) => r.bytes))}, slow, race};
  } finally {
    server.close();
  }
}

async function main() {
  const browser = await web.launch();
  try {
    const results = [await measure('this build', webDir, true, browser)];
    if (olderDir) results.push(await measure('older build', olderDir, false, browser));
    for (const r of results) {
      console.log(`${r.name.padEnd(12)} first visit, fast: ${mb(r.fast.bytes)}, first frame ${ms(r.fast.firstFrame)} (median of ${FAST_RUNS}); ` +
                  `1.6 Mbit/s + 150 ms + CPU 4x: ${mb(r.slow.bytes)}, first frame ${ms(r.slow.firstFrame)}`);
      console.log(`${''.padEnd(12)} DPR 3 (390x844, canvas ${r.race.canvas}): one frame every ${r.race.interval.toFixed(1)} ms ` +
                  `(${(1000 / r.race.interval).toFixed(1)} fps); touch to take-off median ${ms(r.race.takeOff)} over ${r.race.takeOffs}; ` +
                  `collect to durable: quick copy ${ms(r.race.save.quick)}, IndexedDB ${ms(r.race.save.indexedDb)}`);
    }
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
