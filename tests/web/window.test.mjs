// The window as the page shows it: names, states, places, colours, and what it loads.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {open, closeBrowser, sleep} from './harness.mjs';

after(closeBrowser);

const kButtons = [
  'NAPLŇ',
  'PAUSE',
  'Nájdi minimum',
  'Nájdi maximum',
  'STOP',
  'VLOŽ',
  'ZMAŽ',
  'HORE',
  'DOLE',
  'Krok vpred (F8)',
  'Krok späť (Shift+F8)',
];

test('start-up: names, states and the slider, with nothing loaded but the page', async () => {
  const w = await open();
  const s = await w.state();
  assert.equal(await w.page.evaluate(() => document.documentElement.lang), 'sk');
  assert.equal(await w.page.title(), 'Nájdenie minima, maxima');
  assert.ok(s.find('heading', 'Nájdenie minima, maxima').length, 'caption');
  assert.ok(s.button('Zavrieť') && !s.button('Zavrieť').disabled);
  for (const name of kButtons) assert.equal(s.button(name).disabled, name !== 'NAPLŇ', name);
  assert.equal(s.control('textbox', 'Pridaj číslo').value, '463');
  assert.deepEqual([s.slider.value, s.slider.min, s.slider.max], [1500, 0, 3000]);
  assert.ok(s.hasText('1500'), 'the readout');
  assert.ok(s.hasText('Rýchlosť v milisekundách (0 - 3000)'));
  assert.ok(s.hasText('Pridaj číslo:'));
  assert.deepEqual(s.list.items, []);
  assert.equal(s.table, null, 'the trace table is hidden');
  assert.equal(s.line('min:=strtoint(listbox1.Items[0]);'), null, 'the listings are hidden');
  assert.equal(s.line('max:=strtoint(listbox1.Items[0]);'), null);
  assert.deepEqual(
    w.requests.filter((u) => !u.endsWith('minmax.html')),
    [],
  );
  assert.deepEqual(w.errors, []);
  await w.close();
});

// Left, top, width, height within the window's client area.
const kPlaces = [
  ['button', 'NAPLŇ', [32, 80, 91, 41]],
  ['textbox', 'Pridaj číslo', [120, 24, 121, 28]],
  ['button', 'PAUSE', [160, 112, 75, 25]],
  ['button', 'Nájdi minimum', [16, 136, 113, 33]],
  ['button', 'Nájdi maximum', [16, 168, 113, 33]],
  ['button', 'STOP', [158, 144, 75, 25]],
  ['button', 'VLOŽ', [278, 240, 75, 25]],
  ['button', 'ZMAŽ', [278, 272, 75, 25]],
  ['button', 'HORE', [382, 240, 75, 25]],
  ['button', 'DOLE', [382, 272, 75, 25]],
  ['button', 'Krok vpred (F8)', [520, 224, 185, 33]],
  ['button', 'Krok späť (Shift+F8)', [520, 264, 185, 33]],
  ['table', 'Tabuľka priebehu', [745, 9]],
];

test('every control at its place within the client area', async () => {
  const w = await open('?pace=0&n=4,9,1');
  await w.walk('Nájdi minimum');
  const list = await (await w.handle('listbox', 'Zoznam čísel')).boundingBox();
  assert.deepEqual([list.width, list.height], [89, 201]);
  // The list stands at 256, 8: the client area's corner follows from it.
  const x0 = list.x - 256,
    y0 = list.y - 8;
  for (const [role, name, place] of kPlaces) {
    const box = await (await w.handle(role, name)).boundingBox();
    const got = [box.x - x0, box.y - y0, box.width, box.height].slice(0, place.length);
    assert.deepEqual(got.map(Math.round), place, `${role} "${name}"`);
  }
  const slider = await (await w.handle('slider', 'Rýchlosť v milisekundách')).boundingBox();
  assert.deepEqual([slider.x - x0, slider.y - y0, slider.width].map(Math.round), [19, 248, 150]);
  await w.close();
});

test('fonts: large for NAPLŇ and the field, bold for the other buttons', async () => {
  const w = await open();
  const font = async (role, name) =>
    (await w.handle(role, name)).evaluate((e) => {
      const c = getComputedStyle(e);
      return [c.fontSize, Number(c.fontWeight) >= 700];
    });
  assert.deepEqual(await font('button', 'NAPLŇ'), ['16px', false]);
  assert.deepEqual(await font('textbox', 'Pridaj číslo'), ['16px', false]);
  for (const name of kButtons.slice(1))
    assert.deepEqual(await font('button', name), ['13px', true], name);
  await w.close();
});

test('the hint over the list panel before the first number, and not after', async () => {
  const w = await open();
  const vloz = await (await w.handle('button', 'VLOŽ')).boundingBox();
  // Over a disabled button of the panel, which passes the movement on to the panel.
  await w.page.mouse.move(vloz.x + 10, vloz.y + 10);
  await w.page.mouse.move(vloz.x + 20, vloz.y + 12);
  await w.until((s) => s.hasText('Najskôr treba naplniť Listbox!'), 'the hint');
  await w.add('5');
  await w.click('ZMAŽ');
  await w.until((s) => s.hasText('Nie je označené, čo mám zmazať!'), 'the refusal');
  await w.page.mouse.move(vloz.x - 10, vloz.y + 40);
  await w.until((s) => !s.hasText('Nie je označené, čo mám zmazať!'), 'the line cleared');
  await w.close();
});

// Contrast as the web's accessibility guidelines weigh it, of an element's text on what is
// behind it.
const contrast = (e) => {
  const rgb = (c) => c.match(/[\d.]+/g).map(Number);
  const lum = ([r, g, b]) => {
    const f = (v) => ((v /= 255) <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
    return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
  };
  let back = e;
  while (back && rgb(getComputedStyle(back).backgroundColor)[3] === 0) back = back.parentElement;
  const a = lum(rgb(getComputedStyle(e).color));
  const b = lum(rgb(getComputedStyle(back || document.body).backgroundColor));
  return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
};
const contrastOf = (page, element) => element.evaluate(contrast);
const colours = (e) => [getComputedStyle(e).color, getComputedStyle(e).backgroundColor];

for (const dark of [false, true]) {
  test(
    `contrast, ${dark ? 'dark' : 'light'} scheme: texts 4.5:1, disabled captions 3:1, ` +
      'the red line dark on red',
    async () => {
      const w = await open('?pace=3000&n=4,9,1', {dark});
      await w.clickOption(1);
      const before = await w.until((t) => t.list.selected === 1, 'an entry selected');
      for (const name of kButtons) {
        const ratio = await contrastOf(w.page, await w.handle('button', name));
        const least = before.button(name).disabled ? 3 : 4.5;
        assert.ok(ratio >= least, `${name}: ${ratio.toFixed(2)}`);
      }
      for (const text of ['Nájdenie minima, maxima', '9']) {
        const ratio = await w.onText(text, contrast);
        assert.ok(ratio >= 4.5, `${text} (the caption, the selected entry): ${ratio.toFixed(2)}`);
      }
      for (const [role, name] of [
        ['textbox', 'Pridaj číslo'],
        ['listbox', 'Zoznam čísel'],
      ]) {
        const ratio = await contrastOf(w.page, await w.handle(role, name));
        assert.ok(ratio >= 4.5, `${name}: ${ratio.toFixed(2)}`);
      }
      await w.click('Nájdi minimum');
      await w.until(
        (s) => s.line('min:=strtoint(listbox1.Items[0]);').description,
        'line 1 highlighted',
      );
      const red = 'min:=strtoint(listbox1.Items[0]);';
      assert.deepEqual(await w.onText(red, colours), ['rgb(0, 0, 0)', 'rgb(255, 0, 0)']);
      await w.until((t) => t.table && t.table.header, 'the trace table');
      for (const label of [
        red,
        '   end;',
        'Rýchlosť v milisekundách (0 - 3000)',
        'Pridaj číslo:',
        '3000',
        'i-ta polozka',
      ]) {
        const ratio = await w.onText(label, contrast);
        assert.ok(ratio >= 4.5, `${label}: ${ratio.toFixed(2)}`);
      }
      await w.click('STOP');
      await w.close();
    },
  );
}

test("forced colours: the highlighted line in the system's mark colours", async () => {
  const w = await open('?pace=3000&n=4,9', {forcedColors: true});
  await w.click('Nájdi maximum');
  await w.until((s) => s.line('max:=strtoint(listbox1.Items[0]);').description, 'line 1 red');
  const red = await w.onText('max:=strtoint(listbox1.Items[0]);', colours);
  const plain = await w.onText('    end;', colours);
  assert.notDeepEqual(red, plain);
  assert.ok((await w.onText('max:=strtoint(listbox1.Items[0]);', contrast)) >= 4.5);
  await w.click('STOP');
  await w.close();
});

// The slider as drawn, column by column: each column's colours from the top with repeats
// dropped, in the window's own colours by name.
async function sliderColumns(w) {
  const names = await w.page.evaluate(() => {
    const style = getComputedStyle(document.documentElement);
    const rgb = (name) => {
      const probe = document.createElement('i');
      probe.style.color = style.getPropertyValue(name);
      document.body.append(probe);
      const value = getComputedStyle(probe).color;
      probe.remove();
      return value.match(/\d+/g).slice(0, 3).join(',');
    };
    return Object.fromEntries(
      ['--face', '--window', '--bevel-dark', '--button', '--button-border'].map((n) => [rgb(n), n]),
    );
  });
  const rows = await w.pixels(await w.handle('slider', 'Rýchlosť v milisekundách'));
  return rows[0].map((_, x) =>
    rows
      .map((row) => names[row[x].join(',')] || row[x].join(','))
      .filter((c, y, all) => y === 0 || all[y - 1] !== c)
      .join(' '),
  );
}

// Each case: the pace, the colour scheme; where the thumb stands.
const kSliders = [
  [3000, false, 'right'],
  [0, false, 'left'],
  [3000, true, 'right'],
];

test("the slider's track and thumb are drawn, in the window's colours", async () => {
  const track = '--face --bevel-dark --window --bevel-dark --face';
  const thumb = '--face --button-border --button --button-border --face';
  for (const [pace, dark, end] of kSliders) {
    const what = `pace ${pace}, ${dark ? 'dark' : 'light'}`;
    const w = await open(`?pace=${pace}`, {dark});
    const columns = await sliderColumns(w);
    const thumbs = columns.map((c, x) => (c === thumb ? x : -1)).filter((x) => x >= 0);
    // The thumb's inside, between its two border columns; the track on either side of it.
    assert.ok(
      thumbs.length >= 7,
      `${what}: the thumb, in ${JSON.stringify([...new Set(columns)])}`,
    );
    const [first, last] = [thumbs[0], thumbs[thumbs.length - 1]];
    assert.equal(last - first + 1, thumbs.length, `${what}: one thumb`);
    assert.ok(end === 'right' ? last >= columns.length - 4 : first <= 3, `${what}: at its ${end}`);
    // Its columns but those at its ends, where its border or the thumb's edge is.
    const beside = columns.filter(
      (_, x) => x > 0 && x < columns.length - 1 && (x < first - 2 || x > last + 2),
    );
    assert.ok(beside.length > columns.length / 2, what);
    assert.deepEqual(new Set(beside), new Set([track]), `${what}: the track`);
    await w.close();
  }
});

test('at 200 % the parts stand one under another, each as it is, and nothing is cut', async () => {
  // 200 % zoom of a 1100 px wide window: 550 CSS pixels, each drawn twice as large.
  const w = await open('?n=4', {width: 550, height: 250});
  await w.page.setViewport({width: 550, height: 250, deviceScaleFactor: 2});
  await sleep(100); // the layout follows the next frame
  const scale = await w.page.$eval(
    '.frame',
    (e) => e.getBoundingClientRect().width / e.offsetWidth,
  );
  const naplň = await (await w.handle('button', 'NAPLŇ')).boundingBox();
  const stop = await (await w.handle('button', 'STOP')).boundingBox();
  const list = await (await w.handle('listbox', 'Zoznam čísel')).boundingBox();
  assert.ok(scale >= 12 / 11, `scaled by ${scale}`);
  assert.deepEqual(
    [stop.x - naplň.x, stop.y - naplň.y].map((v) => Math.round(v / scale)),
    [158 - 32, 136 - 72],
  );
  assert.ok(list.y > stop.y + stop.height, 'the list under the first panel');
  const overflow = await w.page.evaluate(() =>
    [...document.querySelectorAll('button')]
      .filter((b) => b.scrollWidth > b.clientWidth + 1)
      .map((b) => b.textContent),
  );
  assert.deepEqual(overflow, [], 'captions that do not fit their buttons');
  const page = await w.page.evaluate(() => [
    document.scrollingElement.scrollWidth,
    document.scrollingElement.clientWidth,
  ]);
  assert.ok(page[0] <= page[1], `the page scrolls sideways: ${page}`);
  await w.close();
});

test('closing when idle: the window goes at once and can be started again', async () => {
  const w = await open();
  await w.click('Zavrieť');
  const s = await w.until((t) => !t.button('NAPLŇ'), 'the window gone');
  assert.equal(s.dialog, null, 'no message');
  assert.ok(s.hasText('Program sa skončil. '));
  await w.click('Spustiť znova');
  await w.until((t) => t.button('NAPLŇ') && !t.button('NAPLŇ').disabled, 'a new window');
  await w.close();
});

// The address is decoded by the browser, as any address is: escapes, '+' for a blank, bytes that
// make no character; an escaped comma stays inside its entry.
const kAddresses = [
  ['?n=%2D7,%2C1,%C3%A9,1+2,x%205', ['-7', ',1', 'é', '1 2', 'x 5'], 1500],
  ['?n=%zz,%4,%', ['%zz', '%4', '%'], 1500],
  ['?n=%FF,%C3,a%E2%82', ['\uFFFD', '\uFFFD', 'a\uFFFD'], 1500],
  ['?n=%F0%9F%98%80', ['\u{1F600}'], 1500],
  ['?pace=+%2010%20&n=1', ['1'], 10],
  ['?pace=3000#n=1', [], 3000],
];
for (const [address, items, pace] of kAddresses) {
  test(`the address ${address} as the browser decodes it`, async () => {
    const w = await open(address);
    const s = await w.state();
    assert.deepEqual(s.list.items, items);
    assert.equal(s.slider.value, pace);
    await w.close();
  });
}

test("the address's query gives the pace and the numbers, as the command line does", async () => {
  let w = await open('?pace=500&n=4,9,-3&n=%C5%A1+x&utm_source=mail');
  let s = await w.state();
  assert.deepEqual(s.list.items, ['4', '9', '-3', 'š x']);
  assert.equal(s.slider.value, 500);
  assert.ok(s.hasText('500'), 'the readout');
  assert.equal(s.control('textbox', 'Pridaj číslo').value, '463', 'the field keeps its text');
  await w.close();
  // A pace out of range: the page says why, and starts without the query's options.
  const page = await open.raw('?pace=5000&n=1');
  w = page;
  s = await w.until((t) => t.dialog && t.dialog.description, 'the message');
  assert.deepEqual(
    [s.dialog.name, s.dialog.description],
    ['minmax', 'pace chce celé číslo od 0 do 3000 (milisekúnd), nie „5000“'],
  );
  await w.click('OK');
  s = await w.until((t) => t.button('NAPLŇ') && !t.button('NAPLŇ').disabled, 'the window');
  assert.deepEqual([s.list.items, s.slider.value], [[], 1500]);
  await w.close();
});
