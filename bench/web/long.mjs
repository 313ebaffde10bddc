// A long address: the start with 100,000 entries in it, and a walkthrough at pace 0 over 20,000
// whose time per wait is taken at its start and at its end, with and without Chromium's
// accessibility tree kept (as it is while a screen reader runs).
// Run by run.mjs (BENCH_ONLY=long), or alone: node bench/web/long.mjs build-web/minmax.html [runs]
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const fmt = (x, d = 3) => x.toFixed(d);

// The desktop benchmark's entries: minstd_rand seeded with 7, -100000 ... 100000.
export function entries(count) {
  let x = 7;
  const out = [];
  for (let i = 0; i < count; ++i) {
    x = (x * 48271) % 2147483647;
    out.push(String((x % 200001) - 100000));
  }
  return out;
}

// How many waits a minimum walkthrough makes in each pass (index 0: the start), and at its end.
function waitsOfPasses(items) {
  const waits = [1];
  for (let i = 1, best = Number(items[0]); i < items.length; ++i) {
    waits.push(Number(items[i]) < best ? 4 : 3);
    best = Math.min(best, Number(items[i]));
  }
  return waits;
}

async function withTree(page, on) {
  if (!on) return;
  const cdp = await page.createCDPSession();
  await cdp.send('Accessibility.enable');
  // Asked once, so that the tree is built and then kept up to date with every change.
  await cdp.send('Accessibility.getFullAXTree');
}

// From navigation to the window taking input: NAPLŇ enabled and drawn, and the program come to
// its first wait (before it, input only queues).
async function startUp(browser, query) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.__ready = null;
    const check = () => {
      const b = document.getElementById('Button1');
      if (!b || b.disabled || b.offsetParent === null) return false;
      requestAnimationFrame(() =>
        setTimeout(() => {
          window.__ready = performance.now();
        }),
      );
      return true;
    };
    new MutationObserver((_, o) => {
      if (check()) o.disconnect();
    }).observe(document, {subtree: true, childList: true, attributes: true});
  });
  await page.goto(query, {timeout: 600000});
  await page.waitForFunction(
    () => window.__ready !== null && performance.getEntriesByName('minmax-program-up').length > 0,
    {timeout: 600000, polling: 50},
  );
  // Entries out of view are drawn whole later, while the page is idle: a screen reader has them
  // all from then on.
  await page.waitForFunction(() => !document.querySelector('#ListBox1 .later'), {
    timeout: 600000,
    polling: 'raf',
  });
  const t = await page.evaluate(() => ({
    drawn: window.__ready,
    up: performance.getEntriesByName('minmax-program-up')[0].startTime,
    whole: performance.now(),
    count: document.querySelectorAll('#ListBox1 [role=option]').length,
  }));
  await page.close();
  return t;
}

// A walkthrough at pace 0: the time at which each trace row appears (the page's count of the
// table's rows, read as each change to the table is seen).
async function walk(browser, query, tree) {
  const page = await browser.newPage();
  await page.goto(query, {timeout: 600000});
  const start = await page.waitForSelector('#Button3');
  await page.waitForFunction((b) => !b.disabled, {timeout: 600000}, start);
  await withTree(page, tree);
  await page.evaluate(() => {
    const grid = document.getElementById('StringGrid1');
    const naplň = document.getElementById('Button1');
    window.__walk = {at: [], end: null};
    new MutationObserver(() => {
      const rows = grid.grid.rows - 1; // the header is not a pass's
      for (let i = window.__walk.at.length; i <= rows; ++i) window.__walk.at[i] = performance.now();
    }).observe(grid, {childList: true, subtree: true});
    new MutationObserver(() => {
      if (!naplň.disabled && window.__walk.at.length > 1 && window.__walk.end === null)
        window.__walk.end = performance.now();
    }).observe(naplň, {attributes: true});
  });
  await start.click();
  await page.waitForFunction(() => window.__walk.end !== null, {timeout: 1800000, polling: 500});
  const r = await page.evaluate(() => window.__walk);
  await page.close();
  return r;
}

// LONG_ONLY=start|walk|walk-tree runs one part.
export async function longAddress(browser, pagePath, runs = 3) {
  const only = process.env.LONG_ONLY || '';
  const href = pathToFileURL(pagePath).href;
  const long = entries(100000);
  const ups = [];
  for (let i = 0; (!only || only === 'start') && i < runs; ++i) {
    const t = await startUp(browser, href + '?n=' + long.join(','));
    if (t.count !== long.length)
      throw new Error(`the list holds ${t.count} entries, not ${long.length}`);
    ups.push(t);
  }
  const usable = ups.map((t) => Math.max(t.drawn, t.up));
  if (ups.length)
    console.log(
      `100,000 entries in the address, navigation to a usable window (NAPLŇ drawn ` +
        `enabled, the program taking input), ms: ${fmt(median(usable), 0)}; every entry ` +
        `drawn ${fmt(median(ups.map((t) => t.whole)), 0)} (runs: ` +
        `${ups.map((t) => `${fmt(t.drawn, 0)}/${fmt(t.up, 0)}/${fmt(t.whole, 0)}`).join(' ')}, ` +
        'drawn/up/whole)',
    );

  const items = entries(20000);
  const waits = waitsOfPasses(items);
  const sum = (from, to) => waits.slice(from, to).reduce((s, w) => s + w, 0);
  const walkRuns = Math.max(1, Math.floor(runs / 2));
  for (const tree of [false, true]) {
    if (only && only !== (tree ? 'walk-tree' : 'walk')) continue;
    const first = [],
      last = [],
      total = [];
    for (let i = 0; i < walkRuns; ++i) {
      const {at, end} = await walk(browser, href + '?pace=0&n=' + items.join(','), tree);
      // Rows 1 ... 1000 appear in passes 1 ... 1000; the waits between the first row's and the
      // 1001st's are those of passes 1 ... 1000. The last thousand: from row 19,000 to the end.
      first.push((at[1001] - at[1]) / sum(1, 1001));
      last.push((end - at[19000]) / (sum(19000, items.length) + 1));
      total.push((end - at[1]) / 1000);
    }
    console.log(
      `pace 0, 20,000 entries, accessibility tree ${tree ? 'on' : 'off'}, ms per ` +
        `wait: rows 1-1000 ${fmt(median(first))}, rows 19,000-19,999 ${fmt(median(last))}, ` +
        `ratio ${fmt(median(last) / median(first), 2)}; whole walkthrough ` +
        `${fmt(median(total), 1)} s (runs: ${first
          .map((f, i) => `${fmt(f)}/${fmt(last[i])}`)
          .join(' ')})`,
    );
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const {createRequire} = await import('node:module');
  const here = path.dirname(fileURLToPath(import.meta.url));
  const require = createRequire(path.join(here, '..', '..', 'tests', 'web', 'package.json'));
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu'],
    protocolTimeout: 0,
  });
  await longAddress(
    browser,
    path.resolve(process.argv[2] || 'build-web/minmax.html'),
    Number(process.argv[3] || 3),
  );
  await browser.close();
}
