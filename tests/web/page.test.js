// The page around the game: held sound starts with a touch, a hidden page stands the
// race still and saves, a shown one goes on; a browser without WebGL 2, or a game file
// that does not load, gets a sentence instead of a black canvas.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {test} = require('node:test');
const web = require('./support.js');
const {assert} = web;

web.deadline(120);

async function withPage(run, initScript, prepare) {
  const server = await web.serve();
  const browser = await web.launch();
  try {
    const {context, page} = await web.phonePage(browser);
    if (initScript) await context.addInitScript(initScript);
    if (prepare) await prepare(page);
    await page.goto(server.url);
    await run(page);
  } finally {
    await browser.close();
    await server.close();
  }
}

// What the browser does when the player switches away and back (headless Chromium
// never hides a page by itself). Whether a save to IndexedDB runs right after.
function setHidden(page, hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => value});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (value ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
    return window.sprintSaving();
  }, hidden);
}

// Headless Chromium lets sound play from the start, so the test holds it as a phone
// would; only the game's own hook listens to a touch's end.
test('sound the browser holds starts at the end of a touch', async () => {
  await withPage(async (page) => {
    await web.waitForFirstFrame(page);
    await web.until(page, web.readyShown, 'the ready screen', 30000);
    const state = await page.evaluate(async () => {
      await Module.SDL2.audioContext.suspend();
      return Module.SDL2.audioContext.state;
    });
    assert.equal(state, 'suspended');
    await page.evaluate(() => document.dispatchEvent(new Event('touchend')));
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, {timeout: 5000});
  });
});

test('a hidden page stands the race still and saves, and goes on once shown', async () => {
  await withPage(async (page) => {
    await web.waitForFirstFrame(page);
    await web.until(page, web.readyShown, 'the ready screen', 30000);
    await web.tap(page, 'StartBtn');
    await web.until(page, (s) => s.GameStart === true, 'the race start', 15000);

    assert.ok(await setHidden(page, true), 'hiding the page started no save');
    const hidden = await web.state(page);
    await page.waitForTimeout(1000);
    const later = await web.state(page);
    assert.equal(later.frame, hidden.frame, 'frames went on while hidden');
    assert.equal(later.time, hidden.time);

    await setHidden(page, false);
    const shown = await web.until(page, (s) => s.frame > hidden.frame + 5, 'frames after showing the page', 10000);
    assert.ok(shown.time > hidden.time);
    assert.deepEqual(page.errors, []);
  });
});

test('without WebGL 2 the page says so in words', async () => {
  const noWebGl2 = () => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  };
  await withPage(async (page) => {
    const message = page.locator('#message');
    await message.waitFor({state: 'visible', timeout: 10000});
    assert.match(await message.textContent(), /needs WebGL 2/);
    assert.ok(!(await page.locator('#canvas').isVisible()), 'the canvas is still shown');
    assert.equal(await page.evaluate(() => window.sprintState()), null, 'the game started');
  }, noWebGl2);
});

// Where the packed assets hold one file: its byte range in the .data, from the loader script.
function packedRange(file) {
  const entry = new RegExp(`"filename":"${file}","start":(\\d+),"end":(\\d+)`);
  for (const name of fs.readdirSync(process.env.SPRINT_WEB_DIR).filter((n) => n.endsWith('.js'))) {
    const found = fs.readFileSync(path.join(process.env.SPRINT_WEB_DIR, name), 'utf8').match(entry);
    if (found) return {start: Number(found[1]), end: Number(found[2])};
  }
  assert.fail(`${file} is not among the packed assets`);
}

test('a game file that does not load stops the page as it stops the desktop game', async () => {
  const range = packedRange('/assets/Level/Level_Gold.json');
  const damage = (page) => page.route('**/*.data', async (route) => {
    const response = await route.fetch();
    const body = Buffer.from(await response.body());
    body.fill('x', range.start, range.end);
    await route.fulfill({response, body});
  });
  const lines = [];
  await withPage(async (page) => {
    const message = page.locator('#message');
    await message.waitFor({state: 'visible', timeout: 30000});
    assert.match(await message.textContent(), /cannot start the game: the asset Level\/Level_Gold does not load/);
    assert.ok(!(await page.locator('#canvas').isVisible()), 'the canvas is still shown');
    assert.equal(await page.evaluate(() => window.sprintState()), null, 'the game started');
    assert.ok(lines.some((line) => line.includes('sprint-hurdles: cannot start the game: the asset Level/Level_Gold')),
              `no error line in ${JSON.stringify(lines)}`);
  }, null, async (page) => {
    page.on('console', (entry) => lines.push(entry.text()));
    await damage(page);
  });
});
