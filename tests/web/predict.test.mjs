// Predicting ("Tipovanie A/N") on the page, as a screen reader gets it: the check box, each
// question, the answers by key and by button, the verdicts, a wrong answer's mark on its row, the
// score; STOP and closing while a question is open.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {open, closeBrowser, sleep} from './harness.mjs';

after(closeBrowser);

const kYes = 'Áno (A)';
const kNo = 'Nie (N)';

function checkBox(s) {
  const n = s.find('checkbox', 'Tipovanie A/N')[0];
  if (!n) return null;
  const checked = (n.properties || []).find((p) => p.name === 'checked');
  return {...s.control('checkbox', 'Tipovanie A/N'), checked: checked && checked.value.value};
}

// The descriptions of the trace table's rows (its first cell's), as a screen reader is told them.
function rowDescriptions(s) {
  const t = s.find('table', 'Tabuľka priebehu')[0];
  return s
    .descendants(t)
    .filter((n) => s.role(n) === 'row')
    .map((r) => s.children(r).filter((c) => ['cell', 'gridcell'].includes(s.role(c)))[0])
    .filter(Boolean)
    .map((c) => (c.description && c.description.value) || '');
}

// Waits until the narration has told `text` (or a text that ends with it, if `ending`), as a
// listener does before answering.
async function hears(w, text, ending = false) {
  const start = Date.now();
  const told = (t) => (ending ? t.endsWith(text) : t === text);
  while (!(await w.heard()).some(told)) {
    if (Date.now() - start > 10000) throw new Error(`"${text}" never told`);
    await sleep(20);
  }
}

const asking = (question) => (s) =>
  s.hasText(question) && !s.button(kYes).disabled && !s.button(kNo).disabled;

test('the check box: in the tree with its name and state, toggled by click and Space', async () => {
  const w = await open('?pace=0&n=4,9');
  let s = await w.state();
  assert.deepEqual([checkBox(s).checked, checkBox(s).disabled], ['false', false]);
  assert.ok(
    s.button(kYes).disabled && s.button(kNo).disabled && !s.button('Kde som? (F2)').disabled,
  );
  await (await w.handle('checkbox', 'Tipovanie A/N')).click();
  s = await w.until((t) => checkBox(t).checked === 'true', 'checked by a click');
  await w.press(' ');
  await w.until((t) => checkBox(t).checked === 'false', 'unchecked by Space');
  await w.close();
});

test('questions answered by key and by button: verdicts, the mark of a wrong one, the score', async () => {
  const w = await open('?pace=0&n=4,9,1&predict=1');
  assert.equal(checkBox(await w.state()).checked, 'true');
  await w.listen();
  await w.click('Nájdi minimum');
  let s = await w.until(asking('Je 9 menšie ako 4?'), 'the first question');
  assert.equal(checkBox(s).disabled, true);
  assert.deepEqual(s.table.rows, [['9', '4', '']]);
  await hears(w, 'Druhé číslo 9. Je menšie ako 4?');
  await w.press('n'); // the focus is on PAUSE: the key answers wherever it is
  await w.until(asking('Je 1 menšie ako 4?'), 'the second question');
  await hears(w, 'Tretie číslo 1. Je menšie ako 4?');
  await w.click(kNo); // wrong: 1 is smaller
  s = await w.until((t) => t.hasText('Správne odpovede: 1 z 2.'), 'the score');
  assert.ok(s.hasText('Minimum je: 1'));
  assert.deepEqual(s.table.rows, [
    ['9', '4', 'N'],
    ['1', '4', 'A'],
  ]);
  assert.deepEqual(rowDescriptions(s), ['', 'tvoj tip: N']);
  assert.ok(s.button(kYes).disabled && s.button(kNo).disabled && !checkBox(s).disabled);
  // The last verdict is told before the result and the score, or with them if it still waited.
  await hears(w, 'Minimum je: 1 Správne odpovede: 1 z 2.', true);
  const heard = (await w.heard()).join(' / ');
  for (const told of ['Správne: 9 nie je menšie ako 4.', 'Nesprávne: 1 je menšie ako 4.'])
    assert.ok(heard.includes(told), `"${told}" in: ${heard}`);
  await w.close();
});

test("a question waits for its answer; A and N typed in the number field are the field's", async () => {
  const w = await open('?pace=0&n=5,5&predict=1');
  await w.click('Nájdi maximum');
  await w.until(asking('Je 5 väčšie ako 5?'), 'the question');
  await w.typeNumber('AN');
  let s = await w.state();
  assert.ok(!s.button(kYes).disabled, 'still asking after the letters were typed');
  assert.equal(s.control('textbox', 'Pridaj číslo').value, 'AN');
  await (await w.handle('button', 'Kde som? (F2)')).focus();
  await w.press('a'); // wrong: 5 is not greater than 5
  s = await w.until((t) => t.hasText('Správne odpovede: 0 z 1.'), 'the score');
  assert.deepEqual(s.table.rows, [['5', '5', 'N']]);
  assert.deepEqual(rowDescriptions(s), ['tvoj tip: A']);
  await w.close();
});

test('STOP withdraws the question: the walkthrough ends as a STOP does, with no score', async () => {
  const w = await open('?pace=0&n=4,9,1&predict=1');
  await w.click('Nájdi minimum');
  await w.until(asking('Je 9 menšie ako 4?'), 'the question');
  await w.click('STOP');
  const s = await w.until((t) => t.hasText('program bol predcasne ukonceny...'), 'the stop');
  assert.ok(!s.hasText('Je 9 menšie ako 4?'));
  assert.ok(s.button(kYes).disabled && s.button(kNo).disabled);
  assert.ok(!s.nodes.some((n) => s.role(n) === 'StaticText' && /^Správne/.test(s.name(n))));
  await w.close();
});

test('closing while a question is open: the message, then the window goes', async () => {
  const w = await open('?pace=0&n=4,9,1&predict=1');
  await w.click('Nájdi minimum');
  await w.until(asking('Je 9 menšie ako 4?'), 'the question');
  await w.click('Zavrieť');
  const s = await w.until((t) => t.dialog && t.dialog.description, 'the closing message');
  assert.equal(s.dialog.description, 'Program bol predčasne ukončený a bude zatvorený!');
  await w.click('OK');
  await w.until((t) => !t.button('NAPLŇ'), 'the window gone', 5000);
  await w.close();
});
