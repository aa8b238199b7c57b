// Shared by the browser tests: the built page served on 127.0.0.1, a phone-sized
// headless Chromium, and the page's game as the tests see it (its state report, its
// widgets in CSS pixels, touches). Everything stops by itself: the server and the
// browser close when a test ends, and a deadline ends a test that hangs.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const {chromium} = require('playwright-core');

const WEB_DIR = process.env.SPRINT_WEB_DIR;
const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
const LOGICAL = {width: 1080, height: 1920};
const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// Ends the process if the test has not finished in time.
function deadline(seconds) {
  setTimeout(() => {
    console.error(`browser test: no end after ${seconds} s`);
    process.exit(1);
  }, seconds * 1000).unref();
}

// The page's folder over HTTP on a free port of 127.0.0.1, sent with no-store (the worst
// host: whatever the service worker keeps is its own doing). The returned `faults` make
// it misbehave for the files whose names they accept: `stall` takes the request and
// never answers, `cut` sends the headers and half the body, then drops the connection.
// `requested` lists every path asked for.
async function serve(folder = WEB_DIR) {
  const dir = path.resolve(folder);
  const faults = {stall: () => false, cut: () => false};
  const requested = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    requested.push(name);
    const file = path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    if (faults.stall(name)) return;
    const bytes = fs.readFileSync(file);
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Length': bytes.length,
      'Cache-Control': 'no-store',
    });
    if (faults.cut(name)) {
      response.write(bytes.subarray(0, bytes.length >> 1), () => response.destroy());
      return;
    }
    response.end(bytes);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const close = () => {
    server.closeAllConnections();
    return new Promise((resolve) => server.close(resolve));
  };
  return {url, faults, requested, close};
}

async function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--enable-unsafe-swiftshader', '--no-sandbox'],
    headless: true,
  });
}

// A phone page whose console errors and uncaught exceptions are collected.
async function phonePage(browser, contextOptions = {}) {
  const context = await browser.newContext({...PHONE, ...contextOptions});
  return {context, page: await watchedPage(context)};
}

// Another page of the context, its errors collected the same way.
async function watchedPage(context) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  return page;
}

async function waitForFirstFrame(page, timeoutMs = 60000) {
  await page.waitForFunction(() => window.sprintFirstFrameMs !== undefined, null, {timeout: timeoutMs});
}

const state = (page) => page.evaluate(() => window.sprintState());

// Polls the state report until `holds(state)`; the last state read.
async function until(page, holds, what, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const current = await state(page);
    if (current && holds(current)) return current;
    if (Date.now() > end) assert.fail(`${what}: not after ${timeoutMs} ms; last state ${JSON.stringify(current)}`);
    await page.waitForTimeout(100);
  }
}

// Logical screen pixels (origin bottom left) to the page's CSS pixels, through the
// letterboxed viewport the game draws into.
async function toCss(page, point) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height};
  });
  const scale = Math.min(box.width / LOGICAL.width, box.height / LOGICAL.height);
  const left = box.x + (box.width - LOGICAL.width * scale) / 2;
  const bottom = box.y + box.height - (box.height - LOGICAL.height * scale) / 2;
  return {x: left + point.x * scale, y: bottom - point.y * scale};
}

// The centre of a widget a tap reaches, in CSS pixels; null when it is hidden or covered.
async function widget(page, name) {
  const centre = await page.evaluate((n) => window.sprintWidget(n), name);
  return centre && toCss(page, centre);
}

async function tap(page, name) {
  const at = await widget(page, name);
  assert.ok(at, `${name} is not on screen`);
  await page.touchscreen.tap(at.x, at.y);
}

// A quick flick upwards from the screen's centre. Its touches go out without waiting
// on one another: a software-rendered page answers each one a few frames late, and a
// swipe paced by those answers would end long after the runner left the region.
async function swipeUp(page, cdp, logicalDistance = 400) {
  const from = await toCss(page, {x: LOGICAL.width / 2, y: LOGICAL.height / 2});
  const to = await toCss(page, {x: LOGICAL.width / 2, y: LOGICAL.height / 2 + logicalDistance});
  const point = (t) => [{x: from.x, y: from.y + (to.y - from.y) * t, id: 1}];
  const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
  await Promise.all([
    touch('touchStart', point(0)),
    ...[0.25, 0.5, 0.75, 1].map((t) => touch('touchMove', point(t))),
    touch('touchEnd', []),
  ]);
}

const visible = (s, panel) => s.panels && s.panels.includes(panel);
const button = (s, name) => (s.buttons || []).find((b) => b.name === name);
// The results panel or the treasure box is up.
const resultsOpen = (s) => visible(s, 'OutGame') || visible(s, 'BoxGO');
const readyShown = (s) => visible(s, 'ReadyGame') && !!button(s, 'StartBtn');

// After a swipe: whether the player's runner took off. Read on every animation frame,
// as a jump is over in a fraction of a second; a guided pause, or the runner doing
// anything else than running (a knocked hurdle, the finish), ends the wait without one.
async function tookOff(page) {
  const outcome = await page.waitForFunction(() => {
    const s = window.sprintState();
    const player = s.runners.find((r) => r.type === 'Player');
    if (['Jump', 'fly'].includes(player.state)) return 'took off';
    return s.time_scale === 0 || player.state !== 'Run' ? 'no jump' : false;
  }, null, {polling: 'raf', timeout: 10000});
  return (await outcome.jsonValue()) === 'took off';
}

// Plays the race: a swipe in each Perfect region the runner runs into, counting the
// take-offs they make. A first race that guides the player stands still in its
// regions until the jump button is tapped, as a player would.
async function race(page, cdp) {
  let swipes = 0;
  let takeOffs = 0;
  for (const end = Date.now() + 150000; Date.now() < end; await page.waitForTimeout(30)) {
    const s = await state(page);
    if (resultsOpen(s)) return {state: s, swipes, takeOffs};
    const jump = button(s, 'JumpBtn');
    if (s.time_scale === 0 && jump && jump.interactable) {
      await tap(page, 'JumpBtn');
      continue;
    }
    if ((await page.evaluate(() => window.sprintJumpRegion())) !== 'PrefectJumpRegion') continue;
    await swipeUp(page, cdp);
    swipes++;
    if (await tookOff(page)) takeOffs++;
  }
  assert.fail('the results never opened');
}

module.exports = {
  assert, deadline, serve, launch, phonePage, watchedPage, waitForFirstFrame, state, until, toCss, widget, tap, swipeUp,
  visible, button, resultsOpen, readyShown, race, LOGICAL,
};
