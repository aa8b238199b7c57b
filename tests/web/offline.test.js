// Once loaded, the page starts again with no network, from its service worker's copy.
'use strict';
const {test} = require('node:test');
const web = require('./support.js');
const {assert} = web;

web.deadline(200);

test('the page reloads offline from its service worker', async () => {
  const server = await web.serve();
  const browser = await web.launch();
  try {
    const {context, page} = await web.phonePage(browser);
    await page.goto(server.url);
    await web.waitForFirstFrame(page);
    // The worker has copied every file once it is active.
    await page.evaluate(() => navigator.serviceWorker.ready);

    await context.setOffline(true);
    await page.reload();
    await web.waitForFirstFrame(page);
    const ready = await web.until(page, web.readyShown, 'the ready screen offline', 30000);
    assert.ok(web.button(ready, 'StartBtn').interactable);
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'not served by the worker');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
