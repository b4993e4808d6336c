// The web build in a real browser: Debian's chromium, headless, driven by Playwright with a phone's
// viewport and touch. Run by `scripts/test web` after `scripts/web` has built build/web/.
//
// A fresh profile opens the page and a real touch presses PLAY on the main menu; from there the
// scripted player plays the tutorial and one level inside the page through synthetic touches
// (?autoplay=2&autoplay-after-touch) and prints a report line per level on the console. A reload
// must then find the progress they saved (the level number advanced, the coins) in the game and in
// the browser's storage; on the next choice a real swipe moves to another customer; and a damaged
// saved value must be set aside without stopping the start. Screenshots of the menu, a pour, the end
// of a level and the choice go to build/web/shots/; the figures (download size, time to the menu,
// frames per second while pouring) are printed.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createReadStream, existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { dirname, extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(here, "../../build/web");
const shots = join(site, "shots");

// Download budget, gzipped as a server sends it: everything, and the code alone.
const totalBudget = 4 * 1024 * 1024;
const codeBudget = 1.5 * 1024 * 1024;
// How long the game may take to get somewhere on a slow machine (software drawing).
const menuTimeout = 60_000;
const levelTimeout = 240_000;

// The first visit: the tutorial, then a level chosen among the customers (the one on the right).
const firstVisit = "/?autoplay=2&autoplay-after-touch&autoplay-pick=right&seed=7";

const mimeTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
};

function findChromium() {
  const configured = process.env.CHROMIUM;
  if (configured) {
    return configured;
  }
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not on PATH under this name
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM to its full path)");
}

let server;
let origin;
let browser;

before(async () => {
  assert.ok(existsSync(join(site, "index.html")), `${site}/index.html is missing: run scripts/web first`);
  mkdirSync(shots, { recursive: true });
  server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://localhost").pathname));
    const file = join(site, path === "/" ? "index.html" : path);
    if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": mimeTypes[extname(file)] ?? "application/octet-stream" });
    createReadStream(file).pipe(response);
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // Without these, chromium keeps trying to reach its vendor's servers, which a closed network refuses.
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--no-first-run", "--disable-quic", "--enable-unsafe-swiftshader"],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A phone: 390 x 844 CSS pixels at 2 device pixels each, touch, no mouse.
async function openPhone() {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const lines = [];
  const waiters = [];
  page.on("console", (message) => {
    const text = message.text();
    lines.push(text);
    for (const waiter of [...waiters]) {
      if (waiter.match(text)) {
        waiters.splice(waiters.indexOf(waiter), 1);
        waiter.done(text);
      }
    }
  });
  page.on("pageerror", (error) => lines.push(`page error: ${error.message}`));
  // The first console line from index `since` on that matches, waiting for it when it has not come yet.
  const waitForLine = (pattern, timeout, since = 0) => {
    const seen = lines.slice(since).find((line) => pattern.test(line));
    if (seen) {
      return Promise.resolve(seen);
    }
    return new Promise((done, fail) => {
      const timer = setTimeout(() => {
        fail(new Error(`no console line matching ${pattern} within ${timeout} ms; the last lines:\n` +
          lines.slice(-15).join("\n")));
      }, timeout);
      waiters.push({ match: (text) => pattern.test(text), done: (text) => { clearTimeout(timer); done(text); } });
    });
  };
  const state = () => page.evaluate(() => JSON.parse(Module.ccall("crepe_page_state", "string", [], [])));
  return { context, page, lines, waitForLine, state };
}

test("the page's files fit the download budget", () => {
  const sizes = {};
  for (const file of ["index.html", "crepe.js", "crepe.wasm", "crepe.data"]) {
    sizes[file] = gzipSync(readFileSync(join(site, file)), { level: 9 }).length;
  }
  const code = sizes["crepe.js"] + sizes["crepe.wasm"];
  const total = Object.values(sizes).reduce((sum, size) => sum + size, 0);
  const mb = (bytes) => `${(bytes / 1048576).toFixed(2)} MB`;
  console.log(`download, gzipped: ${mb(total)} in all, code ${mb(code)} ` +
    `(${Object.entries(sizes).map(([file, size]) => `${file} ${mb(size)}`).join(", ")})`);
  assert.ok(total <= totalBudget, `the page's files come to ${mb(total)} gzipped, over ${mb(totalBudget)}`);
  assert.ok(code <= codeBudget, `the code comes to ${mb(code)} gzipped, over ${mb(codeBudget)}`);
});

// The middle of the button labelled _Label in CSS pixels of the page; fails when there is none.
async function buttonOnPage(page, label) {
  const place = await page.evaluate((wanted) =>
    JSON.parse(Module.ccall("crepe_page_button", "string", ["string"], [wanted])), label);
  assert.ok(place, `no ${label} button on the screen`);
  const canvas = await page.locator("#canvas").boundingBox();
  return { x: canvas.x + place.x * canvas.width, y: canvas.y + place.y * canvas.height };
}

// Waits until the page draws steadily, _Count frames in a row each within _Milliseconds of the last,
// and returns the longest of them; fails with the last ones seen when that does not come in _Timeout.
const steadyFrames = (page, count, milliseconds, timeout) => page.evaluate(([count, milliseconds, timeout]) =>
  new Promise((done, fail) => {
    const start = performance.now();
    const gaps = [];
    let last = start;
    const frame = (now) => {
      gaps.push(now - last);
      last = now;
      const recent = gaps.slice(-count);
      if (recent.length === count && recent.every((gap) => gap <= milliseconds)) {
        done(Math.max(...recent));
      } else if (now - start > timeout) {
        fail(new Error(`frames still ${recent.map((gap) => gap.toFixed(0)).join(", ")} ms apart`));
      } else {
        requestAnimationFrame(frame);
      }
    };
    requestAnimationFrame(frame);
  }), [count, milliseconds, timeout]);

// A finger sliding across the canvas at _Height (a share of its height from the top), from _From to
// _To (shares of its width), through the browser's own touch input, as a quick flick on a phone; gives
// the milliseconds from the press to the release in the page. The browser holds each move back to the
// page's next frame and sends a touch event only once the page has taken the one before, so the press
// lands in one frame of the game, the slide in the next and the release in the one after at the
// earliest: the slide goes as soon as the game has had its frame with the press.
async function swipe(page, cdp, height, from, to) {
  const canvas = await page.locator("#canvas").boundingBox();
  const y = canvas.y + height * canvas.height;
  const at = (share) => [{ x: canvas.x + share * canvas.width, y }];
  // Settles in the first frame after the press, once the game's own frame (registered earlier) has run.
  const pressed = page.evaluate(() => new Promise((done) => {
    const target = document.getElementById("canvas");
    target.addEventListener("touchstart", () => {
      const start = performance.now();
      target.addEventListener("touchend", () => {
        window.crepeFlick = performance.now() - start;
      }, { once: true });
      requestAnimationFrame(() => done());
    }, { once: true });
  }));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(from) });
  await pressed;
  await Promise.all([
    cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(to) }),
    cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] }),
  ]);
  return page.evaluate(() => window.crepeFlick);
}

test("a phone plays from a fresh profile, keeps its progress across a reload and chooses by touch", async () => {
  const { context, page, lines, waitForLine, state } = await openPhone();
  try {
    await page.goto(origin + firstVisit);
    const ready = await waitForLine(/^crepe: main menu ready at /, menuTimeout);
    console.log(`time from page load to the main menu: ${ready.replace(/^crepe: main menu ready at /, "")}`);
    const fresh = await state();
    assert.deepEqual([fresh.level, fresh.coins], [1, 0], "the profile was not fresh");

    // A real finger on PLAY (the browser's touch events, not the scripted player's): the game moves on
    // from the menu, and the sound may start now that the player has touched the page.
    const play = await buttonOnPage(page, "PLAY");
    const touched = lines.length;
    await page.touchscreen.tap(play.x, play.y);
    await waitForLine(/^crepe: phase CHOICE at /, menuTimeout, touched);
    // Resuming the sound takes the browser a moment.
    await page.waitForFunction(() => typeof AL !== "undefined" && AL.currentCtx &&
      AL.currentCtx.audioCtx.state === "running", null, { timeout: 10_000 })
      .catch(() => assert.fail("the sound did not start on the first touch"));

    // A pour: the first shape has set ("Spread out done"), the next is still empty.
    await waitForLine(/^crepe: phase POURING at /, levelTimeout, touched);
    await waitForLine(/Spread out done/, levelTimeout, touched);
    await page.screenshot({ path: join(shots, "pour.png") });

    const tutorial = JSON.parse(await waitForLine(/^\{"asset":/, levelTimeout, touched));
    assert.equal(tutorial.asset, "Tutorial/FirstCrepe");
    assert.equal(tutorial.tutorial, true);
    assert.ok(tutorial.pours >= 2, `the scripted player poured ${tutorial.pours} time(s) in the tutorial`);
    assert.equal(tutorial.ratings.pouring, 1.0);
    assert.ok(tutorial.reward > 0, "the tutorial paid nothing");
    const pouring = lines.find((line) => /^crepe: phase POURING ended: /.test(line));
    console.log(`while pouring: ${pouring.replace(/^crepe: phase POURING ended: /, "")}`);

    const afterTutorial = lines.length;
    const level = JSON.parse(await waitForLine(/^\{"asset":/, levelTimeout, afterTutorial));
    const finished = await waitForLine(/^crepe: finished with exit code /, levelTimeout, afterTutorial);
    // The page goes on drawing after the scripted player is done: let the end screen settle.
    await page.waitForTimeout(2500);
    await page.screenshot({ path: join(shots, "end.png") });
    assert.equal(finished, "crepe: finished with exit code 0");
    assert.equal(level.tutorial, false);
    assert.equal(level.play, 2);
    assert.equal(level.offers.length, 3, "the level after the tutorial offers no choice of three");
    assert.equal(level.chosen, 2);
    assert.equal(level.asset, level.offers[2].asset);
    assert.ok(level.reward > 0, "the level paid nothing");
    const played = await state();
    assert.equal(played.level, level.level + 1, "the level number did not advance");
    assert.equal(played.coins, level.coins);
    assert.ok(played.coins >= tutorial.coins + level.reward);

    // A person comes back: the same site, no parameters.
    const since = lines.length;
    await page.goto(origin + "/");
    await waitForLine(/^crepe: main menu ready at /, menuTimeout, since);
    await page.waitForTimeout(500); // the menu's fade-in
    await page.screenshot({ path: join(shots, "menu.png") });
    const back = await state();
    assert.equal(back.coins, played.coins, "the coins were not kept");
    assert.equal(back.level, played.level, "the level was not kept");
    const saved = await page.evaluate(() => ["Currency", "Level"].map((key) =>
      window.localStorage.getItem(`crepe/entry:${key}`)));
    assert.deepEqual(saved, [`i:${played.coins}`, `i:${played.level}`]);

    // The next choice by touch alone: PLAY, then a swipe to the left brings the customer on the right.
    const chosen = lines.length;
    const again = await buttonOnPage(page, "PLAY");
    await page.touchscreen.tap(again.x, again.y);
    const first = await waitForLine(/^crepe: choice shows customer \d+ of 3$/, menuTimeout, chosen);
    const shown = Number(/customer (\d+)/.exec(first)[1]);
    // From the last customer the swipe goes back to the left instead.
    const toTheRight = shown < 3;
    // A flick must be over within half a second of the game's time to count as a swipe. Software
    // drawing makes a few frames a second and the flick lasts at least two of them, so it goes only
    // once the choice has loaded its customers and draws steadily, and one that came out too slow
    // (the game then reads no swipe at all) is made again, twice at most; a swipe that never works
    // still fails.
    const cdp = await context.newCDPSession(page);
    const next = toTheRight ? shown + 1 : shown - 1;
    const flicks = [];
    for (let attempt = 0; attempt < 3; ++attempt) {
      await steadyFrames(page, 5, 200, menuTimeout);
      const swiped = lines.length;
      flicks.push(await swipe(page, cdp, 0.58, toTheRight ? 0.72 : 0.28, toTheRight ? 0.28 : 0.72));
      if (await waitForLine(new RegExp(`^crepe: choice shows customer ${next} of 3$`), 15_000, swiped)
        .then(() => true, () => false)) {
        break;
      }
    }
    const durations = flicks.map((ms) => ms.toFixed(0)).join(", ");
    console.log(`the swipe on the choice: flicks of ${durations} ms from press to release`);
    assert.ok(lines.slice(chosen).includes(`crepe: choice shows customer ${next} of 3`),
      `no flick (${durations} ms from press to release) moved the choice from customer ${shown}`);
    await page.waitForTimeout(1000); // the row of customers settles
    await page.screenshot({ path: join(shots, "choice.png") });
    assert.deepEqual(lines.filter((line) => line.startsWith("page error")), []);
  } finally {
    await context.close();
  }
});

test("a damaged saved value is set aside and the game still starts", async () => {
  const { context, page, lines, waitForLine, state } = await openPhone();
  try {
    await context.addInitScript(() => {
      if (!window.sessionStorage.getItem("planted")) {
        window.sessionStorage.setItem("planted", "1");
        window.localStorage.setItem("crepe/entry:Currency", "i:lots");
      }
    });
    await page.goto(origin + "/");
    await waitForLine(/^crepe: main menu ready at /, menuTimeout);
    assert.ok(lines.some((line) => line.includes("the value of 'Currency' cannot be read")));
    assert.equal(await page.evaluate(() => window.localStorage.getItem("crepe/damaged-1:Currency")), "i:lots");
    assert.equal((await state()).coins, 0);
  } finally {
    await context.close();
  }
});
