// Playing the page as a finger does: real touches (the DevTools protocol's touch input), aimed by the state
// dump's `screen_rect` and `screen_bounds` in the pixels of its `window` (the canvas as the page lays it out).
import assert from 'node:assert/strict';

import { gameState, waitForState } from './browser.mjs';

// A generous bound on a slow machine with a software WebGL: two pages' games may share two cores.
export const kStartSeconds = 120;

// Asked from here, not by a wait inside the page: a page's own timers are slowed while it is not in front
// or its main thread is busy, and a wait there was seen to miss a scene that had come.
export async function waitForScene(page, scene) {
  await waitForState(page, (state) => state.scene === scene, kStartSeconds, `the scene ${scene}`);
}

// Resolves after `count` of the page's display frames (the game steps once in each).
async function browserFrames(page, count) {
  await page.evaluate((n) => new Promise((resolve) => {
    const next = () => (n-- <= 0 ? resolve() : requestAnimationFrame(next));
    next();
  }), count);
}

// A real touch (the DevTools protocol's touch input) at the centre of the named UI element, aimed by the
// element's `screen_rect` in the state dump, in the pixels of the dump's `window` (the canvas as laid out).
export async function touch(page, name) {
  let state = null;
  let element = null;
  const until = Date.now() + kStartSeconds * 1000;
  while (!element && Date.now() < until) {
    state = await gameState(page);
    element = state?.objects.find((o) => o.name === name && o.active && o.screen_rect);
    if (!element) await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.ok(element, `no active ${name} on the screen`);
  const point = await pagePoint(page, state, element.path);
  const client = await page.createCDPSession();
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await browserFrames(page, 3);  // a finger rests a moment: the game sees it down on a frame of its own
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await client.detach();
}

// The centre of an object on the page (page pixels): its `screen_rect` (a UI element) or `screen_bounds`.
export async function pagePoint(page, state, path) {
  const object = state.objects.find((o) => o.path === path);
  assert.ok(object && (object.screen_rect || object.screen_bounds), `${path} is not on the screen`);
  const [x, y, w, h] = object.screen_rect || object.screen_bounds;
  return page.evaluate((cx, cy, windowWidth) => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    const scale = box.width / windowWidth;
    return { x: box.left + cx * scale, y: box.top + cy * scale };
  }, x + w / 2, y + h / 2, state.window.width);
}

// A real finger carried from one point to another over about `frames` display frames, one move a frame.
export async function carry(page, from, to, frames = 12) {
  const client = await page.createCDPSession();
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
  await browserFrames(page, 3);
  for (let i = 1; i <= frames; i++) {
    const t = i / frames;
    const point = { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t };
    await client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point] });
    await browserFrames(page, 1);
  }
  await browserFrames(page, 3);
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await client.detach();
}

// The state once the object has stood (within a pixel or two: some things bob while they wait) for half a
// second: a thing that comes in is taken once it has arrived, as a child would.
export async function thingAtRest(page, path) {
  const where = (state) => state.objects.find((o) => o.path === path && o.active)?.screen_bounds ?? null;
  const until = Date.now() + kStartSeconds * 1000;
  let last = null;
  while (Date.now() < until) {
    const state = await gameState(page);
    const now = where(state);
    if (now && last && now.every((v, i) => Math.abs(v - last[i]) <= 3)) return state;
    last = now;
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  throw new Error(`${path} did not come to rest on the screen`);
}

// Does step `index` of the scene with a finger as a child does: carries its thing to where it goes, and
// tries again (at most `tries` times) when the step is not done a few seconds later (a thing still busy
// with its own coming-in takes no finger).
export async function carryStep(page, index, tries = 4) {
  for (let attempt = 1; attempt <= tries; attempt++) {
    const state = await thingAtRest(page, sceneSteps(await gameState(page))[index].thing);
    const step = sceneSteps(state)[index];
    if (step.done) return attempt - 1;
    await carry(page, await pagePoint(page, state, step.thing), await pagePoint(page, state, step.to));
    const until = Date.now() + 3000;
    while (Date.now() < until) {
      if (sceneSteps(await gameState(page))[index].done) return attempt;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
  }
  throw new Error(`step ${index} (${sceneSteps(await gameState(page))[index].thing}) not done after ${tries} carries`);
}

// The loaded scene's steps as the dump shows them: [{ thing, move, to, done }], in order.
export function sceneSteps(state) {
  return state.objects.flatMap((o) => o.components).filter((c) => c.type === 'SceneStep')
    .map((c) => ({ thing: c.fields.thing, move: c.fields.move, to: c.fields.to, shown_by: c.fields.shown_by, done: c.done }));
}

// Whether the scene's own hint for the step is showing.
export function shownBy(state, step) {
  return Boolean(step.shown_by && state.objects.some((o) => o.path === step.shown_by && o.active));
}

// Whether the named UI element is active now.
export async function shown(page, name) {
  const state = await gameState(page);
  return Boolean(state?.objects.some((o) => o.name === name && o.active));
}

