// Step mode with F8, Shift+F8 and the step buttons; F2 says where the walkthrough stands.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {open, closeBrowser, kMin, highlighted, sleep, chromiumOnly} from './harness.mjs';

after(closeBrowser);

const kForward = 'Krok vpred (F8)';
const kBack = 'Krok späť (Shift+F8)';

// What a step shows: the highlighted line, the trace rows (null while the table is hidden), the
// result line; and whether each step button can be used.
function look(s) {
  return {
    line: highlighted(s, kMin),
    rows: s.table && s.table.rows,
    result: s.hasText('Minimum je: 1'),
    forward: !s.button(kForward).disabled,
    back: !s.button(kBack).disabled,
  };
}

const kSteps = [
  {line: 1, rows: null},
  {line: 2, rows: [['9', '', '']]},
  {line: 2, rows: [['9', '4', '']]},
  {line: 2, rows: [['9', '4', 'N']]},
  {
    line: 2,
    rows: [
      ['9', '4', 'N'],
      ['1', '', ''],
    ],
  },
];
const kSaid = [
  'Minimum zatiaľ 4, prvé číslo.',
  'Druhé číslo: 9.',
  'Porovnáme ho s minimom 4.',
  'Druhé číslo 9 nie je menšie ako 4.',
  'Tretie číslo: 1.',
];

// Each action, by key or by button, and the step it leads to.
const kActions = [
  ['F8', 1],
  ['F8', 2],
  ['F8', 3],
  ['Shift+F8', 2],
  ['Shift+F8', 1],
  ['Shift+F8', 0],
  ['F8', 1],
  [kForward, 2],
  [kBack, 1],
  ['F8', 2],
  ['F8', 3],
  ['F8', 4], // past the last recorded step: the walkthrough runs on to its next wait
];

test('step mode: forward and back over recorded steps, then live; F2; PLAY to the end', async () => {
  const w = await open('?pace=3000&n=4,9,1');
  let s = await w.state();
  assert.deepEqual([s.button(kForward).disabled, s.button(kBack).disabled], [true, true]);
  await w.press('F2');
  await w.until((t) => t.told === 'Hľadanie sa ešte nezačalo.', 'F2 before any walkthrough');

  await w.click('Nájdi minimum');
  await w.until((t) => t.button('NAPLŇ').disabled, 'the walkthrough running');
  s = await w.state();
  assert.deepEqual(
    [s.button(kForward).disabled, s.button(kBack).disabled],
    [true, true],
    'no steps while it runs',
  );
  await w.press('F8'); // pauses it, as PAUSE does
  s = await w.until((t) => t.button('PLAY') && t.told === 'Pozastavené', 'paused by F8');
  assert.deepEqual(look(s), {...kSteps[0], result: false, forward: true, back: false});

  await w.listen();
  const said = [];
  for (const [action, step] of kActions) {
    if (action === 'F8') {
      await w.press('F8');
    } else if (action === 'Shift+F8') {
      await w.page.keyboard.down('Shift');
      await w.press('F8');
      await w.page.keyboard.up('Shift');
    } else {
      await w.click(action);
    }
    const want = {...kSteps[step], result: false, forward: true, back: step > 0};
    s = await w.until(
      (t) => JSON.stringify(look(t)) === JSON.stringify(want),
      `step ${step} after ${action}`,
    );
    said.push(kSaid[step]);
  }
  assert.deepEqual(await w.heard(), said, 'each step told as it is shown');

  // The step buttons come after STOP (disabled while paused) in the tab order.
  await (await w.handle('button', 'PLAY')).focus();
  const order = [];
  for (let i = 0; i < 2; ++i) {
    await w.press('Tab');
    order.push((await w.state()).focused.name);
  }
  assert.deepEqual(order, [kForward, kBack]);

  await w.press('F2');
  await w.until(
    (t) => t.told === 'Riadok 2: pre každé ďalšie číslo zoznamu. Minimum zatiaľ 4.',
    'F2 while paused',
  );
  await w.click('PLAY');
  await w.idle();
  await w.until((t) => t.told === 'Minimum je: 1', 'the result told last');
  s = await w.state();
  assert.deepEqual(look(s), {
    line: 6,
    rows: [
      ['9', '4', 'N'],
      ['1', '4', 'A'],
    ],
    result: true,
    forward: false,
    back: false,
  });
  assert.deepEqual((await w.heard()).slice(said.length + 1), [
    'Pokračuje',
    'Tretie číslo 1 je menšie ako 4, nové minimum 1.',
    'Minimum je: 1',
  ]);
  await w.press('F2');
  await w.until((t) => t.told === 'Riadok 6: výpis výsledku. Minimum je: 1', 'F2 after the end');
  await w.close();
});

// Step keys arriving in one go (a fast double press, a busy machine): each batch is sent with no
// wait between its keys, so the page takes them together before the walkthrough runs again.
// They act one after another on what is shown; Shift+F8 withdraws a step that F8 granted at the
// live step and the walkthrough has not yet taken. The page stays responsive throughout.
const kBatches = [
  // '+' F8, '-' Shift+F8; from the live step 2 with steps 0 and 1 behind it
  ['+-', 1], // the step granted is withdrawn: the step before, still paused
  ['+-++', 3], // 2, 1, 2, then the live step granted: the walkthrough runs on to step 3
  ['++-', 2], // a second F8 adds nothing to the grant; going back withdraws it
  ['-+-+++', 4], // 1, 2, 1, 2, 3 (recorded), then the live step granted
];
const kSteps5381 = [
  {line: 1, rows: null},
  {line: 2, rows: [['3', '', '']]},
  {line: 2, rows: [['3', '5', '']]},
  {line: 3, rows: [['3', '5', '']]},
  {line: 4, rows: [['3', '5', 'A']]},
];

test(
  'step mode: F8 and Shift+F8 in one go leave the page responsive',
  {
    timeout: 90000,
    // Firefox's driver holds Shift down for every key of keys sent in one go.
    ...chromiumOnly('keys with and without Shift cannot be sent in one go to Firefox'),
  },
  async () => {
    const w = await open('?pace=1500&n=5,3,8,1');
    await w.click('Nájdi minimum');
    await w.until((t) => t.button('NAPLŇ').disabled, 'the walkthrough running');
    await w.press('F8');
    await w.until((t) => t.button('PLAY') && t.told === 'Pozastavené', 'paused by F8');
    const shows = (step) => (t) =>
      JSON.stringify(look(t)) ===
      JSON.stringify({...kSteps5381[step], result: false, forward: true, back: step > 0});
    for (const step of [1, 2]) {
      await w.press('F8');
      await w.until(shows(step), `step ${step}`);
    }
    for (const [keys, step] of kBatches) {
      // Whatever the page does with the keys, a stuck page must fail the test rather than hang it.
      const answered = Promise.race([
        w.keysAtOnce([...keys].map((k) => ({key: 'F8', shift: k === '-'}))).then(() => true),
        sleep(10000),
      ]);
      assert.ok(await answered, `the page did not take the keys ${keys}`);
      await w.until(shows(step), `step ${step} after ${keys}`);
    }
    await w.click('PLAY');
    await w.idle();
    const s = await w.state();
    assert.deepEqual(look(s), {
      line: 6,
      rows: [
        ['3', '5', 'A'],
        ['8', '3', 'N'],
        ['1', '3', 'A'],
      ],
      result: true,
      forward: false,
      back: false,
    });
    assert.deepEqual(w.errors, []);
    await w.close();
  },
);
