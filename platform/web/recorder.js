// Records what the program does to the page as it starts, up to its first wait, for the page to
// draw the window before the program has loaded (page/prerender.js). Run under Node as a pre-js of
// the program: `node minmax_start.js OUT.json`.
'use strict';
// The page opened with no options, for the program, which reads it as the page's global.
// eslint-disable-next-line no-unused-vars -- read by name by library.js's mm_query
var location = {search: ''};
// What the page gives the program (page/start.js).
Module['minmaxUI'] = (() => {
  const calls = [];
  const texts = new Map();
  let form = 0;
  let shown = false;
  let focusedId = 0;
  let pending = 0;
  const ui = {};
  const record = (name, effect) => {
    ui[name] = (...args) => {
      calls.push([name, ...args]);
      if (effect) return effect(...args);
    };
  };
  for (const name of [
    'setName',
    'bounds',
    'font',
    'color',
    'enabled',
    'checked',
    'blocked',
    'accessibleName',
    'accessibleDescription',
    'align',
    'wordWrap',
    'autoSize',
    'focusControl',
    'tabOrder',
    'selectAll',
    'listInsert',
    'listDelete',
    'listSelect',
    'range',
    'gridShape',
    'gridCell',
    'gridMark',
    'timer',
    'holdTimer',
  ])
    record(name);
  record('create', (id, kind) => {
    if (kind === 'form') form = id;
  });
  record('setText', (id, text) => texts.set(id, text));
  record('visible', (id, on) => {
    if (id === form && on) {
      shown = true;
      if (pending) focusedId = pending;
    }
  });
  record('focus', (id) => {
    if (shown) focusedId = id;
    else pending = id;
  });
  ui.getText = (id) => texts.get(id) ?? '';
  ui.focused = () => focusedId;
  ui.next = () => null;
  // The program is up and waits: what it has done so far is the window as it starts.
  const finish = () => {
    require('fs').writeFileSync(process.argv[2], JSON.stringify(calls));
    process.exit(0);
  };
  ui.wait = finish;
  ui.programYield = finish;
  ui.programSleep = finish;
  ui.messageBox = finish;
  ui.end = finish;
  return ui;
})();
