// The controls as elements of the page: each made for its kind, with the listeners that queue
// its input, and the looks the program gives it.
/* global EventKind, fieldDue, fieldValue, fitLater, fitNow, givePendingFocus, handOnFocus, kGroupMost,
          post, postMerged, ticksLater */
/* exported accessibleDescription, accessibleName, align, autoSize, blocked, bounds, checked,
            color, controlIdOf, create, elements, enabled, focusable, font, getText, setName, setText,
            visible, wordWrap */

const elements = []; // element of each control id
const controlOf = new WeakMap(); // element -> control id

const client = () => document.getElementById('client');

function controlIdOf(element) {
  for (let e = element; e; e = e.parentElement) if (controlOf.has(e)) return controlOf.get(e);
  return 0;
}

function keyOf(e) {
  return {
    k: EventKind.key,
    id: 0,
    a: e.keyCode,
    b: (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0),
  };
}

// A letter, A to Z by the key's code whatever the case, with no shortcut key held.
const isLetter = (e) => e.keyCode >= 65 && e.keyCode <= 90 && !e.ctrlKey && !e.altKey && !e.metaKey;

// Keys that a control leaves to the program instead of the browser.
const kListKeys = new Set([33, 34, 35, 36, 38, 40]); // PgUp PgDn End Home Up Down
const kSliderKeys = new Set([33, 34, 35, 36, 37, 38, 39, 40]);

function makeElement(id, kind) {
  let el;
  switch (kind) {
    case 'form': {
      el = document.getElementById('frame');
      el.querySelector('.close').addEventListener('click', () =>
        post({k: EventKind.close, id, a: 0, b: 0}),
      );
      // Keys that reach the window itself: function keys that the browser does not need, and
      // letters, which the browser does nothing with outside a text field; with Ctrl, Alt or
      // Meta they are the browser's shortcuts, and in a text field they are typed.
      el.addEventListener('keydown', (e) => {
        if (e.defaultPrevented) return;
        if (isLetter(e)) {
          if (!e.target.closest('input.edit')) post({...keyOf(e), id});
          return;
        }
        if (e.keyCode < 112 || e.keyCode > 123) return;
        if ([116, 122, 123].includes(e.keyCode))
          // F5, F11, F12 stay the browser's
          return;
        e.preventDefault();
        post({...keyOf(e), id});
      });
      return el;
    }
    case 'panel': {
      el = document.createElement('div');
      el.className = 'panel';
      const moved = (e) => {
        // Each panel sees movement over itself and over what on it takes no movement of its
        // own (labels, disabled buttons); an enabled button keeps its own.
        if (e.target.closest('.panel') !== el || e.target.closest('button:enabled')) return;
        const r = el.getBoundingClientRect();
        const scale = r.width / el.offsetWidth || 1;
        postMerged({
          k: EventKind.move,
          id,
          a: Math.floor((e.clientX - r.left) / scale),
          b: Math.floor((e.clientY - r.top) / scale),
          c: (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0),
        });
      };
      el.addEventListener('pointermove', moved);
      // A finger does not hover: its touch is the movement the panel answers.
      el.addEventListener('pointerdown', (e) => {
        if (e.pointerType !== 'mouse') moved(e);
      });
      break;
    }
    case 'label':
      el = document.createElement('div');
      el.className = 'label autosize';
      break;
    case 'button':
      el = document.createElement('button');
      el.type = 'button';
      el.className = 'button';
      el.addEventListener('click', () => post({k: EventKind.click, id, a: 0, b: 0}));
      el.addEventListener('keydown', (e) => {
        // Holding Enter down presses the button once, as Space does.
        if (e.key === 'Enter' && e.repeat) e.preventDefault();
      });
      break;
    case 'checkbox': {
      // Its state is the program's: a toggle is queued as a click and shown once the program has
      // taken it (checked below), so that a click the program refuses never shows.
      el = document.createElement('label');
      el.className = 'checkbox';
      const box = document.createElement('input');
      box.type = 'checkbox';
      const caption = document.createElement('span');
      el.append(box, caption);
      box.addEventListener('click', (e) => {
        e.preventDefault();
        post({k: EventKind.click, id, a: 0, b: 0});
      });
      break;
    }
    case 'edit':
      el = document.createElement('input');
      el.type = 'text';
      el.className = 'edit';
      el.spellcheck = false;
      el.autocomplete = 'off';
      // Digits with a minus sign on a touch screen's keyboard; any text may still be typed.
      el.inputMode = 'numeric';
      // A tap that gives it the focus selects its text, so that the next number typed replaces it.
      el.addEventListener('pointerdown', (e) => {
        el.tapped = e.pointerType !== 'mouse' && document.activeElement !== el;
      });
      el.addEventListener('click', () => {
        if (el.tapped) el.select();
        el.tapped = false;
      });
      el.whole = null;
      el.addEventListener('input', () => {
        el.whole = null;
      });
      el.addEventListener('keydown', (e) => {
        if (e.key === 'Enter' && !e.ctrlKey && !e.altKey && !e.shiftKey && !e.metaKey) {
          e.preventDefault();
          post({k: EventKind.enter, id, a: 0, b: 0});
        }
      });
      break;
    case 'listbox':
      el = document.createElement('div');
      el.className = 'listbox';
      el.setAttribute('role', 'listbox');
      el.tabIndex = 0;
      el.entries = []; // the entries' elements in order
      el.selected = null;
      el.style.setProperty('--group', kGroupMost);
      el.addEventListener('mousedown', (e) => {
        const option = e.target.closest('[role=option]');
        if (e.button !== 0 || !option) return;
        post({k: EventKind.select, id, a: el.entries.indexOf(option), b: 0});
      });
      // An entry the list cuts at its edge shows itself whole as its tooltip, plain text, as on
      // the desktop; the program gives the tooltip of a huge one.
      el.addEventListener('mouseover', (e) => {
        const option = e.target.closest('[role=option]');
        if (!option) return;
        if (option.scrollWidth > option.clientWidth)
          option.title = option.tip || option.textContent;
        else option.removeAttribute('title');
      });
      // A finger held on a cut entry shows it whole, as the mouse's tooltip does.
      el.addEventListener('pointerdown', (e) => {
        const option = e.target.closest('[role=option]');
        clearTimeout(el.press);
        if (e.pointerType === 'mouse' || !option) return;
        el.press = setTimeout(() => {
          if (option.isConnected && option.scrollWidth > option.clientWidth)
            showTip(option, option.tip || option.textContent);
        }, kLongPress);
      });
      for (const type of ['pointerup', 'pointercancel', 'scroll'])
        el.addEventListener(type, () => clearTimeout(el.press));
      el.addEventListener('contextmenu', (e) => {
        if (tipOf(el)) e.preventDefault();
      });
      el.addEventListener('keydown', (e) => {
        if (!kListKeys.has(e.keyCode) || e.altKey) return;
        e.preventDefault();
        post({...keyOf(e), id});
      });
      break;
    case 'trackbar': {
      el = document.createElement('div');
      el.className = 'trackbar';
      const input = document.createElement('input');
      input.type = 'range';
      input.step = '1';
      const ticks = document.createElement('div');
      ticks.className = 'ticks';
      ticks.setAttribute('aria-hidden', 'true');
      el.append(input, ticks);
      input.addEventListener('input', () =>
        postMerged({k: EventKind.change, id, a: Number(input.value), b: 0}),
      );
      input.addEventListener('keydown', (e) => {
        if (!kSliderKeys.has(e.keyCode) || e.altKey) return;
        e.preventDefault();
        post({...keyOf(e), id});
      });
      break;
    }
    case 'grid': {
      el = document.createElement('div');
      el.className = 'grid';
      const table = document.createElement('table');
      table.tabIndex = 0;
      // The table is laid out as blocks (shell.html), which takes its semantics unless they
      // are given.
      table.setAttribute('role', 'table');
      const thead = document.createElement('thead');
      thead.setAttribute('role', 'rowgroup');
      table.append(thead);
      el.append(table);
      el.style.setProperty('--group', kGroupMost);
      el.grid = {cols: 0, rows: 0, fixed: 0, cells: [], marks: [], trs: [], table, thead};
      break;
    }
    case 'narrator':
      el = document.createElement('div');
      el.className = 'narrator';
      el.setAttribute('role', 'status');
      el.setAttribute('aria-live', 'polite');
      el.setAttribute('aria-atomic', 'true');
      break;
    case 'timer':
      return null;
    default:
      throw new Error('unknown control kind ' + kind);
  }
  return el;
}

const kLongPress = 500; // ms
let tip = null;
const tipOf = (list) => tip && tip.isConnected && tip.list === list;
// The whole text of an entry, under it, until the next touch anywhere.
function showTip(option, text) {
  const frame = document.getElementById('frame');
  if (!tip) {
    tip = document.createElement('div');
    tip.className = 'tip';
    tip.setAttribute('role', 'tooltip');
    document.addEventListener('pointerdown', () => tip.remove(), true);
  }
  tip.textContent = text;
  tip.list = option.closest('[role=listbox]');
  const f = frame.getBoundingClientRect();
  const r = option.getBoundingClientRect();
  const scale = f.width / frame.offsetWidth || 1;
  frame.append(tip);
  // In the frame's pixels, within its border.
  tip.style.left = Math.max(0, (r.left - f.left) / scale - frame.clientLeft) + 'px';
  tip.style.top = (r.bottom - f.top) / scale - frame.clientTop + 'px';
}

// The element that takes focus and carries the accessible name.
function focusable(el) {
  if (el.classList.contains('checkbox')) return el.querySelector('input');
  if (el.classList.contains('trackbar')) return el.querySelector('input');
  if (el.classList.contains('grid')) return el.querySelector('table');
  return el;
}

function create(id, kind, parent, name) {
  const el = makeElement(id, kind);
  elements[id] = el;
  if (!el) return;
  controlOf.set(el, id);
  if (name && kind !== 'form') el.id = name;
  if (kind !== 'form')
    (parent ? (elements[parent].id === 'frame' ? client() : elements[parent]) : client()).append(
      el,
    );
}

// The element's id is the control's name, unless it is the window's frame.
function setName(id, name) {
  const el = elements[id];
  if (el && el.id !== 'frame') el.id = name;
}

function bounds(id, left, top, width, height) {
  const el = elements[id];
  if (el.id === 'frame') {
    const c = client();
    c.place = {width, height};
    c.style.width = width + 'px';
    c.style.height = height + 'px';
    fitLater();
    return;
  }
  // The program's place; the page moves it to fit the screen (fit.js).
  el.place = {left, top, width, height};
  el.at = null;
  fitLater();
  Object.assign(el.style, {
    left: left + 'px',
    top: top + 'px',
    width: width + 'px',
    height: height + 'px',
  });
  if (el.classList.contains('trackbar')) ticksLater(el);
}

function setText(id, text) {
  const el = elements[id];
  if (el.id === 'frame') {
    el.querySelector('.caption').textContent = text;
    document.title = text;
  } else if (el.tagName === 'INPUT') {
    // A new text takes the place of the selection; the same text keeps it.
    if (fieldValue(el) !== text) {
      el.dueValue = text;
      el.dueSelect = false;
      fieldDue(el);
    }
  } else if (el.classList.contains('checkbox')) {
    el.querySelector('span').textContent = text;
  } else if (el.classList.contains('narrator')) {
    // Only the last text said before the program gives up the processor reaches a screen reader:
    // it alone is written, once the program's turn is over (a long address says thousands).
    if (el.saying === undefined)
      queueMicrotask(() => {
        // Emptied first, so that the same text said twice is told twice.
        el.textContent = '';
        el.textContent = el.saying;
        el.saying = undefined;
      });
    el.saying = text;
  } else {
    el.textContent = text;
  }
}

function getText(id) {
  const el = elements[id];
  return el.tagName === 'INPUT' ? fieldValue(el) : el.textContent;
}

function font(id, px, bold) {
  const el = elements[id];
  el.fontPx = px;
  el.style.fontSize = px + 'px';
  fitLater();
  el.style.fontWeight = bold ? 'bold' : 'normal';
}

function color(id, background, text) {
  const el = elements[id];
  el.style.backgroundColor = background;
  el.style.color = text;
  el.classList.toggle('marked', background.startsWith('#'));
}

function enabled(id, on) {
  const el = elements[id];
  if (!on) handOnFocus(el);
  focusable(el).disabled = !on;
  if (el.classList.contains('checkbox')) el.classList.toggle('disabled', !on);
}

function checked(id, on) {
  focusable(elements[id]).checked = on;
}

function visible(id, on) {
  const el = elements[id];
  if (!on) handOnFocus(el);
  if (on && el.id === 'frame') fitNow();
  el.hidden = !on;
  if (on && el.id === 'frame') givePendingFocus();
}

// A disabled panel holds back input but keeps its controls' looks; assistive technology is told
// they cannot be used.
function blocked(id, on) {
  const el = elements[id];
  el.classList.toggle('blocked', on);
  for (const c of el.querySelectorAll('button, input, [role=listbox], table')) {
    if (on) c.setAttribute('aria-disabled', 'true');
    else if (!c.parentElement.closest('.blocked')) c.removeAttribute('aria-disabled');
  }
}

function accessibleName(id, text) {
  const el = focusable(elements[id]);
  if (text) el.setAttribute('aria-label', text);
  else el.removeAttribute('aria-label');
}

function accessibleDescription(id, text) {
  const el = elements[id];
  if (text) el.setAttribute('aria-description', text);
  else el.removeAttribute('aria-description');
}

function align(id, horizontal, vertical) {
  const el = elements[id];
  el.style.justifyContent = el.style.textAlign = horizontal;
  el.style.alignItems = vertical;
  el.classList.add('aligned');
}

function wordWrap(id, on) {
  elements[id].classList.toggle('wrap', on);
}

function autoSize(id, on) {
  elements[id].classList.toggle('autosize', on);
}
