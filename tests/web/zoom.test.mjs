// The page's address asks for a zoom: the window and its message boxes scaled as a whole, and a
// click still hits what it is aimed at.
import {test, after} from 'node:test';
import assert from 'node:assert/strict';
import {open, closeBrowser} from './harness.mjs';

after(closeBrowser);

const kViewport = {width: 2400, height: 1100};

// The window's frame, a button and the message box "Nájdi minimum" gives for an entry that is no
// number, as they stand on the screen.
async function measure(query) {
  const w = await open(query, kViewport);
  const frame = await w.page.$eval('.frame', (e) => {
    const r = e.getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
  });
  const button = await (await w.handle('button', 'Nájdi minimum')).boundingBox();
  await w.click('Nájdi minimum');
  await w.until((s) => s.dialog && s.dialog.description, 'the message box');
  const box = await (await w.page.$('dialog[open]')).boundingBox();
  await w.close();
  return {frame, button, box};
}

test('zoom=200 doubles the window and its message box', async () => {
  const plain = await measure('?pace=0&n=x');
  const zoomed = await measure('?pace=0&n=x&zoom=200');
  assert.equal(Math.round(plain.frame.width), 1010);
  for (const part of ['frame', 'button', 'box']) {
    for (const side of ['width', 'height'])
      assert.ok(
        Math.abs(zoomed[part][side] - 2 * plain[part][side]) <= 2,
        `${part} ${side}: ${zoomed[part][side]} against ${plain[part][side]}`,
      );
  }
  // The button keeps its place within the window, twice as far from its corner.
  for (const side of ['x', 'y'])
    assert.ok(
      Math.abs(
        zoomed.button[side] - zoomed.frame[side] - 2 * (plain.button[side] - plain.frame[side]),
      ) <= 2,
      side,
    );
});

test('at zoom=200 a click lands on the control drawn there, and the page scrolls to all of it', async () => {
  // Room for the window twice as large across, not down.
  const w = await open('?pace=0&n=4,9,1&zoom=200', {width: 2100, height: 600});
  // "Nájdi maximum" stands right under "Nájdi minimum": the click at the middle of its drawn box,
  // made by the mouse, must reach it and not its neighbour.
  const box = await (await w.handle('button', 'Nájdi maximum')).boundingBox();
  assert.ok(
    Math.abs(box.width - 2 * 113) <= 2 && Math.abs(box.height - 2 * 33) <= 2,
    JSON.stringify(box),
  );
  await w.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  const s = await w.until(
    (t) => t.nodes.some((n) => t.name(n) === 'Maximum je: 9'),
    'the maximum found',
  );
  assert.equal(
    s.nodes.some((n) => /^Minimum je/.test(s.name(n))),
    false,
  );
  // The layout takes the zoomed size: scrolled to its end, the window's bottom edge is on screen,
  // and the page does not scroll sideways.
  const edges = await w.page.evaluate(() => {
    window.scrollTo(1e6, 1e6);
    const r = document.querySelector('.frame').getBoundingClientRect();
    return {right: r.right, bottom: r.bottom, width: innerWidth, height: innerHeight, x: scrollX};
  });
  assert.ok(
    edges.bottom <= edges.height && edges.bottom > edges.height - 40,
    JSON.stringify(edges),
  );
  assert.ok(edges.right <= edges.width && edges.x === 0, JSON.stringify(edges));
  assert.deepEqual(w.errors, []);
  await w.close();
});

test('a wrong zoom in the address is said over the unscaled window', async () => {
  for (const [value, shown] of [
    ['99', '99'],
    ['401', '401'],
    ['1.5', '1.5'],
    ['', ''],
  ]) {
    const w = await open.raw(`?n=4&zoom=${value}`);
    const s = await w.until((t) => t.dialog && t.dialog.description, 'the message');
    assert.equal(
      s.dialog.description,
      `zoom chce celé číslo od 100 do 400 (percent), nie „${shown}“`,
    );
    const width = await w.page.$eval('.frame', (e) => e.getBoundingClientRect().width);
    assert.equal(Math.round(width), 1010, value);
    await w.close();
  }
});
