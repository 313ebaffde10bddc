// Firefox's tab with a long address: its content process's resident size once the program has
// taken 10,000 entries from the address (and 20,000, to tell a growth with the square). Firefox
// once kept a copy of the address with every timer the program made while adding them.
// Usage: node bench/web/firefox-memory.mjs build-web/minmax.html [runs]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {entries} from './long.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', '..', 'tests', 'web', 'package.json'));
const puppeteer = require('puppeteer-core');
const pagePath = path.resolve(process.argv[2] || 'build-web/minmax.html');
const runs = Number(process.argv[3] || 3);
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];

// The browser's processes: Firefox starts its tabs' through a fork server of its own.
function descendants(pid) {
  const children = new Map();
  for (const d of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      children.set(parent, [...(children.get(parent) || []), Number(d)]);
    } catch {
      // gone meanwhile
    }
  }
  const out = [];
  const walk = (p) => {
    for (const c of children.get(p) || []) {
      out.push(c);
      walk(c);
    }
  };
  walk(pid);
  return out;
}
// The largest resident size (MiB) of a tab's process: the page's.
function tabMiB(pid) {
  let most = 0;
  for (const p of descendants(pid)) {
    try {
      // Its arguments, which the fork server rewrites as one text, end in its kind.
      if (!/[\0 ]tab\0*$/.test(fs.readFileSync(`/proc/${p}/cmdline`, 'utf8'))) continue;
      const status = fs.readFileSync(`/proc/${p}/status`, 'utf8');
      most = Math.max(most, Number(/VmHWM:\s+(\d+)/.exec(status)[1]) / 1024);
    } catch {
      // gone meanwhile
    }
  }
  return most;
}

async function once(count) {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'minmax-bench-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    env: {...process.env, HOME: home, XDG_CACHE_HOME: path.join(home, '.cache')},
    protocolTimeout: 0,
  });
  try {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(pagePath).href + '?pace=0&n=' + entries(count).join(','), {
      timeout: 600000,
    });
    await page.waitForFunction(() => performance.getEntriesByName('minmax-program-up').length > 0, {
      timeout: 600000,
      polling: 200,
    });
    await new Promise((r) => setTimeout(r, 1500)); // the entries drawn while the page is idle
    return tabMiB(browser.process().pid);
  } finally {
    await browser.close();
    fs.rmSync(home, {recursive: true, force: true});
  }
}

for (const count of [10000, 20000]) {
  const r = [];
  for (let i = 0; i < runs; ++i) r.push(await once(count));
  console.log(
    `Firefox, ${count.toLocaleString('en')} entries in the address: the tab's peak resident ` +
      `size ${median(r).toFixed(0)} MiB (runs: ${r.map((x) => x.toFixed(0)).join(' ')})`,
  );
}
