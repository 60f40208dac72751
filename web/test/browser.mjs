// Starting the page in headless Chromium for the browser tests: Debian's chromium (or BAKERY_CHROMIUM),
// driven by puppeteer-core over the DevTools protocol. The page's console is collected line by line.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const address = process.env.BAKERY_WEB_ADDRESS || 'http://127.0.0.1:8080/';

function chromiumPath() {
  if (process.env.BAKERY_CHROMIUM) return process.env.BAKERY_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  throw new Error('no Chromium on PATH: install Debian\'s chromium or set BAKERY_CHROMIUM');
}

// A fresh browser with a profile of its own (removed by close()), at the given window size.
export async function startBrowser({ width = 1280, height = 720 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'bakery-web-profile-'));
  const args = [
    '--headless', '--disable-gpu', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`,
    `--window-size=${width},${height}`,
  ];
  // Chromium refuses to start as root with its sandbox; the project's users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, defaultViewport: { width, height },
    userDataDir: profile,
    protocolTimeout: 20 * 60 * 1000,  // a wait for the whole demo is one protocol call
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page (with `query`, e.g. '?demo') in a new tab, at `viewport` if given (puppeteer's form: a
// tablet is { width, height, deviceScaleFactor, isMobile, hasTouch }); `lines` collects the console and
// page errors.
export async function openGame(browser, query = '', viewport = null) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`[exception] page: ${error.message}`));
  await page.goto(address + query, { waitUntil: 'load' });
  return { page, lines };
}

// The state dump of the running game, parsed; null before the game runs.
export async function gameState(page) {
  return JSON.parse(await page.evaluate(() => (window.bakeryState ? window.bakeryState() : 'null')));
}

// Waits until the game's state satisfies `test` (polled), or fails after `seconds`.
export async function waitForState(page, test, seconds, what) {
  const until = Date.now() + seconds * 1000;
  let state = null;
  while (Date.now() < until) {
    state = await gameState(page).catch(() => null);  // null while the page is between two documents
    if (state && test(state)) return state;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`waited ${seconds} s for ${what}; last scene: ${state ? state.scene : 'none'}`);
}

export function faultLines(lines) {
  return lines.filter((line) => line.includes('[exception]') || line.includes('[error]'));
}
