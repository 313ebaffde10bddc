// Timers: a tick is queued only if the previous one has been taken.
/* global EventKind, post */
/* exported holdTimer, stopTimers, timer */

const timers = new Map(); // id -> interval handle

// While the program runs a timer's handler, that timer's ticks would only be dropped: the timer
// is stopped, so that it neither wakes the page nor the handler's waits for nothing, and goes on
// when the handler is done.
const held = new Set();
const running = new Map(); // id -> {interval, tick} of each timer switched on
function startTimer(id) {
  const {interval, tick} = running.get(id);
  timers.set(
    id,
    setInterval(() => {
      if (tick.queued) return;
      tick.queued = true;
      post(tick);
    }, interval),
  );
}
// The browser's timer is made once the program's turn is over, one for each timer then running:
// Firefox keeps a copy of the page's address with every timer made until the turn ends, and a
// long address, whose entries each restart the narration's timers as they are added, made that
// thousands of copies of an address holding them all.
const startsDue = new Set();
function startLater(id) {
  startsDue.add(id);
  if (startsDue.size === 1) queueMicrotask(startDue);
}
function startDue() {
  for (const id of startsDue)
    if (running.has(id) && !held.has(id) && !timers.has(id)) startTimer(id);
  startsDue.clear();
}
function stopTimer(id) {
  clearInterval(timers.get(id));
  timers.delete(id);
}
function timer(id, on, interval) {
  stopTimer(id);
  // A tick already queued belongs to the timer as it was: switched off or started anew, its first
  // tick comes a whole interval later, as a desktop timer's does. Taken late, a stale tick would
  // run the handler early (the narration's withdrawal would then wipe the sentence just told).
  const old = running.get(id);
  if (old) old.tick.stale = true;
  running.delete(id);
  if (!on) return;
  running.set(id, {interval, tick: {k: EventKind.tick, id, a: 0, b: 0, queued: false}});
  if (!held.has(id)) startLater(id);
}

function holdTimer(id, on) {
  if (on) {
    held.add(id);
    stopTimer(id);
  } else {
    held.delete(id);
    if (running.has(id) && !timers.has(id)) startLater(id);
  }
}

function stopTimers() {
  for (const handle of timers.values()) clearInterval(handle);
  timers.clear();
  running.clear();
  startsDue.clear();
}
