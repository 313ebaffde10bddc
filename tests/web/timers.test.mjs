// The page's timers and its event queue on their own, under Node with a clock of the test's: the
// page's own files, put together as the page puts them, with the rest of the page stubbed out.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const page = path.join(here, '..', '..', 'platform', 'web', 'page');

// The queue and the timers, with a clock that moves only when the test says.
function load() {
  let now = 0;
  const intervals = new Map();
  let serial = 0;
  const clock = {
    setInterval(callback, ms) {
      intervals.set(++serial, {callback, ms, due: now + ms});
      return serial;
    },
    clearInterval(handle) {
      intervals.delete(handle);
    },
    // Lets `ms` pass, firing each interval as it falls due.
    advance(ms) {
      const end = now + ms;
      for (;;) {
        const due = [...intervals.values()].sort((a, b) => a.due - b.due)[0];
        if (!due || due.due > end) break;
        now = due.due;
        due.due += due.ms;
        due.callback();
      }
      now = end;
    },
  };
  const source = ['queue.js', 'timers.js']
    .map((f) => fs.readFileSync(path.join(page, f), 'utf8'))
    .join('\n');
  // A channel that is never opened: a real one would keep Node running.
  class MessageChannel {
    port1 = {};
    port2 = {postMessage() {}};
  }
  const make = new Function(
    'MessageChannel',
    'setInterval',
    'clearInterval',
    'isAdopting',
    'writeFields',
    'adopted',
    'modal',
    `${source}\nup = true;\nreturn {next, timer, holdTimer};`,
  );
  return {
    clock,
    ...make(
      MessageChannel,
      clock.setInterval,
      clock.clearInterval,
      () => false,
      () => {},
      null,
      0,
    ),
  };
}

test('a tick queued before its timer was started anew is not taken for the new one', () => {
  const {clock, next, timer} = load();
  timer(7, true, 100);
  clock.advance(100);
  // The tick waits in the queue while the program, in the same turn, starts the timer anew (as
  // the narration does for each sentence it tells).
  timer(7, true, 100);
  assert.equal(next(), null, 'the stale tick is dropped');
  clock.advance(99);
  assert.equal(next(), null, 'a whole interval first');
  clock.advance(1);
  const tick = next();
  assert.equal(tick && tick.id, 7, 'then the new tick');
  assert.equal(next(), null);
});

test('a tick queued before its timer was switched off is dropped, and one tick waits at a time', () => {
  const {clock, next, timer} = load();
  timer(3, true, 50);
  clock.advance(500);
  assert.equal(next().id, 3, 'ten intervals, one tick queued');
  assert.equal(next(), null);
  clock.advance(50);
  timer(3, false, 50);
  assert.equal(next(), null, 'the tick of a timer switched off');
  clock.advance(500);
  assert.equal(next(), null);
});
