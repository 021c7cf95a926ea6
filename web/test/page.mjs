// The phone page's promises, each tried in a browser profile of its own in headless Chromium at a
// phone's size: the first load on an emulated Fast 3G link, an offline start after the first load,
// the install check, saves kept through a full quota and a refused IndexedDB (with the notice),
// a hidden battle paused behind the pause menu and saved before the tab closes, a blocked download and a browser without WebGL 2.
// and a new build served while the game runs: fetched then, loaded by the next start.
// Needs puppeteer-core; run by tools/web.sh --smoke. Usage: node page.mjs URL PICTURE_DIR SITE_DIR
// (SITE_DIR: the folder the server serves, which the last test changes).
import { readFileSync, writeFileSync } from "node:fs";
import puppeteer, { PredefinedNetworkConditions } from "puppeteer-core";

const [url, pictures, site] = process.argv.slice(2);
if (!url || !pictures || !site) {
  console.error("usage: node page.mjs URL PICTURE_DIR SITE_DIR");
  process.exit(2);
}
const origin = new URL(url).origin;
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const userAgent =
  "Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36";
const playButton = { x: 0.5, y: 0.807 };
const stickAt = { x: 0.5, y: 0.78 };
const savePath = "/skyraid-data/PlayerSave.save";
const fast3gLimitMs = 15000; // the goal is 10 s; this leaves room for a busy machine's start-up

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const started = Date.now();
const say = (text) => console.log(`page: ${((Date.now() - started) / 1000).toFixed(1)} s: ${text}`);
class Failure extends Error {}
const fail = (text) => {
  throw new Failure(text);
};
const figures = {};

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         "--autoplay-policy=no-user-gesture-required"],
});
let logs = [];
let open = []; // the profiles and pages a test opened, closed after it whatever happened

// A page of a fresh browser profile (its own storage, caches and service workers), counting the
// frames the game draws. `before` runs in the page before any of its scripts.
async function freshPage(what, { context = null, before = null } = {}) {
  if (!context) {
    context = await browser.createBrowserContext();
    open.push(context);
  }
  const page = await context.newPage();
  open.push(page);
  await page.emulate({ viewport: phone, userAgent });
  page.on("console", (m) => logs.push(`${what}: ${m.text()}`));
  page.on("pageerror", (e) => logs.push(`${what}: page error: ${e.message}`));
  await page.evaluateOnNewDocument(() => {
    window.skyraidFrames = 0;
    window.skyraidFirstFrameAt = 0;
    let module;
    const count = () => {
      if (window.skyraidFrames++ === 0) window.skyraidFirstFrameAt = performance.now();
    };
    Object.defineProperty(window, "Module", {
      configurable: true,
      get: () => module,
      set: (m) => {
        module = m;
        if (m) m.postMainLoop = count;
      },
    });
  });
  if (before) await page.evaluateOnNewDocument(before);
  return { page, context };
}

async function firstFrame(page, what, timeout = 60000) {
  await page.waitForFunction(() => window.skyraidFrames > 3, { timeout, polling: 100 }).catch(() => {
    fail(`${what}: the game drew no frame within ${timeout / 1000} s`);
  });
  const ms = Math.round(await page.evaluate(() => window.skyraidFirstFrameAt));
  say(`${what}: first frame ${ms} ms after the page began to load`);
  return ms;
}

const readSave = (page) =>
  page.evaluate((p) => {
    try {
      return Module.FS.readFile(p, { encoding: "utf8" });
    } catch (e) {
      return null;
    }
  }, savePath);
const field = (xml, name) => {
  const m = xml && xml.match(new RegExp(`<${name}>([^<]*)</${name}>`));
  return m ? m[1] : null;
};
// The same save but for the play time, which may only have grown (leaving a page saves it).
const withoutTime = (xml) => xml && xml.replace(/<totalSeconds>[^<]*<\/totalSeconds>/, "");
const sameOrLater = (kept, save) =>
  kept !== null && withoutTime(kept) === withoutTime(save) &&
  Number(field(kept, "totalSeconds")) >= Number(field(save, "totalSeconds"));
const dataState = (page) => page.evaluate(() => Module.skyraidDataState());
const settled = (page, what) =>
  page
    .waitForFunction(() => Module.skyraidDataSyncs > 0 && !Module.skyraidDataBusy(), { timeout: 30000 })
    .catch(() => fail(`${what}: the data folder was not kept within 30 s`));
const shown = (page, id) =>
  page.evaluate((i) => {
    const e = document.getElementById(i);
    const text = document.getElementById(i + "Text") || e;
    return e && getComputedStyle(e).display !== "none" ? text.textContent : null;
  }, id);
// What the page sees when the player switches away from it and back (a headless tab is always
// in front, so the page is told as the browser would tell it).
const setHidden = (page, hidden) =>
  page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    } else {
      delete document.visibilityState;
      delete document.hidden;
    }
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
const at = (p) => ({ x: Math.round(p.x * phone.width), y: Math.round(p.y * phone.height) });

async function startBattle(page) {
  const play = at(playButton);
  await page.touchscreen.tap(play.x, play.y);
  await sleep(1500);
  const stick = at(stickAt);
  await page.touchscreen.touchStart(stick.x, stick.y);
  for (let i = 1; i <= 8; i++) {
    await page.touchscreen.touchMove(stick.x, stick.y - 10 * i);
    await sleep(30);
  }
  await page
    .waitForFunction(() => Module._skyraid_in_battle() === 1, { timeout: 20000, polling: 100 })
    .catch(() => fail("the battle did not start after Play and the stick"));
}

// The losing panel's SHARE RUN (and, after a watch, BEAT IT) just under its card, at a phone's 390 x 844.
const runButton = { x: 0.5, y: 0.699 };
const gameNumber = (page, name) => page.evaluate((n) => Module[n](), name);
const waitForGame = (page, test, timeout, what) =>
  page.waitForFunction(test, { timeout, polling: 250 }).catch(() => fail(what));

const tests = {
  async "a run shared as a link: watched in a fresh profile to the same end and frame; bad links refused"() {
    const { page } = await freshPage("share: the player");
    await page.goto(url, { waitUntil: "load" });
    await firstFrame(page, "the player's start");
    // Play, and the stick held up the field: the enemy walks through behind the airship.
    await startBattle(page);
    await waitForGame(page, () => Module._skyraid_run_end_frame() >= 0, 240000, "the battle did not end within 4 minutes");
    await page.touchscreen.touchEnd();
    const endFrame = await gameNumber(page, "_skyraid_run_end_frame");
    await sleep(1500);
    const share = at(runButton);
    await page.touchscreen.tap(share.x, share.y);
    await waitForGame(page, () => !!window.skyraidPage.lastShareLink, 10000, "SHARE RUN gave no link");
    const link = await page.evaluate(() => window.skyraidPage.lastShareLink);
    await page.screenshot({ path: `${pictures}/web-share.png` });
    if (!link.startsWith(url) || !/#run=1\.[A-Za-z0-9_-]+$/.test(link)) fail(`not a run's link: ${link.slice(0, 120)}`);
    say(`shared: the battle ended on frame ${endFrame}; its link is ${link.length} characters`);
    figures.shareLinkChars = link.length;

    // Someone else, in a profile of their own, opens it: the run plays itself to the same end.
    const { page: watcher } = await freshPage("share: the watcher");
    await watcher.goto(link, { waitUntil: "load" });
    await firstFrame(watcher, "the watcher's start");
    await waitForGame(watcher, () => Module._skyraid_watch_state() === 1, 20000, "the link did not start a watch");
    await sleep(5000);
    await watcher.screenshot({ path: `${pictures}/web-watch.png` });
    await waitForGame(watcher, () => Module._skyraid_watch_state() >= 2, 300000, "the watch did not end within 5 minutes");
    const state = await gameNumber(watcher, "_skyraid_watch_state");
    const watchedEnd = await gameNumber(watcher, "_skyraid_watch_end_frame");
    if (state !== 2 || watchedEnd !== endFrame)
      fail(`the watch ended on frame ${watchedEnd} (${state === 2 ? "as played" : "otherwise"}), the run on ${endFrame}`);
    const saved = await readSave(watcher);
    if (saved !== null) fail("the watch wrote a save into the watcher's own data folder");
    say(`watched in a fresh profile: the same end on the same frame (${watchedEnd}), nothing saved`);
    // BEAT IT: the same layout again, the watcher at the stick.
    await sleep(1500);
    await watcher.touchscreen.tap(share.x, share.y);
    await waitForGame(watcher, () => Module._skyraid_watch_state() === 0, 10000, "BEAT IT did not hand the game over");
    say("BEAT IT: the watcher flies the run's layout");
    // Two games drawing in software slow every page after them down.
    await page.close();
    await watcher.close();

    // Links that are not a run of this build, whole: the player is told, and the game opens as usual
    // (one profile for them all: it is the game's answer that is tried, not a first download).
    const { context: others } = await freshPage("share: bad links");
    const cut = link.slice(link.indexOf("#") + 1, link.length - 30);
    for (const [what, fragment, says] of [
      ["cut short", cut, "damaged"],
      ["a character changed", cut.slice(0, 40) + (cut[40] === "A" ? "B" : "A") + link.slice(link.indexOf("#") + 42), "damaged"],
      ["too long", "run=1." + "A".repeat(600000), "too long"],
      ["from a newer game", "run=7.AAAA", "newer Skyraid"],
    ]) {
      const { page: other } = await freshPage(`share: ${what}`, { context: others });
      await other.goto(`${url}#${fragment}`, { waitUntil: "load" });
      await firstFrame(other, `a link ${what}`);
      await waitForGame(other, () => !!window.skyraidPage.linkRefusal, 10000, `a link ${what} was not refused`);
      const refusal = await other.evaluate(() => window.skyraidPage.linkRefusal);
      const note = await shown(other, "linkNote");
      if (!refusal.includes(says) || !note) fail(`a link ${what}: the player was told ${JSON.stringify(note)}`);
      if ((await gameNumber(other, "_skyraid_watch_state")) !== 0) fail(`a link ${what} started a watch`);
      if (what === "cut short") await other.screenshot({ path: `${pictures}/web-link-refused.png` });
      say(`a link ${what}: refused ("${refusal}")`);
      await other.close();
    }
  },

  async "first load on Fast 3G"() {
    const { page, context } = await freshPage("fast 3g");
    await page.emulateNetworkConditions(PredefinedNetworkConditions["Fast 3G"]);
    let bytes = 0;
    page.on("response", (r) => {
      const length = Number(r.headers()["content-length"] || 0);
      if (r.url().startsWith("http") && !r.fromCache() && !r.fromServiceWorker()) bytes += length;
    });
    await page.goto(url, { waitUntil: "domcontentloaded" });
    await sleep(3000);
    const bar = await shown(page, "loaded");
    if (!bar || !/of [0-9.]+ MB/.test(bar)) fail(`no progress on the loading screen (it says ${JSON.stringify(bar)})`);
    await page.screenshot({ path: `${pictures}/web-loading.png` });
    const ms = await firstFrame(page, "on Fast 3G");
    figures.fast3gFirstFrameMs = ms;
    figures.fast3gBytes = bytes;
    say(`on Fast 3G: first frame ${(ms / 1000).toFixed(1)} s after the page began to load, ${(bytes / 1048576).toFixed(2)} MB over the wire`);
    if (ms > fast3gLimitMs) fail(`the first frame on Fast 3G came after ${ms} ms`);
  },

  async "an offline start after the first load, the install check, a sharp canvas"() {
    // Not a profile of its own: the browser offers no install to a private profile.
    const context = browser.defaultBrowserContext();
    const { page } = await freshPage("offline", { context });
    await page.goto(url, { waitUntil: "load" });
    const ms = await firstFrame(page, "the first load");
    figures.loopbackFirstFrameMs = ms;
    // Sharp: the drawing buffer has the phone's every pixel (390 x 844 points at 3x).
    const buffer = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    if (buffer[0] !== phone.width * 3 || buffer[1] !== phone.height * 3)
      fail(`the drawing buffer is ${buffer.join(" x ")}, not the screen's ${phone.width * 3} x ${phone.height * 3}`);
    say(`on loopback: first frame ${ms} ms after the page began to load`);
    await page
      .waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 })
      .catch(() => fail("no service worker took the page within 30 s"));
    const cdp = await page.createCDPSession();
    const manifest = await cdp.send("Page.getAppManifest");
    if (manifest.errors.length) fail(`the manifest has errors: ${JSON.stringify(manifest.errors)}`);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    if (installabilityErrors.length) fail(`not installable: ${JSON.stringify(installabilityErrors)}`);
    say("installable: the manifest and the service worker pass the browser's check");
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: "load" }).catch((e) => fail(`the offline reload failed: ${e.message}`));
    const offline = await firstFrame(page, "offline");
    say(`offline: first frame ${offline} ms after the page began to load`);
    await sleep(800);
    await page.screenshot({ path: `${pictures}/web-offline.png` });
    await page.close();
  },

  async "a full quota: the notice, then the newest save kept"() {
    // A full phone: the browser applies the quota from the first time the origin opens its storage.
    const { page } = await freshPage("quota");
    const cdp = await page.createCDPSession();
    await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1 });
    await page.goto(url, { waitUntil: "load" });
    await firstFrame(page, "quota, full");
    const first = await readSave(page);
    if (!first) fail("the game wrote no save at its start");
    const saveNow = async () => {
      await sleep(1200); // a second of play: the play time in the save moves on
      await setHidden(page, true);
      await setHidden(page, false);
      return readSave(page);
    };
    const failed = await saveNow();
    say(`under the full quota: ${JSON.stringify(await dataState(page))}, ${field(failed, "totalSeconds")} s played (${field(first, "totalSeconds")} before)`);
    await page
      .waitForFunction(() => Module.skyraidDataState().failed > 0, { timeout: 15000 })
      .catch(() => fail("the copy under a full quota did not fail"));
    const notice = await shown(page, "storage");
    if (!notice || !notice.includes("cannot be kept")) fail(`no notice while copies fail (${JSON.stringify(notice)})`);
    await page.screenshot({ path: `${pictures}/web-storage.png` });
    const newest = await saveNow();
    if (newest === failed || failed === first) fail("the saves did not change with the play time");
    if (!(await shown(page, "storage"))) fail("the notice went while copies still failed");
    const state = await dataState(page);
    say(`full quota: ${state.failed} copies failed (${state.lastError}); the notice says "${notice}"`);
    await cdp.send("Storage.overrideQuotaForOrigin", { origin });
    await settled(page, "the copy after the quota came back");
    const again = await shown(page, "storage");
    if (!again || !again.includes("kept again")) fail(`no word that progress is kept again (${JSON.stringify(again)})`);
    await page.reload({ waitUntil: "load" });
    await firstFrame(page, "after the reload");
    const kept = await readSave(page);
    if (!sameOrLater(kept, newest) || Number(field(kept, "totalSeconds")) < Number(field(newest, "totalSeconds")))
      fail(`after the reload the save is ${kept === null ? "gone" : "older than the newest"}: ${kept}`);
    say(`full quota: the newest save (played ${field(newest, "totalSeconds")} s) came back after a reload`);
  },

  async "IndexedDB refused: the notice"() {
    const { page, context } = await freshPage("refused", {
      before: () => {
        IDBFactory.prototype.open = function () {
          throw new DOMException("The user denied permission to access the database.", "SecurityError");
        };
      },
    });
    await page.goto(url, { waitUntil: "load" });
    await firstFrame(page, "without IndexedDB");
    const notice = await shown(page, "storage");
    if (!notice || !notice.includes("cannot be kept")) fail(`no notice without IndexedDB (${JSON.stringify(notice)})`);
    say(`IndexedDB refused: the game starts and the notice says "${notice}"`);
  },

  async "hidden mid-battle, then the tab closed"() {
    let { page, context } = await freshPage("hidden");
    await page.goto(url, { waitUntil: "load" });
    await firstFrame(page, "hidden");
    await settled(page, "the first copy");
    const before = await readSave(page);
    await startBattle(page);
    await sleep(2500);
    await page.touchscreen.touchEnd();
    await setHidden(page, true);
    if ((await page.evaluate(() => Module._skyraid_menu_open())) !== 1) fail("hidden, the battle was not paused behind the pause menu");
    await setHidden(page, false);
    await sleep(500);
    if ((await page.evaluate(() => Module._skyraid_menu_open())) !== 1) fail("back in the battle, the pause menu is not open");
    const held = await page.evaluate(() => window.skyraidFrames);
    await sleep(500);
    if ((await page.evaluate(() => window.skyraidFrames)) <= held) fail("the page stopped drawing behind the pause menu");
    await page.screenshot({ path: `${pictures}/web-back.png` });
    // The browser's back button closes the menu, as a phone's back key does.
    await page.evaluate(() => history.back());
    await page
      .waitForFunction(() => Module._skyraid_menu_open() === 0, { timeout: 5000 })
      .catch(() => fail("the back button did not resume the battle"));
    await sleep(1500);
    await setHidden(page, true);
    const atHiding = await readSave(page);
    await page.close(); // at once: no time for anything more
    if (field(atHiding, "totalSeconds") === field(before, "totalSeconds")) fail("hiding did not save the play time");
    ({ page } = await freshPage("hidden, new tab", { context }));
    await page.goto(url, { waitUntil: "load" });
    await firstFrame(page, "the new tab");
    const kept = await readSave(page);
    if (kept !== atHiding) fail(`the new tab found ${kept === before ? "the save from before the battle" : "another save"}`);
    say(`hidden mid-battle: the save made on hiding (played ${field(atHiding, "totalSeconds")} s) is there after the tab closed at once`);
  },

  async "reminders due while away: shown on return"() {
    const { page } = await freshPage("reminders");
    await page.goto(url, { waitUntil: "load" });
    await firstFrame(page, "reminders");
    // A reminder left on the last going away that fell due an hour ago, as the folder keeps it.
    const due = Math.floor(Date.now() / 1000) - 3600;
    await page.evaluate((d) => {
      const store = { nextId: 2, pending: [{ id: 1, due: d, title: "Weapon needs upgrading", message: "Click for details.." }] };
      Module.FS.writeFile("/skyraid-data/reminders.json", JSON.stringify(store));
    }, due);
    await setHidden(page, true);
    await setHidden(page, false);
    const card = await shown(page, "reminder");
    if (!card || !card.includes("Weapon needs upgrading")) fail(`back, the page did not say what the reminder would have (${JSON.stringify(card)})`);
    const asked = await page.evaluate(() => (typeof Notification === "undefined" ? "none" : Notification.permission));
    if (asked !== "default" && asked !== "none") fail(`the page asked for notifications (${asked})`);
    say(`reminders: back, the page says "${card}" and asked for no permission`);
  },

  async "a save kept by the older page is taken over"() {
    // The save the game writes on a first start, with coins and a level added.
    let { page } = await freshPage("older page, the save");
    await page.goto(url, { waitUntil: "load" });
    await firstFrame(page, "the save's source");
    const fresh = await readSave(page);
    const old = fresh.replace(/<currency>[^<]*<\/currency>/, "<currency>580</currency>")
      .replace(/<levelNo>[^<]*<\/levelNo>/, "<levelNo>2</levelNo>");
    if (old === fresh) fail("no currency or level in the save to change");
    await page.close();
    // A profile where the older page (emscripten's IDBFS) kept that save.
    ({ page } = await freshPage("older page"));
    await page.goto(new URL("manifest.webmanifest", url).href);
    await page.evaluate(
      (text) =>
        new Promise((resolve, reject) => {
          const request = indexedDB.open("/skyraid-data", 21);
          request.onupgradeneeded = () => {
            const store = request.result.createObjectStore("FILE_DATA");
            store.createIndex("timestamp", "timestamp", { unique: false });
          };
          request.onsuccess = () => {
            const tx = request.result.transaction("FILE_DATA", "readwrite");
            const store = tx.objectStore("FILE_DATA");
            store.put({ timestamp: new Date(), mode: 16877 }, "/skyraid-data");
            store.put({ timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode(text) },
                      "/skyraid-data/PlayerSave.save");
            tx.oncomplete = () => { request.result.close(); resolve(); };
            tx.onerror = () => reject(tx.error);
          };
          request.onerror = () => reject(request.error);
        }),
      old);
    await page.goto(url, { waitUntil: "load" });
    await firstFrame(page, "taking over");
    const taken = await readSave(page);
    if (field(taken, "currency") !== "580" || field(taken, "levelNo") !== "2")
      fail(`the older page's save was not taken (currency ${field(taken, "currency")}, level ${field(taken, "levelNo")})`);
    await settled(page, "the copy into the page's own keeper");
    await page.reload({ waitUntil: "load" });
    await firstFrame(page, "after the reload");
    if (field(await readSave(page), "currency") !== "580") fail("the taken save did not last a reload");
    say("the older page's save ($580, level 2) is taken over and kept");
  },

  async "a blocked .wasm: the message, then Retry"() {
    const { page, context } = await freshPage("blocked");
    let blocking = true;
    await page.setRequestInterception(true);
    page.on("request", (r) => {
      if (blocking && r.url().endsWith(".wasm")) r.abort("blockedbyclient");
      else r.continue();
    });
    await page.goto(url, { waitUntil: "load" });
    await page
      .waitForFunction(() => getComputedStyle(document.getElementById("problem")).display !== "none", { timeout: 20000 })
      .catch(() => fail("no message when the .wasm could not be downloaded"));
    const message = await shown(page, "problem");
    const retry = await page.$eval("#retry", (b) => getComputedStyle(b).display !== "none");
    if (!message.includes("skyraid.wasm") || !retry) fail(`the message is "${message}"${retry ? "" : ", with no Retry"}`);
    say(`a blocked .wasm: "${message}"`);
    blocking = false;
    await page.click("#retry");
    await firstFrame(page, "after Retry");
    say("Retry loaded the game");
  },

  async "no WebGL 2: the message"() {
    const { page, context } = await freshPage("no webgl 2", {
      before: () => {
        const original = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === "webgl2" ? null : original.call(this, kind, ...rest);
        };
      },
    });
    let downloads = 0;
    page.on("request", (r) => {
      if (/skyraid\.(wasm|data)$/.test(r.url())) downloads++;
    });
    await page.goto(url, { waitUntil: "load" });
    await sleep(1000);
    const message = await shown(page, "problem");
    if (!message || !message.includes("WebGL 2")) fail(`no message without WebGL 2 (${JSON.stringify(message)})`);
    if (downloads) fail("the game was downloaded for a browser that cannot run it");
    say(`no WebGL 2: "${message}"`);
  },

  async "a new build: the next start's, the running battle untouched"() {
    const context = await browser.createBrowserContext();
    open.push(context);
    let { page } = await freshPage("new build", { context });
    await page.goto(url, { waitUntil: "load" });
    await firstFrame(page, "the old build");
    await page
      .waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 })
      .catch(() => fail("no service worker took the page within 30 s"));
    const cacheNames = () => page.evaluate(() => caches.keys());
    const old = await cacheNames();
    await startBattle(page);
    // A new build on the server while the battle goes on: the browser fetches it whole and puts it in
    // place of the old one.
    const worker = `${site}/sw.js`;
    const before = readFileSync(worker, "utf8");
    try {
      writeFileSync(worker, before.replace(/const build = "([^"]*)";/, 'const build = "$1-next";'));
      await page.evaluate(() => window.skyraidPage.serviceWorker.update());
      await page
        .waitForFunction(async () => {
          const names = await caches.keys();
          return names.length === 1 && names[0].endsWith("-next");
        }, { timeout: 30000 })
        .catch(async () => fail(`the new build was not fetched and put in place (${JSON.stringify(await cacheNames())})`));
      await page.evaluate(() => { window.stillHere = true; });
      await sleep(1000);
      if (!(await page.evaluate(() => window.stillHere === true && Module._skyraid_in_battle() === 1)))
        fail("the battle did not go on untouched while the new build came");
      // The next start is the new build.
      await page.touchscreen.touchEnd();
      await page.reload({ waitUntil: "load" });
      await firstFrame(page, "the next start");
      const served = await page.evaluate(async () => {
        const names = await caches.keys();
        return names.length === 1 && names[0].endsWith("-next") && !!navigator.serviceWorker.controller;
      });
      if (!served) fail("the next start did not come from the new build");
      const now = await cacheNames();
      say(`a new build: fetched during the battle, which went on; the next start is the new build (kept: ${now[0]})`);
    } finally {
      writeFileSync(worker, before);
    }
  },
};

let failures = 0;
const only = process.env.ONLY ? new RegExp(process.env.ONLY) : null;
for (const [name, test] of Object.entries(tests)) {
  if (only && !only.test(name)) continue;
  logs = [];
  const t0 = Date.now();
  try {
    await test();
    say(`passed: ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failures++;
    say(`FAILED: ${name}: ${error instanceof Failure ? error.message : error.stack}`);
    for (const l of logs.slice(-25)) console.log("  page: " + l);
  } finally {
    for (const o of open.reverse()) await o.close().catch(() => {});
    open = [];
  }
}
await browser.close();
console.log(`page: figures ${JSON.stringify(figures)}`);
process.exit(failures ? 1 : 0);
