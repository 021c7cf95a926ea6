// Loads the page in headless Chromium at a phone's size with touch, taps, and checks that frames
// are drawn and change. Needs puppeteer-core (tools/web.sh --serve serves the page). Usage: node smoke.mjs URL SHOT.png
import puppeteer from "puppeteer-core";

const [url, shot] = process.argv.slice(2);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
});
let failed = false;
try {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: "Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36",
  });
  const logs = [];
  page.on("console", (m) => logs.push(m.text()));
  page.on("pageerror", (e) => { logs.push("page error: " + e.message); failed = true; });
  const start = Date.now();
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => document.getElementById("status").textContent === "", { timeout: 30000 });
  // A WebGL canvas cannot be read back once shown; pictures of the page are compared instead.
  await new Promise((r) => setTimeout(r, 1500));
  const first = await page.screenshot();
  console.log(`first picture after ${Date.now() - start} ms`);
  await page.touchscreen.tap(195, 681); // Play
  await new Promise((r) => setTimeout(r, 2500));
  const second = await page.screenshot();
  if (Buffer.compare(first, second) === 0) { console.log("the picture did not change after Play"); failed = true; }
  if (shot) await page.screenshot({ path: shot });
  for (const l of logs.slice(-15)) console.log("  page: " + l);
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
