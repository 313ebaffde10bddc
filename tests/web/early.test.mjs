// The window is drawn before the program has loaded: what the user does meanwhile waits in the
// queue and is done, in order, once the program runs, as if it had been up all along.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {pathToFileURL} from 'node:url';
import {Window, theBrowser, closeBrowser, pagePath, open, sleep} from './harness.mjs';

after(closeBrowser);

// Opens the page with the program's WebAssembly held back until `release()`.
async function openHeld() {
  const page = await (await theBrowser()).newPage();
  await page.setViewport({width: 1100, height: 500});
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.evaluateOnNewDocument(() => {
    const instantiate = WebAssembly.instantiate;
    let release;
    const released = new Promise((r) => {
      release = r;
    });
    window.releaseProgram = release;
    WebAssembly.instantiate = (...args) =>
      released.then(() => instantiate.apply(WebAssembly, args));
  });
  const w = await Window.of(page, [], errors);
  await page.goto(pathToFileURL(pagePath).href);
  w.release = () => page.evaluate(() => window.releaseProgram());
  return w;
}

// What the window shows once the queue is empty: the list, the field, its selection, the focus,
// the slider and the enabled buttons.
async function settled(w) {
  await w.until((t) => t.list.items.length > 0, 'the numbers in the list');
  await sleep(300);
  const s = await w.state();
  const field = await w.page.$eval('#client input.edit', (e) => [
    e.value,
    e.selectionStart,
    e.selectionEnd,
  ]);
  return {
    items: s.list.items,
    field,
    focused: s.focused,
    slider: s.slider.value,
    enabled: ['NAPLŇ', 'Nájdi minimum', 'ZMAŽ'].filter((n) => !s.button(n).disabled),
  };
}

// A user's first seconds: a number typed and added with NAPLŇ, another typed over it and added
// with Enter, a third typed and left in the field, the slider sent to its end from the keyboard.
async function firstSeconds(w) {
  await w.typeNumber('17');
  await w.click('NAPLŇ');
  await w.typeNumber('-5');
  await w.press('Enter');
  await w.typeNumber('8');
  const slider = await w.handle('slider', 'Rýchlosť v milisekundách');
  await slider.focus();
  await w.press('End');
}

test('input before the program has loaded is done in order once it runs, as if it were up', async () => {
  const held = await openHeld();
  await held.until((s) => s.button('NAPLŇ') && !s.button('NAPLŇ').disabled, 'the window drawn');
  await firstSeconds(held);
  // Nothing is done yet, and nothing the user typed is lost.
  await sleep(200);
  const waiting = await held.state();
  assert.deepEqual(waiting.list.items, []);
  assert.equal(waiting.control('textbox', 'Pridaj číslo').value, '8');
  await held.release();
  const early = await settled(held);
  assert.deepEqual(early.items, ['17', '-5']);
  assert.equal(early.slider, 3000);
  assert.deepEqual(held.errors, []);
  await held.page.close();

  // The same input to a program that is up gives the same window.
  const w = await open();
  await sleep(500);
  await firstSeconds(w);
  assert.deepEqual(early, await settled(w));
  await w.close();
});

test('a program that cannot start takes its window away and says so', async () => {
  const page = await (await theBrowser()).newPage();
  await page.evaluateOnNewDocument(() => {
    WebAssembly.instantiate = () => Promise.reject(new Error('no memory'));
  });
  await page.goto(pathToFileURL(pagePath).href);
  await page.waitForFunction(() => !document.getElementById('failed').hidden);
  assert.equal(await page.$eval('#frame', (e) => e.hidden), true);
  assert.match(
    await page.$eval('#failed', (e) => e.textContent),
    /^Program sa nepodarilo spustiť: .*no memory/,
  );
  await page.close();
});
