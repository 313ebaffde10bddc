// Printing the page: the browser's own print (A4, backgrounds off as browsers print by default),
// read back from the PDF's text and colours.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {open, closeBrowser, kMin} from './harness.mjs';
import {readPrintout, linesOf, overlaps, isRed} from './printout.mjs';

after(closeBrowser);

const kMarker = '\u25C4';
// Text on paper no smaller than 8 pt: a word's box is its face's ascent and descent, a little
// more than the size itself.
const kSmallestWordHeight = 8 * 1.1;

// The trace table's rows of the minimum's walkthrough over `items`, as the window fills them.
function minimumRows(items) {
  let best = Number(items[0]);
  return items.slice(1).map((text) => {
    const replaced = Number(text) < best;
    const row = [text, String(best), replaced ? 'A' : 'N'];
    if (replaced) best = Number(text);
    return row;
  });
}

async function printed(w) {
  // As a browser's print does, the page is told before and after (a driver's PDF tells it not).
  await w.page.evaluate(() => dispatchEvent(new Event('beforeprint')));
  const pdf = await w.page.pdf({format: 'A4', preferCSSPageSize: true});
  await w.page.evaluate(() => dispatchEvent(new Event('afterprint')));
  return readPrintout(pdf);
}

// Each page split where the trace table stands: the listing and the result to its left, the
// table's header and rows, the list to its right.
function columns(page) {
  const first = page.words.find((w) => w.text === 'i-ta');
  const last = page.words.findLast((w) => w.text === 'A/N');
  if (!first || !last) return {left: linesOf(page.words), table: [], list: []};
  return {
    left: linesOf(page.words, -Infinity, first.x0 - 1),
    table: linesOf(page.words, first.x0 - 1, last.x1 + 1),
    list: linesOf(page.words, last.x1 + 1),
  };
}

const kHeader = 'i-ta polozka min vymena A/N';
const squeeze = (s) => s.trim().replace(/\s+/g, ' ');

test('20 entries typed in: one A4 page across with the listing, its red line, the result, every row and entry', async () => {
  const items = ['25', '31', '-7', '14', '-7', '40', '-19', '2', '-3', '88'];
  items.push('-20', '5', '0', '-64', '17', '9', '-64', '33', '-70', '11');
  const w = await open('?pace=0');
  await w.add(...items);
  await w.walk('Nájdi minimum');
  const {pages, picture} = await printed(w);

  assert.equal(pages.length, 1, 'one page');
  const [page] = pages;
  assert.ok(Math.abs(page.width - 842) < 2 && Math.abs(page.height - 595) < 2, 'A4 across');
  const {left, table, list} = columns(page);
  assert.equal(left[0], 'Nájdenie minima, maxima');
  const listing = kMin.map(squeeze);
  assert.deepEqual(left.slice(1, 6), listing.slice(0, 5));
  assert.equal(left[6], listing[5] + ' ' + kMarker, 'the red line carries its marker');
  assert.equal(left[7], 'Minimum je: -70');
  assert.equal(left.length, 8);
  assert.deepEqual(table, [kHeader, ...minimumRows(items).map((r) => r.join(' '))]);
  assert.deepEqual(list, items);

  const small = page.words.filter((w) => w.y1 - w.y0 < kSmallestWordHeight);
  assert.deepEqual(
    small.map((w) => w.text),
    [],
    'no text under 8 pt',
  );
  assert.deepEqual(overlaps(page.words), [], 'nothing overlaps');
  // The line's colour is kept, though backgrounds are off.
  assert.ok(picture.pixels.filter(isRed).length > 20, 'the red line is red on paper');
  await w.close();
});

test('60 entries: every row and entry over the pages, the header on each page', async () => {
  const items = Array.from({length: 60}, (_, i) => String(((i * 53) % 97) - 48));
  const w = await open('?pace=0&n=' + items.join(','));
  await w.walk('Nájdi minimum');
  const {pages} = await printed(w);

  assert.ok(pages.length > 1, `${pages.length} pages`);
  const rows = [];
  const entries = [];
  for (const [i, page] of pages.entries()) {
    const {table, list} = columns(page);
    assert.equal(table[0], kHeader, `the header on page ${i + 1}`);
    rows.push(...table.slice(1));
    entries.push(...list);
    assert.deepEqual(overlaps(page.words), [], `nothing overlaps on page ${i + 1}`);
  }
  assert.deepEqual(
    rows,
    minimumRows(items).map((r) => r.join(' ')),
  );
  assert.deepEqual(entries, items);
  await w.close();
});

test('the address’s zoom and a dark scheme leave the paper as it is: same words, black on white', async () => {
  const query = '?pace=0&n=4,9,-3,1';
  const paper = async (extra, options) => {
    const w = await open(query + extra, options);
    await w.walk('Nájdi maximum');
    const out = await printed(w);
    await w.close();
    return out;
  };
  const plain = await paper('', {});
  for (const [extra, options] of [
    ['&zoom=200', {}],
    ['', {dark: true}],
  ]) {
    const other = await paper(extra, options);
    assert.deepEqual(other.pages, plain.pages, `${extra} ${JSON.stringify(options)}`);
    const white = other.picture.pixels.filter(([r, g, b]) => r > 240 && g > 240 && b > 240);
    assert.ok(white.length > 0.9 * other.picture.pixels.length, 'white paper');
    assert.ok(other.picture.pixels.some(isRed), 'the red line');
  }
});

test('predicting: the score prints below the result, each line clear of the other', async () => {
  const w = await open('?pace=0&n=4,9,1&predict=1');
  await w.click('Nájdi minimum');
  for (const question of ['Je 9 menšie ako 4?', 'Je 1 menšie ako 4?']) {
    await w.until((s) => s.hasText(question) && !s.button('Nie (N)').disabled, question);
    await w.press('n');
  }
  await w.until((s) => s.hasText('Správne odpovede: 1 z 2.'), 'the score');
  const {pages} = await printed(w);
  assert.equal(pages.length, 1, 'one page');
  assert.deepEqual(columns(pages[0]).left.slice(-2), ['Minimum je: 1', 'Správne odpovede: 1 z 2.']);
  assert.deepEqual(overlaps(pages[0].words), [], 'nothing overlaps');
  await w.close();
});
