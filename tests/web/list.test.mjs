// Adding numbers and editing the list, through the buttons and the list as a user clicks them.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {open, closeBrowser, inFirefox, chromiumOnly} from './harness.mjs';

after(closeBrowser);

test("NAPLŇ adds the field's text unchanged and enables the six buttons", async () => {
  const w = await open();
  await w.click('NAPLŇ');
  let s = await w.until((t) => t.list.items.length === 1, 'the first entry');
  assert.deepEqual(s.list.items, ['463']);
  assert.equal(s.list.selected, -1);
  for (const name of ['Nájdi minimum', 'Nájdi maximum', 'VLOŽ', 'ZMAŽ', 'HORE', 'DOLE'])
    assert.equal(s.button(name).disabled, false, name);
  assert.equal(s.control('textbox', 'Pridaj číslo').value, '463', 'the field keeps its text');
  await w.click('NAPLŇ');
  await w.until((t) => t.list.items.length === 2, 'the same text twice');
  await w.add('', 'abc', ' 12', '5');
  s = await w.state();
  assert.deepEqual(s.list.items, ['463', '463', '', 'abc', ' 12', '5']);
  await w.close();
});

test('an entry the list cuts shows itself whole on mouse-over, as plain text; a huge one in part', async () => {
  const w = await open();
  const wide = '<b>' + 'x'.repeat(40) + '</b>';
  const huge = '9'.repeat(1500);
  await w.add('<b>x</b>', wide);
  // The huge one pasted into the field, as the keyboard's text input gives it.
  await w.typeNumber('');
  await w.insertText(huge);
  await w.click('NAPLŇ');
  await w.until((s) => s.list.items.length === 3, 'the huge entry');
  // Each case: the entry, and the tooltip the mouse over it shows (null: none).
  const cases = [
    [0, null],
    [1, wide],
    [2, '9'.repeat(1000) + '\n[\u2026] (1500 characters in all)'],
  ];
  const list = await w.handle('listbox', 'Zoznam čísel');
  for (const [index, tip] of cases) {
    const option = (await list.$$('aria/[role="option"]'))[index];
    await option.hover();
    const shown = await option.evaluate((o) => [o.getAttribute('title'), o.children.length]);
    assert.deepEqual(shown, [tip, 0], `entry ${index}`);
  }
  await w.close();
});

// Each case: the list, the entry selected (-1: none), the field's text, the button; then the
// list, the selection and the message line.
const kEdits = [
  [['a', 'b', 'c'], 2, '', 'HORE', ['a', 'c', 'b'], 1, ''],
  [['a', 'c', 'b'], 1, '', 'HORE', ['c', 'a', 'b'], 0, ''],
  [['c', 'a', 'b'], 0, '', 'HORE', ['c', 'a', 'b'], 0, 'Nejde ísť hore!'],
  [['a', 'b', 'c'], 0, '', 'DOLE', ['b', 'a', 'c'], 1, ''],
  [['b', 'c', 'a'], 2, '', 'DOLE', ['b', 'c', 'a'], 2, 'Nejde ísť dole!'],
  [['a', 'b', 'c'], 1, 'x', 'VLOŽ', ['a', 'x', 'b', 'c'], 2, ''],
  [['a', 'b', 'c'], -1, 'x', 'VLOŽ', ['a', 'b', 'c', 'x'], -1, ''],
  [['a', 'b', 'c'], 1, '', 'ZMAŽ', ['a', 'c'], -1, ''],
  [['a', 'b'], -1, '', 'ZMAŽ', ['a', 'b'], -1, 'Nie je označené, čo mám zmazať!'],
  [['a', 'b'], -1, '', 'HORE', ['a', 'b'], -1, 'Nie je označené, čím sa mám posunúť hore!'],
  [['a', 'b'], -1, '', 'DOLE', ['a', 'b'], -1, 'Nie je označené, čím sa mám posunúť dole!'],
  [['7'], 0, '', 'HORE', ['7'], 0, 'Nejde ísť hore!'],
  [['7'], 0, '', 'DOLE', ['7'], 0, 'Nejde ísť dole!'],
];

test('VLOŽ, ZMAŽ, HORE and DOLE: moves, selection and refusals', async () => {
  for (const [items, selected, field, button, wantItems, wantSelected, message] of kEdits) {
    const what = `${button} on [${items}] with ${selected} selected`;
    const w = await open('?pace=0&n=' + items.map(encodeURIComponent).join(','));
    if (selected >= 0) {
      await w.clickOption(selected);
      await w.until((s) => s.list.selected === selected, 'the selection');
    }
    await w.typeNumber(field);
    await w.click(button);
    const s = await w.until(
      (t) =>
        JSON.stringify(t.list.items) === JSON.stringify(wantItems) &&
        t.list.selected === wantSelected &&
        (message === '' || t.hasText(message)),
      what,
    );
    assert.ok(s, what);
    await w.close();
  }
});

test('the empty list: VLOŽ adds, the others refuse, the Nájdi buttons stay enabled', async () => {
  const w = await open('?pace=0&n=1');
  await w.clickOption(0);
  await w.click('ZMAŽ');
  let s = await w.until((t) => t.list.items.length === 0, 'the list emptied');
  assert.equal(s.button('Nájdi minimum').disabled, false);
  assert.equal(s.button('Nájdi maximum').disabled, false);
  for (const [button, message] of [
    ['ZMAŽ', 'Nie je označené, čo mám zmazať!'],
    ['HORE', 'Nie je označené, čím sa mám posunúť hore!'],
    ['DOLE', 'Nejde ísť dole!'],
  ]) {
    await w.click(button);
    await w.until((t) => t.hasText(message), message);
  }
  // Each click first clears what the one before wrote.
  await w.typeNumber('8');
  await w.click('VLOŽ');
  s = await w.until((t) => t.list.items.length === 1, 'VLOŽ appended');
  assert.equal(s.hasText('Nejde ísť dole!'), false);
  await w.close();
});

test('the selection: a click on empty space keeps it; the arrow keys move it', async () => {
  const w = await open('?pace=0&n=1,2,3');
  await w.clickOption(1);
  await w.until((s) => s.list.selected === 1, 'entry 2 selected');
  const box = await (await w.handle('listbox', 'Zoznam čísel')).boundingBox();
  await w.page.mouse.click(box.x + 20, box.y + box.height - 10);
  await w.page.keyboard.press('ArrowDown');
  await w.until((s) => s.list.selected === 2, 'Down selects the next');
  await w.page.keyboard.press('ArrowDown');
  await w.page.keyboard.press('Home');
  await w.until((s) => s.list.selected === 0, 'Home selects the first');
  await w.page.keyboard.press('End');
  await w.until((s) => s.list.selected === 2, 'End selects the last');
  await w.close();
});

test('DOLE waits half the pace, and a click during that wait is handled in it', async () => {
  const w = await open('?pace=3000&n=a,b,c');
  await w.clickOption(0);
  await w.click('DOLE');
  await w.until((s) => s.list.items.join() === 'b,a,c', 'the move');
  // During DOLE's 1.5 s wait, HORE moves the entry back at once.
  await w.click('HORE');
  const s = await w.until((t) => t.list.items.join() === 'a,b,c', 'HORE inside the wait', 1000);
  assert.equal(s.list.selected, 0);
  await w.close();
});

// The list's entries as a screen reader reads them, child by child: the whole tree of a long
// list is too large to ask for at once.
async function listedEntries(w) {
  if (inFirefox) {
    const nodes = await w.part('[role=listbox]');
    return nodes.filter((n) => n.role.value === 'option').map((n) => n.name.value);
  }
  const {result} = await w.client.send('Runtime.evaluate', {expression: 'document'});
  const {nodes} = await w.client.send('Accessibility.queryAXTree', {
    objectId: result.objectId,
    role: 'listbox',
    accessibleName: 'Zoznam čísel',
  });
  const names = [];
  const walk = async (node) => {
    const {nodes: children} = await w.client.send('Accessibility.getChildAXNodes', {
      id: node.nodeId,
    });
    for (const c of children.filter((n) => (node.childIds || []).includes(n.nodeId))) {
      if (c.ignored) await walk(c);
      else if (c.role && c.role.value === 'option') names.push(c.name.value);
    }
  };
  await walk(nodes[0]);
  return names;
}

test(
  '100,000 entries in the address arrive whole and in order',
  chromiumOnly("reading Firefox's page as a walk over it takes gigabytes with 30,000 entries"),
  async () => {
    // Distinct numbers, 7919 being prime to 200,001.
    const items = Array.from({length: 100000}, (_, i) => String(((i * 7919) % 200001) - 100000));
    const w = await open('?n=' + items.join(','));
    let listed = [];
    for (const start = Date.now(); listed.length !== items.length && Date.now() - start < 60000; )
      listed = await listedEntries(w);
    assert.equal(listed.length, items.length);
    assert.equal(listed[0], items[0]);
    assert.equal(listed[listed.length - 1], items[items.length - 1]);
    assert.deepEqual(listed, items);
    await w.close();
  },
);

test('a long list keeps its order through many insertions and deletions in its midst', async () => {
  const items = Array.from({length: 600}, (_, i) => String(i));
  const w = await open('?pace=0&n=' + items.join(','));
  await w.clickOption(300);
  await w.until((s) => s.list.selected === 300, 'the selection');
  await w.typeNumber('x');
  // VLOŽ inserts before the selected entry, which stays selected: 300 new entries before it.
  const button = await w.handle('button', 'VLOŽ');
  for (let i = 0; i < 300; ++i) await button.click();
  const want = [...items.slice(0, 300), ...Array(300).fill('x'), ...items.slice(300)];
  let s = await w.until((t) => t.list.items.length === want.length, 'the insertions', 30000);
  assert.deepEqual(s.list.items, want);
  assert.equal(s.list.selected, 600);
  assert.deepEqual(await listedEntries(w), want);
  // ZMAŽ takes the selected entry; the next one down is then selected by a click.
  for (let i = 0; i < 3; ++i) {
    await w.click('ZMAŽ');
    want.splice(600, 1);
    s = await w.until((t) => t.list.items.length === want.length, 'the deletion');
    assert.deepEqual(s.list.items, want);
    await w.clickOption(600);
    await w.until((t) => t.list.selected === 600, 'the selection');
  }
  await w.close();
});
