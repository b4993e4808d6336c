// The web build in a real browser: Debian's chromium, headless, driven by Playwright with a phone's
// viewport and touch. Run by `scripts/test web` after `scripts/web` has built build/web/.
//
// A first visit lets the scripted player play the tutorial inside the page through synthetic touches
// (?autoplay=1) and reads its report line from the console; a reload must then find the progress it
// saved (level, coins) in the game itself; a real touch on PLAY must reach the game; and a damaged
// saved value must be set aside without stopping the start. Screenshots of the menu, a pour and the end
// of the level go to build/web/shots/; the figures (download size, time to the menu, frames per
// second while pouring) are printed.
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

// The tutorial's first play: until customers can be chosen, a fresh save stops at the choice after
// PLAY, so the level is started by name (it still waits for the menu's PLAY button, which the scripted
// player presses).
const firstVisit = "/?level=Tutorial/FirstCrepe&autoplay=1";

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

test("a phone plays the tutorial, keeps its progress across a reload and takes a real touch", async () => {
  const { context, page, lines, waitForLine, state } = await openPhone();
  try {
    await page.goto(origin + firstVisit);
    const ready = await waitForLine(/^crepe: main menu ready at /, menuTimeout);
    console.log(`time from page load to the main menu: ${ready.replace(/^crepe: main menu ready at /, "")}`);

    // A pour: the first shape has set ("Spread out done"), the next is still empty.
    await waitForLine(/^crepe: phase POURING at /, menuTimeout);
    await waitForLine(/Spread out done/, levelTimeout);
    await page.screenshot({ path: join(shots, "pour.png") });

    const report = JSON.parse(await waitForLine(/^\{"asset":/, levelTimeout));
    const finished = await waitForLine(/^crepe: finished with exit code /, levelTimeout);
    // The page goes on drawing after the scripted player is done: let the end of the level settle.
    await page.waitForTimeout(2500);
    await page.screenshot({ path: join(shots, "end.png") });
    assert.equal(finished, "crepe: finished with exit code 0");
    assert.equal(report.asset, "Tutorial/FirstCrepe");
    assert.equal(report.tutorial, true);
    assert.ok(report.pours >= 2, `the scripted player poured ${report.pours} time(s)`);
    assert.equal(report.ratings.pouring, 1.0);
    assert.ok(report.reward > 0, "the level paid nothing");
    const pouring = lines.find((line) => /^crepe: phase POURING ended: /.test(line));
    console.log(`while pouring: ${pouring.replace(/^crepe: phase POURING ended: /, "")}`);
    const played = await state();
    assert.equal(played.coins, report.reward + report.bonus);

    // A person comes back: the same site, no parameters.
    const since = lines.length;
    await page.goto(origin + "/");
    await waitForLine(/^crepe: main menu ready at /, menuTimeout, since);
    await page.waitForTimeout(500); // the menu's fade-in
    await page.screenshot({ path: join(shots, "menu.png") });
    const back = await state();
    assert.equal(back.coins, played.coins, "the coins were not kept");
    assert.equal(back.level, played.level, "the level was not kept");
    const saved = await page.evaluate(() => window.localStorage.getItem("crepe/entry:Currency"));
    assert.equal(saved, `i:${played.coins}`);

    // A real finger on PLAY (the browser's touch events, not the scripted player's): the game moves on
    // from the menu, and the sound may start now that the player has touched the page.
    const play = await page.evaluate(() => JSON.parse(Module.ccall("crepe_page_button", "string", ["string"], ["PLAY"])));
    assert.ok(play, "no PLAY button on the menu");
    const canvas = await page.locator("#canvas").boundingBox();
    const touched = lines.length;
    await page.touchscreen.tap(canvas.x + play.x * canvas.width, canvas.y + play.y * canvas.height);
    await waitForLine(/^crepe: phase (?!MAIN_MENU)\w+ at /, menuTimeout, touched);
    // Resuming the sound takes the browser a moment.
    await page.waitForFunction(() => typeof AL !== "undefined" && AL.currentCtx &&
      AL.currentCtx.audioCtx.state === "running", null, { timeout: 10_000 })
      .catch(() => assert.fail("the sound did not start on the first touch"));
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
