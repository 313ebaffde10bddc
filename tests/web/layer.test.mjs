// The layer's controls that the window does not use yet, on a page of their own (layer/): the
// check box, the form's letter keys and the grid's row marks, driven with real input and read
// back from the accessibility tree.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {open, closeBrowser, pagePath, sleep} from './harness.mjs';

after(closeBrowser);

const layerPage = path.resolve(
  process.env.MINMAX_LAYER_PAGE || path.join(path.dirname(pagePath), 'layer.html'),
);
if (!fs.existsSync(layerPage)) throw new Error(`${layerPage} does not exist: build the page first`);

async function openLayer() {
  const w = await open.raw('', {file: layerPage});
  await w.until((s) => s.hasText('klik 0 nie'), 'the program up');
  return w;
}

// The box as the tree has it, and what the program holds.
function box(s) {
  const b = s.control('checkbox', 'Tipovanie A/N');
  const program = s.nodes
    .filter((n) => s.role(n) === 'StaticText' && /^klik /.test(s.name(n)))
    .map((n) => s.name(n))[0];
  const checked = (b.node.properties || []).find((p) => p.name === 'checked');
  return {checked: !!checked && checked.value.value === 'true', disabled: b.disabled, program};
}

test('the check box: named, toggled by click and Space, its state the program’s', async () => {
  const w = await openLayer();
  let s = await w.state();
  assert.deepEqual(box(s), {checked: false, disabled: false, program: 'klik 0 nie'});

  const input = await w.handle('checkbox', 'Tipovanie A/N');
  await input.click();
  s = await w.until((t) => box(t).program === 'klik 1 áno', 'the first click taken');
  assert.equal(box(s).checked, true);
  await w.press(' ');
  s = await w.until((t) => box(t).program === 'klik 2 nie', 'Space taken');
  assert.equal(box(s).checked, false);
  // A click on the caption toggles it as well.
  const caption = await w.page.$('label.checkbox span');
  await caption.click();
  s = await w.until((t) => box(t).program === 'klik 3 áno', 'a click on the caption');
  assert.equal(box(s).checked, true);

  // Set by the program: shown, and no OnClick.
  await w.click('Prepni');
  s = await w.until((t) => box(t).program === 'klik 3 nie', 'the program’s own change');
  assert.equal(box(s).checked, false);
  assert.deepEqual(w.errors, []);
  await w.close();
});

test('a disabled check box takes no click nor Space, also one queued before it was disabled', async () => {
  const w = await openLayer();
  const input = await w.handle('checkbox', 'Tipovanie A/N');
  // "Zamkni" takes a while before it disables the box; the click meanwhile waits in the queue.
  await w.click('Zamkni');
  await sleep(100);
  await input.click();
  let s = await w.until((t) => box(t).program === 'klik 0 nie zamknuté', 'the box disabled');
  await sleep(200);
  s = await w.state();
  assert.deepEqual(box(s), {checked: false, disabled: true, program: 'klik 0 nie zamknuté'});
  await input.click();
  await input.focus();
  await w.press(' ');
  await sleep(200);
  s = await w.state();
  assert.deepEqual(box(s), {checked: false, disabled: true, program: 'klik 0 nie zamknuté'});
  assert.deepEqual(w.errors, []);
  await w.close();
});

test('letters reach the form as A to Z, not with Ctrl or Alt, not in the field', async () => {
  const w = await openLayer();
  const keys = (s) =>
    s.nodes
      .filter((n) => s.role(n) === 'StaticText' && /^\d/.test(s.name(n)))
      .map((n) => s.name(n))[0] || '';
  await (await w.handle('button', 'Prepni')).focus();
  await w.press('a');
  await w.page.keyboard.down('Shift');
  await w.press('Z');
  await w.page.keyboard.up('Shift');
  for (const held of ['Control', 'Alt']) {
    await w.page.keyboard.down(held);
    await w.press('b');
    await w.page.keyboard.up(held);
  }
  await w.press('1');
  await w.press(' ');
  const input = await w.handle('checkbox', 'Tipovanie A/N');
  await input.focus();
  await w.press('n');
  await (await w.handle('table', 'Tabuľka')).focus();
  await w.press('q');
  const field = await w.handle('textbox', 'Pole');
  await field.focus();
  await w.press('x');
  await w.press('F8');
  const s = await w.until((t) => keys(t).endsWith('119'), 'F8 after the letters');
  assert.equal(keys(s), '65 90s 78 81 119');
  assert.equal(s.control('textbox', 'Pole').value, 'x', 'the field types its letters');
  // Space on the button pressed it ("Prepni" checks the box by code).
  assert.equal(box(s).program, 'klik 0 áno');
  assert.deepEqual(w.errors, []);
  await w.close();
});

test('row marks: colour and description on every cell of the row, gone with the row', async () => {
  const w = await openLayer();
  const cells = async () =>
    w.page.evaluate(() =>
      [...document.querySelectorAll('#Grid tr')].map((tr) =>
        [...tr.children].map((c) => [
          getComputedStyle(c).backgroundColor,
          getComputedStyle(c).color,
          c.textContent,
        ]),
      ),
    );
  const s = await w.state();
  const t = s.find('table', 'Tabuľka')[0];
  const described = s
    .descendants(t)
    .filter((n) => ['cell', 'columnheader'].includes(s.role(n)))
    .map((n) => [s.text(n), (n.description && n.description.value) || '']);
  assert.deepEqual(described, [
    ['0/0', ''],
    ['0/1', ''],
    ['0/2', ''],
    ['1/0', 'správny tip'],
    ['x', 'správny tip'],
    ['1/2', 'správny tip'],
    ['2/0', ''],
    ['2/1', ''],
    ['2/2', ''],
    ['3/0', 'nesprávny tip'],
    ['3/1', 'nesprávny tip'],
    ['3/2', 'nesprávny tip'],
  ]);
  let shown = await cells();
  const plain = shown[2][0];
  for (const c of shown[1])
    assert.deepEqual(c.slice(0, 2), ['rgb(0, 0, 128)', 'rgb(255, 255, 255)']);
  for (const c of shown[3]) assert.deepEqual(c.slice(0, 2), ['rgb(255, 255, 128)', 'rgb(0, 0, 0)']);
  assert.notEqual(shown[0][0][0], 'rgb(0, 0, 128)', 'the header is not marked');

  // The last row dropped and added again comes back unmarked.
  await w.click('Uber riadok');
  const after = await w.until((u) => {
    const rows = u.descendants(u.find('table', 'Tabuľka')[0]).filter((n) => u.role(n) === 'cell');
    return rows.length === 9 && rows.slice(6).every((n) => !(n.description && n.description.value));
  }, 'the row back, unmarked');
  assert.ok(after);
  shown = await cells();
  for (const c of shown[3]) assert.deepEqual(c.slice(0, 2), plain.slice(0, 2));
  for (const c of shown[1]) assert.equal(c[0], 'rgb(0, 0, 128)', 'the other rows keep theirs');
  assert.deepEqual(w.errors, []);
  await w.close();
});
