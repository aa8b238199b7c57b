// The page on a phone's screen: controls a finger can hit on the smallest phone held
// upright, a canvas drawn at no more than twice the CSS pixels (and drawn again when the
// ratio changes), and a phone held sideways asked to turn.
'use strict';
const {test} = require('node:test');
const web = require('./support.js');
const {assert} = web;

web.deadline(200);

const SMALL_PHONE = {viewport: {width: 360, height: 640}, deviceScaleFactor: 2};
const MIN_CSS_PX = 44;

async function withPhone(contextOptions, run) {
  const server = await web.serve();
  const browser = await web.launch();
  try {
    const {context, page} = await web.phonePage(browser, contextOptions);
    await page.goto(server.url);
    await run(page, context);
  } finally {
    await browser.close();
    await server.close();
  }
}

// Every shown, tappable control's size in CSS pixels.
async function controlSizes(page) {
  const s = await web.state(page);
  const sizes = [];
  for (const {name, interactable} of s.buttons) {
    const rect = interactable && (await page.evaluate((n) => window.sprintWidgetRect(n), name));
    if (!rect) continue;
    const from = await web.toCss(page, rect);
    const to = await web.toCss(page, {x: rect.x + rect.width, y: rect.y + rect.height});
    sizes.push({name, width: Math.abs(to.x - from.x), height: Math.abs(to.y - from.y)});
  }
  return sizes;
}

test('every control of the ready screen, shop and gift is at least 44 CSS px at 360x640', async () => {
  await withPhone(SMALL_PHONE, async (page) => {
    await web.waitForFirstFrame(page);
    await web.until(page, web.readyShown, 'the ready screen', 30000);
    const screens = [
      {name: 'ready', open: null, shown: (s) => web.readyShown(s), close: null},
      {name: 'shop', open: 'shopBtn', shown: (s) => !!web.button(s, 'label1'), close: 'closeBtn'},
      {name: 'gift', open: 'tomorrowBtn', shown: (s) => !!web.button(s, 'receiveBtn'), close: 'closeBtn'},
    ];
    const small = [];
    let seen = 0;
    for (const screen of screens) {
      if (screen.open) await web.tap(page, screen.open);
      await web.until(page, screen.shown, `the ${screen.name} screen`, 10000);
      await page.waitForTimeout(500);  // past any opening motion
      const sizes = await controlSizes(page);
      seen += sizes.length;
      for (const size of sizes) {
        if (size.width < MIN_CSS_PX || size.height < MIN_CSS_PX) small.push(`${screen.name}/${size.name} ${size.width.toFixed(0)}x${size.height.toFixed(0)}`);
      }
      if (screen.close) {
        await web.tap(page, screen.close);
        await web.until(page, web.readyShown, `the ready screen after the ${screen.name}`, 10000);
      }
    }
    assert.ok(seen >= 10, `only ${seen} controls measured`);
    assert.deepEqual(small, [], 'controls under 44 CSS px');
  });
});

test('the canvas is drawn at most at twice its CSS size, and again when the ratio changes', async () => {
  await withPhone({}, async (page, context) => {
    await web.waitForFirstFrame(page);
    const drawn = () => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(await drawn(), [390 * 2, 844 * 2], 'at a ratio of 3');
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setDeviceMetricsOverride', {width: 390, height: 844, deviceScaleFactor: 1, mobile: true});
    await page.waitForFunction(() => document.getElementById('canvas').width === 390, null, {timeout: 5000});
    assert.deepEqual(await drawn(), [390, 844], 'at a ratio of 1');
  });
});

test('a phone held sideways is asked to turn; upright it plays', async () => {
  await withPhone({viewport: {width: 844, height: 390}}, async (page, context) => {
    const turn = page.locator('#turn');
    await turn.waitFor({state: 'visible', timeout: 10000});
    assert.match(await turn.textContent(), /Turn your phone upright/);
    await page.setViewportSize({width: 390, height: 844});
    await turn.waitFor({state: 'hidden', timeout: 5000});
    await web.waitForFirstFrame(page);
    await web.until(page, web.readyShown, 'the ready screen upright', 30000);
  });
});
