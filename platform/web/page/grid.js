// The trace table: row 0 is the header while it is fixed. The body's rows stand in groups of
// kGroupMost, as the list's entries do, each full one laid out on its own: a row added at the
// end lays out only its own group, so that a step costs the same however long the table has
// grown.
/* global elements, kGroupMost */
/* exported gridCell, gridMark, gridShape */

function makeRow(g, cellTag) {
  const tr = document.createElement('tr');
  tr.setAttribute('role', 'row');
  for (let c = 0; c < g.cols; ++c) {
    const cell = document.createElement(cellTag);
    if (cellTag === 'th') {
      cell.scope = 'col';
      cell.setAttribute('role', 'columnheader');
    } else {
      cell.setAttribute('role', 'cell');
    }
    tr.append(cell);
  }
  return tr;
}

function appendBodyRow(g, tr) {
  let group = g.table.lastElementChild;
  if (group === g.thead || group.count >= kGroupMost) {
    group = document.createElement('tbody');
    group.setAttribute('role', 'rowgroup');
    group.count = 0;
    g.table.append(group);
  }
  group.append(tr);
  if (++group.count === kGroupMost) group.classList.add('full');
}

function removeBodyRow(tr) {
  const group = tr.parentNode;
  tr.remove();
  if (--group.count === 0) group.remove();
  else group.classList.remove('full');
}

function renderGrid(el) {
  const g = el.grid;
  g.trs = [];
  for (let r = 0; r < g.rows; ++r) {
    const tr = makeRow(g, r < g.fixed ? 'th' : 'td');
    for (let c = 0; c < g.cols; ++c) tr.children[c].textContent = g.cells[r * g.cols + c] || '';
    g.trs.push(tr);
  }
  g.thead.replaceChildren(...g.trs.slice(0, g.fixed));
  g.table.replaceChildren(g.thead);
  for (const tr of g.trs.slice(g.fixed)) appendBodyRow(g, tr);
  g.marks.forEach((mark, r) => showMark(g, r));
}

// A row's mark shows on its cells below the header: their colours, and their description for
// assistive technology.
function showMark(g, row) {
  const mark = g.marks[row];
  if (!mark || row < g.fixed) return;
  const tr = g.trs[row];
  tr.classList.toggle('marked', mark.background !== '');
  for (const cell of tr.children) {
    cell.style.backgroundColor = mark.background;
    cell.style.color = mark.text;
    if (mark.description) cell.setAttribute('aria-description', mark.description);
    else cell.removeAttribute('aria-description');
  }
}

function gridMark(id, row, background, text, description) {
  const g = elements[id].grid;
  g.marks[row] = {background, text, description};
  showMark(g, row);
}

function gridShape(id, cols, rows, fixed) {
  const el = elements[id];
  const g = el.grid;
  if (g.cols !== cols || g.fixed !== fixed) {
    const cells = [];
    for (let r = 0; r < rows; ++r)
      for (let c = 0; c < cols; ++c)
        cells.push(c < g.cols && r < g.rows ? g.cells[r * g.cols + c] : '');
    Object.assign(g, {cols, rows, fixed, cells, marks: g.marks.slice(0, rows)});
    el.style.setProperty('--cols', cols);
    renderGrid(el);
    return;
  }
  // Rows added or dropped at the end, as a walkthrough and its steps back do, leave the others
  // as they are: drawing a long table anew for one row would make each step slower.
  if (rows < g.rows) {
    for (const tr of g.trs.splice(rows)) // body rows only: the fixed ones are fewer than rows
      removeBodyRow(tr);
    g.cells.length = rows * cols;
    g.rows = rows;
    if (g.marks.length > rows) g.marks.length = rows; // marks go with their rows
    return;
  }
  for (let r = g.rows; r < rows; ++r) {
    const tr = makeRow(g, 'td');
    for (let c = 0; c < cols; ++c) g.cells.push('');
    appendBodyRow(g, tr);
    g.trs.push(tr);
  }
  g.rows = rows;
}

function gridCell(id, col, row, text) {
  const el = elements[id];
  const g = el.grid;
  g.cells[row * g.cols + col] = text;
  // Rows by number from a list of their own: a document's child list is slow to index far
  // from where it was last read after it has grown.
  g.trs[row].children[col].textContent = text;
}
