// The web build in a real browser: the page loads and draws, real touches play it, and what it stores is
// there after a reload. Run by scripts/test-web (make test-web), which serves build/web first.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { address, faultLines, gameState, openGame, startBrowser, waitForState } from './browser.mjs';
import { carryStep, kStartSeconds, sceneSteps, shown, touch, waitForScene } from './touch.mjs';

// From the main menu, as a child goes: the page's start button, the grown-up's consent if asked, the
// gallery's button. Returns the gallery's pictures, after checking the newest is the one shown.
async function keptCakesByTouch(page) {
  await waitForScene(page, 'MainMenu');
  await page.click('#start');
  if (await shown(page, 'ConsentOkButton')) await touch(page, 'ConsentOkButton');
  await touch(page, 'GalleryButton');
  await waitForScene(page, 'Gallery');
  const gallery = (await gameState(page)).objects.flatMap((o) => o.components).find((c) => c.type === 'GalleryScreen');
  assert.equal(gallery.shown, gallery.pictures.at(-1));
  return gallery.pictures;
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

  test('real touches on Play, a cake button and each ingredient open the cake and fill its bowl, on a tablet\'s sharp screen', async () => {
    // A tablet held in landscape, two device pixels to each of the page's: the canvas draws 2048 x 1536.
    const tablet = { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
    const { page, lines } = await openGame(session.browser, '', tablet);
    await waitForScene(page, 'MainMenu');
    // The first tap starts the sound and goes to the page, not the game.
    await page.tap('#start');
    if (await shown(page, 'ConsentOkButton')) await touch(page, 'ConsentOkButton');
    await touch(page, 'PlayButton');
    await waitForScene(page, 'Selection');
    await touch(page, 'CupCakeButton');
    await waitForScene(page, 'CupCake');
    const drawn = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(drawn, [2048, 1536]);

    // Then each ingredient the scene's steps ask for (the hints point at them in turn), carried into the bowl
    // by a finger.
    const idle = (state) => state.objects.flatMap((o) => o.components).find((c) => c.type === 'IdleHint');
    const state = await waitForState(page, (st) => idle(st)?.thing, kStartSeconds, 'the idle hint\'s step');
    const steps = sceneSteps(state);
    // The scene's first steps, up to the first that is not a carry (the beating): its ingredients.
    const firstOther = steps.findIndex((step) => step.move !== 'carry');
    const carries = [...Array(firstOther).keys()];
    assert.ok(carries.length >= 5, `the cupcake's steps carry its ingredients (${carries.length})`);
    assert.equal(idle(state).thing, steps[carries[0]].thing);
    for (const index of carries) await carryStep(page, index);
    const after = sceneSteps(await gameState(page));
    assert.deepEqual(carries.filter((index) => !after[index].done), []);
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
      const stored = (await waitForState(page, (state) => Object.keys(state.settings).length > 0, kStartSeconds,
        'a stored setting')).settings;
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

  // The demo on the fixed clock, 30 game frames a display refresh; then the child finds the kept cake in the
  // gallery by touch, in a second tab and after a reload.
  test('the demo plays through by its script to the kept cake, which is in the gallery after a reload', async () => {
    const own = await startBrowser({ width: 1280, height: 720 });
    try {
      const { page, lines } = await openGame(own.browser, '?demo&fast=30');
      await page.waitForFunction(() => window.bakeryRunStatus !== undefined, { timeout: 10 * 60 * 1000, polling: 500 });
      assert.equal(await page.evaluate(() => window.bakeryRunStatus), 0, lines.filter((l) => l.startsWith('bakery:')).join('\n'));
      const kept = lines.map((line) => /Kept the cake as (cake_\d+)/.exec(line)?.[1]).filter(Boolean);
      assert.equal(kept.length, 1, 'the demo keeps one cake');

      // A second tab, opened while the first still shows the kept cake (nothing made it leave or hide),
      // finds it: it was in the browser as soon as it was kept. Then the first, reloaded, finds it too.
      const second = await openGame(own.browser);
      await second.page.bringToFront();
      assert.deepEqual(await keptCakesByTouch(second.page), kept);
      await second.page.close();
      await page.bringToFront();
      await page.goto(address, { waitUntil: 'load' });
      assert.deepEqual(await keptCakesByTouch(page), kept);
      assert.deepEqual(faultLines(lines.concat(second.lines)), []);
      await page.close();
    } finally {
      await own.close();
    }
  });
});
