// Saved progress when the browser's storage fails: a browser with no IndexedDB plays on
// with one line in the log, and a damaged stored database is moved aside for a fresh one.
'use strict';
const {test} = require('node:test');
const web = require('./support.js');
const {assert} = web;

web.deadline(200);

async function withPage(run, contextOptions) {
  const server = await web.serve();
  const browser = await web.launch();
  try {
    const {context, page} = await web.phonePage(browser, contextOptions);
    await run(page, context, server.url);
  } finally {
    await browser.close();
    await server.close();
  }
}

const errorLines = (s) => s.log.filter((line) => line.startsWith('[error]'));

test('without IndexedDB the game starts, says so once, and keeps progress for the session', async () => {
  await withPage(async (page, context, url) => {
    await context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', {value: undefined});
    });
    await page.goto(url);
    await web.waitForFirstFrame(page);
    const ready = await web.until(page, web.readyShown, 'the ready screen', 30000);
    const errors = errorLines(ready);
    assert.equal(errors.length, 1, JSON.stringify(ready.log));
    assert.match(errors[0], /keeps no saved data/);
    await web.tap(page, 'StartBtn');
    await web.until(page, (s) => s.GameStart === true, 'the race start', 15000);
  });
});

test('a damaged stored database is moved aside and a fresh one started', async () => {
  await withPage(async (page, context, url) => {
    await page.goto(url);
    await web.waitForFirstFrame(page);
    await web.until(page, web.readyShown, 'the ready screen', 30000);
    // Garbage where the database was, written through to IndexedDB.
    await page.evaluate(() => new Promise((resolve, reject) => {
      const FS = Module.FS;
      for (const name of FS.readdir('/saves')) {
        if (name.startsWith('prefs.sqlite3')) FS.unlink('/saves/' + name);
      }
      FS.writeFile('/saves/prefs.sqlite3', 'this is not a database '.repeat(200));
      FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }));

    await page.reload();
    await web.waitForFirstFrame(page);
    const ready = await web.until(page, web.readyShown, 'the ready screen after the damage', 30000);
    const errors = errorLines(ready);
    assert.equal(errors.length, 1, JSON.stringify(ready.log));
    assert.match(errors[0], /damaged.*moved aside.*fresh store/);
    const files = await page.evaluate(() => Module.FS.readdir('/saves'));
    const damaged = (names) => names.filter((name) => name.startsWith('prefs.sqlite3.damaged-'));
    assert.equal(damaged(files).length, 1, files.join(' '));
    assert.ok(files.includes('prefs.sqlite3'));

    // The start wrote the moved-aside copy and the fresh store to IndexedDB: the next
    // start finds them, not the damage again.
    await page.waitForFunction(() => !window.sprintSaving(), null, {timeout: 10000});
    await page.reload();
    await web.waitForFirstFrame(page);
    const again = await web.until(page, web.readyShown, 'the ready screen on the next start', 30000);
    assert.deepEqual(errorLines(again), []);
    assert.deepEqual(damaged(await page.evaluate(() => Module.FS.readdir('/saves'))), damaged(files));
  });
});
