// Input meant to break the page: boxes dismissed together with the key that opens the next one,
// entries holding line breaks, NULs and halves of surrogate pairs, right-to-left text in the
// address, and script the page did not bring with it.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import {pathToFileURL} from 'node:url';
import {open, closeBrowser, pagePath, sleep, theBrowser, inFirefox} from './harness.mjs';

after(closeBrowser);

const kReplacement = '\uFFFD';
// Counts the message boxes the page opens from now on.
async function countBoxes(w) {
  await w.page.evaluate(() => {
    window.boxesOpened = 0;
    new MutationObserver((changes) => {
      for (const c of changes)
        window.boxesOpened += [...c.addedNodes].filter((n) => n.tagName === 'DIALOG').length;
    }).observe(document.body, {childList: true});
  });
}

// Rounds of Enter on the box's OK and Enter on the control that gets the focus back, together,
// until a round opens no box and leaves the page settled (at most `most` rounds); how many rounds
// opened one. Settled is the program ended, or else no box open with NAPLŇ enabled again. A round
// that does neither in a long while is a fault; waiting for a box a short while only would take a
// box slow to come on a loaded machine for the end, and leave it open.
async function storm(w, most) {
  let rounds = 0;
  for (; rounds < most; ++rounds) {
    const before = await w.page.evaluate(() => window.boxesOpened);
    await w.keysAtOnce([{key: 'Enter'}, {key: 'Enter'}]);
    const handle = await w.page.waitForFunction(
      (n) => {
        if (document.getElementById('failed').hidden === false) return 'failed';
        const open = document.querySelector('dialog[open]');
        if (window.boxesOpened > n && open) return 'opened';
        if (document.getElementById('ended').hidden === false) return 'ended';
        const fill = [...document.querySelectorAll('button')].find(
          (b) => b.textContent === 'NAPLŇ',
        );
        return !open && fill && !fill.disabled ? 'settled' : false;
      },
      {timeout: 20000},
      before,
    );
    let outcome = await handle.jsonValue();
    if (outcome === 'settled') {
      // Between the round's two keys the window may look idle for a moment, before the second
      // starts what opens the next box.
      await sleep(1000);
      const opened = await w.page.evaluate(
        (n) => window.boxesOpened > n && document.querySelector('dialog[open]') !== null,
        before,
      );
      if (opened) outcome = 'opened';
    }
    const failed = await w.page.evaluate(() => document.getElementById('failed').textContent);
    assert.equal(failed, '', `round ${rounds + 1}`);
    if (outcome !== 'opened') break;
  }
  return rounds;
}

test(
  'an error box dismissed together with Enter on the button that fails again: nested ' +
    'boxes stay bounded and the page goes on',
  async () => {
    const w = await open('?pace=0&n=x');
    await countBoxes(w);
    await (await w.handle('button', 'Nájdi minimum')).focus();
    await w.press('Enter');
    await w.until(
      (s) => s.dialog && s.dialog.description === "'x' is not a valid integer value",
      'the error box',
    );
    const rounds = await storm(w, 300);
    // Each round nests a walkthrough in the box before it, until handlers may nest no deeper;
    // then the rounds start none, and every box below has been dismissed. Near the limit a round
    // may still open a box where an OK has just unwound one, as the two keys happen to be taken,
    // so the bound is well above the limit and well below the hundreds that ended the page.
    assert.ok(rounds >= 20 && rounds < 100, `${rounds} rounds`);
    let s = await w.until((t) => !t.dialog && !t.button('NAPLŇ').disabled, 'the window idle');
    assert.equal(s.focused.name, 'Nájdi minimum');
    // The program still runs: the same button fails again, once.
    await w.press('Enter');
    s = await w.until((t) => t.dialog, 'the error box again');
    await w.press('Enter');
    await w.until((t) => !t.dialog, 'the box dismissed');
    assert.deepEqual(w.errors, []);
    await w.close();
  },
);

test(
  'the closing box dismissed together with Enter on Zavrieť: nested boxes stay bounded and ' +
    'the program ends',
  async () => {
    const w = await open('?pace=3000&n=1,2,3,4,5,6,7,8,9');
    await countBoxes(w);
    await w.click('Nájdi minimum');
    await w.until((s) => s.button('NAPLŇ').disabled, 'the walkthrough running');
    await (await w.handle('button', 'Zavrieť')).focus();
    await w.press('Enter');
    await w.until(
      (s) =>
        s.dialog && s.dialog.description === 'Program bol predčasne ukončený a bude zatvorený!',
      'the closing box',
    );
    const rounds = await storm(w, 400);
    assert.ok(rounds >= 20 && rounds < 100, `${rounds} rounds`);
    const s = await w.until((t) => t.hasText('Program sa skončil. '), 'the end');
    assert.equal(s.dialog, null);
    assert.deepEqual(w.errors, []);
    await w.close();
  },
);

// Each case: how the entry is given (in the address, or pasted into the field), the text, and
// what the list, the trace table and the error box show of it.
const kEntries = [
  ['address', '1%0A2', `1${kReplacement}2`],
  ['address', '3%0D4', `3${kReplacement}4`],
  ['address', '7%00x', `7${kReplacement}x`],
  ['address', '%0A5', `${kReplacement}5`],
  ['field', '7\u0000x', `7${kReplacement}x`],
  ['field', 'a\uD800b', `a${kReplacement}b`],
  ['field', 'a\uDC00\uD800b', `a${kReplacement}${kReplacement}b`],
];

test(
  'an entry reaches the list whole: line breaks, NULs and lone surrogates are no number, ' +
    'and show',
  async () => {
    for (const [way, given, shown] of kEntries) {
      const w = await open(way === 'address' ? `?pace=0&n=5,${given}` : '?pace=0&n=5');
      if (way === 'field') {
        // As a paste gives it: the text lands in the field and the field tells of the change.
        const field = await w.handle('textbox', 'Pridaj číslo');
        await field.evaluate((f, text) => {
          f.value = text;
          f.dispatchEvent(new InputEvent('input', {bubbles: true}));
        }, given);
        await w.click('NAPLŇ');
        await w.until((s) => s.list.items.length === 2, 'the pasted entry');
      }
      let s = await w.state();
      assert.deepEqual(s.list.items, ['5', shown], `${way} ${JSON.stringify(given)}: the list`);
      if (way === 'address')
        assert.equal(s.control('textbox', 'Pridaj číslo').value, '463', 'the field keeps its text');
      s = await w.walk('Nájdi maximum');
      assert.equal(
        s.dialog && s.dialog.description,
        `'${shown}' is not a valid integer value`,
        `${way} ${JSON.stringify(given)}: the error`,
      );
      await w.click('OK');
      s = await w.until((t) => !t.dialog, 'the box dismissed');
      assert.deepEqual(s.table.rows, [[shown, '5', '']]);
      assert.equal(
        s.nodes.some((n) => /^Maximum je/.test(s.name(n))),
        false,
        'no result',
      );
      await w.close();
    }
  },
);

test("the address's error isolates the text it quotes", async () => {
  const w = await open.raw('?pace=%E2%80%AE123');
  const s = await w.until((t) => t.dialog && t.dialog.description, 'the message');
  assert.ok(
    s.dialog.description.startsWith('pace chce celé číslo od 0 do 3000 (milisekúnd), nie „'),
    s.dialog.description,
  );
  // The closing quote stands to the right of the quoted text, the opening one to its left.
  const places = await w.page.evaluate(() => {
    const text = document.querySelector('dialog[open] .text').firstChild;
    const x = (i) => {
      const r = document.createRange();
      r.setStart(text, i);
      r.setEnd(text, i + 1);
      return r.getBoundingClientRect().left;
    };
    const value = text.data;
    const open = value.indexOf('„'),
      close = value.indexOf('“');
    const digits = [...value]
      .map((c, i) => (/[0-9]/.test(c) && i > open ? i : -1))
      .filter((i) => i >= 0);
    return {open: x(open), close: x(close), digits: digits.map(x)};
  });
  assert.equal(places.digits.length, 3);
  for (const d of places.digits)
    assert.ok(places.open < d && d < places.close, JSON.stringify(places));
  await w.close();
});

test('the page runs its own scripts, named by their hashes, and no other', async () => {
  const html = fs.readFileSync(pagePath, 'utf8');
  const policy = html.match(/http-equiv="Content-Security-Policy" content="([^"]*)"/)[1];
  const directives = Object.fromEntries(
    policy
      .split(';')
      .map((d) => d.trim().split(/\s+/))
      .map(([name, ...values]) => [name, values]),
  );
  assert.deepEqual(directives['default-src'], ["'none'"]);
  assert.ok(!directives['script-src'].includes("'unsafe-inline'"), policy);
  assert.ok(!directives['script-src'].includes("'unsafe-eval'"), policy);
  // Every script the page runs (its runtime with its start, and the program's text/plain one), and
  // nothing else.
  const scripts = [...html.matchAll(/<script([^>]*)>([\s\S]*?)<\/script/g)]
    .filter(([, attributes]) => !/type=/.test(attributes) || /type="text\/plain"/.test(attributes))
    .map(([, , text]) => `'sha256-${crypto.createHash('sha256').update(text).digest('base64')}'`);
  assert.equal(scripts.length, 2);
  assert.deepEqual(
    directives['script-src'].filter((v) => v.startsWith("'sha256-")).sort(),
    scripts.sort(),
  );

  const w = await open();
  const violations = [];
  await w.page.exposeFunction('violated', (v) => violations.push(v));
  await w.page.evaluate(() => {
    document.addEventListener('securitypolicyviolation', (e) =>
      window.violated(e.violatedDirective),
    );
    // Markup with an inline handler and an inline script, as an injection would bring them.
    const holder = document.createElement('div');
    holder.innerHTML =
      '<button id="injected" onclick="window.injectedRan = 1"' +
      ' style="position:fixed;left:0;top:0;width:50px;height:50px">x</button>';
    document.body.append(holder);
    const script = document.createElement('script');
    script.textContent = 'window.injectedScriptRan = 1;';
    document.body.append(script);
  });
  await w.page.mouse.click(20, 20);
  await sleep(200);
  assert.deepEqual(
    await w.page.evaluate(() => [typeof window.injectedRan, typeof window.injectedScriptRan]),
    ['undefined', 'undefined'],
  );
  assert.ok(
    violations.length >= 2 && violations.every((v) => v.startsWith('script-src')),
    JSON.stringify(violations),
  );
  // The program itself runs under the policy.
  await w.add('4', '1');
  const s = await w.walk('Nájdi minimum');
  assert.ok(s.hasText('Minimum je: 1'));
  await w.close();
});

test("the page's runtime adds no global of its own", async () => {
  const page = await (await theBrowser()).newPage();
  // The window's properties before any of the page's scripts, and once they have run (the
  // program starts later, once the window is drawn); and, with the program up, the names that a
  // script's top-level `let`, `const` or `class` gives every script (emscripten's script gives
  // none: its names are properties of the window, and the program's).
  await page.evaluateOnNewDocument(() => {
    const before = new Set(Object.getOwnPropertyNames(window));
    document.addEventListener('DOMContentLoaded', () => {
      window.addedNames = Object.getOwnPropertyNames(window).filter((n) => !before.has(n));
    });
  });
  await page.goto(pathToFileURL(pagePath).href);
  const added = await page.evaluate(() => window.addedNames.filter((n) => n !== 'addedNames'));
  assert.deepEqual(added, []);
  // The script-wide names only Chromium's protocol lists.
  if (!inFirefox) {
    const client = await page.createCDPSession();
    await page.waitForFunction(() => performance.getEntriesByName('minmax-program-up').length > 0);
    await client.send('Runtime.enable');
    const {names} = await client.send('Runtime.globalLexicalScopeNames');
    assert.deepEqual(names, []);
  }
  await page.close();
});
