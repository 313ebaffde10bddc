// The page's one event queue, and the program's waits on it.
//
// The compiled program may have only one of its stacks asleep at a time, so no DOM listener ever
// calls into it. Listeners only put events into the queue and wake the one wait that sleeps; the
// program takes the events out on its own stack (ProcessMessages), in order. When it starts a
// wait it sleeps in `wait` until an event comes or the time is up; a wait with no time left gives
// up the processor once through a message channel, which, unlike a timer, is not held back by the
// browser's 4 ms clamp.
/* global adopted, isAdopting, modal, writeFields */
/* exported EventKind, next, post, postMerged, programSleep, programYield, wait */

const EventKind = {
  click: 1,
  change: 2,
  select: 3,
  move: 4,
  key: 5,
  tick: 6,
  close: 7,
  dialog: 8,
  enter: 9,
};
const queue = [];
let waiter = null; // {wake, timer} of the program's one sleeping wait
const yields = [];
const channel = new MessageChannel();
channel.port1.onmessage = () => yields.shift()();
function yieldThen(callback) {
  yields.push(callback);
  channel.port2.postMessage(0);
}

function post(event) {
  if (!up && isInput(event.k)) event.state = pageState();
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
  if (isAdopting()) return null;
  for (;;) {
    const e = queue.shift();
    if (!e) {
      settle();
      return null;
    }
    if (modal > 0 && isInput(e.k)) continue;
    if (e.k === EventKind.tick) {
      if (e.stale) continue;
      e.queued = false;
    }
    if (e.state) rewind(e.state);
    else if (isInput(e.k)) settle();
    return e;
  }
}

// Input given before the program was up waited in the queue while the user went on typing and
// moving the focus. As on the desktop, where the program takes each event in turn, its handler
// sees the number field and the focus as they were when the event came, with what the earlier
// handlers did to them unless the user changed it after; once the program has taken those
// events, the page is as the user has left it.
let up = false; // the program has come to its first wait: events are taken as they come
let rewound = null; // {live, last}: the page as the user left it, the last event's page
function pageState() {
  writeFields();
  return {
    focus: document.activeElement,
    edits: [...document.querySelectorAll('#client input.edit')].map((e) => [
      e,
      e.value,
      e.selectionStart,
      e.selectionEnd,
      e.selectionDirection,
    ]),
  };
}
// Sets what `state` holds, or only what differs between `since` and it.
function setState(state, since) {
  writeFields();
  state.edits.forEach(([e, value, start, end, direction], i) => {
    if (since && since.edits[i].every((v, j) => v === state.edits[i][j])) return;
    if (e.value !== value) {
      e.value = value;
      e.whole = null;
    }
    e.setSelectionRange(start, end, direction);
  });
  if ((since && since.focus === state.focus) || document.activeElement === state.focus) return;
  if (state.focus && state.focus !== document.body) state.focus.focus();
  else document.activeElement.blur();
}
function rewind(state) {
  if (!rewound) rewound = {live: pageState(), last: null};
  setState(state, rewound.last);
  rewound.last = state;
}
function settle() {
  if (!rewound) return;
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
  if (!up) performance.mark('minmax-program-up'); // for the benchmark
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
