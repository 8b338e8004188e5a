// Renders the site's PNG icons (home screens want bitmaps) from the SVG the site uses as its
// icon, in Debian's Chromium. The PNGs are kept in site/; run this again when the icon changes:
//
//   NODE_PATH=<puppeteer-core's node_modules> node platform/web/make_icons.js
"use strict";
const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");

const ROOT = path.resolve(__dirname, "../..");
const ICON = path.join(ROOT, "assets/Images/hub/game_ballsort.svg");
const SIZES = [192, 512];
// The page colour behind the art, so a maskable crop still shows a full square.
const BACKGROUND = "#0e1226";

(async () => {
  const browser = await puppeteer.launch({ executablePath: process.env.ZANDREL_CHROMIUM || "/usr/bin/chromium",
                                           headless: true, args: ["--no-sandbox"] });
  const page = await browser.newPage();
  const svg = fs.readFileSync(ICON, "utf8");
  for (const size of SIZES) {
    await page.setViewport({ width: size, height: size, deviceScaleFactor: 1 });
    await page.setContent(`<html><body style="margin:0;background:${BACKGROUND}">` +
      `<img style="display:block;width:${size}px;height:${size}px" src="data:image/svg+xml;base64,` +
      `${Buffer.from(svg).toString("base64")}"></body></html>`);
    await page.screenshot({ path: path.join(__dirname, "site", `icon-${size}.png`), omitBackground: false });
  }
  await browser.close();
})().catch((e) => { console.error(e); process.exit(1); });
