// The keyboard alone, and what a screen reader hears.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {open, closeBrowser, sleep} from './harness.mjs';

after(closeBrowser);

test('Tab goes through the controls in the window\'s order', async () => {
  const w = await open('?pace=0&n=4,9,1');
  await w.walk('Nájdi minimum');
  await (await w.handle('button', 'NAPLŇ')).focus();
  const order = [];
  for (let i = 0; i < 11; ++i) {
    const f = (await w.state()).focused;
    order.push(f && `${f.role} ${f.name}`);
    await w.press('Tab');
  }
  assert.deepEqual(order, [
    'button NAPLŇ', 'textbox Pridaj číslo', 'slider Rýchlosť v milisekundách',
    // PAUSE and STOP are disabled now and skipped.
    'button Nájdi minimum', 'button Nájdi maximum', 'listbox Zoznam čísel',
    'table Tabuľka priebehu', 'button VLOŽ', 'button ZMAŽ', 'button HORE', 'button DOLE',
  ]);
  await w.close();
});

test('Enter in the field adds the number; the slider\'s keys', async () => {
  const w = await open();
  await w.typeNumber('42');
  await w.press('Enter');
  await w.until((s) => s.list.items.join() === '42', 'Enter added it');
  const slider = await w.handle('slider', 'Rýchlosť v milisekundách');
  await slider.focus();
  for (const [key, value] of [['PageUp', 1501], ['PageDown', 1500], ['ArrowLeft', 1499],
                              ['ArrowUp', 1500], ['End', 3000], ['Home', 0]]) {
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

test('the list panel during a walkthrough: its buttons are disabled to assistive technology',
     async () => {
  const w = await open('?pace=3000&n=4,9');
  await w.click('Nájdi minimum');
  const s = await w.until((t) => t.button('VLOŽ').disabled, 'VLOŽ not usable');
  for (const name of ['ZMAŽ', 'HORE', 'DOLE'])
    assert.equal(s.button(name).disabled, true, name);
  // A click on it does nothing.
  await w.click('VLOŽ');
  await sleep(200);
  assert.equal((await w.state()).list.items.length, 2);
  await w.click('STOP');
  await w.close();
});

test('narration: each line and row in the live region, the result last', async () => {
  const w = await open('?pace=3000&n=4,9,1');
  await w.click('Nájdi minimum');
  const heard = [];
  const want = ['Riadok 1: min:=strtoint(listbox1.Items[0]);',
                'Riadok 2: for i:=1 to listbox1.items.Count-1 do begin'];
  await w.until((s) => {
    const t = s.told;
    if (t && heard[heard.length - 1] !== t)
      heard.push(t);
    return heard.length >= 2;
  }, 'two utterances', 8000);
  assert.deepEqual(heard.slice(0, 2), want);
  await w.pace(0);
  const s = await w.until((t) => t.told === 'Minimum je: 1', 'the result told', 8000);
  assert.ok(s);
  await w.close();
});

test('narration at pace 0 ends with the result', async () => {
  const w = await open('?pace=0&n=4,9,1');
  await (await w.handle('button', 'Nájdi maximum')).focus();
  await w.press('Enter');
  await w.until((s) => s.told === 'Maximum je: 9', 'the result told');
  await w.close();
});
