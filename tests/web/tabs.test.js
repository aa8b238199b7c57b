// The gold of a race against the ways a browser loses it: a reload 50 ms after the
// collect tap, a second tab of the game, and the first tab going on once the second
// took over (it must never write its older copy over the newer one).
'use strict';
const {test} = require('node:test');
const web = require('./support.js');
const {assert} = web;

web.deadline(280);

const gold = (s) => s.prefs.Gold || 0;
const muted = (s) => s.prefs.SoundMute === 1;

async function hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

test('collected gold survives a reload 50 ms after the tap, and a second tab cannot lose it', async () => {
  const server = await web.serve();
  const browser = await web.launch();
  try {
    const {context, page} = await web.phonePage(browser);
    const cdp = await context.newCDPSession(page);
    await page.goto(server.url);
    await web.waitForFirstFrame(page);
    const fresh = await web.until(page, web.readyShown, 'the ready screen', 30000);
    await web.tap(page, 'StartBtn');
    await web.until(page, (s) => s.GameStart === true, 'the race start', 15000);
    await web.race(page, cdp);

    await web.tap(page, 'ReceiveBtn');
    await page.waitForTimeout(50);
    const collected = gold(await web.state(page));
    // Durable by now: in the quick copy, or IndexedDB's copy already done.
    const durable = await page.evaluate(() => {
      const quick = JSON.parse(localStorage.getItem('sprint-hurdles-quick:/saves') || 'null');
      return quick ? quick.keys.Gold : !window.sprintSaving() && 'in IndexedDB';
    });
    await page.reload();
    assert.ok(collected > gold(fresh), 'the tap had not collected the gold after 50 ms');
    assert.ok(durable === collected || durable === 'in IndexedDB', `50 ms after the tap the saved gold is ${durable}`);
    await web.waitForFirstFrame(page);
    const reloaded = await web.until(page, web.readyShown, 'the ready screen after the reload', 30000);
    assert.equal(gold(reloaded), collected, 'the gold of the collect was lost');

    // A second tab waits for a tap to play, then plays from what the first saved.
    const second = await web.watchedPage(context);
    await second.goto(server.url);
    await second.locator('#elsewhere').waitFor({state: 'visible', timeout: 30000});
    assert.match(await second.locator('#elsewhere-text').textContent(), /open in another tab/);
    assert.equal(await second.evaluate(() => window.sprintState()), null, 'the second tab started a game');
    await second.locator('#play-here').tap();
    await web.waitForFirstFrame(second);
    const taken = await web.until(second, web.readyShown, 'the ready screen in the second tab', 30000);
    assert.equal(gold(taken), collected);

    // The first tab stands still and says so; what it does after saves nothing.
    await page.locator('#elsewhere').waitFor({state: 'visible', timeout: 5000});
    assert.match(await page.locator('#elsewhere-text').textContent(), /played in another tab/);
    await web.tap(second, 'soundBtn');
    const changed = await web.until(second, (s) => muted(s) !== muted(taken), 'the sound tap', 5000);
    await second.waitForFunction(() => !window.sprintSaving(), null, {timeout: 15000});
    await page.evaluate(() => Module.resumeMainLoop());
    await web.tap(page, 'soundBtn');
    await page.waitForTimeout(300);
    await hide(page);
    await page.waitForTimeout(300);
    await second.reload();
    await web.waitForFirstFrame(second);
    const after = await web.until(second, web.readyShown, 'the second tab reloaded', 30000);
    assert.equal(gold(after), collected);
    assert.equal(muted(after), muted(changed), 'the stale tab wrote its copy');
    assert.deepEqual([...page.errors, ...second.errors], []);
  } finally {
    await browser.close();
    await server.close();
  }
});
