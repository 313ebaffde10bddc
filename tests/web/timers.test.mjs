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
  const microtasks = [];
  const clock = {
    made: 0, // intervals made so far
    setInterval(callback, ms) {
      ++clock.made;
      intervals.set(++serial, {callback, ms, due: now + ms});
      return serial;
    },
    queueMicrotask(callback) {
      microtasks.push(callback);
    },
    // The program's turn is over: the page's microtasks run.
    endTurn() {
      while (microtasks.length > 0) microtasks.shift()();
    },
    clearInterval(handle) {
      intervals.delete(handle);
    },
    // Lets `ms` pass, firing each interval as it falls due; time passes between the program's
    // turns.
    advance(ms) {
      clock.endTurn();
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
    'queueMicrotask',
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
      clock.queueMicrotask,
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

// As a long address does: each entry added restarts the narration's timers, thousands of times in
// the program's one turn. The browser is asked for a timer only for what runs when the turn ends.
test('a turn that switches timers on and off many times makes one browser timer each', () => {
  const cases = [
    {
      what: 'restarted, ending on',
      calls: [
        [true, 100],
        [false, 100],
        [true, 120],
      ],
      ticksAt: 120,
    },
    {
      what: 'ending off',
      calls: [
        [true, 100],
        [false, 100],
      ],
      ticksAt: null,
    },
    {what: 'held, then let go', calls: [[true, 100], 'hold', [true, 80], 'release'], ticksAt: 80},
    {what: 'still held', calls: [[true, 100], 'hold', [true, 80]], ticksAt: null},
  ];
  for (const {what, calls, ticksAt} of cases) {
    const {clock, next, timer, holdTimer} = load();
    for (let i = 0; i < 1000; ++i)
      for (const c of calls)
        if (c === 'hold' || c === 'release') holdTimer(5, c === 'hold');
        else timer(5, ...c);
    clock.endTurn();
    assert.equal(clock.made, ticksAt === null ? 0 : 1, `${what}: browser timers made`);
    if (ticksAt === null) {
      clock.advance(1000);
      assert.equal(next(), null, `${what}: no tick`);
      continue;
    }
    clock.advance(ticksAt - 1);
    assert.equal(next(), null, `${what}: a whole interval first`);
    clock.advance(1);
    assert.equal(next()?.id, 5, `${what}: then its tick`);
  }
});
