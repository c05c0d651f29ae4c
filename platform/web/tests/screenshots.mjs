// Takes the README's pictures of the site in headless chromium:
//   node screenshots.mjs OUT_DIR   (from platform/web/tests, after scripts/web.sh)
import { join } from 'node:path';

import { launchChromium } from './chromium.mjs';
import { startSite } from './harness.mjs';

const out = process.argv[2];
const browser = await launchChromium();
const site = await startSite();
const page = await browser.newPage();

await page.setViewport({ width: 1100, height: 820 });
await page.goto(`${site.origin}/index.html`, { waitUntil: 'networkidle0' });
await page.screenshot({ path: join(out, 'web-index.png') });

// sylvanto on a herb's page with a link window open, as a person would get there.
await page.setViewport({ width: 1320, height: 1010 });
await page.goto(`${site.origin}/sylvanto.html?args=%2FQ`);
await page.waitForFunction(() => window.marbleon.firstFrameMs !== undefined);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
await pause(1500);
for (const key of ['ArrowRight', 'ArrowRight', 'Digit1']) {
  await page.keyboard.press(key);
  await pause(700);
}
await pause(1000);
await page.screenshot({ path: join(out, 'web-sylvanto.png') });

await browser.close();
site.server.close();
