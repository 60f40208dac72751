// The web build in a real browser: the page loads and draws, real touches play it, and what it stores is
// there after a reload. Run by scripts/test-web (make test-web), which serves build/web first.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { faultLines, gameState, openGame, startBrowser } from './browser.mjs';

const kStartSeconds = 60;  // a generous bound on a slow machine with a software WebGL

async function waitForScene(page, scene) {
  try {
    await page.waitForFunction(
      (name) => window.bakeryState && JSON.parse(window.bakeryState())?.scene === name,
      { timeout: kStartSeconds * 1000, polling: 100 }, scene);
  } catch (error) {
    const state = await gameState(page).catch(() => null);
    throw new Error(`no scene ${scene}: the game is in ${state ? state.scene : 'no scene'} (${error.message})`);
  }
}

// Resolves after `count` of the page's display frames (the game steps once in each).
async function browserFrames(page, count) {
  await page.evaluate((n) => new Promise((resolve) => {
    const next = () => (n-- <= 0 ? resolve() : requestAnimationFrame(next));
    next();
  }), count);
}

// A real touch (the DevTools protocol's touch input) at the centre of the named UI element.
async function touch(page, name) {
  await page.waitForFunction((n) => window.bakeryScreenRect && window.bakeryScreenRect(n) !== null,
    { timeout: kStartSeconds * 1000, polling: 100 }, name);
  const point = await page.evaluate((n) => {
    const r = window.bakeryScreenRect(n);
    const canvas = document.getElementById('canvas');
    const scale = canvas.getBoundingClientRect().width / r.screen_width;  // game pixels to page pixels
    return { x: (r.x + r.w / 2) * scale, y: (r.y + r.h / 2) * scale };
  }, name);
  const client = await page.createCDPSession();
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await browserFrames(page, 3);  // a finger rests a moment: the game sees it down on a frame of its own
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await client.detach();
}

describe('the game in a browser', () => {
  let session;
  before(async () => { session = await startBrowser({ width: 1280, height: 720 }); });
  after(async () => { await session.close(); });

  test('loads, reaches the main menu with no error line, and the page is landscape and fixed', async () => {
    const { page, lines } = await openGame(session.browser);
    await waitForScene(page, 'MainMenu');
    const state = await gameState(page);
    assert.equal(state.scene, 'MainMenu');
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById('canvas').getBoundingClientRect();
      const style = getComputedStyle(document.body);
      return { width: canvas.width, height: canvas.height, scroll: document.documentElement.scrollHeight,
               touchAction: style.touchAction, overscroll: style.overscrollBehaviorY, select: style.userSelect,
               isolated: window.crossOriginIsolated };
    });
    assert.deepEqual(layout, { width: 1280, height: 720, scroll: 720, touchAction: 'none', overscroll: 'none',
                               select: 'none', isolated: true });
    assert.deepEqual(faultLines(lines), []);
    await page.close();
  });

  test('real touches on the Play button and a cake button change the scene', async () => {
    const { page, lines } = await openGame(session.browser);
    await waitForScene(page, 'MainMenu');
    // The first tap starts the sound and goes to the page, not the game.
    await page.click('#start');
    if ((await page.evaluate(() => window.bakeryScreenRect('ConsentOkButton'))) !== null) {
      await touch(page, 'ConsentOkButton');
    }
    await touch(page, 'PlayButton');
    await waitForScene(page, 'Selection');
    await touch(page, 'CupCakeButton');
    await waitForScene(page, 'CupCake');
    assert.deepEqual(faultLines(lines), []);
    await page.close();
  });

  test('what the game stores is in the browser as soon as it is committed, and after a reload', async () => {
    // A browser of its own: nothing stored before.
    const own = await startBrowser({ width: 1280, height: 720 });
    try {
      const { page, lines } = await openGame(own.browser);
      await waitForScene(page, 'MainMenu');
      assert.deepEqual((await gameState(page)).settings, {});
      await page.click('#start');
      await touch(page, 'ConsentOkButton');  // the grown-up's answer is stored
      await page.waitForFunction(() => Object.keys(JSON.parse(window.bakeryState()).settings).length > 0,
        { timeout: kStartSeconds * 1000, polling: 100 });
      const stored = (await gameState(page)).settings;
      // A second tab, opened while the first still runs (nothing has made it leave or hide), reads it.
      const second = await openGame(own.browser);
      await second.page.bringToFront();
      await waitForScene(second.page, 'MainMenu');
      assert.deepEqual((await gameState(second.page)).settings, stored);
      await second.page.close();
      await page.bringToFront();
      await page.reload({ waitUntil: 'load' });
      await waitForScene(page, 'MainMenu');
      assert.deepEqual((await gameState(page)).settings, stored);
      assert.deepEqual(faultLines(lines.concat(second.lines)), []);
      await page.close();
    } finally {
      await own.close();
    }
  });

  // The demo plays in real time (about five minutes here): asked for with BAKERY_WEB_DEMO=1.
  test('the demo plays through by its script to the kept cake, with no error line',
    { skip: process.env.BAKERY_WEB_DEMO !== '1' && 'set BAKERY_WEB_DEMO=1 to play the demo (minutes)' }, async () => {
      const { page, lines } = await openGame(session.browser, '?demo');
      await page.waitForFunction(() => window.bakeryRunStatus !== undefined, { timeout: 15 * 60 * 1000, polling: 1000 });
      assert.equal(await page.evaluate(() => window.bakeryRunStatus), 0, lines.filter((l) => l.startsWith('bakery:')).join('\n'));
      assert.ok(lines.some((line) => line.includes('Kept the cake as')), 'the demo keeps a cake');
      assert.deepEqual(faultLines(lines), []);
      await page.close();
    });
});
