// Opens the page in headless Chromium and drives it as a user does: real mouse and key input
// through the browser's input pipeline, and the state read back from Chromium's accessibility
// tree, as a screen reader reads it.
import {fileURLToPath, pathToFileURL} from 'node:url';
import path from 'node:path';
import fs from 'node:fs';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const pagePath = path.resolve(
  process.env.MINMAX_PAGE || path.join(here, '..', '..', 'build-web', 'minmax.html'),
);
export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

if (!fs.existsSync(pagePath))
  throw new Error(`${pagePath} does not exist: build the page first, or set MINMAX_PAGE`);

let browser = null;
export async function theBrowser() {
  if (!browser) {
    browser = await puppeteer.launch({
      executablePath: chromium,
      headless: true,
      // As root (CI) Chromium needs its sandbox off; the page is our own file.
      args: [
        '--no-sandbox',
        '--disable-gpu',
        '--font-render-hinting=none',
        '--disable-background-timer-throttling',
        '--disable-renderer-backgrounding',
      ],
    });
  }
  return browser;
}

export async function closeBrowser() {
  if (browser) await browser.close();
  browser = null;
}

// Opens the page with `query` ("?pace=0&n=4,9,1"), and keeps every request it makes and every
// error it reports.
export async function open(query = '', options = {}) {
  const w = await open.raw(query, options);
  await w.until((s) => s.button('NAPLŇ') && !s.button('NAPLŇ').disabled, 'the window is up');
  return w;
}

// The page opened, without waiting for the window.
open.raw = async function (
  query = '',
  {dark = false, forcedColors = false, width = 1100, height = 500, viewport = null} = {},
) {
  const page = await (await theBrowser()).newPage();
  // `viewport` as puppeteer takes it: a device's size, pixel ratio and touch screen.
  await page.setViewport(viewport || {width, height});
  const requests = [];
  const errors = [];
  page.on('request', (r) => requests.push(r.url()));
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  const client = await page.createCDPSession();
  await client.send('Accessibility.enable');
  const features = [{name: 'prefers-color-scheme', value: dark ? 'dark' : 'light'}];
  if (forcedColors) features.push({name: 'forced-colors', value: 'active'});
  await client.send('Emulation.setEmulatedMedia', {features});
  await page.goto(pathToFileURL(pagePath).href + query);
  return new Window(page, client, requests, errors);
};

// The two listings, line by line.
export const kMin = [
  'min:=strtoint(listbox1.Items[0]);',
  '   for i:=1 to listbox1.items.Count-1 do begin',
  '    if strtoint(listbox1.items[i])<min then',
  '     min:=strtoint(listbox1.items[i]);',
  '   end;',
  "label3.caption:='Minimum je ' + inttostr(min);",
];
export const kMax = [
  'max:=strtoint(listbox1.Items[0]);',
  '    for i:=1 to listbox1.items.Count-1 do begin',
  '      if strtoint(listbox1.items[i])>max then',
  '          max:=strtoint(listbox1.items[i]);',
  '    end;',
  "label3.caption:='Maximum je: ' + inttostr(max);",
];

// The listing's highlighted line (1 ... 6), as its description tells; 0 if none.
export function highlighted(s, lines) {
  return lines.findIndex((t) => s.line(t) && s.line(t).description) + 1;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function property(node, name) {
  const p = (node.properties || []).find((q) => q.name === name);
  return p ? p.value.value : undefined;
}

// What the accessibility tree shows, at one moment.
export class State {
  constructor(nodes) {
    this.nodes = nodes.filter((n) => !n.ignored);
    this.byId = new Map(this.nodes.map((n) => [n.nodeId, n]));
    this.all = new Map(nodes.map((n) => [n.nodeId, n]));
  }
  role(n) {
    return n.role && n.role.value;
  }
  name(n) {
    return (n.name && n.name.value) || '';
  }
  find(role, name) {
    return this.nodes.filter(
      (n) => this.role(n) === role && (name === undefined || this.name(n) === name),
    );
  }
  children(n) {
    const out = [];
    for (const id of n.childIds || []) {
      const c = this.all.get(id);
      if (!c) continue;
      if (c.ignored) out.push(...this.children(c));
      else out.push(c);
    }
    return out;
  }
  descendants(n) {
    const out = [];
    for (const c of this.children(n)) out.push(c, ...this.descendants(c));
    return out;
  }
  text(n) {
    return this.descendants(n)
      .filter((d) => this.role(d) === 'StaticText')
      .map((d) => this.name(d))
      .join('');
  }
  // A control by role and name, with its states.
  control(role, name) {
    const n = this.find(role, name)[0];
    if (!n) return null;
    return {
      name: this.name(n),
      disabled: !!property(n, 'disabled'),
      focused: !!property(n, 'focused'),
      value: n.value ? n.value.value : undefined,
      description: (n.description && n.description.value) || '',
      node: n,
    };
  }
  button(name) {
    return this.control('button', name);
  }
  get focused() {
    const n = this.nodes.find((m) => property(m, 'focused') && this.role(m) !== 'RootWebArea');
    return n ? {role: this.role(n), name: this.name(n)} : null;
  }
  get slider() {
    const s = this.control('slider', 'Rýchlosť v milisekundách');
    return (
      s && {
        ...s,
        value: Number(s.value),
        min: Number(property(s.node, 'valuemin')),
        max: Number(property(s.node, 'valuemax')),
      }
    );
  }
  get list() {
    const box = this.find('listbox', 'Zoznam čísel')[0];
    const options = this.children(box).filter((n) => this.role(n) === 'option');
    return {
      items: options.map((o) => this.name(o)),
      selected: options.findIndex((o) => property(o, 'selected')),
      disabled: !!property(box, 'disabled'),
    };
  }
  // The trace table: null while hidden; otherwise its header and rows of texts.
  get table() {
    const t = this.find('table', 'Tabuľka priebehu')[0];
    if (!t) return null;
    const rows = this.descendants(t).filter((n) => this.role(n) === 'row');
    const cells = (r) =>
      this.children(r).filter((c) => ['cell', 'columnheader', 'gridcell'].includes(this.role(c)));
    const header = rows.filter((r) => cells(r).some((c) => this.role(c) === 'columnheader'));
    const body = rows.filter((r) => !header.includes(r));
    return {
      header: header.length ? cells(header[0]).map((c) => this.text(c)) : null,
      rows: body.map((r) => cells(r).map((c) => this.text(c))),
    };
  }
  // A line of text shown (a label), by its exact text; with its description.
  line(text) {
    const t = this.nodes.find((n) => this.role(n) === 'StaticText' && this.name(n) === text);
    if (!t) return null;
    let n = t;
    while (n && !(n.description && n.description.value) && n.parentId)
      n = this.byId.get(n.parentId) || this.all.get(n.parentId);
    return {text, description: (n && n.description && n.description.value) || ''};
  }
  // The narration's live region.
  get told() {
    const region = this.find('status')[0];
    return region ? this.text(region) : null;
  }
  // Whether the window shows `text` (the narration's live region aside).
  hasText(text) {
    if (!this.told_) {
      const region = this.find('status')[0];
      this.told_ = new Set(region ? this.descendants(region) : []);
    }
    return this.nodes.some(
      (n) => this.role(n) === 'StaticText' && this.name(n) === text && !this.told_.has(n),
    );
  }
  get dialog() {
    const d = this.nodes.find((n) => ['dialog', 'alertdialog'].includes(this.role(n)));
    if (!d) return null;
    return {
      role: this.role(d),
      name: this.name(d),
      description: (d.description && d.description.value) || '',
      text: this.text(d),
    };
  }
}

export class Window {
  constructor(page, client, requests, errors) {
    Object.assign(this, {page, client, requests, errors});
  }

  async state() {
    const {nodes} = await this.client.send('Accessibility.getFullAXTree');
    return new State(nodes);
  }

  // Waits until `predicate` holds for the tree (at most `timeout` ms) and returns that state.
  async until(predicate, what = 'the expected state', timeout = 10000) {
    const start = Date.now();
    let s;
    for (;;) {
      s = await this.state();
      try {
        if (predicate(s)) return s;
      } catch {
        // not there yet
      }
      if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}`);
      await sleep(20);
    }
  }

  // Runs `fn` on the element that shows the text `text` (a label), found through the
  // accessibility tree; returns what it returns.
  async onText(text, fn) {
    const s = await this.state();
    const node = s.nodes.find((n) => s.role(n) === 'StaticText' && s.name(n) === text);
    if (!node) throw new Error(`no text "${text}"`);
    const {object} = await this.client.send('DOM.resolveNode', {
      backendNodeId: node.backendDOMNodeId,
    });
    const {result} = await this.client.send('Runtime.callFunctionOn', {
      objectId: object.objectId,
      returnByValue: true,
      functionDeclaration: `function() { return (${fn})(this.nodeType === 3 ? this.parentElement : this); }`,
    });
    return result.value;
  }

  // From now on, keeps every text the narration's live region is given, in order (heard()), and
  // with them where the focus went ("focus NAME"), as a screen reader hears it all (heardOrder()).
  async listen() {
    const region = (await this.state()).find('status')[0];
    const {object} = await this.client.send('DOM.resolveNode', {
      backendNodeId: region.backendDOMNodeId,
    });
    await this.client.send('Runtime.callFunctionOn', {
      objectId: object.objectId,
      functionDeclaration: `function() {
        window.heardTexts = [];
        window.heardOrder = [];
        new MutationObserver(() => {
          if (this.textContent) {
            window.heardTexts.push(this.textContent);
            window.heardOrder.push(this.textContent);
          }
        }).observe(this, {childList: true, characterData: true, subtree: true});
        document.addEventListener('focusin', (e) => window.heardOrder.push(
            'focus ' + (e.target.getAttribute('aria-label') || e.target.textContent)));
      }`,
    });
  }

  async heard() {
    return this.page.evaluate(() => window.heardTexts);
  }

  async heardOrder() {
    return this.page.evaluate(() => window.heardOrder);
  }

  async handle(role, name) {
    const selector = name === undefined ? `aria/[role="${role}"]` : `aria/${name}[role="${role}"]`;
    const h = await this.page.waitForSelector(selector, {timeout: 5000});
    if (!h) throw new Error(`no ${role} "${name}"`);
    return h;
  }

  // A real click in the middle of the button.
  async click(name) {
    await (await this.handle('button', name)).click();
  }

  async clickOption(index) {
    const list = await this.handle('listbox', 'Zoznam čísel');
    const options = await list.$$('aria/[role="option"]');
    await options[index].click();
  }

  async typeNumber(text) {
    const field = await this.handle('textbox', 'Pridaj číslo');
    await field.click({clickCount: 3});
    await this.page.keyboard.press('Backspace');
    if (text) await this.page.keyboard.type(text);
  }

  // Adds each text with NAPLŇ, as a user types and clicks.
  async add(...texts) {
    for (const t of texts) {
      const before = (await this.state()).list.items.length;
      await this.typeNumber(t);
      await this.click('NAPLŇ');
      await this.until((s) => s.list.items.length === before + 1, `"${t}" in the list`);
    }
  }

  async press(key, times = 1) {
    for (let i = 0; i < times; ++i) await this.page.keyboard.press(key);
  }

  // Sets the slider to `value` with the keyboard: Home, then End or arrow keys.
  async pace(value) {
    const slider = await this.handle('slider', 'Rýchlosť v milisekundách');
    await slider.focus();
    await this.press('Home');
    if (value === 3000) await this.press('End');
    else if (value > 0)
      for (let i = 0; i < value; ++i) await this.page.keyboard.press('ArrowRight');
    await this.until((s) => s.slider.value === value, `the slider at ${value}`);
  }

  // Clicks a "Nájdi" button and waits until that walkthrough has ended: its result, its stop
  // text or an error box is there, and NAPLŇ is enabled again (or a box is open).
  async walk(button, timeout = 60000) {
    const before = (await this.state()).button('NAPLŇ');
    if (!before || before.disabled) throw new Error('a walkthrough is already running');
    await this.click(button);
    // Seen running first where it can be: a walkthrough at pace 0 may be over before the first
    // look, and one after another ends on the same result line, so a later one needs a pace at
    // which its start can be seen.
    try {
      await this.until((s) => s.dialog || s.button('NAPLŇ').disabled, 'the start', 1000);
    } catch {
      // already over
    }
    return this.until(
      (s) =>
        (s.dialog && s.dialog.description) ||
        (!s.button('NAPLŇ').disabled &&
          s.nodes.some(
            (n) =>
              s.role(n) === 'StaticText' &&
              /^(Minimum je: |Maximum je: |program bol)/.test(s.name(n)),
          )),
      `the end of "${button}"`,
      timeout,
    );
  }

  // Waits until a running walkthrough has ended.
  async idle() {
    return this.until(
      (s) => !s.button('NAPLŇ').disabled && s.button('PAUSE') && s.button('PAUSE').disabled,
      'the walkthrough to end',
      60000,
    );
  }

  async close() {
    await this.page.close();
  }
}

export {sleep};
