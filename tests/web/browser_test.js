// The browser build in a real browser (Debian's Chromium, driven over the DevTools protocol):
// the page loads from a local server and shows its first frame; a fresh player goes through
// the Ball Sort tutorial with real pointer events (touch on a phone-sized screen); a reload
// finds the progress kept and opens on the hub, whose Ball Sort card is tapped with the
// mouse; the browser process is killed mid-game and a new one finds every change whose
// commit had completed. It saves docs/web.png and prints the measured figures as JSON.
//
// Given the answers of `zandrel --headless` to scripts, it runs the same scripts through
// window.zandrel.command on automated pages and checks that the answers are the same.
//
//   node browser_test.js --url http://127.0.0.1:PORT/ --profile DIR [--byte-log FILE] [--screenshot FILE]
//        [--metrics FILE] [--scripts DIR --answers DIR --seed N --clock S]
//   (DIR/NAME.script is answered by the native program in ANSWERS/NAME.answers)
"use strict";
const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");

const CHROMIUM = process.env.ZANDREL_CHROMIUM || "/usr/bin/chromium";
// A phone in portrait (CSS pixels, device pixel ratio).
const PHONE = { width: 412, height: 892, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The frame rate is counted in a portrait window at the pixel ratio of a headless browser.
const FPS_VIEW = { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
// A desktop window in landscape: the game is letterboxed in it.
const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };
const DESIGN_WIDTH = 1080, DESIGN_HEIGHT = 1920;
// LayoutUtils: a screen at least this tall for its width fits the layout to its width.
const WIDTH_FIT_RATIO = 1.7666667;
const START_TIMEOUT_MS = 30000;
const STEP_TIMEOUT_MS = 15000;
const POLL_MS = 50;
// The time a ball takes to fly and land, and more.
const SETTLE_MS = 700;
// Between the two taps of a move, as a quick player's finger.
const TAP_GAP_MS = 150;
const FPS_SAMPLE_MS = 3000;
// A move this often while the frames are counted.
const PLAY_MOVE_MS = 400;
// The largest Ball Sort board: 15 bottles of height 7 (the last levels of the collection).
const LARGEST_BOARD_LEVEL = 2999;
const MARK_KEY = "ZANDREL_WEB_TEST_MARK";
const FIRST_VISIT_BUDGET_BYTES = 6 * 1000 * 1000;
const HEAP_BUDGET_BYTES = 128 * 1024 * 1024;
// What every start writes anew: the count of starts and the reminders it schedules again.
const REWRITTEN_AT_START = ["KEY_OPEN_TIME", "KEY_LOCAL_NOTIFICATIONS"];
// The lifecycle object's answer to one back press, and how soon a second one leaves.
const EXIT_HINT = "Press again to exit game.";
const BACK_DOUBLE_PRESS_MS = 1000;

function option(name, fallback) {
  const i = process.argv.indexOf("--" + name);
  return i >= 0 ? process.argv[i + 1] : fallback;
}
const URL_BASE = option("url");
const PROFILE = option("profile");
const SCREENSHOT = option("screenshot", "");
const METRICS = option("metrics", "");
const SCRIPTS = option("scripts", "");
// The server's log of body bytes per response (serve.py --byte-log): the first visit is
// measured there, the service worker's own downloads included.
const BYTE_LOG = option("byte-log", "");
const ANSWERS = option("answers", "");
// The size automated pages are opened at (the answers do not depend on it: layouts are in
// design units and the automated canvas keeps the design's shape).
const AUTOMATED = { width: 540, height: 960, deviceScaleFactor: 1 };
// Numbers may differ in their last digits between the native and the WebAssembly maths.
const NUMBER_TOLERANCE = 1e-3;
if (!URL_BASE || !PROFILE) {
  console.error("usage: browser_test.js --url URL --profile DIR [--screenshot FILE] [--metrics FILE]");
  process.exit(2);
}

const metrics = {};
// The page in use, for a picture of the failure.
let current = null;
let step = "start";
function say(text) { step = text; console.log("--", text); }
function check(ok, what) { if (!ok) throw new Error(what); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function launch() {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: PROFILE,
    // WebGL through the software rasteriser: this machine (and CI) has no GPU.
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
           "--disable-background-timer-throttling", "--disable-renderer-backgrounding"],
  });
}

async function open(browser, viewport, query = "") {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on("pageerror", (e) => console.log("page error:", e.message));
  page.on("console", (m) => { if (m.type() === "error") console.log("page console:", m.text()); });
  const client = await page.createCDPSession();
  await client.send("Network.enable");
  let transferred = 0;
  client.on("Network.loadingFinished", (e) => { transferred += e.encodedDataLength; });
  current = page;
  await page.goto(URL_BASE + query);
  await page.waitForFunction(() => window.zandrel && window.zandrel.firstFrame, { timeout: START_TIMEOUT_MS });
  const firstFrameMs = await page.evaluate(() => window.zandrel.firstFrame);
  return { page, firstFrameMs, transferred: () => transferred };
}

const command = (page, line) => page.evaluate((l) => window.zandrel.command(l), line);

async function ok(page, line) {
  const answer = await command(page, line);
  check(answer.ok, `"${line}" answered ${JSON.stringify(answer)}`);
  return answer;
}

async function until(page, what, test, timeout = STEP_TIMEOUT_MS) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await sleep(POLL_MS);
  }
}

const scene = async (page) => (await ok(page, "scene")).scene;
const state = (page) => ok(page, "state");

// Design units (origin at the centre, y up) to the page's CSS pixels over the canvas.
async function toPage(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const scale = r.height / r.width >= WIDTH_FIT_RATIO ? r.width / DESIGN_WIDTH : r.height / DESIGN_HEIGHT;
  return { x: r.left + r.width / 2 + x * scale, y: r.top + r.height / 2 - y * scale };
}

async function nodeCentre(page, name) {
  const t = await ok(page, "tree " + name);
  check(t.active, name + " is not active");
  return toPage(page, t.x, t.y);
}

async function touch(page, name) {
  const p = await nodeCentre(page, name);
  await page.touchscreen.tap(p.x, p.y);
}

async function click(page, name) {
  const p = await nodeCentre(page, name);
  await page.mouse.click(p.x, p.y);
}

// The shortest way to sort `bottles` (bottom ball first) moving one top ball at a time onto
// an empty bottle or a ball of its colour.
function solve(bottles, capacity) {
  const key = (b) => b.map((x) => x.join(",")).join("|");
  const done = (b) => b.every((x) => x.length === 0 || (x.length === capacity && x.every((c) => c === x[0])));
  const seen = new Set([key(bottles)]);
  let frontier = [{ b: bottles, moves: [] }];
  while (frontier.length) {
    const next = [];
    for (const { b, moves } of frontier) {
      if (done(b)) return moves;
      b.forEach((from, i) => {
        if (!from.length) return;
        b.forEach((to, j) => {
          if (i === j || to.length >= capacity || (to.length && to[to.length - 1] !== from[from.length - 1])) return;
          const nb = b.map((x) => x.slice());
          nb[j].push(nb[i].pop());
          const k = key(nb);
          if (!seen.has(k)) { seen.add(k); next.push({ b: nb, moves: moves.concat([[i, j]]) }); }
        });
      });
    }
    frontier = next;
  }
  throw new Error("the level has no solution");
}

// Playable, and the bottles have flown in to where they stay.
async function waitPlayable(page) {
  let last = "";
  await until(page, "the level to be playable", async () => {
    const s = await state(page);
    if (!s.canOperate || s.initingLevel) return false;
    const places = [];
    for (let i = 0; i < s.bottleCount; i++) {
      const t = await ok(page, "tree Bottle" + i);
      places.push([Math.round(t.x), Math.round(t.y)]);
    }
    const now = JSON.stringify(places);
    const still = now === last;
    last = now;
    if (!still) await sleep(SETTLE_MS / 4);
    return still;
  });
}

async function playLevel(page, tap) {
  const level = (await state(page)).level;
  await waitPlayable(page);
  const s = await state(page);
  for (const [from, to] of solve(s.bottles, s.capacity)) {
    const before = JSON.stringify((await state(page)).bottles);
    await tap(page, "Bottle" + from);
    await sleep(TAP_GAP_MS);
    await tap(page, "Bottle" + to);
    await until(page, `the move ${from} -> ${to}`, async () => JSON.stringify((await state(page)).bottles) !== before);
    await sleep(SETTLE_MS);
  }
  await until(page, "level " + level + " to be complete", async () => (await state(page)).levelComplete);
  return level;
}

async function framesPerSecond(page) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => {
      frames++;
      if (now - start < ms) requestAnimationFrame(tick);
      else resolve((frames - 1) * 1000 / (now - start));
    };
    requestAnimationFrame(tick);
  }), FPS_SAMPLE_MS);
}

function serverBytes() {
  if (!fs.existsSync(BYTE_LOG)) return 0;
  return fs.readFileSync(BYTE_LOG, "utf8").split("\n").filter((l) => l)
    .reduce((sum, line) => sum + Number(line.split(" ")[1]), 0);
}

async function heapBytes(page) {
  return page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));
}

// Where two answers differ ("" when they agree), numbers within NUMBER_TOLERANCE.
function difference(a, b, where = "") {
  if (typeof a === "number" && typeof b === "number") {
    return Math.abs(a - b) <= NUMBER_TOLERANCE * Math.max(1, Math.abs(a)) ? "" : `${where}: ${a} != ${b}`;
  }
  if (Array.isArray(a) && Array.isArray(b)) {
    if (a.length !== b.length) return `${where}: ${a.length} items != ${b.length}`;
    for (let i = 0; i < a.length; i++) {
      const d = difference(a[i], b[i], `${where}[${i}]`);
      if (d) return d;
    }
    return "";
  }
  if (a && b && typeof a === "object" && typeof b === "object") {
    const keys = [...new Set([...Object.keys(a), ...Object.keys(b)])].sort();
    for (const k of keys) {
      const d = difference(a[k], b[k], `${where}.${k}`);
      if (d) return d;
    }
    return "";
  }
  return a === b ? "" : `${where}: ${JSON.stringify(a)} != ${JSON.stringify(b)}`;
}

async function sameAnswers(browser, script, answers) {
  const lines = fs.readFileSync(script, "utf8").split("\n").filter((l) => l.trim());
  const expected = fs.readFileSync(answers, "utf8").split("\n").filter((l) => l.trim()).map((l) => JSON.parse(l));
  check(lines.length === expected.length, `${lines.length} commands but ${expected.length} answers`);
  // A context of its own: a fresh install, apart from the player's data of the other steps.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  current = page;
  await page.setViewport(AUTOMATED);
  await page.goto(`${URL_BASE}?headless&seed=${option("seed")}&clock=${option("clock")}`);
  await page.waitForFunction(() => window.zandrel && window.zandrel.firstFrame, { timeout: START_TIMEOUT_MS });
  check(await page.evaluate(() => window.zandrel.automated), "the page must run on the virtual clock");
  for (let i = 0; i < lines.length; i++) {
    const answer = await command(page, lines[i]);
    const d = difference(expected[i], answer);
    check(!d, `${path.basename(script)}: "${lines[i]}" (line ${i + 1}) answered differently in the browser${d}`);
  }
  await context.close();
  return lines.length;
}

async function main() {
  fs.rmSync(PROFILE, { recursive: true, force: true });
  let browser = await launch();

  say("a fresh player opens the page on a phone");
  let { page, firstFrameMs, transferred } = await open(browser, PHONE);
  metrics.firstFrameMs = Math.round(firstFrameMs);
  check(await scene(page) === "GameBallSort", "a fresh install must start in the Ball Sort tutorial");
  check(!(await page.evaluate(() => window.zandrel.automated)), "the page must play in real time");
  // The canvas fills a portrait screen, drawn at the device's pixel ratio.
  const fit = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const b = c.getBoundingClientRect();
    return { cssW: b.width, cssH: b.height, w: c.width, h: c.height };
  });
  check(fit.cssW === PHONE.width && fit.cssH === PHONE.height, "the canvas must fill the phone: " + JSON.stringify(fit));
  check(fit.w === PHONE.width * PHONE.deviceScaleFactor && fit.h === PHONE.height * PHONE.deviceScaleFactor,
        "the canvas must be drawn at the pixel ratio: " + JSON.stringify(fit));

  // The page neither scrolls nor zooms under a finger.
  check(await page.evaluate(() => getComputedStyle(document.getElementById("canvas")).touchAction === "none" &&
                                  getComputedStyle(document.body).touchAction === "none"), "touch-action must be none");

  say("the tutorial's two levels, played with the finger");
  check((await state(page)).level === 1, "the tutorial starts at level 1");
  await playLevel(page, touch);
  await until(page, "the second tutorial level", async () => (await state(page)).level === 2);
  await playLevel(page, touch);
  // The page's sound plays (Chromium driven over DevTools counts the page as touched from
  // the start, so the wait for the first touch itself cannot be seen here).
  check(await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running"),
        "the game's sound must be playing");
  check(await page.evaluate(() => window.scrollX === 0 && window.scrollY === 0 && window.visualViewport.scale === 1),
        "touches must not scroll or zoom the page");
  const kvAfterTutorial = (await ok(page, "kv"));
  await until(page, "the service worker", () => page.evaluate(() => !!navigator.serviceWorker.controller));
  metrics.firstVisitBytes = BYTE_LOG ? serverBytes() : transferred();
  check(kvAfterTutorial.KEY_MAX_COMPLETE_LEVEL === 2, "the tutorial's levels must be stored as complete");

  say("a reload keeps the progress and opens on the hub");
  await page.reload();
  await page.waitForFunction(() => window.zandrel && window.zandrel.firstFrame, { timeout: START_TIMEOUT_MS });
  await until(page, "the hub", async () => (await scene(page)) === "GameIndex");
  check((await ok(page, "kv")).KEY_MAX_COMPLETE_LEVEL === 2, "the reload must find the progress");

  say("the store keeps each type, a changed type and a deletion across a reload");
  for (const line of ["kv-set T_INT int -2147483648", "kv-set T_FLOAT float 0.1", "kv-set T_TEXT string a b c",
                      "kv-set T_CHANGED int 7", "kv-set T_CHANGED string seven", "kv-set T_EMPTY string"]) {
    await command(page, line);  // an empty string may be refused; then it must simply be absent
  }
  const stored = await ok(page, "kv");
  check(stored.T_INT === -2147483648 && stored.T_TEXT === "a b c" && stored.T_CHANGED === "seven" &&
        Math.abs(stored.T_FLOAT - 0.1) < 1e-6, "the store must answer what was set: " + JSON.stringify(stored));
  await page.reload();
  await page.waitForFunction(() => window.zandrel && window.zandrel.firstFrame, { timeout: START_TIMEOUT_MS });
  const reloaded = await ok(page, "kv");
  for (const key of Object.keys(stored).filter((k) => k.startsWith("T_"))) {
    check(JSON.stringify(reloaded[key]) === JSON.stringify(stored[key]), `${key} was ${stored[key]}, is ${reloaded[key]}`);
  }

  say("the service worker starts the game without a network");
  await until(page, "the service worker", () => page.evaluate(() => !!navigator.serviceWorker.controller));
  await page.setOfflineMode(true);
  await page.reload();
  await page.waitForFunction(() => window.zandrel && window.zandrel.firstFrame, { timeout: START_TIMEOUT_MS });
  await until(page, "the hub offline", async () => (await scene(page)) === "GameIndex");
  await page.setOfflineMode(false);
  await page.close();

  say("on a desktop window the game is letterboxed; the mouse opens Ball Sort from the hub");
  ({ page } = await open(browser, DESKTOP));
  await until(page, "the hub", async () => (await scene(page)) === "GameIndex");
  const box = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, width: b.width, height: b.height };
  });
  check(box.height === DESKTOP.height && Math.abs(box.width - DESKTOP.height * 9 / 16) <= 1 &&
        Math.abs(box.left - (DESKTOP.width - box.width) / 2) <= 1, "the canvas must be letterboxed: " + JSON.stringify(box));
  await sleep(SETTLE_MS);
  await click(page, "BallSort");
  await until(page, "Ball Sort", async () => (await scene(page)) === "GameBallSort");
  await until(page, "level 3", async () => (await state(page)).level === 3);
  await waitPlayable(page);
  if (SCREENSHOT) {
    fs.mkdirSync(path.dirname(SCREENSHOT), { recursive: true });
    await page.screenshot({ path: SCREENSHOT });
  }

  say("Escape and the browser's back gesture are the back key");
  await ok(page, "log");
  await page.keyboard.press("Escape");
  await until(page, "the exit hint after Escape", async () => (await ok(page, "log")).toasts.includes(EXIT_HINT));
  // A second press within the double-press time would leave the game.
  await sleep(BACK_DOUBLE_PRESS_MS + SETTLE_MS);
  const address = page.url();
  await page.goBack();
  await until(page, "the exit hint after the back gesture", async () => (await ok(page, "log")).toasts.includes(EXIT_HINT));
  check(page.url() === address && (await scene(page)) === "GameBallSort", "one back gesture must not leave the game");
  await sleep(BACK_DOUBLE_PRESS_MS + SETTLE_MS);

  say("a move with the mouse and one with the keyboard, a committed write, then the browser is killed");
  const s = await state(page);
  const [[from, to], [keyFrom, keyTo]] = solve(s.bottles, s.capacity);
  await click(page, "Bottle" + from);
  await sleep(TAP_GAP_MS);
  await click(page, "Bottle" + to);
  await sleep(SETTLE_MS);
  // The digit keys pick bottles, as on the desktop ("1" is the first).
  await page.keyboard.press(String(keyFrom + 1));
  await sleep(TAP_GAP_MS);
  await page.keyboard.press(String(keyTo + 1));
  await until(page, "the keyboard's move", async () => (await state(page)).history === 2);
  await sleep(SETTLE_MS);
  await ok(page, `kv-set ${MARK_KEY} string committed`);
  const committed = await ok(page, "kv");
  browser.process().kill("SIGKILL");
  await sleep(POLL_MS);

  say("a new browser finds every committed change");
  browser = await launch();
  ({ page } = await open(browser, PHONE));
  const after = await ok(page, "kv");
  check(after[MARK_KEY] === "committed", "the committed mark must survive the killed browser");
  // Every key as it was when the last write had committed, but for what a start rewrites.
  for (const key of Object.keys(committed).filter((k) => k !== "ok" && !REWRITTEN_AT_START.includes(k))) {
    check(JSON.stringify(after[key]) === JSON.stringify(committed[key]),
          `${key} was ${JSON.stringify(committed[key])}, is ${JSON.stringify(after[key])}`);
  }
  check(after.KEY_OPEN_TIME === committed.KEY_OPEN_TIME + 1, "the new start must be counted once");
  await until(page, "the hub", async () => (await scene(page)) === "GameIndex");

  say("the largest board, measured");
  await ok(page, `kv-set KEY_MAX_COMPLETE_LEVEL int ${LARGEST_BOARD_LEVEL - 1}`);
  await page.reload();
  await page.waitForFunction(() => window.zandrel && window.zandrel.firstFrame, { timeout: START_TIMEOUT_MS });
  await until(page, "the hub", async () => (await scene(page)) === "GameIndex");
  await sleep(SETTLE_MS);
  await touch(page, "BallSort");
  await until(page, "the largest board", async () => (await scene(page)) === "GameBallSort" && (await state(page)).level === LARGEST_BOARD_LEVEL);
  await waitPlayable(page);
  // Counted at the pixel ratio of a headless browser (1): the software rasteriser that stands
  // in for a GPU here is bound by pixels. Turning the phone resizes the canvas on the way.
  await page.setViewport(FPS_VIEW);
  await until(page, "the canvas to follow the new size", () => page.evaluate((v) => {
    const c = document.getElementById("canvas");
    return c.width === v.width && c.height === v.height;
  }, FPS_VIEW));
  await waitPlayable(page);
  const board = await state(page);
  metrics.largestBoardBottles = board.bottleCount;
  // Frames counted while a ball keeps flying: one ball goes back and forth between the two
  // empty bottles, a move every so often, as a player plays.
  const empty = board.bottles.map((b, i) => (b.length ? -1 : i)).filter((i) => i >= 0);
  const full = board.bottles.findIndex((b) => b.length > 0);
  check(empty.length >= 2 && full >= 0, "the largest board starts with two empty bottles");
  const sampling = framesPerSecond(page);
  const moves = [[full, empty[0]]];
  for (let i = 0; i < FPS_SAMPLE_MS / PLAY_MOVE_MS; i++) moves.push(i % 2 ? [empty[1], empty[0]] : [empty[0], empty[1]]);
  for (const [from, to] of moves) {
    await touch(page, "Bottle" + from);
    await sleep(TAP_GAP_MS);
    await touch(page, "Bottle" + to);
    await sleep(PLAY_MOVE_MS - TAP_GAP_MS);
  }
  metrics.largestBoardFps = Math.round(10 * await sampling) / 10;
  check((await state(page)).history > 0, "the moves during the frame count must have been played");
  metrics.heapBytes = await heapBytes(page);
  // Budgets, not timings: what the first visit costs and what the game's memory holds.
  check(metrics.firstVisitBytes < FIRST_VISIT_BUDGET_BYTES, `the first visit took ${metrics.firstVisitBytes} bytes`);
  check(metrics.heapBytes > 0 && metrics.heapBytes < HEAP_BUDGET_BYTES, `the heap is ${metrics.heapBytes} bytes`);
  await browser.close();

  if (SCRIPTS) {
    say("the headless scripts give the same answers through window.zandrel.command");
    browser = await launch();
    metrics.sameAnswers = 0;
    for (const name of fs.readdirSync(SCRIPTS).filter((f) => f.endsWith(".script")).sort()) {
      metrics.sameAnswers += await sameAnswers(browser, path.join(SCRIPTS, name),
                                               path.join(ANSWERS, name.replace(/\.script$/, ".answers")));
    }
    await browser.close();
  }

  console.log(JSON.stringify(metrics));
  if (METRICS) fs.writeFileSync(METRICS, JSON.stringify(metrics, null, 2) + "\n");
}

main().catch(async (e) => {
  console.error(`browser test failed at "${step}": ${e.stack || e}`);
  const failure = process.env.ZANDREL_WEB_FAILURE_PNG;
  if (current && failure) {
    try {
      console.error("state: " + JSON.stringify(await command(current, "state")));
      await current.screenshot({ path: failure });
      console.error("the page at the failure: " + failure);
    } catch (ignored) { /* the page is gone */ }
  }
  process.exit(1);
});
