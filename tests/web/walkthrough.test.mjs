// The walkthroughs: the trace table, the highlighted line, the result, errors; pause, stop and
// closing during one.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {open, closeBrowser, sleep, kMin, kMax, highlighted} from './harness.mjs';

after(closeBrowser);

// Each case: entries, button; then the trace rows, the result line.
const kRuns = [
  [
    ['4', '9', '1'],
    'Nájdi minimum',
    [
      ['9', '4', 'N'],
      ['1', '4', 'A'],
    ],
    'Minimum je: 1',
  ],
  [
    ['4', '9', '1'],
    'Nájdi maximum',
    [
      ['9', '4', 'A'],
      ['1', '9', 'N'],
    ],
    'Maximum je: 9',
  ],
  [['5', '5'], 'Nájdi minimum', [['5', '5', 'N']], 'Minimum je: 5'],
  [['-3', '2'], 'Nájdi minimum', [['2', '-3', 'N']], 'Minimum je: -3'],
  [
    [' 7', '$10', '+3'],
    'Nájdi maximum',
    [
      ['$10', '7', 'A'],
      ['+3', '16', 'N'],
    ],
    'Maximum je: 16',
  ],
];

test('minimum and maximum: trace rows, the last line red, the result', async () => {
  for (const [items, button, rows, result] of kRuns) {
    const w = await open('?pace=0&n=' + items.map(encodeURIComponent).join(','));
    const s = await w.walk(button);
    const lines = button === 'Nájdi minimum' ? kMin : kMax;
    assert.deepEqual(s.table.header, [
      'i-ta polozka',
      lines === kMin ? 'min' : 'max',
      'vymena A/N',
    ]);
    assert.deepEqual(s.table.rows, rows, `${button} over ${items}`);
    assert.ok(s.hasText(result), result);
    assert.equal(highlighted(s, lines), 6);
    assert.equal(
      s.line(button === 'Nájdi minimum' ? kMax[0] : kMin[0]),
      null,
      'the other listing is hidden',
    );
    assert.equal(s.button('PAUSE').disabled, true);
    assert.equal(s.button('STOP').disabled, true);
    await w.close();
  }
});

test('one entry: no pass, no trace table; lines 1, 5, then 6', async () => {
  const w = await open('?pace=1000&n=7');
  await w.click('Nájdi minimum');
  let s = await w.until((t) => highlighted(t, kMin) === 1, 'line 1');
  assert.equal(s.button('NAPLŇ').disabled, true);
  assert.equal(s.button('PAUSE').disabled, false);
  s = await w.until((t) => highlighted(t, kMin) === 5, 'line 5');
  s = await w.idle();
  assert.equal(highlighted(s, kMin), 6);
  assert.equal(s.table, null);
  assert.ok(s.hasText('Minimum je: 7'));
  await w.close();
});

test('steps at a slow pace: the line moves along and rows fill in order', async () => {
  const w = await open('?pace=600&n=4,1,9');
  await w.click('Nájdi minimum');
  await w.until((t) => t.button('NAPLŇ').disabled, 'the start');
  const seen = [];
  for (;;) {
    const s = await w.state();
    const entry = [
      highlighted(s, kMin),
      s.table ? s.table.rows.map((r) => r.join('/')).join('|') : '',
    ];
    if (!seen.length || seen[seen.length - 1].join() !== entry.join()) seen.push(entry);
    if (!s.button('NAPLŇ').disabled) break;
    await sleep(30);
  }
  const lines = seen.map((e) => e[0]).filter((l, i, a) => i === 0 || a[i - 1] !== l);
  assert.deepEqual(lines, [1, 2, 3, 4, 2, 5, 6], 'the highlighted lines in turn');
  assert.equal(seen[seen.length - 1][1], '1/4/A|9/1/N');
  await w.close();
});

test('an entry that is no number: the error box, then the controls come back', async () => {
  const w = await open('?pace=0&n=4,9,abc');
  const naplň = await (await w.handle('button', 'NAPLŇ')).boundingBox();
  let s = await w.walk('Nájdi minimum');
  assert.equal(s.dialog.role, 'alertdialog');
  assert.equal(s.dialog.description, "'abc' is not a valid integer value");
  // While the box is open the window takes no input, and assistive technology sees only the box.
  assert.equal(s.button('NAPLŇ'), null);
  await w.page.mouse.click(naplň.x + 10, naplň.y + 10);
  await w.click('OK');
  s = await w.until((t) => !t.dialog, 'the box dismissed');
  assert.deepEqual(s.table.rows, [
    ['9', '4', 'N'],
    ['abc', '4', ''],
  ]);
  assert.equal(s.button('NAPLŇ').disabled, false);
  assert.equal(s.list.items.length, 3, 'the click on NAPLŇ behind the box added nothing');
  await w.close();
});

test('an empty list: the list index error', async () => {
  const w = await open('?pace=0&n=1');
  await w.clickOption(0);
  await w.click('ZMAŽ');
  await w.until((t) => t.list.items.length === 0, 'the list emptied');
  await w.click('Nájdi maximum');
  const s = await w.until((t) => t.dialog && t.dialog.description, 'the error box');
  assert.equal(s.dialog.description, 'List index out of bounds (0)');
  // While the box is open the window takes no input.
  await w.page.keyboard.press('Escape');
  await w.until((t) => !t.dialog, 'Escape dismisses it as OK does');
  await w.close();
});

test('PAUSE holds the walkthrough, STOP is off meanwhile, PLAY goes on at once', async () => {
  const w = await open('?pace=400&n=1,2,3,4,5,6,7,8');
  await w.click('Nájdi minimum');
  await w.until((t) => t.table && t.table.rows.length >= 2, 'two rows');
  await w.click('PAUSE');
  let s = await w.until((t) => t.button('PLAY'), 'PLAY offered');
  assert.equal(s.button('STOP').disabled, true);
  await sleep(300);
  const held = JSON.stringify((await w.state()).table.rows);
  await sleep(1000);
  s = await w.state();
  assert.equal(JSON.stringify(s.table.rows), held, 'nothing moves while paused');
  await w.click('PLAY');
  await w.until((t) => t.button('PAUSE') && !t.button('STOP').disabled, 'PAUSE and STOP again');
  // Paused again, the slider still answers, and its new pace holds after PLAY.
  await w.click('PAUSE');
  await w.until((t) => t.button('PLAY'), 'paused again');
  await w.pace(0);
  await w.click('PLAY');
  s = await w.idle();
  assert.ok(s.hasText('Minimum je: 1'));
  await w.close();
});

test('STOP ends the walkthrough at its next stop test', async () => {
  const w = await open('?pace=400&n=5,4,3,2,1');
  await w.click('Nájdi maximum');
  await w.until((t) => t.table && t.table.rows.length === 3, 'pass 3');
  await w.click('STOP');
  let s = await w.until((t) => t.button('PAUSE').disabled, 'PAUSE off after STOP');
  s = await w.idle();
  assert.ok(s.hasText('program bol predcasne ukonceny...'));
  assert.deepEqual(s.table.rows[3], ['1', '', ''], 'row 4 with only its entry');
  assert.equal(highlighted(s, kMax), 2);
  await w.close();
});

test('closing during a walkthrough: the readout shows 0, the message, then the window goes', async () => {
  const w = await open('?pace=3000&n=1,2,3,4');
  const slider = await w.handle('slider', 'Rýchlosť v milisekundách');
  await w.click('Nájdi minimum');
  await w.until((t) => t.button('PAUSE') && !t.button('PAUSE').disabled, 'running');
  await w.click('Zavrieť');
  let s = await w.until((t) => t.dialog && t.dialog.description, 'the closing message');
  assert.deepEqual(
    [s.dialog.role, s.dialog.name, s.dialog.description],
    ['dialog', 'Minimum, maximum', 'Program bol predčasne ukončený a bude zatvorený!'],
  );
  // Behind the box, which hides the window from assistive technology while it is open.
  assert.equal(await slider.evaluate((e) => e.value), '0');
  await w.click('OK');
  s = await w.until((t) => !t.button('NAPLŇ'), 'the window gone', 5000);
  assert.ok(s.hasText('Program sa skončil. '));
  await w.close();
});

test('closing while paused: the message, then the pause ends and the window goes', async () => {
  const w = await open('?pace=200&n=1,2,3,4');
  await w.click('Nájdi minimum');
  await w.until((t) => t.table, 'a row');
  await w.click('PAUSE');
  await w.until((t) => t.button('PLAY'), 'paused');
  await w.click('Zavrieť');
  await w.until((t) => t.dialog, 'the closing message');
  await w.click('OK');
  // Closing ends the pause: the program has said it will close.
  await w.until((t) => !t.button('NAPLŇ'), 'the window gone', 5000);
  await w.close();
});

test('closing after STOP: no message; the window goes once the walkthrough has stopped', async () => {
  const w = await open('?pace=1000&n=1,2,3');
  await w.click('Nájdi minimum');
  await w.until((t) => t.button('PAUSE') && !t.button('PAUSE').disabled, 'running');
  await w.click('STOP');
  await w.until((t) => t.button('PAUSE').disabled, 'stopping');
  await w.click('Zavrieť');
  const s = await w.until((t) => !t.button('NAPLŇ') || t.dialog, 'the end', 5000);
  assert.equal(s.dialog, null);
  await w.close();
});

test('maximum after minimum: the other listing, its first line, the table rebuilt', async () => {
  const w = await open('?pace=100&n=4,9,1');
  await w.walk('Nájdi minimum');
  let s = await w.walk('Nájdi maximum');
  assert.equal(s.line(kMin[0]), null, 'the minimum listing is hidden');
  assert.equal(highlighted(s, kMax), 6);
  assert.deepEqual(s.table.header, ['i-ta polozka', 'max', 'vymena A/N']);
  assert.deepEqual(s.table.rows, [
    ['9', '4', 'A'],
    ['1', '9', 'N'],
  ]);
  assert.ok(s.hasText('Maximum je: 9'));
  // And back: the minimum listing's line 6 is the only one highlighted again.
  s = await w.walk('Nájdi minimum');
  assert.equal(highlighted(s, kMin), 6);
  assert.equal(kMin.filter((t) => s.line(t).description).length, 1);
  await w.close();
});
