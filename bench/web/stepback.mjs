// Step mode over a large trace table in headless Chromium: what one Shift+F8 (and one F8 over
// recorded steps) costs once the walkthrough is paused with thousands of rows shown.
// Usage: node bench/web/stepback.mjs build-web/minmax.html [entries] [keys]
//
// The keys go in one batch, followed by F2, whose sentence ("Riadok …") comes only once every key
// before it has been handled; the time to the frame after that sentence, less the time for F2
// alone, over the number of keys, is the cost of one key, drawing included.
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath, pathToFileURL} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', '..', 'tests', 'web', 'package.json'));
const puppeteer = require('puppeteer-core');

const pagePath = path.resolve(process.argv[2] || 'build-web/minmax.html');
const count = Number(process.argv[3] || 6000);
const keys = Number(process.argv[4] || 40);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu'],
});
const page = await browser.newPage();
const client = await page.createCDPSession();
const numbers = Array.from({length: count}, (_, i) => String(((i * 7919) % 10007) - 5000));
await page.goto(pathToFileURL(pagePath).href + '?pace=0&n=' + numbers.join(','));
await page.waitForFunction(
  () =>
    [...document.querySelectorAll('button')].some((b) => b.textContent === 'NAPLŇ' && !b.disabled),
  {timeout: 120000},
);

const rows = () => page.evaluate(() => document.querySelectorAll('.grid tbody tr').length);
const key = (shift) =>
  ['rawKeyDown', 'keyUp'].map((type) =>
    client.send('Input.dispatchKeyEvent', {
      type,
      modifiers: shift ? 8 : 0,
      key: 'F8',
      code: 'F8',
      windowsVirtualKeyCode: 119,
    }),
  );
const f2 = () =>
  ['rawKeyDown', 'keyUp'].map((type) =>
    client.send('Input.dispatchKeyEvent', {
      type,
      key: 'F2',
      code: 'F2',
      windowsVirtualKeyCode: 113,
    }),
  );

// Runs at pace 0 to 90 % of the list, then pauses there with F8.
await page.evaluate(() =>
  [...document.querySelectorAll('button')].find((b) => b.textContent === 'Nájdi minimum').click(),
);
while ((await rows()) < count * 0.9) await sleep(50);
await Promise.all(key(false));
await page.waitForFunction(() =>
  [...document.querySelectorAll('button')].some((b) => b.textContent === 'PLAY'),
);
await sleep(500);
const paused = await page.evaluate(() =>
  [...document.querySelectorAll('button')].some((b) => b.textContent === 'PLAY'),
);
if (!paused) throw new Error('the walkthrough was not paused');
const rowsPaused = await rows();

// Sends the keys (true: Shift+F8) and F2 in one batch; ms to the frame after F2's sentence.
async function batch(shifted) {
  const done = page.evaluate(
    () =>
      new Promise((resolve) => {
        const region = document.querySelector('[role="status"]');
        const start = performance.now();
        new MutationObserver((_, o) => {
          if (!region.textContent.startsWith('Riadok')) return;
          o.disconnect();
          requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start)));
        }).observe(region, {childList: true, characterData: true, subtree: true});
      }),
  );
  await sleep(0);
  const sent = [];
  for (const shift of shifted) sent.push(...key(shift));
  sent.push(...f2());
  await Promise.all(sent);
  const ms = await done;
  await sleep(200); // the sentence region settles before the next batch
  return ms;
}

const back = [],
  forward = [],
  alone = [];
for (let run = 0; run < 5; ++run) {
  alone.push(await batch([]));
  back.push(await batch(Array(keys).fill(true)));
  forward.push(await batch(Array(keys).fill(false)));
}
const base = median(alone);
const per = (a) => ((median(a) - base) / keys).toFixed(2);
console.log(`entries=${count} rows_when_paused=${rowsPaused} keys_per_batch=${keys}`);
console.log(`shift_f8_ms=${per(back)}`);
console.log(`f8_recorded_ms=${per(forward)}`);
console.log(`f2_alone_ms=${base.toFixed(1)}`);
await browser.close();
