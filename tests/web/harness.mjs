// Opens the page in headless Chromium or, with MINMAX_BROWSER=firefox, in headless Firefox, and
// drives it as a user does: real mouse and key input through the browser's input pipeline. The
// state is read back from Chromium's accessibility tree, as a screen reader reads it; Firefox's
// tree is not open to WebDriver BiDi beyond finding a control by role and name (which the
// `aria/` selectors do there), so in Firefox the same view is built from the roles, names and
// states the page gives its elements.
import {fileURLToPath, pathToFileURL} from 'node:url';
import path from 'node:path';
import fs from 'node:fs';
import os from 'node:os';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const pagePath = path.resolve(
  process.env.MINMAX_PAGE || path.join(here, '..', '..', 'build-web', 'minmax.html'),
);
export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
export const firefox = process.env.FIREFOX || '/usr/bin/firefox-esr';
export const browserName = process.env.MINMAX_BROWSER || 'chromium';
if (!['chromium', 'firefox'].includes(browserName))
  throw new Error(`MINMAX_BROWSER is chromium or firefox, not ${browserName}`);
export const inFirefox = browserName === 'firefox';

// The options of a test that needs what only Chromium gives a test: skipped elsewhere, with why.
export const chromiumOnly = (why) => (inFirefox ? {skip: `Chromium only: ${why}`} : {});

if (!fs.existsSync(pagePath))
  throw new Error(`${pagePath} does not exist: build the page first, or set MINMAX_PAGE`);

// Firefox takes the colour scheme and forced colours from its preferences, fixed at its start,
// so each look has a browser of its own there; Chromium emulates them for each page.
const browsers = new Map();
const homes = [];
export async function theBrowser({dark = false, forcedColors = false} = {}) {
  const key = inFirefox ? `${dark} ${forcedColors}` : '';
  if (!browsers.has(key))
    browsers.set(key, inFirefox ? launchFirefox(dark, forcedColors) : launchChromium());
  return browsers.get(key);
}

function launchChromium() {
  return puppeteer.launch({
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

function launchFirefox(dark, forcedColors) {
  if (!fs.existsSync(firefox))
    throw new Error(`${firefox} does not exist: install firefox-esr, or set FIREFOX`);
  // A home of its own for each run: Firefox writes there, and the profile is puppeteer's own
  // temporary one.
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'minmax-firefox-'));
  homes.push(home);
  return puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: firefox,
    headless: true,
    env: {...process.env, HOME: home, XDG_CACHE_HOME: path.join(home, '.cache')},
    extraPrefsFirefox: {
      // 0 dark, 1 light: not the machine's own.
      'layout.css.prefers-color-scheme.content-override': dark ? 0 : 1,
      // 2: the page's colours always overridden by the system's, which forced colours are.
      'browser.display.document_color_use': forcedColors ? 2 : 0,
      // A page in the background keeps its timers' pace, as Chromium's flags above have it.
      'dom.min_background_timeout_value': 4,
      'dom.timeout.enable_budget_timer_throttling': false,
    },
  });
}

export async function closeBrowser() {
  const all = [...browsers.values()];
  browsers.clear();
  for (const b of all) await (await b).close();
  for (const home of homes.splice(0)) fs.rmSync(home, {recursive: true, force: true});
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
  {
    dark = false,
    forcedColors = false,
    width = 1100,
    height = 500,
    file = pagePath,
    viewport = null,
  } = {},
) {
  const page = await (await theBrowser({dark, forcedColors})).newPage();
  // `viewport` as puppeteer takes it: a device's size, pixel ratio and touch screen.
  await page.setViewport(viewport || {width, height});
  const requests = [];
  const errors = [];
  page.on('request', (r) => requests.push(r.url()));
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  const w = await Window.of(page, requests, errors);
  if (!inFirefox) {
    const features = [{name: 'prefers-color-scheme', value: dark ? 'dark' : 'light'}];
    if (forcedColors) features.push({name: 'forced-colors', value: 'active'});
    await w.client.send('Emulation.setEmulatedMedia', {features});
  }
  await page.goto(pathToFileURL(file).href + query);
  return w;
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

// The page's accessibility tree in the shape of Chromium's, as the page's elements give it: their
// roles (given or implied by the element), names, descriptions and states, with what is hidden,
// and the window behind an open message box, left out. Runs in the page; `root` is a selector of
// the part wanted, the whole page without it. Gives the nodes and their elements.
function pageTree(root) {
  const nodes = [];
  const elements = [];
  const kImplied = {
    BUTTON: 'button',
    H1: 'heading',
    TABLE: 'table',
    TR: 'row',
    TH: 'columnheader',
    TD: 'cell',
    DIALOG: 'dialog',
    P: 'paragraph',
  };
  const kInput = {range: 'slider', checkbox: 'checkbox'};
  const kNamedByContent = new Set(['button', 'option', 'heading', 'cell', 'columnheader', 'row']);
  const roleOf = (e) =>
    e.getAttribute('role') ||
    (e.tagName === 'INPUT' ? kInput[e.type] || 'textbox' : kImplied[e.tagName]) ||
    'generic';
  const texts = (ids) =>
    (ids || '')
      .split(/\s+/)
      .map((id) => document.getElementById(id))
      .filter(Boolean)
      .map((e) => e.textContent)
      .join(' ');
  const add = (node, element) => {
    node.nodeId = String(nodes.length);
    nodes.push(node);
    elements.push(element);
    return node;
  };
  const walk = (e, parent) => {
    if (e.nodeType === Node.TEXT_NODE) {
      if (e.data.trim())
        parent.childIds.push(
          add({role: {value: 'StaticText'}, name: {value: e.data}, parentId: parent.nodeId}, e)
            .nodeId,
        );
      return;
    }
    if (e.nodeType !== Node.ELEMENT_NODE || ['SCRIPT', 'STYLE', 'NOSCRIPT'].includes(e.tagName))
      return;
    if (e.getAttribute('aria-hidden') === 'true' || e.inert) return;
    if (!e.checkVisibility({visibilityProperty: true})) return;
    const role = roleOf(e);
    const name =
      e.getAttribute('aria-label') ||
      texts(e.getAttribute('aria-labelledby')) ||
      [...(e.labels || [])].map((l) => l.textContent).join(' ') ||
      (kNamedByContent.has(role) ? e.textContent : '');
    const description =
      e.getAttribute('aria-description') || texts(e.getAttribute('aria-describedby'));
    const properties = [];
    const property = (n, value) => properties.push({name: n, value: {value}});
    if (e.matches(':disabled') || e.getAttribute('aria-disabled') === 'true')
      property('disabled', true);
    if (document.activeElement === e && e !== document.body) property('focused', true);
    if (e.getAttribute('aria-selected') === 'true') property('selected', true);
    // Chromium's checked state is a tristate of texts.
    if (role === 'checkbox')
      property(
        'checked',
        e.tagName === 'INPUT'
          ? e.indeterminate
            ? 'mixed'
            : String(e.checked)
          : e.getAttribute('aria-checked') || 'false',
      );
    if (role === 'slider') {
      property('valuemin', Number(e.min));
      property('valuemax', Number(e.max));
    }
    const node = add(
      {
        role: {value: role},
        name: {value: name},
        properties,
        childIds: [],
        parentId: parent && parent.nodeId,
      },
      e,
    );
    // As in Chromium's, an element of no role and no name is only a holder of its children.
    if (role === 'generic' && !name) node.ignored = true;
    if (description) node.description = {value: description};
    if (['textbox', 'slider'].includes(role)) node.value = {value: e.value};
    if (parent) parent.childIds.push(node.nodeId);
    for (const c of e.childNodes) walk(c, node);
  };
  // Only the topmost of the message boxes takes input, and only it is seen.
  const box = [...document.querySelectorAll('dialog')].filter((d) => d.matches(':modal')).pop();
  const top = add(
    {role: {value: 'RootWebArea'}, name: {value: document.title}, childIds: []},
    document,
  );
  for (const e of root ? document.querySelectorAll(root) : [box || document.body]) walk(e, top);
  return {nodes, elements};
}

// What keeps the page's thread busy while keys are sent at once (keysAtOnce).
const kBusyWhileKeys = 'for (const end = performance.now() + 300; performance.now() < end; );';

export class Window {
  constructor(page, client, requests, errors) {
    Object.assign(this, {page, client, requests, errors});
  }

  // The window of a page not yet opened, reading its state as the browser allows.
  static async of(page, requests = [], errors = []) {
    let client = null;
    if (!inFirefox) {
      client = await page.createCDPSession();
      await client.send('Accessibility.enable');
    }
    return new Window(page, client, requests, errors);
  }

  async state() {
    if (!inFirefox) {
      const {nodes} = await this.client.send('Accessibility.getFullAXTree');
      return new State(nodes);
    }
    const tree = await this.page.evaluateHandle(pageTree);
    if (this.tree) await this.tree.dispose().catch(() => {});
    this.tree = tree;
    return new State(await tree.evaluate((t) => t.nodes));
  }

  // The nodes of one part of the page (a selector), as state() reads them there.
  async part(selector) {
    if (!inFirefox) throw new Error('part() is for Firefox: Chromium reads its own tree');
    const tree = await this.page.evaluateHandle(pageTree, selector);
    try {
      return await tree.evaluate((t) => t.nodes);
    } finally {
      await tree.dispose();
    }
  }

  // Calls `declaration` (a function's text, which takes the element as `this`) on the element of
  // `node`, a node of the last state read; gives what it returns.
  async callOn(node, declaration) {
    if (inFirefox) {
      // Put together here, not in the page, whose policy allows no code made of text.
      const call = new Function('t', 'id', `return (${declaration}).call(t.elements[id]);`);
      return this.tree.evaluate(call, node.nodeId);
    }
    const {object} = await this.client.send('DOM.resolveNode', {
      backendNodeId: node.backendDOMNodeId,
    });
    const {result} = await this.client.send('Runtime.callFunctionOn', {
      objectId: object.objectId,
      returnByValue: true,
      functionDeclaration: declaration,
    });
    return result.value;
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
    return this.callOn(
      node,
      `function() { return (${fn})(this.nodeType === 3 ? this.parentElement : this); }`,
    );
  }

  // From now on, keeps every text the narration's live region is given, in order (heard()), and
  // with them where the focus went ("focus NAME"), as a screen reader hears it all (heardOrder()).
  async listen() {
    const region = (await this.state()).find('status')[0];
    await this.callOn(
      region,
      `function() {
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
    );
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
    // Its whole text selected as the keyboard does it: Firefox takes the driver's three clicks
    // for three single ones.
    await field.click();
    await this.press('End');
    await this.page.keyboard.down('Shift');
    await this.press('Home');
    await this.page.keyboard.up('Shift');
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

  // Presses each key ({key, shift}) in turn, all sent at once with nothing awaited in between:
  // they reach the page back to back, as a bouncing key or a busy machine delivers them.
  keysAtOnce(keys) {
    if (inFirefox) {
      // A keyboard of its own for each key, so that all of them go in the same ticks: the actions
      // of one tick are dispatched together, those of one source one tick after another.
      const bidi = {Enter: '\uE007', F8: '\uE038', Shift: '\uE008'};
      const pause = {type: 'pause', duration: 0};
      const sources = keys.map(({key, shift}, i) => ({
        type: 'key',
        id: `minmax-key-${i}`,
        actions: [
          shift ? {type: 'keyDown', value: bidi.Shift} : pause,
          {type: 'keyDown', value: bidi[key]},
          {type: 'keyUp', value: bidi[key]},
          shift ? {type: 'keyUp', value: bidi.Shift} : pause,
        ],
      }));
      // The page's thread kept busy meanwhile, as below: on a loaded machine the keys otherwise
      // came one task apart, and the program ran between them.
      const busy = this.page.evaluate(kBusyWhileKeys);
      return Promise.all([busy, this.page.mainFrame().browsingContext.performActions(sources)]);
    }
    const kCdp = {
      Enter: {code: 'Enter', windowsVirtualKeyCode: 13, text: '\r', unmodifiedText: '\r'},
      F8: {code: 'F8', windowsVirtualKeyCode: 119},
    };
    // The page's thread kept busy while the keys are sent, as on a loaded machine: they wait in
    // the browser's input queue and arrive in one go, however fast the page would take each.
    const busy = this.client.send('Runtime.evaluate', {expression: kBusyWhileKeys});
    return Promise.all([
      busy,
      ...keys.flatMap(({key, shift}) => {
        const {text, unmodifiedText, ...k} = kCdp[key];
        const common = {key, modifiers: shift ? 8 : 0, ...k};
        return [
          this.client.send('Input.dispatchKeyEvent', {
            type: text ? 'keyDown' : 'rawKeyDown',
            ...(text ? {text, unmodifiedText} : {}),
            ...common,
          }),
          this.client.send('Input.dispatchKeyEvent', {type: 'keyUp', ...common}),
        ];
      }),
    ]);
  }

  // Text put into the focused field at once, as a paste or an input method gives it.
  async insertText(text) {
    if (inFirefox)
      await this.page.evaluate((t) => document.execCommand('insertText', false, t), text);
    else await this.page.keyboard.sendCharacter(text);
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

  // The pixels of the element as the browser draws it: a screenshot, read back in a page of
  // its own; rows of [r, g, b] from the top.
  async pixels(handle) {
    const png = await handle.screenshot({encoding: 'base64'});
    const reader = await this.page.browser().newPage();
    try {
      const {width, data} = await reader.evaluate(async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const image = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return {
          width: image.width,
          data: [...context.getImageData(0, 0, image.width, image.height).data],
        };
      }, png);
      const rows = [];
      for (let i = 0; i < data.length; i += 4 * width) {
        const row = [];
        for (let j = i; j < i + 4 * width; j += 4) row.push(data.slice(j, j + 3));
        rows.push(row);
      }
      return rows;
    } finally {
      await reader.close();
    }
  }

  async close() {
    await this.page.close();
  }
}

export {sleep};
