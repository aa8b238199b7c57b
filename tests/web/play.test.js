// Whole races on a phone: tap Start, swipe up in the jump regions until the results
// open, look at the screen, collect, reload, and find the progress saved.
'use strict';
const {test} = require('node:test');
const web = require('./support.js');
const {assert} = web;

web.deadline(280);

// Distinct colours in a screenshot's centre rows: a blank or one-colour canvas has one or two.
async function coloursOnScreen(page) {
  const png = await page.screenshot();
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 97) seen.add((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | pixels[i + 2] >> 4);
    return seen.size;
  }, png.toString('base64'));
}

// Tap Start, race, collect the gold at the results: the ready screen after it.
async function raceAndCollect(page, cdp) {
  const before = await web.until(page, web.readyShown, 'the ready screen', 30000);
  await web.tap(page, 'StartBtn');
  await web.until(page, (s) => s.GameStart === true, 'the race start', 15000);
  const raced = await web.race(page, cdp);
  assert.notEqual(raced.state.prefs.Level, null, 'no level saved');
  assert.ok((await coloursOnScreen(page)) > 8, 'the screen at the results is blank');
  await web.tap(page, 'ReceiveBtn');
  const after = await web.until(page, (s) => web.readyShown(s) && s.prefs.Gold > (before.prefs.Gold || 0),
                                'the gold paid', 30000);
  return {...raced, after};
}

// The first race guides the player: it stands still in its regions until the jump
// button is tapped, so the second race is the one that shows the swipes.
test('races played by touch save their level and gold across a reload', async () => {
  const server = await web.serve();
  const browser = await web.launch();
  try {
    const {context, page} = await web.phonePage(browser);
    // Headless Chromium has no vibration: the page's calls are kept instead.
    await context.addInitScript(() => {
      window.buzzes = [];
      navigator.vibrate = (ms) => window.buzzes.push(ms) > 0;
    });
    const cdp = await context.newCDPSession(page);
    await page.goto(server.url);
    await web.waitForFirstFrame(page);
    const fresh = await web.until(page, web.readyShown, 'the ready screen', 30000);
    assert.equal(fresh.prefs.Gold, null, 'a fresh install');

    // The guide stops the runner in Perfect regions for its last jumps: each buzzes.
    await raceAndCollect(page, cdp);
    const buzzes = await page.evaluate(() => window.buzzes);
    assert.ok(buzzes.length > 0, 'no Perfect jump buzzed');
    assert.ok(buzzes.every((ms) => ms > 0 && ms <= 100), `buzzes of ${buzzes} ms`);
    const {swipes, takeOffs, after} = await raceAndCollect(page, cdp);
    assert.ok(swipes > 0, 'no jump region was swiped in');
    assert.ok(takeOffs > 0, `${swipes} swipes made no jump`);

    // The gold's write started a copy to IndexedDB; a reload once it is done finds it.
    await page.waitForFunction(() => !window.sprintSaving(), null, {timeout: 10000});
    await page.reload();
    await web.waitForFirstFrame(page);
    const reloaded = await web.until(page, web.readyShown, 'the ready screen after the reload', 30000);
    assert.equal(reloaded.prefs.Level, after.prefs.Level);
    assert.equal(reloaded.prefs.Gold, after.prefs.Gold);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
