// A field's text and selection are written once the program's turn is over, or before the
// fields' state is read or set: a long address, whose numbers go one by one into the field and
// NAPLŇ adds and selects, set them thousands of times, and each selection fired an event.
/* global elements */
/* exported fieldDue, fieldValue, selectAll, writeFields */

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
    if (el.dueSelect) el.select();
    el.dueValue = undefined;
    el.dueSelect = false;
  }
  fieldsDue.clear();
}
const wholeValue = (el) => (el.whole && el.whole.shown === el.value ? el.whole.text : el.value);
const fieldValue = (el) => (el.dueValue !== undefined ? el.dueValue : wholeValue(el));

function selectAll(id) {
  const el = elements[id];
  el.dueSelect = true;
  fieldDue(el);
}
