// The page's side of the web backend: the controls in the DOM and the one event queue.
//
// The compiled program may have only one of its stacks asleep at a time, so no DOM listener ever
// calls into it. Listeners only put events into the queue and wake the one wait that sleeps; the
// program takes the events out on its own stack (ProcessMessages), in order. When it starts a
// wait it sleeps in `wait` until an event comes or the time is up; a wait with no time left gives
// up the processor once through a message channel, which, unlike a timer, is not held back by the
// browser's 4 ms clamp.
'use strict';

const MinMaxUI = (() => {
  const EventKind = {click: 1, change: 2, select: 3, move: 4, key: 5, tick: 6, close: 7, dialog: 8,
                     enter: 9};
  const queue = [];
  let waiter = null;  // {wake, timer} of the program's one sleeping wait
  const yields = [];
  const channel = new MessageChannel();
  channel.port1.onmessage = () => yields.shift()();
  function yieldThen(callback) {
    yields.push(callback);
    channel.port2.postMessage(0);
  }

  let modal = 0;  // in-page message boxes open
  const elements = [];  // element of each control id
  const controlOf = new WeakMap();  // element -> control id
  const timers = new Map();  // id -> interval handle

  function post(event) {
    if (!up && isInput(event.k))
      event.state = pageState();
    queue.push(event);
    if (waiter) {
      const w = waiter;
      waiter = null;
      clearTimeout(w.timer);
      yieldThen(w.wake);
    }
  }
  // Repeated movement and slider changes not yet taken are merged into the latest one.
  function postMerged(event) {
    const last = queue[queue.length - 1];
    if (last && last.k === event.k && last.id === event.id) {
      queue[queue.length - 1] = event;
      return;
    }
    post(event);
  }

  function isInput(kind) {
    return kind !== EventKind.tick && kind !== EventKind.dialog;
  }

  // The next event for the program, or null. While a message box is open the window takes no
  // input: what was queued for it before the box opened is dropped. Nothing is taken while the
  // program is still making the window that was drawn for it.
  function next() {
    if (adopting)
      return null;
    for (;;) {
      const e = queue.shift();
      if (!e) {
        settle();
        return null;
      }
      if (modal > 0 && isInput(e.k))
        continue;
      if (e.k === EventKind.tick)
        e.queued = false;
      if (e.state)
        rewind(e.state);
      else if (isInput(e.k))
        settle();
      return e;
    }
  }

  // Input given before the program was up waited in the queue while the user went on typing and
  // moving the focus. As on the desktop, where the program takes each event in turn, its handler
  // sees the number field and the focus as they were when the event came, with what the earlier
  // handlers did to them unless the user changed it after; once the program has taken those
  // events, the page is as the user has left it.
  let up = false;  // the program has come to its first wait: events are taken as they come
  let rewound = null;  // {live, last}: the page as the user left it, the last event's page
  function pageState() {
    writeFields();
    return {focus: document.activeElement,
            edits: [...document.querySelectorAll('#client input.edit')].map((e) =>
                [e, e.value, e.selectionStart, e.selectionEnd, e.selectionDirection])};
  }
  // Sets what `state` holds, or only what differs between `since` and it.
  function setState(state, since) {
    writeFields();
    state.edits.forEach(([e, value, start, end, direction], i) => {
      if (since && since.edits[i].every((v, j) => v === state.edits[i][j]))
        return;
      if (e.value !== value) {
        e.value = value;
        e.whole = null;
      }
      e.setSelectionRange(start, end, direction);
    });
    if ((since && since.focus === state.focus) || document.activeElement === state.focus)
      return;
    if (state.focus && state.focus !== document.body)
      state.focus.focus();
    else
      document.activeElement.blur();
  }
  function rewind(state) {
    if (!rewound)
      rewound = {live: pageState(), last: null};
    setState(state, rewound.last);
    rewound.last = state;
  }
  function settle() {
    if (!rewound)
      return;
    setState(rewound.live, rewound.last);
    rewound = null;
  }

  // The program gives up the processor: what it leaves the user is the page as the user left it.
  function programYield(wake) {
    settle();
    yieldThen(wake);
  }
  function programSleep(ms, wake) {
    settle();
    setTimeout(wake, ms);
  }

  function wait(ms, wake) {
    adopted(null);
    if (!up)
      performance.mark('minmax-program-up');  // for the benchmark
    up = true;
    settle();
    if (queue.length > 0) {
      yieldThen(wake);
      return;
    }
    waiter = {wake, timer: undefined};
    if (ms >= 0) {
      const w = waiter;
      w.timer = setTimeout(() => {
        if (waiter === w) {
          waiter = null;
          wake();
        }
      }, ms);
    }
  }

  // ---------------------------------------------------------------------------------------------
  // Controls.

  const client = () => document.getElementById('client');

  function controlIdOf(element) {
    for (let e = element; e; e = e.parentElement)
      if (controlOf.has(e))
        return controlOf.get(e);
    return 0;
  }

  function keyOf(e) {
    return {k: EventKind.key, id: 0, a: e.keyCode, b: (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) |
            (e.altKey ? 4 : 0)};
  }

  // Keys that a control leaves to the program instead of the browser.
  const kListKeys = new Set([33, 34, 35, 36, 38, 40]);  // PgUp PgDn End Home Up Down
  const kSliderKeys = new Set([33, 34, 35, 36, 37, 38, 39, 40]);

  function makeElement(id, kind, name) {
    let el;
    switch (kind) {
      case 'form': {
        el = document.getElementById('frame');
        el.querySelector('.close').addEventListener('click',
            () => post({k: EventKind.close, id, a: 0, b: 0}));
        // Keys that reach the window itself: function keys that the browser does not need.
        el.addEventListener('keydown', (e) => {
          if (e.keyCode < 112 || e.keyCode > 123 || e.defaultPrevented)
            return;
          if ([116, 122, 123].includes(e.keyCode))  // F5, F11, F12 stay the browser's
            return;
          e.preventDefault();
          post({...keyOf(e), id});
        });
        return el;
      }
      case 'panel':
        el = document.createElement('div');
        el.className = 'panel';
        el.addEventListener('pointermove', (e) => {
          // Each panel sees movement over itself and over what on it takes no movement of its
          // own (labels, disabled buttons); an enabled button keeps its own.
          if (e.target.closest('.panel') !== el || e.target.closest('button:enabled'))
            return;
          const r = el.getBoundingClientRect();
          const scale = r.width / el.offsetWidth || 1;
          postMerged({k: EventKind.move, id, a: Math.floor((e.clientX - r.left) / scale),
                      b: Math.floor((e.clientY - r.top) / scale),
                      c: (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0)});
        });
        break;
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
          if (e.key === 'Enter' && e.repeat)
            e.preventDefault();
        });
        break;
      case 'edit':
        el = document.createElement('input');
        el.type = 'text';
        el.className = 'edit';
        el.spellcheck = false;
        el.autocomplete = 'off';
        el.whole = null;
        el.addEventListener('input', () => { el.whole = null; });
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
        el.entries = [];  // the entries' elements in order
        el.selected = null;
        el.style.setProperty('--group', kGroupMost);
        el.addEventListener('mousedown', (e) => {
          const option = e.target.closest('[role=option]');
          if (e.button !== 0 || !option)
            return;
          post({k: EventKind.select, id, a: el.entries.indexOf(option), b: 0});
        });
        // An entry the list cuts at its edge shows itself whole as its tooltip, plain text, as on
        // the desktop; the program gives the tooltip of a huge one.
        el.addEventListener('mouseover', (e) => {
          const option = e.target.closest('[role=option]');
          if (!option)
            return;
          if (option.scrollWidth > option.clientWidth)
            option.title = option.tip || option.textContent;
          else
            option.removeAttribute('title');
        });
        el.addEventListener('keydown', (e) => {
          if (!kListKeys.has(e.keyCode) || e.altKey)
            return;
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
            postMerged({k: EventKind.change, id, a: Number(input.value), b: 0}));
        input.addEventListener('keydown', (e) => {
          if (!kSliderKeys.has(e.keyCode) || e.altKey)
            return;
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
        el.grid = {cols: 0, rows: 0, fixed: 0, cells: [], trs: [], table, thead};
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

  // The element that takes focus and carries the accessible name.
  function focusable(el) {
    if (el.classList.contains('trackbar'))
      return el.querySelector('input');
    if (el.classList.contains('grid'))
      return el.querySelector('table');
    return el;
  }

  function create(id, kind, parent, name) {
    const el = makeElement(id, kind, name);
    elements[id] = el;
    if (!el)
      return;
    controlOf.set(el, id);
    if (name && kind !== 'form')
      el.id = name;
    if (kind !== 'form')
      (parent ? (elements[parent].id === 'frame' ? client() : elements[parent]) : client())
          .append(el);
  }

  // The element's id is the control's name, unless it is the window's frame.
  function setName(id, name) {
    const el = elements[id];
    if (el && el.id !== 'frame')
      el.id = name;
  }

  function bounds(id, left, top, width, height) {
    const el = elements[id];
    if (el.id === 'frame') {
      const c = client();
      c.style.width = width + 'px';
      c.style.height = height + 'px';
      return;
    }
    Object.assign(el.style, {left: left + 'px', top: top + 'px', width: width + 'px',
                             height: height + 'px'});
    if (el.classList.contains('trackbar'))
      ticksLater(el);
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
    el.style.fontSize = px + 'px';
    el.style.fontWeight = bold ? 'bold' : 'normal';
  }

  function color(id, background, text) {
    const el = elements[id];
    el.style.backgroundColor = background;
    el.style.color = text;
    el.classList.toggle('marked', background.startsWith('#'));
  }

  // Moves the focus on before the focused control goes: the desktop moves it to the next control.
  function handOnFocus(el) {
    if (!el.contains(document.activeElement))
      return;
    const order = tabOrderElements();
    const at = order.indexOf(document.activeElement);
    for (let i = 1; i <= order.length; ++i) {
      const candidate = order[(at + i) % order.length];
      if (candidate && !candidate.disabled && !el.contains(candidate) &&
          candidate.offsetParent !== null) {
        candidate.focus();
        return;
      }
    }
  }

  function enabled(id, on) {
    const el = elements[id];
    if (!on)
      handOnFocus(el);
    focusable(el).disabled = !on;
  }

  function visible(id, on) {
    const el = elements[id];
    if (!on)
      handOnFocus(el);
    el.hidden = !on;
    if (on && el.id === 'frame' && pendingFocus) {
      pendingFocus.focus({focusVisible: true});
      pendingFocus = null;
    }
  }

  // A disabled panel holds back input but keeps its controls' looks; assistive technology is told
  // they cannot be used.
  function blocked(id, on) {
    const el = elements[id];
    el.classList.toggle('blocked', on);
    for (const c of el.querySelectorAll('button, input, [role=listbox], table')) {
      if (on)
        c.setAttribute('aria-disabled', 'true');
      else if (!c.parentElement.closest('.blocked'))
        c.removeAttribute('aria-disabled');
    }
  }

  function accessibleName(id, text) {
    const el = focusable(elements[id]);
    if (text)
      el.setAttribute('aria-label', text);
    else
      el.removeAttribute('aria-label');
  }

  function accessibleDescription(id, text) {
    const el = elements[id];
    if (text)
      el.setAttribute('aria-description', text);
    else
      el.removeAttribute('aria-description');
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

  // A label that names a control: a click on it focuses the control.
  function focusControl(labelId, controlId) {
    const label = elements[labelId];
    const control = focusable(elements[controlId]);
    label.addEventListener('click', () => control.focus());
  }

  function tabOrderElements() {
    return [...document.querySelectorAll('#client button, #client input, #client [tabindex]')]
        .filter((e) => e.tabIndex >= 0)
        .sort((a, b) => (a.tabIndex || 1e9) - (b.tabIndex || 1e9));
  }

  // The document's order is the tab order where it can be; where the controls stand in another
  // order in the document, they are numbered.
  function tabOrder(ids) {
    const list = ids.map((id) => focusable(elements[id]));
    const inDocument = list.every((e, i) => i === 0 ||
        (list[i - 1].compareDocumentPosition(e) & Node.DOCUMENT_POSITION_FOLLOWING));
    list.forEach((e, i) => { e.tabIndex = inDocument ? 0 : i + 1; });
  }

  // Focus given before the window is shown is given when it is.
  let pendingFocus = null;
  function focus(id) {
    const el = focusable(elements[id]);
    if (document.getElementById('frame').hidden)
      pendingFocus = el;
    else
      el.focus({focusVisible: true});
  }

  // A field's text and selection are written once the program's turn is over, or before the
  // fields' state is read or set: a long address, whose numbers go one by one into the field and
  // NAPLŇ adds and selects, set them thousands of times, and each selection fired an event.
  const fieldsDue = new Set();
  let fieldsQueued = false;
  function fieldDue(el) {
    fieldsDue.add(el);
    if (!fieldsQueued) {
      fieldsQueued = true;
      queueMicrotask(writeFields);
    }
  }
  function writeFields() {
    fieldsQueued = false;
    for (const el of fieldsDue) {
      if (el.dueValue !== undefined && wholeValue(el) !== el.dueValue) {
        el.value = el.dueValue;
        // A one-line field drops line breaks from what it is given; the program's text is kept
        // whole until the user edits it.
        el.whole = el.value === el.dueValue ? null : {text: el.dueValue, shown: el.value};
      }
      if (el.dueSelect)
        el.select();
      el.dueValue = undefined;
      el.dueSelect = false;
    }
    fieldsDue.clear();
  }
  const wholeValue = (el) => el.whole && el.whole.shown === el.value ? el.whole.text : el.value;
  const fieldValue = (el) => el.dueValue !== undefined ? el.dueValue : wholeValue(el);

  function selectAll(id) {
    const el = elements[id];
    el.dueSelect = true;
    fieldDue(el);
  }

  function focused() {
    return controlIdOf(document.activeElement);
  }

  // When the focus last moved, and how long the name of what took it is: a screen reader names it
  // of its own accord, and the narration waits for that (the program asks; no listener calls in).
  let focusMove = {at: -1, nameLength: 0};
  document.addEventListener('focusin', (e) => {
    const t = e.target;
    const name = t.getAttribute('aria-label') || (t.labels && t.labels[0] && t.labels[0].textContent) ||
                 t.textContent || '';
    focusMove = {at: performance.now(), nameLength: Math.min(name.trim().length, 80)};
  });
  function focusMovedAt() {
    return focusMove.at;
  }
  function focusNameLength() {
    return focusMove.nameLength;
  }

  // ---------------------------------------------------------------------------------------------
  // The list box.

  // Entries by number from a list of their own: the list's child list is slow to index far from
  // where it was last read, so that filling a long list from the address by it took time growing
  // with the square of the entries. The entries stand in groups; a full group is laid out on its
  // own (shell.html), so that a change elsewhere leaves it be.
  const kGroupMost = 256;
  let optionSerial = 0;  // an entry is given an id when it is first selected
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
    if (undrawn.size === 1)
      whenIdle(drawSome);
  }
  function drawSome() {
    let n = 0;
    for (const group of undrawn) {
      if (n++ === kGroupsAtOnce)
        break;
      undrawn.delete(group);
      group.classList.remove('later');
    }
    if (undrawn.size > 0)
      whenIdle(drawSome);
  }
  const whenIdle = (callback) => window.requestIdleCallback ?
      requestIdleCallback(callback, {timeout: 100}) : setTimeout(callback, 16);

  function listInsert(id, index, text, tip) {
    const el = elements[id];
    const option = optionModel.cloneNode(false);
    option.textContent = text;
    if (tip)
      option.tip = tip;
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
    if (index >= el.entries.length)
      el.entries.push(option);
    else
      el.entries.splice(index, 0, option);
    // A group grown by insertions in its midst gives its second half to a new one.
    if (group.count >= 2 * kGroupMost) {
      const rest = document.createElement('div');
      rest.className = 'entries';
      const moved = [...group.children].slice(kGroupMost);
      for (const e of moved)
        e.group = rest;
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
    if (option === el.selected)
      el.selected = null;
    const group = option.group;
    option.remove();
    setGroupSize(group, group.count - 1);
    if (group.count === 0)
      group.remove();
    showCurrent(el);
  }

  // The current entry, which a screen reader names as the list takes the focus: the selected one,
  // or with none the first, left unselected.
  function showCurrent(el) {
    const option = el.selected || el.entries[0];
    if (option) {
      if (!option.id)
        option.id = 'option' + ++optionSerial;
      if (el.getAttribute('aria-activedescendant') !== option.id)
        el.setAttribute('aria-activedescendant', option.id);
    } else {
      el.removeAttribute('aria-activedescendant');
    }
  }

  function listSelect(id, index) {
    const el = elements[id];
    if (el.selected)
      el.selected.setAttribute('aria-selected', 'false');
    const option = el.entries[index];
    el.selected = option || null;
    if (option) {
      if (!option.id)
        option.id = 'option' + ++optionSerial;
      option.setAttribute('aria-selected', 'true');
      option.scrollIntoView({block: 'nearest'});
    }
    showCurrent(el);
  }

  // ---------------------------------------------------------------------------------------------
  // The slider.

  function drawTicks(el) {
    const input = el.querySelector('input');
    const ticks = el.querySelector('.ticks');
    const min = Number(input.min), max = Number(input.max), step = Number(el.dataset.frequency);
    // The thumb's centre runs between half a thumb from either end. The width is the one the
    // program gave: reading the laid-out one would make the browser lay the page out at once.
    const thumb = 11, width = parseFloat(el.style.width) || 0;
    if (!(step > 0) || max <= min || !width) {
      ticks.replaceChildren();
      return;
    }
    const span = width - thumb;
    const marks = [];
    for (let v = min; v <= max; v += step)
      marks.push(v);
    if (marks[marks.length - 1] !== max)
      marks.push(max);
    ticks.replaceChildren(...marks.map((v) => {
      const mark = document.createElement('i');
      mark.style.left = (thumb / 2 + span * (v - min) / (max - min)) + 'px';
      return mark;
    }));
  }

  // Ticks are drawn once before the next frame, for the range the slider has by then: the layout
  // sets a tick at every position before FormCreate sets the real spacing.
  function ticksLater(el) {
    if (el.ticksPending)
      return;
    el.ticksPending = true;
    requestAnimationFrame(() => {
      el.ticksPending = false;
      drawTicks(el);
    });
  }

  function range(id, min, max, position, frequency) {
    const el = elements[id];
    const input = el.querySelector('input');
    input.min = String(min);
    input.max = String(max);
    input.value = String(position);
    if (el.dataset.frequency !== String(frequency) || el.dataset.min !== String(min) ||
        el.dataset.max !== String(max)) {
      Object.assign(el.dataset, {frequency, min, max});
      ticksLater(el);
    }
  }

  // ---------------------------------------------------------------------------------------------
  // The trace table: row 0 is the header while it is fixed. The body's rows stand in groups of
  // kGroupMost, as the list's entries do, each full one laid out on its own: a row added at the
  // end lays out only its own group, so that a step costs the same however long the table has
  // grown.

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
    if (++group.count === kGroupMost)
      group.classList.add('full');
  }

  function removeBodyRow(tr) {
    const group = tr.parentNode;
    tr.remove();
    if (--group.count === 0)
      group.remove();
    else
      group.classList.remove('full');
  }

  function renderGrid(el) {
    const g = el.grid;
    g.trs = [];
    for (let r = 0; r < g.rows; ++r) {
      const tr = makeRow(g, r < g.fixed ? 'th' : 'td');
      for (let c = 0; c < g.cols; ++c)
        tr.children[c].textContent = g.cells[r * g.cols + c] || '';
      g.trs.push(tr);
    }
    g.thead.replaceChildren(...g.trs.slice(0, g.fixed));
    g.table.replaceChildren(g.thead);
    for (const tr of g.trs.slice(g.fixed))
      appendBodyRow(g, tr);
  }

  function gridShape(id, cols, rows, fixed) {
    const el = elements[id];
    const g = el.grid;
    if (g.cols !== cols || g.fixed !== fixed) {
      const cells = [];
      for (let r = 0; r < rows; ++r)
        for (let c = 0; c < cols; ++c)
          cells.push(c < g.cols && r < g.rows ? g.cells[r * g.cols + c] : '');
      Object.assign(g, {cols, rows, fixed, cells});
      el.style.setProperty('--cols', cols);
      renderGrid(el);
      return;
    }
    // Rows added or dropped at the end, as a walkthrough and its steps back do, leave the others
    // as they are: drawing a long table anew for one row would make each step slower.
    if (rows < g.rows) {
      for (const tr of g.trs.splice(rows))  // body rows only: the fixed ones are fewer than rows
        removeBodyRow(tr);
      g.cells.length = rows * cols;
      g.rows = rows;
      return;
    }
    for (let r = g.rows; r < rows; ++r) {
      const tr = makeRow(g, 'td');
      for (let c = 0; c < cols; ++c)
        g.cells.push('');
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

  // ---------------------------------------------------------------------------------------------
  // Timers: a tick is queued only if the previous one has been taken.

  // While the program runs a timer's handler, that timer's ticks would only be dropped: the timer
  // is stopped, so that it neither wakes the page nor the handler's waits for nothing, and goes on
  // when the handler is done.
  const held = new Set();
  const running = new Map();  // id -> {interval, tick} of each timer switched on
  function startTimer(id) {
    const {interval, tick} = running.get(id);
    timers.set(id, setInterval(() => {
      if (tick.queued)
        return;
      tick.queued = true;
      post(tick);
    }, interval));
  }
  function stopTimer(id) {
    clearInterval(timers.get(id));
    timers.delete(id);
  }
  function timer(id, on, interval) {
    stopTimer(id);
    running.delete(id);
    if (!on)
      return;
    running.set(id, {interval, tick: {k: EventKind.tick, id, a: 0, b: 0, queued: false}});
    if (!held.has(id))
      startTimer(id);
  }

  function holdTimer(id, on) {
    if (on) {
      held.add(id);
      stopTimer(id);
    } else {
      held.delete(id);
      if (running.has(id) && !timers.has(id))
        startTimer(id);
    }
  }

  // ---------------------------------------------------------------------------------------------
  // Message boxes: modal in the page; the program waits in its own loop until one is dismissed.

  let dialogSerial = 0;
  function messageBox(title, text, error) {
    const id = ++dialogSerial;
    const dialog = document.createElement('dialog');
    dialog.className = 'messagebox';
    if (error)
      dialog.setAttribute('role', 'alertdialog');
    const heading = document.createElement('div');
    heading.className = 'title';
    heading.id = 'dialog-title-' + id;
    heading.textContent = title;
    const body = document.createElement('p');
    body.className = 'text';
    body.id = 'dialog-text-' + id;
    body.textContent = text;
    const ok = document.createElement('button');
    ok.type = 'button';
    ok.className = 'button';
    ok.textContent = 'OK';
    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    buttons.append(ok);
    dialog.append(heading, body, buttons);
    dialog.setAttribute('aria-labelledby', heading.id);
    dialog.setAttribute('aria-describedby', body.id);
    const restore = document.activeElement;
    let done = false;
    const dismiss = () => {
      if (done)
        return;
      done = true;
      dialog.close();
      dialog.remove();
      --modal;
      if (restore && restore.isConnected && !restore.disabled)
        restore.focus();
      post({k: EventKind.dialog, id: 0, a: id, b: 0});
    };
    ok.addEventListener('click', dismiss);
    // Escape dismisses it as OK does.
    dialog.addEventListener('cancel', (e) => {
      e.preventDefault();
      dismiss();
    });
    ok.addEventListener('keydown', (e) => {
      if (e.key === 'Enter' && e.repeat)
        e.preventDefault();
    });
    document.body.append(dialog);
    ++modal;
    dialog.showModal();
    ok.focus();
    return id;
  }

  // The window is gone once the program has ended; a line says so and offers to start it again.
  function end() {
    for (const handle of timers.values())
      clearInterval(handle);
    timers.clear();
    running.clear();
    document.getElementById('frame').hidden = true;
    document.getElementById('ended').hidden = false;
    document.getElementById('restart').focus();
  }

  // ---------------------------------------------------------------------------------------------
  // The window drawn before the program has loaded: the calls the program makes as it starts, up
  // to its first wait, recorded when the page was built, are made at once. Input meanwhile is
  // queued as always. When the program runs, each of its calls that is the next recorded one has
  // been made already and is skipped, so what the user has typed or chosen meanwhile stays; from
  // its first wait, or the first call that differs, it works on the page as it stands.

  const kDrawing = ['create', 'setName', 'bounds', 'setText', 'font', 'color', 'enabled',
    'visible', 'blocked', 'accessibleName', 'accessibleDescription', 'align', 'wordWrap',
    'autoSize', 'focusControl', 'tabOrder', 'focus', 'selectAll', 'listInsert', 'listDelete',
    'listSelect', 'range', 'gridShape', 'gridCell', 'timer', 'holdTimer'];
  let adopting = null;  // {calls, at, own}: the recorded calls, how many the program has made

  // Whether the program's call `name(args)` was made ahead of it; ends the adoption when not.
  function adopted(name, args) {
    if (!adopting)
      return false;
    const expected = adopting.calls[adopting.at];
    if (name && expected && expected[0] === name &&
        JSON.stringify(expected.slice(1)) === JSON.stringify(args)) {
      if (++adopting.at === adopting.calls.length)
        adopted(null);
      return true;
    }
    // Back to the plain calls, which cost nothing more than before.
    Object.assign(api, adopting.own);
    adopting = null;
    return false;
  }

  function prerender(calls) {
    const own = {};
    for (const name of kDrawing) {
      own[name] = api[name];
      api[name] = (...args) => adopted(name, args) ? undefined : own[name](...args);
    }
    for (const [name, ...args] of calls)
      own[name](...args);
    adopting = {calls, at: 0, own};
    if (calls.length === 0)
      adopted(null);
  }

  // The program could not start: the window drawn for it would take input for no one.
  function failed() {
    if (adopting)
      adopted(null);
    document.getElementById('frame').hidden = true;
  }

  const api = {
    EventKind, next, wait, programYield, programSleep, prerender, failed, create, setName, bounds, setText, getText, font, color, enabled,
    visible, blocked, accessibleName, accessibleDescription, align, wordWrap, autoSize,
    focusControl, tabOrder, focus, focused, focusMovedAt, focusNameLength, selectAll, listInsert, listDelete, listSelect, range, gridShape,
    gridCell, timer, holdTimer, messageBox, end,
  };
  return api;
})();
