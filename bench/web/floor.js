// The floors of pace 0 and of a walkthrough waiting: on a copy of the window's page with no
// program, the minimum walkthrough's DOM updates done by plain JavaScript, with one wait between
// steps and nothing else: a message-channel yield, or a timer of `window.floorWaitMs`.
'use strict';
(() => {
  const channel = new MessageChannel();
  let resume = null;
  channel.port1.onmessage = () => resume();
  const wait = () =>
    new Promise((r) => {
      if (window.floorWaitMs) return setTimeout(r, window.floorWaitMs);
      resume = r;
      channel.port2.postMessage(0);
    });
  const lines = ['Label4', 'Label5', 'Label6', 'Label7', 'Label8', 'Label9'].map((id) =>
    document.getElementById(id),
  );
  // Like the page, only changes are written.
  const marked = new Set();
  const mark = (line, on) => {
    if (marked.has(line) === on) return;
    if (on) marked.add(line);
    else marked.delete(line);
    line.style.backgroundColor = on ? '#FF0000' : 'var(--face)';
    line.style.color = on ? '#000000' : 'var(--text)';
  };
  const grid = document.getElementById('StringGrid1');
  const table = grid.querySelector('table');
  // The page's body rows stand in groups of --group, each laid out on its own once full.
  const group = Number(getComputedStyle(grid).getPropertyValue('--group'));
  const appendRow = (tr) => {
    let body = table.lastElementChild;
    if (body.tagName !== 'TBODY' || body.childElementCount >= group) {
      body = document.createElement('tbody');
      body.setAttribute('role', 'rowgroup');
      table.append(body);
    }
    body.append(tr);
    if (body.childElementCount === group) body.classList.add('full');
  };
  const readout = document.getElementById('Label3');
  window.floorWalk = async (items) => {
    let waits = 0;
    const step = async () => {
      ++waits;
      await wait();
    };
    table.querySelectorAll('tbody').forEach((body) => body.remove());
    let best = Number(items[0]);
    mark(lines[0], true);
    await step();
    for (let i = 1; i < items.length; ++i) {
      const tr = document.createElement('tr');
      tr.setAttribute('role', 'row');
      const cells = [0, 1, 2].map(() => {
        const td = document.createElement('td');
        td.setAttribute('role', 'cell');
        return td;
      });
      tr.append(...cells);
      appendRow(tr);
      if (grid.hidden) grid.hidden = false;
      cells[0].textContent = items[i];
      mark(lines[3], false);
      mark(lines[0], false);
      mark(lines[1], true);
      await step();
      cells[1].textContent = String(best);
      await step();
      if (Number(items[i]) < best) {
        mark(lines[1], false);
        mark(lines[2], true);
        await step();
        best = Number(items[i]);
        mark(lines[2], false);
        mark(lines[3], true);
        cells[2].textContent = 'A';
        await step();
      } else {
        cells[2].textContent = 'N';
        await step();
      }
    }
    mark(lines[4], true);
    await step();
    readout.textContent = 'Minimum je: ' + best;
    return waits;
  };
})();
