// The web build's figures, in headless Chromium (run by scripts/bench-web, which serves build/web):
// - the download: the sum of gzip -9 over every file of build/web;
// - the first frame: from the navigation's start to the game's first drawn frame, the median of 5 loads;
// - frames a second: the game's frames over 10 s of the page at 1280x720, in each scene asked for
//   (BAKERY_BENCH_SCENES, comma-separated; default every scene a child meets), started there (?scene=).
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

import { gameState, openGame, startBrowser } from '../../web/test/browser.mjs';

const site = fileURLToPath(new URL('../../build/web/', import.meta.url));

function downloadBytes() {
  const sizes = {};
  for (const name of readdirSync(site)) sizes[name] = gzipSync(readFileSync(join(site, name)), { level: 9 }).length;
  return sizes;
}

async function firstFrameMs(browser) {
  const { page } = await openGame(browser);
  await page.waitForFunction(() => window.bakeryFirstFrameMs !== undefined, { timeout: 60000, polling: 20 });
  const ms = await page.evaluate(() => window.bakeryFirstFrameMs);
  await page.close();
  return ms;
}

// Game frames (and display frames) over `seconds` of the page's own time, once the scene has run 2 s.
async function framesPerSecond(browser, query, scene, seconds) {
  const { page } = await openGame(browser, query);
  await page.waitForFunction((name) => window.bakeryState && JSON.parse(window.bakeryState())?.scene === name,
    { timeout: 120000, polling: 100 }, scene);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const before = (await gameState(page)).frames_run;
  const display = await page.evaluate((s) => new Promise((resolve) => {
    let count = 0;
    const end = performance.now() + s * 1000;
    const next = () => { count++; if (performance.now() < end) requestAnimationFrame(next); else resolve(count); };
    requestAnimationFrame(next);
  }), seconds);
  const after = (await gameState(page)).frames_run;
  await page.close();
  return { game: (after - before) / seconds, display: display / seconds };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const sizes = downloadBytes();
const total = Object.values(sizes).reduce((a, b) => a + b, 0);
console.log(`download (gzip -9): ${(total / 1e6).toFixed(2)} MB  ` +
  Object.entries(sizes).map(([n, b]) => `${n} ${(b / 1e6).toFixed(2)}`).join(', '));

const session = await startBrowser({ width: 1280, height: 720 });
try {
  const loads = [];
  for (let i = 0; i < 5; i++) loads.push(await firstFrameMs(session.browser));
  console.log(`first frame: median ${(median(loads) / 1000).toFixed(2)} s (${loads.map((ms) => (ms / 1000).toFixed(2)).join(', ')})`);
  const everyScene = ['MainMenu', 'Selection', 'Chocolate Cake', 'CupCake', 'PinkCake', 'IceCreamCake', 'cake cutt',
  'Decoration', 'CupcakeDecoration', 'IceCreamDecoration', 'Gallery', 'SampleScene', 'SampleScene 1'];
const scenes = process.env.BAKERY_BENCH_SCENES ? process.env.BAKERY_BENCH_SCENES.split(',') : everyScene;
  for (const scene of scenes) {
    const query = scene === 'MainMenu' ? '' : `?scene=${encodeURIComponent(scene)}`;
    const fps = await framesPerSecond(session.browser, query, scene, 10);
    console.log(`${scene}: ${fps.game.toFixed(1)} game frames a second (${fps.display.toFixed(1)} display frames)`);
  }
} finally {
  await session.close();
}
