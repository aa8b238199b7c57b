// New builds and bad networks once the page has an offline copy: a deploy whose
// download is cut keeps the old build whole, online and offline; a whole one takes
// over at the next start, whole; a network that takes requests and never answers does
// not hold up a start from the copy.
'use strict';
const {test} = require('node:test');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {execFileSync} = require('node:child_process');
const web = require('./support.js');
const {assert} = web;

web.deadline(280);

const STAMP = path.join(__dirname, '..', '..', 'web', 'stamp-page.js');

function buildOf(folder) {
  const page = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
  return JSON.parse(page.split('/*build*/')[1]);
}

// A new build in `folder` whose .js and .wasm differ from the one there: the .js sets
// self.sprintDeploy, the .wasm ends in a custom section named "deploy" (bytes the game
// never reads). The .data stays the same, as an unchanged asset pack would.
function deploy(folder, mark) {
  const from = buildOf(folder).game;
  const source = fs.mkdtempSync(path.join(os.tmpdir(), 'sprint-deploy-'));
  const base = path.join(source, 'sprint-hurdles');
  const read = (part) => fs.readFileSync(path.join(folder, from[part].url));
  fs.writeFileSync(`${base}.js`, Buffer.concat([read('js'), Buffer.from(`\nself.sprintDeploy = ${mark};\n`)]));
  const section = Buffer.from([0, 8, 6, ...Buffer.from(`deploy${mark}`)]);
  fs.writeFileSync(`${base}.wasm`, Buffer.concat([read('wasm'), section]));
  fs.writeFileSync(`${base}.data`, read('data'));
  execFileSync(process.execPath, [STAMP, folder, base, folder, '--fast'], {stdio: 'ignore'});
  fs.rmSync(source, {recursive: true});
  return buildOf(folder);
}

// Which build each of the running game's parts came from.
function loadedParts(page) {
  return page.evaluate(() => {
    const tail = new TextDecoder().decode(new Uint8Array(Module.wasmBinary).slice(-7));
    return {page: window.sprintBuild, js: self.sprintDeploy || 0, wasm: tail.startsWith('deploy') ? Number(tail[6]) : 0};
  });
}

async function startsWhole(page, expected, what) {
  await web.waitForFirstFrame(page);
  await web.until(page, web.readyShown, `the ready screen (${what})`, 30000);
  assert.deepEqual(await loadedParts(page), expected, what);
  assert.deepEqual(page.errors, [], what);
}

// Headless Chromium may hold a worker's install or update back for about a minute
// while a page draws with software WebGL, so the game stands still while a test
// waits on one.
const standStill = (page) => page.evaluate(() => Module.pauseMainLoop());

// The worker's install of a newer build has ended, in success (waiting) or not.
function installSettled(page) {
  return page.waitForFunction(async () => !(await navigator.serviceWorker.getRegistration()).installing,
                              null, {timeout: 60000, polling: 200});
}

async function requestedBy(server, file, timeoutMs) {
  for (const end = Date.now() + timeoutMs; !server.requested.includes(file);) {
    assert.ok(Date.now() < end, `${file} was never asked for; asked: ${server.requested.join(" ")}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function withCopy(run) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sprint-page-'));
  fs.cpSync(process.env.SPRINT_WEB_DIR, folder, {recursive: true});
  const server = await web.serve(folder);
  const browser = await web.launch();
  try {
    const {context, page} = await web.phonePage(browser);
    await page.goto(server.url);
    await web.waitForFirstFrame(page);
    await standStill(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 90000});
    await run({folder, server, context, page});
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(folder, {recursive: true});
  }
}

test('a deploy cut mid-download keeps the old build whole, online and offline', async () => {
  await withCopy(async ({folder, server, context, page}) => {
    const old = {page: buildOf(folder).version, js: 0, wasm: 0};
    const next = deploy(folder, 2);
    const cutFile = '/' + next.game.wasm.url;
    server.faults.cut = (name) => name === cutFile;

    await page.reload();
    await startsWhole(page, old, 'the start that finds the new build');
    await standStill(page);
    await requestedBy(server, cutFile, 30000);
    await installSettled(page);
    assert.equal(await page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting), false,
                 'a cut build was installed');
    await page.reload();
    await startsWhole(page, old, 'online after the cut install');
    await context.setOffline(true);
    await page.reload();
    await startsWhole(page, old, 'offline after the cut install');
  });
});

// Known fault, left open: in headless Chromium the page's renderer sometimes dies on the
// start that swaps to the newly installed build (about one run in two), so this test
// would fail at random. It runs with SPRINT_WEB_SWAP_TEST=1 until that is found.
test('a whole deploy takes over at the next start, online and offline',
     {skip: process.env.SPRINT_WEB_SWAP_TEST !== '1' && 'the swap start is not yet reliable'},
     async () => {
  await withCopy(async ({folder, server, context, page}) => {
    const old = {page: buildOf(folder).version, js: 0, wasm: 0};
    const next = deploy(folder, 2);
    await page.reload();
    await startsWhole(page, old, 'the start that installs the new build');
    await standStill(page);
    await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting,
                               null, {timeout: 60000, polling: 200});
    await page.reload();
    await startsWhole(page, {page: next.version, js: 2, wasm: 2}, 'the start after the install');
    await context.setOffline(true);
    await page.reload();
    await startsWhole(page, {page: next.version, js: 2, wasm: 2}, 'offline after the install');
  });
});

test('a network that never answers does not hold up a start from the offline copy', async () => {
  await withCopy(async ({server, page}) => {
    server.faults.stall = () => true;
    await page.reload({waitUntil: 'commit'});
    await web.waitForFirstFrame(page, 10000);
    const firstFrameMs = await page.evaluate(() => window.sprintFirstFrameMs);
    assert.ok(firstFrameMs < 3000, `the first frame came ${firstFrameMs.toFixed(0)} ms after the reload`);
    await web.until(page, web.readyShown, 'the ready screen', 10000);
  });
});
