// The README's pictures of the page on a phone and on a tablet, after a walkthrough:
// node tests/web/screenshots.mjs  (after a build of build-web/ and `npm ci` in tests/web)
import {fileURLToPath} from 'node:url';
import path from 'node:path';
import {KnownDevices} from 'puppeteer-core';
import {open, closeBrowser, sleep} from './harness.mjs';

const docs = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'docs');
for (const [file, device] of [
  ['screenshot-phone.png', 'Pixel 5'],
  ['screenshot-tablet.png', 'iPad landscape'],
]) {
  // At one image pixel a page pixel, to keep the files small.
  const viewport = {...KnownDevices[device].viewport, deviceScaleFactor: 1};
  const w = await open('?pace=0&n=4,9,-3,1', {viewport});
  await w.walk('Nájdi minimum');
  await sleep(200);
  await w.page.screenshot({path: path.join(docs, file), fullPage: true});
  await w.close();
}
await closeBrowser();
