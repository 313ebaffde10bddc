// The window drawn before the program has loaded: the calls the program makes as it starts, up
// to its first wait, recorded when the page was built, are made at once. Input meanwhile is
// queued as always. When the program runs, each of its calls that is the next recorded one has
// been made already and is skipped, so what the user has typed or chosen meanwhile stays; from
// its first wait, or the first call that differs, it works on the page as it stands.
/* exported adopted, failed, isAdopting, prerender */

const kDrawing = [
  'create',
  'setName',
  'bounds',
  'setText',
  'font',
  'color',
  'enabled',
  'checked',
  'visible',
  'blocked',
  'accessibleName',
  'accessibleDescription',
  'align',
  'wordWrap',
  'autoSize',
  'focusControl',
  'tabOrder',
  'focus',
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
];
let adopting = null; // {api, calls, at, own}: the calls wrapped, the recorded ones, how many
// the program has made

// Whether the program is still making the window that was drawn for it.
function isAdopting() {
  return adopting !== null;
}

// Whether the program's call `name(args)` was made ahead of it; ends the adoption when not.
function adopted(name, args) {
  if (!adopting) return false;
  const expected = adopting.calls[adopting.at];
  if (
    name &&
    expected &&
    expected[0] === name &&
    JSON.stringify(expected.slice(1)) === JSON.stringify(args)
  ) {
    if (++adopting.at === adopting.calls.length) adopted(null);
    return true;
  }
  // Back to the plain calls, which cost nothing more than before.
  Object.assign(adopting.api, adopting.own);
  adopting = null;
  return false;
}

function prerender(api, calls) {
  const own = {};
  for (const name of kDrawing) {
    own[name] = api[name];
    api[name] = (...args) => (adopted(name, args) ? undefined : own[name](...args));
  }
  for (const [name, ...args] of calls) own[name](...args);
  adopting = {api, calls, at: 0, own};
  if (calls.length === 0) adopted(null);
}

// The program could not start: the window drawn for it would take input for no one.
function failed() {
  if (adopting) adopted(null);
  document.getElementById('frame').hidden = true;
}
