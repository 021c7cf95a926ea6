// The game in a real browser: headless Chromium at a phone's size with touch loads the page from a
// loopback server, taps Play, drags the stick, sees the frames drawn and changing, flies level 1
// with the stick held up until the airship is lost, then reloads the page, closes and reopens the
// tab, and crashes the tab, each time finding the save the loss left (its play time may have grown:
// a tab that closes saves). Needs puppeteer-core; run by
// tools/web.sh --smoke. Usage: node smoke.mjs URL PHONE_SHOT.png
import puppeteer from "puppeteer-core";

const [url, shot] = process.argv.slice(2);
if (!url) {
  console.error("usage: node smoke.mjs URL [PHONE_SHOT.png]");
  process.exit(2);
}
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const userAgent =
  "Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36";
// Where the game's controls are, as parts of the screen (the game lays itself out on its size).
const playButton = { x: 0.5, y: 0.807 };
const stickAt = { x: 0.5, y: 0.78 };
const savePath = "/skyraid-data/PlayerSave.save";
const analyticsPath = "/skyraid-data/analytics.jsonl";
const lossTimeout = 240000; // the loss comes at about 46 s of game time

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const started = Date.now();
const say = (text) => console.log(`smoke: ${((Date.now() - started) / 1000).toFixed(1)} s: ${text}`);
class Failure extends Error {}
const fail = (text) => {
  throw new Failure(text);
};

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         "--autoplay-policy=no-user-gesture-required"],
});
const logs = [];
let pageErrors = 0;

// A page of the game, counting the frames the game draws (the browser's main loop calls the
// module's postMainLoop after each one).
async function openGame(what) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent });
  page.on("console", (m) => logs.push(`${what}: ${m.text()}`));
  page.on("pageerror", (e) => {
    logs.push(`${what}: page error: ${e.message}`);
    pageErrors++;
  });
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
  await load(page, what, () => page.goto(url, { waitUntil: "load" }));
  return page;
}

async function load(page, what, go) {
  await go();
  await page.waitForFunction(() => window.skyraidFrames > 10, { timeout: 60000 }).catch(() => {
    fail(`${what}: the game drew no frames within 60 s`);
  });
  const firstFrame = await page.evaluate(() => window.skyraidFirstFrameAt);
  say(`${what}: first frame ${Math.round(firstFrame)} ms after the page began to load`);
  return firstFrame;
}

const at = (p) => ({ x: Math.round(p.x * phone.width), y: Math.round(p.y * phone.height) });
const frames = (page) => page.evaluate(() => window.skyraidFrames);
const readData = (page, path) =>
  page.evaluate((p) => {
    try {
      return Module.FS.readFile(p, { encoding: "utf8" });
    } catch (e) {
      return null;
    }
  }, path);
// Waits until no copy of the data folder to IndexedDB is on its way.
const settled = (page) =>
  page.waitForFunction(() => Module.skyraidDataSyncs > 0 && !Module.skyraidDataBusy(), { timeout: 30000 });
const field = (xml, name) => {
  const m = xml && xml.match(new RegExp(`<${name}>([^<]*)</${name}>`));
  return m ? m[1] : null;
};

let status = 0;
try {
  let page = await openGame("first load");
  await sleep(1000);
  const startPicture = await page.screenshot();
  const fresh = await readData(page, savePath); // the game saves when it goes to the background
  if (fresh !== null && Number(field(fresh, "currency")) !== 0) fail("a fresh browser has coins saved already");

  // Play, then a finger on the stick pushed up and held there.
  const play = at(playButton);
  await page.touchscreen.tap(play.x, play.y);
  await sleep(1500);
  const playPicture = await page.screenshot();
  if (Buffer.compare(startPicture, playPicture) === 0) fail("the picture did not change after Play");
  const stick = at(stickAt);
  await page.touchscreen.touchStart(stick.x, stick.y);
  for (let i = 1; i <= 8; i++) {
    await page.touchscreen.touchMove(stick.x, stick.y - 10 * i);
    await sleep(30);
  }
  const before = await frames(page);
  const wallBefore = Date.now();
  await sleep(3000);
  const flying = await page.screenshot();
  const after = await frames(page);
  const fps = ((after - before) * 1000) / (Date.now() - wallBefore);
  say(`flying with the stick held up: ${fps.toFixed(1)} frames a second`);
  if (after <= before) fail("no frames were drawn while the stick was held");
  if (Buffer.compare(playPicture, flying) === 0) fail("the picture did not change while flying");
  if (shot) await page.screenshot({ path: shot });

  // Held up, the airship flies off its course and is lost by lives.
  const flightStart = Date.now();
  await page
    .waitForFunction(
      (p) => {
        try {
          return Module.FS.readFile(p, { encoding: "utf8" }).includes('"LevelFailed"');
        } catch (e) {
          return false;
        }
      },
      { timeout: lossTimeout, polling: 500 },
      analyticsPath,
    )
    .catch(() => fail(`level 1 was not lost within ${lossTimeout / 1000} s of holding the stick up`));
  say(`level 1 lost after ${((Date.now() - flightStart) / 1000).toFixed(1)} s with the stick held up`);
  await page.touchscreen.touchEnd();
  await sleep(500);
  await settled(page);
  const saved = await readData(page, savePath);
  if (!saved) fail("the loss left no save file");
  const currency = Number(field(saved, "currency"));
  say(`the save after the loss: ${saved.length} characters, currency ${currency}, played ${field(saved, "totalSeconds")} s`);
  if (!(currency > 0)) fail("the save holds no coins from the level flown");

  // The same save after a reload, in a new tab, and after the tab crashed.
  // Closing a tab saves (the play time goes on counting): all but the play time is the same,
  // byte for byte, and the play time has not gone back.
  const withoutTime = (xml) => xml.replace(/<totalSeconds>[^<]*<\/totalSeconds>/, "");
  const sameSave = async (p, what) => {
    const kept = await readData(p, savePath);
    if (kept === null) fail(`${what}: the save was lost`);
    if (withoutTime(kept) !== withoutTime(saved)) fail(`${what}: the save was changed`);
    if (Number(field(kept, "totalSeconds")) < Number(field(saved, "totalSeconds")))
      fail(`${what}: the play time went back`);
    say(`${what}: the save is kept (byte for byte but for the play time, ${field(kept, "totalSeconds")} s)`);
  };
  await load(page, "after a reload", () => page.reload({ waitUntil: "load" }));
  await sameSave(page, "after a reload");
  await page.close();
  page = await openGame("in a new tab");
  await sameSave(page, "in a new tab");
  const crashed = new Promise((r) => page.once("error", r)); // puppeteer's word for a crashed tab
  await page.goto("chrome://crash").catch(() => {});
  if (!(await Promise.race([crashed.then(() => true), sleep(10000).then(() => false)])))
    fail("the tab could not be made to crash");
  await page.close().catch(() => {});
  page = await openGame("after a crashed tab");
  await sameSave(page, "after a crashed tab");
  if (pageErrors > 0) fail(`${pageErrors} error(s) were thrown in the page`);
  say("passed");
} catch (error) {
  status = 1;
  console.log(`smoke: FAILED: ${error instanceof Failure ? error.message : error.stack}`);
  for (const l of logs.slice(-30)) console.log("  page: " + l);
} finally {
  await browser.close();
}
process.exit(status);
