// The list box.
// Entries by number from a list of their own: the list's child list is slow to index far from
// where it was last read, so that filling a long list from the address by it took time growing
// with the square of the entries. The entries stand in groups; a full group is laid out on its
// own (shell.html), so that a change elsewhere leaves it be.
/* global elements */
/* exported kGroupMost, listDelete, listInsert, listSelect */

const kGroupMost = 256;
let optionSerial = 0; // an entry is given an id when it is first selected
const optionModel = document.createElement('div');
optionModel.setAttribute('role', 'option');
optionModel.setAttribute('aria-selected', 'false');
function setGroupSize(group, count) {
  group.count = count;
  const full = count === kGroupMost;
  if (group.full !== full) {
    group.full = full;
    group.classList.toggle('full', full);
    if (full) {
      drawLater(group);
    } else {
      // Only a full group's height is known without drawing it.
      undrawn.delete(group);
      group.classList.remove('later');
    }
  }
}

// A group that has just filled up is drawn only while in view ('later'), so that a long list is
// there at once; the others are drawn whole a few at a time while the page is idle, as a screen
// reader needs them: it is not told of entries that the browser has not drawn.
const kGroupsAtOnce = 16;
const undrawn = new Set();
function drawLater(group) {
  group.classList.add('later');
  undrawn.add(group);
  if (undrawn.size === 1) whenIdle(drawSome);
}
function drawSome() {
  let n = 0;
  for (const group of undrawn) {
    if (n++ === kGroupsAtOnce) break;
    undrawn.delete(group);
    group.classList.remove('later');
  }
  if (undrawn.size > 0) whenIdle(drawSome);
}
const whenIdle = (callback) =>
  window.requestIdleCallback
    ? requestIdleCallback(callback, {timeout: 100})
    : setTimeout(callback, 16);

function listInsert(id, index, text, tip) {
  const el = elements[id];
  const option = optionModel.cloneNode(false);
  option.textContent = text;
  if (tip) option.tip = tip;
  const next = el.entries[index];
  let group = next ? next.group : el.lastElementChild;
  if (!group || (!next && group.count >= kGroupMost)) {
    group = document.createElement('div');
    group.className = 'entries';
    setGroupSize(group, 0);
    el.append(group);
  }
  group.insertBefore(option, next || null);
  option.group = group;
  setGroupSize(group, group.count + 1);
  if (index >= el.entries.length) el.entries.push(option);
  else el.entries.splice(index, 0, option);
  // A group grown by insertions in its midst gives its second half to a new one.
  if (group.count >= 2 * kGroupMost) {
    const rest = document.createElement('div');
    rest.className = 'entries';
    const moved = [...group.children].slice(kGroupMost);
    for (const e of moved) e.group = rest;
    rest.append(...moved);
    setGroupSize(rest, moved.length);
    setGroupSize(group, kGroupMost);
    group.after(rest);
  }
  showCurrent(el);
}

function listDelete(id, index) {
  const el = elements[id];
  const [option] = el.entries.splice(index, 1);
  if (option === el.selected) el.selected = null;
  const group = option.group;
  option.remove();
  setGroupSize(group, group.count - 1);
  if (group.count === 0) group.remove();
  showCurrent(el);
}

// The current entry, which a screen reader names as the list takes the focus: the selected one,
// or with none the first, left unselected.
function showCurrent(el) {
  const option = el.selected || el.entries[0];
  if (option) {
    if (!option.id) option.id = 'option' + ++optionSerial;
    if (el.getAttribute('aria-activedescendant') !== option.id)
      el.setAttribute('aria-activedescendant', option.id);
  } else {
    el.removeAttribute('aria-activedescendant');
  }
}

function listSelect(id, index) {
  const el = elements[id];
  if (el.selected) el.selected.setAttribute('aria-selected', 'false');
  const option = el.entries[index];
  el.selected = option || null;
  if (option) {
    if (!option.id) option.id = 'option' + ++optionSerial;
    option.setAttribute('aria-selected', 'true');
    option.scrollIntoView({block: 'nearest'});
  }
  showCurrent(el);
}
