// The page on phones, tablets, laptops and projectors, with a finger or a mouse: the whole window
// on screen without sideways scrolling, its controls apart and of a finger's size under a finger,
// and usable by taps alone.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {KnownDevices} from 'puppeteer-core';
import {open, closeBrowser, sleep, chromiumOnly} from './harness.mjs';

after(closeBrowser);

const phone360 = {
  width: 360,
  height: 640,
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};
// A screen of `width` x `height` under the browser's zoom: its page is that much smaller in CSS
// pixels, each of them that much larger.
const zoomed = (width, height, percent, touch = false) => ({
  width: Math.round((width * 100) / percent),
  height: Math.round((height * 100) / percent),
  deviceScaleFactor: percent / 100,
  hasTouch: touch,
  isMobile: touch,
});

// Name, viewport, and how the window must stand there: 'own' size, 'scaled' or 'column'.
const kScreens = [
  ['360 x 640 phone', phone360, 'column'],
  ['Pixel 5', KnownDevices['Pixel 5'].viewport, 'column'],
  ['iPhone 12', KnownDevices['iPhone 12'].viewport, 'column'],
  ['iPhone 12 landscape', KnownDevices['iPhone 12 landscape'].viewport, 'scaled'],
  ['iPad', KnownDevices['iPad'].viewport, 'column'],
  ['iPad landscape', KnownDevices['iPad landscape'].viewport, 'scaled'],
  ['Galaxy Tab S4', KnownDevices['Galaxy Tab S4'].viewport, 'column'],
  ['Galaxy Tab S4 landscape', KnownDevices['Galaxy Tab S4 landscape'].viewport, 'own'],
  ['Chromebook 1366 x 768, touch', zoomed(1366, 768, 100, true), 'own'],
  ['Chromebook at 200 %', zoomed(1366, 768, 200), 'column'],
  ['4K screen', {width: 3840, height: 2160}, 'own'],
  ...[50, 67, 80, 100, 110, 125, 150, 175, 200, 250, 300].map((p) => [
    `projector 1280 x 720 at ${p} %`,
    zoomed(1280, 720, p),
    p <= 110 ? 'own' : p <= 150 ? 'scaled' : 'column',
  ]),
];

// The window's controls as they stand on the screen, in CSS pixels of the page.
async function layout(w) {
  return w.page.evaluate(() => {
    const frame = document.getElementById('frame');
    const f = frame.getBoundingClientRect();
    const scale = f.width / frame.offsetWidth;
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return {left: r.left + scrollX, top: r.top + scrollY, width: r.width, height: r.height};
    };
    const shown = (e) => e.checkVisibility() && e.getBoundingClientRect().width > 0;
    const targets = [
      ...document.querySelectorAll(
        '#frame button, #client input[type=text], #client .trackbar, #client .checkbox',
      ),
    ]
      .filter(shown)
      .map((e) => ({
        name: e.getAttribute('aria-label') || e.id || e.textContent,
        ...box(e),
        // The slider's handle is as wide as the slider is tall.
        ...(e.classList.contains('trackbar') ? {width: box(e.querySelector('input')).height} : {}),
        // The check box's target is its whole caption, which its label makes one with it.
        height: box(e.classList.contains('checkbox') ? e : e.querySelector('input') || e).height,
        kind: e.tagName === 'BUTTON' ? 'button' : e.tagName === 'INPUT' ? 'field' : 'slider',
      }));
    const places = [...document.querySelectorAll('#client *')]
      .filter((e) => e.place && shown(e))
      .map((e) => {
        const r = e.getBoundingClientRect();
        const p = e.parentElement.getBoundingClientRect();
        return {
          id: e.id,
          place: e.place,
          x: (r.left - p.left) / scale,
          y: (r.top - p.top) / scale,
          width: r.width,
          height: r.height,
          auto: e.classList.contains('autosize'),
        };
      });
    const texts = [...document.querySelectorAll('#client *')]
      .filter((e) => shown(e) && [...e.childNodes].some((n) => n.nodeType === 3 && n.data.trim()))
      .map((e) => ({
        id: e.id || e.textContent,
        px: parseFloat(getComputedStyle(e).fontSize) * scale,
      }));
    const entries = [...document.querySelectorAll('#ListBox1 [role=option]')].map(box);
    const c = document.getElementById('client').getBoundingClientRect();
    return {
      scale,
      frame: box(frame),
      client: {left: c.left + scrollX, top: c.top + scrollY},
      targets,
      places,
      texts,
      entries,
      page: {
        width: document.documentElement.clientWidth,
        scrollWidth: document.documentElement.scrollWidth,
      },
      coarse: matchMedia('(pointer: coarse)').matches,
    };
  });
}

const overlap = (a, b) =>
  Math.min(a.left + a.width, b.left + b.width) - Math.max(a.left, b.left) > 0.5 &&
  Math.min(a.top + a.height, b.top + b.height) - Math.max(a.top, b.top) > 0.5;

// The window with its listing, trace table and result line shown, and an entry too long for the
// list.
async function shown(viewport) {
  const w = await open('?pace=0&n=4,9,1,-2147483648', {viewport});
  await w.walk('Nájdi maximum');
  await sleep(100); // the layout follows the next frame
  return w;
}

// Devices' screens (pixel ratio, a phone's viewport, touch) are emulated by Chromium's protocol
// alone.
const kDevices = chromiumOnly("devices' screens and touch are emulated over its protocol alone");

test(
  'every screen shows the whole window, as its room allows, without sideways scrolling',
  kDevices,
  async () => {
    for (const [name, viewport, how] of kScreens) {
      const w = await shown(viewport);
      const l = await layout(w);
      const at = `${name}: `;
      assert.ok(
        l.page.scrollWidth <= l.page.width,
        at + `scrolls sideways ${JSON.stringify(l.page)}`,
      );
      for (const t of [...l.targets, l.frame])
        assert.ok(
          t.left >= 0 && t.left + t.width <= l.page.width + 0.5,
          at + `${t.name} off screen`,
        );
      if (how === 'own') {
        assert.equal(Math.round(l.frame.width), 1010, at + 'the window at its own size');
      } else if (how === 'scaled') {
        assert.ok(l.scale < 1 && l.scale * 11 >= 9 - 1e-9, at + `scale ${l.scale}`);
        assert.ok(Math.abs(l.frame.width - 1010 * l.scale) < 1, at + 'scaled as a whole');
      } else {
        assert.ok(l.scale >= 1, at + `one column at ${l.scale}`);
        for (const t of l.texts) assert.ok(t.px >= 12 - 0.01, at + `text "${t.id}" at ${t.px} px`);
      }
      if (how !== 'column' && !l.coarse)
        // Scaled or not, every control stands where the program put it, relative to the others.
        for (const p of l.places) {
          const got = [p.x, p.y, p.width / l.scale, p.height / l.scale].map(Math.round);
          const want = [p.place.left, p.place.top, p.place.width, p.place.height];
          assert.deepEqual(got.slice(0, p.auto ? 2 : 4), want.slice(0, p.auto ? 2 : 4), at + p.id);
        }
      // Under a finger no two controls that take input lie on one another.
      if (l.coarse)
        for (let i = 0; i < l.targets.length; ++i)
          for (let j = i + 1; j < l.targets.length; ++j)
            assert.ok(
              !overlap(l.targets[i], l.targets[j]),
              at + `${l.targets[i].name} on ${l.targets[j].name}`,
            );
      if (l.coarse) {
        for (const t of l.targets.filter((u) => u.kind !== 'field'))
          assert.ok(
            t.width >= 44 - 0.5 && t.height >= 44 - 0.5,
            at + `${t.name} ${t.width} x ${t.height}`,
          );
        for (const e of l.entries)
          assert.ok(e.height >= 32 - 0.5, at + `an entry ${e.height} tall`);
      } else if (how === 'own') {
        const entry = l.entries[0];
        assert.equal(Math.round(entry.height), 13, at + 'a mouse keeps the entries as they were');
      }
      assert.deepEqual(w.errors, [], name);
      await w.close();
    }
  },
);

// A tap in the middle of what the accessibility tree names, brought on screen first.
async function tap(w, role, name) {
  const h = await w.handle(role, name);
  await h.evaluate((e) => e.scrollIntoView({block: 'center'}));
  const b = await h.boundingBox();
  await w.page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
}

test('on phones and an upright tablet the program is used by taps alone', kDevices, async () => {
  for (const [name, viewport] of [
    ['360 x 640 phone', phone360],
    ['Pixel 5', KnownDevices['Pixel 5'].viewport],
    ['iPad', KnownDevices['iPad'].viewport],
  ]) {
    const w = await open('', {viewport});
    await sleep(100);
    // A tap on the list panel before the first number gives its hint, as the mouse over it does.
    await tap(w, 'button', 'VLOŽ');
    await w.until((s) => s.hasText('Najskôr treba naplniť Listbox!'), `${name}: the hint`);
    // The field asks for digits, and a tap selects its text: typing replaces it.
    const field = await w.handle('textbox', 'Pridaj číslo');
    assert.equal(await field.evaluate((e) => e.inputMode), 'numeric');
    for (const text of ['4', '-9', '12345678901234567']) {
      await tap(w, 'textbox', 'Pridaj číslo');
      assert.deepEqual(
        await field
          .evaluate((e) => [e.selectionStart, e.selectionEnd, e.value.length])
          .then(([a, b, n]) => [a, b === n]),
        [0, true],
        `${name}: the field's text selected`,
      );
      await w.page.keyboard.type(text);
      const before = (await w.state()).list.items.length;
      await tap(w, 'button', 'NAPLŇ');
      await w.until((s) => s.list.items.length === before + 1, `${name}: ${text} added`);
    }
    assert.deepEqual((await w.state()).list.items, ['4', '-9', '12345678901234567']);
    // A finger held on the cut entry shows it whole.
    const list = await w.handle('listbox', 'Zoznam čísel');
    const options = await list.$$('aria/[role="option"]');
    const long = await options[2].boundingBox();
    await w.page.touchscreen.touchStart(long.x + 10, long.y + long.height / 2);
    const held = await w.until(
      (s) => s.find('tooltip').length,
      `${name}: the tooltip of the cut entry`,
    );
    await w.page.touchscreen.touchEnd();
    assert.equal(held.text(held.find('tooltip')[0]), '12345678901234567');
    const tip = await w.page.$eval('.tip', (e) => e.getBoundingClientRect().toJSON());
    assert.ok(
      tip.left >= 0 &&
        tip.right <= viewport.width &&
        Math.abs(tip.top - (long.y + long.height)) < 2,
      `${name}: the tooltip under the entry ${JSON.stringify(tip)}`,
    );
    // An entry taken by a tap, moved up by a tap; a walkthrough started by a tap.
    await options[1].evaluate((e) => e.scrollIntoView({block: 'center'}));
    const second = await options[1].boundingBox();
    await w.page.touchscreen.tap(second.x + 10, second.y + second.height / 2);
    await w.until((s) => s.list.selected === 1, `${name}: the second entry selected`);
    await tap(w, 'button', 'HORE');
    await w.until((s) => s.list.items[0] === '-9', `${name}: moved up`);
    // The slider's handle is of a finger's size: a touch puts its middle where the finger is, so
    // the handle's width is what the track is wider than the run of its middle.
    const slider = await w.handle('slider', 'Rýchlosť v milisekundách');
    await slider.evaluate((e) => e.scrollIntoView({block: 'center'}));
    const track = await slider.boundingBox();
    const y = track.y + track.height / 2;
    const valueAt = async (dx) => {
      await w.page.touchscreen.tap(track.x + track.width / 2 + dx, y);
      await sleep(100);
      return (await w.state()).slider.value;
    };
    const run = (3000 * 20) / ((await valueAt(10)) - (await valueAt(-10)));
    assert.ok(track.width - run >= 44 - 3, `${name}: the handle ${track.width - run} wide`);
    // Dragged to the left end, it sets 0.
    await w.page.touchscreen.touchStart(track.x + track.width / 2, y);
    for (let x = track.x + track.width / 2; x > track.x - 20; x -= 10)
      await w.page.touchscreen.touchMove(x, y);
    await w.page.touchscreen.touchEnd();
    // A tap during the fling that a drag leaves is taken as stopping it, as on a phone.
    await sleep(500);
    await w.until((s) => s.slider.value === 0 && s.hasText('0'), `${name}: the slider at 0`);
    // The walkthrough stops at the entry out of range with a message box, which opens in the
    // middle of what the screen shows, and the page stays under it.
    await tap(w, 'button', 'Nájdi minimum');
    await w.until((s) => s.dialog && s.dialog.description, `${name}: the message box`);
    const before = await w.page.evaluate(() => scrollY);
    const box = await (await w.page.$('dialog[open]')).boundingBox();
    const middle = box.y + box.height / 2;
    assert.ok(box.x >= 0 && box.x + box.width <= viewport.width, `${name}: the box across`);
    assert.ok(box.y >= 0 && box.y + box.height <= viewport.height, `${name}: the box down`);
    assert.ok(Math.abs(middle - viewport.height / 2) < 2, `${name}: the box in the middle`);
    await w.page.touchscreen.touchStart(5, viewport.height - 20);
    await w.page.touchscreen.touchMove(5, 20);
    await w.page.touchscreen.touchEnd();
    assert.equal(await w.page.evaluate(() => scrollY), before, `${name}: the page scrolled`);
    const ok = await (await w.handle('button', 'OK')).boundingBox();
    assert.ok(ok.width >= 44 && ok.height >= 44, `${name}: OK ${ok.width} x ${ok.height}`);
    await w.page.touchscreen.tap(ok.x + ok.width / 2, ok.y + ok.height / 2);
    await w.until((s) => !s.dialog, `${name}: the box gone`);
    assert.equal(await w.page.evaluate(() => scrollY), before, `${name}: the page after OK`);
    assert.deepEqual(w.errors, [], name);
    await w.close();
  }
});

test('the browser keeps its zoom keys, and the window follows its zoom at once', async () => {
  const w = await open('?n=4,9', {viewport: zoomed(1280, 720, 100)});
  await w.page.evaluate(() => {
    window.taken = [];
    addEventListener('keydown', (e) => {
      if (e.ctrlKey && e.defaultPrevented) window.taken.push(e.key);
    });
  });
  for (const [role, name] of [
    ['textbox', 'Pridaj číslo'],
    ['listbox', 'Zoznam čísel'],
    ['slider', 'Rýchlosť v milisekundách'],
    ['button', 'NAPLŇ'],
  ]) {
    await (await w.handle(role, name)).focus();
    for (const key of ['Equal', 'Minus', 'Digit0', 'NumpadAdd', 'NumpadSubtract', 'Numpad0']) {
      await w.page.keyboard.down('Control');
      await w.page.keyboard.press(key);
      await w.page.keyboard.up('Control');
    }
  }
  assert.deepEqual(await w.page.evaluate(() => window.taken), []);
  // The zoom changes the page's size and pixel ratio: from its own size to one column and back.
  const widths = [];
  for (const p of [100, 150, 200, 100]) {
    await w.page.setViewport(zoomed(1280, 720, p));
    await sleep(100);
    const l = await layout(w);
    widths.push(Math.round(l.frame.width));
    assert.ok(l.page.scrollWidth <= l.page.width, `${p} %: scrolls sideways`);
  }
  assert.equal(widths[0], 1010);
  assert.equal(widths[3], 1010);
  assert.ok(widths[1] < 1010 && widths[2] < widths[1], JSON.stringify(widths));
  await w.close();
});
