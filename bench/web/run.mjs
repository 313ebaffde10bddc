// The web page's figures in headless Chromium, each the median of several runs, against floors:
// a static copy of the page with no program for start-up, and the same copy doing the
// walkthrough's DOM updates with one yield per wait for pace 0.
// Usage: node bench/web/run.mjs build-web/minmax.html [runs]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {createRequire} from 'node:module';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {entries, longAddress} from './long.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', '..', 'tests', 'web', 'package.json'));
const puppeteer = require('puppeteer-core');

const pagePath = path.resolve(process.argv[2] || 'build-web/minmax.html');
const runs = Number(process.argv[3] || 5);
const outDir = path.join(path.dirname(pagePath), 'bench');
fs.mkdirSync(outDir, {recursive: true});
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const fmt = (x, d = 3) => x.toFixed(d);

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu'],
  protocolTimeout: 0, // a long walkthrough keeps the tab busy for minutes
});
const url = (file, query = '') => pathToFileURL(file).href + query;

// When NAPLŇ is first seen enabled and shown, in ms since navigation began: at the frame drawn
// after it appeared, so that both pages have laid out and painted what they show.
const watchReady = () => {
  window.__ready = null;
  const check = () => {
    for (const b of document.querySelectorAll('button'))
      if (b.textContent === 'NAPLŇ' && !b.disabled && b.offsetParent !== null) {
        requestAnimationFrame(() =>
          setTimeout(() => {
            window.__ready = performance.now();
          }),
        );
        return true;
      }
    return false;
  };
  new MutationObserver((_, o) => {
    if (check()) o.disconnect();
  }).observe(document, {subtree: true, childList: true, attributes: true});
};

async function startUp(file) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(watchReady);
  await page.goto(url(file));
  await page.waitForFunction(() => window.__ready !== null);
  const t = await page.evaluate(() => window.__ready);
  // The page's program, once it has come to its first wait (the floor has none).
  programUp.push(
    await page.evaluate(
      () =>
        new Promise((resolve) => {
          const up = () => performance.getEntriesByName('minmax-program-up')[0]?.startTime;
          const poll = () => (up() !== undefined ? resolve(up()) : setTimeout(poll, 5));
          setTimeout(poll, 0);
          setTimeout(() => resolve(null), 3000);
        }),
    ),
  );
  await page.close();
  return t;
}
const programUp = [];

// A copy of the page as it stands once it is up with `query`: the same controls, no program.
async function snapshot(query) {
  const page = await browser.newPage();
  await page.goto(url(pagePath, query));
  await page.waitForFunction(() =>
    [...document.querySelectorAll('button')].some(
      (b) => b.textContent === 'NAPLŇ' && !b.disabled && b.offsetParent !== null,
    ),
  );
  const html = await page.evaluate(() => {
    const copy = document.documentElement.cloneNode(true);
    copy.querySelectorAll('script').forEach((s) => s.remove());
    // The floor's own script is not one the page's policy names.
    copy.querySelector('meta[http-equiv=Content-Security-Policy]').remove();
    copy.querySelector('#Panel5').hidden = false;
    return '<!DOCTYPE html>\n' + copy.outerHTML;
  });
  await page.close();
  return html;
}

// The floors: for start-up the window as it starts; for pace 0 the window with the same entries
// in its list, doing the walkthrough's changes itself.
async function makeFloors(items) {
  const staticFloor = path.join(outDir, 'floor-static.html');
  fs.writeFileSync(staticFloor, await snapshot(''));
  const withFloor = async (query) =>
    (await snapshot(query)).replace(
      '</body>',
      '<script>' + fs.readFileSync(path.join(here, 'floor.js'), 'utf8') + '</script></body>',
    );
  const paceFloor = path.join(outDir, 'floor-pace.html');
  fs.writeFileSync(paceFloor, await withFloor('?pace=0&n=' + items.join(',')));
  const waitFloor = path.join(outDir, 'floor-wait.html');
  fs.writeFileSync(waitFloor, await withFloor('?pace=3000&n=' + entries(50).join(',')));
  return {staticFloor, paceFloor, waitFloor};
}

// The buttons are found by their ids, not through the accessibility tree: asking the tree turns
// Chromium's accessibility on for the tab, which then costs every change on the page, and the
// floor runs without it.
async function pageWalk(items) {
  const page = await browser.newPage();
  await page.goto(url(pagePath, '?pace=0&n=' + items.join(',')));
  const button = await page.waitForSelector('#Button3'); // Nájdi minimum
  await page.waitForFunction((b) => !b.disabled, {}, button);
  const naplň = await page.waitForSelector('#Button1');
  await page.evaluate((b) => {
    window.__t = {};
    new MutationObserver(() => {
      if (b.disabled && !window.__t.start) window.__t.start = performance.now();
      if (!b.disabled && window.__t.start && !window.__t.end) window.__t.end = performance.now();
    }).observe(b, {attributes: true});
  }, naplň);
  await button.click();
  await page.waitForFunction(() => window.__t.end, {timeout: 600000, polling: 200});
  const t = await page.evaluate(() => window.__t.end - window.__t.start);
  await page.close();
  return t;
}

async function floorWalk(file, items) {
  const page = await browser.newPage();
  await page.goto(url(file));
  const result = await page.evaluate(async (list) => {
    const start = performance.now();
    const waits = await window.floorWalk(list);
    return {ms: performance.now() - start, waits};
  }, items);
  await page.close();
  return result;
}

// Idle CPU over a long window (IDLE_SECONDS, 30 by default): Chromium counts a process's CPU
// time in steps of 10 ms, so only a window of tens of seconds can tell 0.005 CPU-s/s from 0.
// Taken three ways: the CPU time of the tab's own renderer process (SystemInfo.getProcessInfo;
// the process is known by the 300 ms of CPU the benchmark spends in the tab before the window);
// of all of Chromium's processes, with only the measured tab open (the browser's own processes
// and its other renderers work too); and the busy time of the tab's main thread, which Chromium
// counts to the microsecond but as wall time, so a loaded machine inflates it
// (Performance.getMetrics TaskDuration).
const idleSeconds = Number(process.env.IDLE_SECONDS || 30);
// How long the tab settles first (IDLE_SETTLE, 1.5 s): the browser goes on compiling the
// program's hot WebAssembly in the background for some seconds after it has started.
const idleSettle = Number(process.env.IDLE_SETTLE || 1.5);
async function cpuPerSecond(page, seconds) {
  const session = await browser.target().createCDPSession();
  const tab = await page.createCDPSession();
  await tab.send('Performance.enable');
  const processes = async () => (await session.send('SystemInfo.getProcessInfo')).processInfo;
  const before = await processes();
  await page.evaluate(() => {
    for (const end = performance.now() + 300; performance.now() < end; );
  });
  const after = await processes();
  const rise = (p) => p.cpuTime - (before.find((q) => q.id === p.id) || {cpuTime: 0}).cpuTime;
  const own = after.filter((p) => p.type === 'renderer').sort((a, b) => rise(b) - rise(a))[0].id;
  await sleep(500);
  const total = async () => {
    const info = await processes();
    const {metrics} = await tab.send('Performance.getMetrics');
    return {
      all: info.reduce((s, p) => s + p.cpuTime, 0),
      renderer: info.filter((p) => p.id === own).reduce((s, p) => s + p.cpuTime, 0),
      main: metrics.find((m) => m.name === 'TaskDuration').value,
    };
  };
  const a = await total();
  const t0 = Date.now();
  await sleep(seconds * 1000);
  const b = await total();
  const wall = (Date.now() - t0) / 1000;
  await tab.detach();
  await session.detach();
  return {
    all: (b.all - a.all) / wall,
    renderer: (b.renderer - a.renderer) / wall,
    main: (b.main - a.main) / wall,
  };
}

async function idleCpu(kind) {
  // Only the measured tab is open.
  for (const other of await browser.pages()) await other.close();
  const page = await browser.newPage();
  if (kind === 'blank' || kind === 'ticking') {
    await page.goto('about:blank');
    if (kind === 'ticking') await page.evaluate(() => setInterval(() => {}, 100));
    await sleep(idleSettle * 1000);
    const r = await cpuPerSecond(page, idleSeconds);
    await page.close();
    return r;
  }
  if (kind === 'floor') {
    await page.goto(url(waitFloor));
    await page.evaluate((list) => {
      window.floorWaitMs = 1500;
      window.floorWalk(list);
    }, entries(50));
    await sleep(idleSettle * 1000);
    const r = await cpuPerSecond(page, idleSeconds);
    await page.close();
    return r;
  }
  await page.goto(url(pagePath, '?pace=3000&n=' + entries(50).join(',')));
  const start = await page.waitForSelector('#Button3');
  await page.waitForFunction((b) => !b.disabled, {}, start);
  if (kind !== 'none') {
    await start.click();
    if (kind === 'paused') {
      await sleep(50);
      const pause = await page.waitForSelector('#Button2');
      await pause.click();
      await page.waitForFunction((b) => b.textContent === 'PLAY', {}, pause);
    }
  }
  await sleep(idleSettle * 1000);
  const r = await cpuPerSecond(page, idleSeconds);
  await page.close();
  return r;
}

const items = entries(5000);
const {staticFloor, paceFloor, waitFloor} = await makeFloors(items);
const bytes = fs.readFileSync(pagePath);
console.log(
  `page: ${fmt(bytes.length / 1024, 1)} KB, gzipped ` +
    `${fmt(zlib.gzipSync(bytes, {level: 9}).length / 1024, 1)} KB`,
);

// BENCH_ONLY=start|pace|idle|long runs one part.
const only = process.env.BENCH_ONLY || '';
const part = (name) => !only || only === name;
const up = [],
  upFloor = [];
for (let i = 0; part('start') && i < runs * 2; ++i) {
  up.push(await startUp(pagePath));
  upFloor.push(await startUp(staticFloor));
}
if (part('start'))
  console.log(
    `navigation to an enabled NAPLŇ, ms: page ${fmt(median(up), 1)}, static floor ` +
      `${fmt(median(upFloor), 1)}, ratio ${fmt(median(up) / median(upFloor), 2)} ` +
      `(page spread ${fmt(Math.min(...up), 1)}-${fmt(Math.max(...up), 1)}); the page's ` +
      `program up, taking the input given meanwhile, ms: ` +
      `${fmt(median(programUp.filter((t) => t !== null)), 1)}`,
  );

let waits = 2 + 3 * (items.length - 1);
for (let i = 1, best = Number(items[0]); i < items.length; ++i)
  if (Number(items[i]) < best) {
    best = Number(items[i]);
    ++waits;
  }
const walk = [],
  walkFloor = [];
for (let i = 0; part('pace') && i < runs; ++i) {
  walk.push((await pageWalk(items)) / waits);
  const f = await floorWalk(paceFloor, items);
  if (f.waits !== waits) throw new Error(`the floor made ${f.waits} waits, the page ${waits}`);
  walkFloor.push(f.ms / f.waits);
}
if (part('pace'))
  console.log(
    `pace 0, 5000 entries (${waits} waits), ms per wait: page ${fmt(median(walk))}, ` +
      `floor ${fmt(median(walkFloor))}, ratio ${fmt(median(walk) / median(walkFloor), 2)} ` +
      `(runs, page/floor: ${walk.map((w, i) => `${fmt(w)}/${fmt(walkFloor[i])}`).join(' ')})`,
  );

// With floors: the same window with no program making the same changes every 1.5 s, as a
// walkthrough waiting at pace 3000 does; an empty tab with a 10 Hz timer, as the pause waits in
// 100 ms slices; an empty tab.
const kIdle = {
  waiting: 'walkthrough waiting at pace 3000',
  paused: 'walkthrough paused',
  none: 'no walkthrough',
  floor: "floor: the window's changes every 1.5 s, no program",
  ticking: 'floor: an empty tab with a 10 Hz timer',
  blank: 'floor: an empty tab',
};
const idleRuns = Number(process.env.IDLE_RUNS || Math.max(1, Math.floor(runs / 2)));
// IDLE_KINDS=paused,ticking measures only those.
const idleKinds = process.env.IDLE_KINDS ? process.env.IDLE_KINDS.split(',') : Object.keys(kIdle);
if (part('idle')) {
  // Round by round, so that a change in the machine's load falls on every kind alike.
  const r = Object.fromEntries(idleKinds.map((k) => [k, []]));
  for (let i = 0; i < idleRuns; ++i)
    for (const kind of idleKinds) r[kind].push(await idleCpu(kind));
  console.log(
    `idle CPU, CPU-s/s over ${idleSeconds} s after ${idleSettle} s, ` +
      `median of ${idleRuns}: ` +
      "the tab's renderer process / all processes / the tab's main thread",
  );
  for (const kind of idleKinds) {
    const m = (k) => fmt(median(r[kind].map((x) => x[k])), 5);
    console.log(`  ${kIdle[kind]}: ${m('renderer')} / ${m('all')} / ${m('main')}`);
  }
}
// A long address: the start with 100,000 entries, pace 0 at a walkthrough's start and end.
if (part('long')) await longAddress(browser, pagePath, runs);
await browser.close();
