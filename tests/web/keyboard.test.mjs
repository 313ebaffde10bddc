// The keyboard alone, and what a screen reader hears.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {open, closeBrowser, sleep} from './harness.mjs';

after(closeBrowser);

// Where the focus goes, `count` steps from the control `from` with Tab or, `backwards`,
// Shift+Tab, once a walkthrough has filled the trace table.
async function focusOrder(from, backwards, count = kTabOrder.length) {
  const w = await open('?pace=0&n=4,9,1');
  await w.walk('Nájdi minimum');
  await (await w.handle('button', from)).focus();
  const order = [];
  for (let i = 0; i < count; ++i) {
    const f = (await w.state()).focused;
    order.push(f && `${f.role} ${f.name}`);
    if (backwards) await w.page.keyboard.down('Shift');
    await w.press('Tab');
    if (backwards) await w.page.keyboard.up('Shift');
  }
  await w.close();
  return order;
}

// The window's order; PAUSE, STOP, the step buttons and the answer buttons are disabled now and
// skipped.
const kTabOrder = [
  'button NAPLŇ',
  'textbox Pridaj číslo',
  'slider Rýchlosť v milisekundách',
  'button Nájdi minimum',
  'button Nájdi maximum',
  'checkbox Tipovanie A/N',
  'button Kde som? (F2)',
  'listbox Zoznam čísel',
  'table Tabuľka priebehu',
  'button VLOŽ',
  'button ZMAŽ',
  'button HORE',
  'button DOLE',
];

test("Tab goes through the controls in the window's order", async () => {
  assert.deepEqual(await focusOrder('NAPLŇ', false), kTabOrder);
});

test("Shift+Tab goes through the controls in the window's order backwards", async () => {
  assert.deepEqual(await focusOrder('DOLE', true), [...kTabOrder].reverse());
});

test("Enter in the field adds the number, whose text the next one typed replaces; the slider's keys", async () => {
  const w = await open();
  await w.typeNumber('42');
  await w.press('Enter');
  await w.until((s) => s.list.items.join() === '42', 'Enter added it');
  await w.page.keyboard.type('9');
  await w.press('Enter');
  await w.until((s) => s.list.items.join() === '42,9', 'the text typed replaced the one added');
  const slider = await w.handle('slider', 'Rýchlosť v milisekundách');
  await slider.focus();
  for (const [key, value] of [
    ['PageUp', 1750],
    ['PageDown', 1500],
    ['ArrowLeft', 1499],
    ['ArrowUp', 1500],
    ['End', 3000],
    ['Home', 0],
  ]) {
    await w.press(key);
    const s = await w.until((t) => t.slider.value === value, `${key} to ${value}`);
    assert.ok(s.hasText(String(value)), 'the readout follows');
  }
  await w.close();
});

test('Space on a Nájdi button: the focus goes to PAUSE, and back when it ends', async () => {
  const w = await open('?pace=400&n=4,9');
  await (await w.handle('button', 'Nájdi maximum')).focus();
  await w.press(' ');
  await w.until((s) => s.focused && s.focused.name === 'PAUSE', 'PAUSE focused');
  await w.press(' ');
  await w.until((s) => s.button('PLAY'), 'paused by Space');
  await w.press(' ');
  await w.idle();
  await w.until((s) => s.focused && s.focused.name === 'Nájdi maximum', 'focus back');
  await w.close();
});

test('the list panel during a walkthrough: its buttons are disabled to assistive technology', async () => {
  const w = await open('?pace=3000&n=4,9');
  await w.click('Nájdi minimum');
  const s = await w.until((t) => t.button('VLOŽ').disabled, 'VLOŽ not usable');
  for (const name of ['ZMAŽ', 'HORE', 'DOLE']) assert.equal(s.button(name).disabled, true, name);
  // A click on it does nothing.
  await w.click('VLOŽ');
  await sleep(200);
  assert.equal((await w.state()).list.items.length, 2);
  await w.click('STOP');
  await w.close();
});

// Each case: the button, the pace; what the live region is given, in order. Every walkthrough
// starts once the entries' announcements are reckoned spoken.
const kNarrations = [
  [
    'Nájdi minimum',
    2000,
    [
      'Minimum zatiaľ 4, prvé číslo.',
      'Druhé číslo 9 nie je menšie ako 4.',
      'Tretie číslo 1 je menšie ako 4, nové minimum 1.',
      'Minimum je: 1',
    ],
  ],
  [
    'Nájdi maximum',
    2000,
    [
      'Maximum zatiaľ 4, prvé číslo.',
      'Druhé číslo 9 je väčšie ako 4, nové maximum 9.',
      'Tretie číslo 1 nie je väčšie ako 9.',
      'Maximum je: 9',
    ],
  ],
  // Faster than speech: what is not yet told gives way to what is newer, and the result comes last.
  ['Nájdi minimum', 200, ['Minimum zatiaľ 4, prvé číslo.', 'Minimum je: 1']],
  // At pace 0 only the result.
  ['Nájdi minimum', 0, ['Minimum je: 1']],
  ['Nájdi maximum', 0, ['Maximum je: 9']],
];

test('narration: a sentence per entry compared, the result last, nothing piled up', async () => {
  for (const [button, pace, want] of kNarrations) {
    const w = await open(`?pace=${pace}&n=4,9,1`);
    await w.listen();
    await sleep(2500);
    await w.walk(button);
    const result = want[want.length - 1];
    const start = Date.now();
    while ((await w.heard()).at(-1) !== result && Date.now() - start < 8000) await sleep(50);
    assert.deepEqual(await w.heard(), want, `${button} at pace ${pace}`);
    // The focus is back on the button before the result is told, and nothing follows it.
    assert.deepEqual(
      (await w.heardOrder()).slice(-2),
      [`focus ${button}`, result],
      `${button} at pace ${pace}`,
    );
    // Once spoken, the region holds no sentence of the past.
    await w.until((s) => !s.told, 'the live region emptied once the result is spoken', 5000);
    await w.close();
  }
});

test('entering the list with none selected makes its first entry current, unselected', async () => {
  const w = await open('?n=4,9,1');
  await (await w.handle('button', 'Kde som? (F2)')).focus();
  await w.press('Tab');
  const s = await w.until(
    (t) => t.focused && t.focused.role === 'listbox',
    'the list has the focus',
  );
  const current = await w.page.evaluate(() => {
    const list = document.querySelector('[role=listbox]');
    const option = document.getElementById(list.getAttribute('aria-activedescendant'));
    return option && [option.textContent, option.getAttribute('aria-selected')];
  });
  assert.deepEqual(current, ['4', 'false'], 'the first entry is current and not selected');
  assert.equal(s.list.selected, -1);
  await w.press('ArrowDown');
  await w.until((t) => t.list.selected === 0, 'the first Down selects the first entry');
  await w.close();
});
