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
// The store's own error lines (the game logs some of its ad reports as errors too).
const saveErrors = (s) => errorLines(s).filter((line) => line.includes('PlayerPrefs'));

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

// Where a write lands: the quick copy in localStorage (gone once IndexedDB holds it all).
const quickCopy = (page) => page.evaluate(() => localStorage.getItem('sprint-hurdles-quick:/saves'));
const muted = (s) => s.prefs.SoundMute;

test('a save that hits the quota is told on the ready screen, retried, and later writes are kept', async () => {
  await withPage(async (page, context, url) => {
    // IndexedDB's quota error: the transaction aborts as it commits.
    await context.addInitScript(() => {
      window.refuseSaves = false;
      const transaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
        const started = transaction.call(this, stores, mode, ...rest);
        if (window.refuseSaves && mode === 'readwrite') {
          Object.defineProperty(started, 'error', {get: () => new DOMException('over quota', 'QuotaExceededError')});
          setTimeout(() => started.abort());
        }
        return started;
      };
    });
    await page.goto(url);
    await web.waitForFirstFrame(page);
    const ready = await web.until(page, web.readyShown, 'the ready screen', 30000);
    assert.equal(await page.evaluate(() => window.sprintWidgetRect('saveTips')), null,
                 'the tip shows before any failure');
    const wasMuted = muted(ready) === 1;

    await page.evaluate(() => { window.refuseSaves = true; });
    await web.tap(page, 'soundBtn');
    await page.waitForFunction(() => window.sprintWidgetRect('saveTips') !== null, null, {timeout: 10000});
    const refused = await web.state(page);
    assert.equal(saveErrors(refused).length, 1, JSON.stringify(refused.log));
    assert.match(saveErrors(refused)[0], /cannot write saved data.*QuotaExceededError/);
    assert.ok(await page.evaluate(() => window.sprintSaving()), 'the refused save is not being retried');

    // Space again; the next tap changes the setting back and both reach IndexedDB.
    await page.evaluate(() => { window.refuseSaves = false; });
    await web.tap(page, 'soundBtn');
    await web.until(page, (s) => (muted(s) === 1) === wasMuted, 'the second tap', 5000);
    await page.waitForFunction(() => !window.sprintSaving(), null, {timeout: 30000});
    assert.equal(await quickCopy(page), null, 'IndexedDB never took the whole copy');
    await web.tap(page, 'soundBtn');
    await web.until(page, (s) => (muted(s) === 1) !== wasMuted, 'the third tap', 5000);
    await page.waitForFunction(() => !window.sprintSaving(), null, {timeout: 30000});
    assert.equal(await quickCopy(page), null);
    await page.reload();
    await web.waitForFirstFrame(page);
    const reloaded = await web.until(page, web.readyShown, 'the ready screen after the reload', 30000);
    assert.equal(muted(reloaded) === 1, !wasMuted, 'the last write was dropped');
    assert.deepEqual(errorLines(reloaded), []);
  });
});

test('an IndexedDB that never answers is told on the ready screen and the game plays on', async () => {
  await withPage(async (page, context, url) => {
    await context.addInitScript(() => {
      indexedDB.open = () => ({});
    });
    await page.goto(url);
    await web.waitForFirstFrame(page, 30000);
    const ready = await web.until(page, web.readyShown, 'the ready screen', 30000);
    assert.match(errorLines(ready).join('\n'), /keeps no saved data \(IndexedDB did not answer\)/);
    await page.waitForFunction(() => window.sprintWidgetRect('saveTips') !== null, null, {timeout: 5000});
    await web.tap(page, 'StartBtn');
    await web.until(page, (s) => s.GameStart === true, 'the race start', 15000);
    assert.equal(await quickCopy(page), null, 'a session on no saves wrote a quick copy');
  });
});
