// A first visit on a poor connection: the loading screen is there from the first paint
// (before any script), counts the bytes that arrived while the game's files are on
// their way, says in words when a file stops coming, and its retry starts the game.
'use strict';
const {test} = require('node:test');
const web = require('./support.js');
const {assert} = web;

web.deadline(120);

test('the loading screen is in the page itself, before any script runs', async () => {
  const server = await web.serve();
  const browser = await web.launch();
  try {
    const {page} = await web.phonePage(browser, {javaScriptEnabled: false});
    await page.goto(server.url);
    assert.ok(await page.locator('#loading').isVisible(), 'no loading screen without scripts');
    assert.match(await page.locator('#loading h1').textContent(), /Sprint Hurdles/);
    assert.ok(await page.locator('#bar').isVisible());
  } finally {
    await browser.close();
    await server.close();
  }
});

test('bytes are counted before the wasm arrives; a stalled file gets a sentence and a retry that starts', async () => {
  const server = await web.serve();
  const browser = await web.launch();
  try {
    let stalled = true;
    server.faults.stall = (name) => stalled && name.endsWith('.wasm');
    const {page} = await web.phonePage(browser);
    await page.goto(server.url);
    const barWidth = () => page.evaluate(() => parseFloat(document.querySelector('#bar div').style.width) || 0);
    await page.waitForFunction(() => parseFloat(document.querySelector('#bar div').style.width) > 0, null, {timeout: 15000});
    const part = await barWidth();
    assert.ok(part > 0 && part < 100, `the bar at ${part}% with the wasm held back`);
    assert.match(await page.locator('#status').textContent(), /Loading… \d+\.\d of \d+\.\d MB/);
    assert.equal(await page.evaluate(() => window.sprintGameArrivedMs), undefined, 'the game arrived without its wasm');

    const retry = page.locator('#retry');
    await retry.waitFor({state: 'visible', timeout: 30000});
    assert.match(await page.locator('#status').textContent(), /could not be loaded/);
    assert.ok(await page.locator('#loading').isVisible());

    stalled = false;
    await retry.tap();
    await web.waitForFirstFrame(page);
    await web.until(page, web.readyShown, 'the ready screen after the retry', 30000);
    assert.ok(!(await page.locator('#loading').isVisible()), 'the loading screen stayed over the game');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
