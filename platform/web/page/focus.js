// The focus: where it goes when a control goes, the tab order, and when it last moved.
// Moves the focus on before the focused control goes: the desktop moves it to the next control.
/* global controlIdOf, elements, focusable */
/* exported focusControl, focusMovedAt, focusNameLength, focused, giveFocus, givePendingFocus,
            handOnFocus, tabOrder */

function handOnFocus(el) {
  if (!el.contains(document.activeElement)) return;
  const order = tabOrderElements();
  const at = order.indexOf(document.activeElement);
  for (let i = 1; i <= order.length; ++i) {
    const candidate = order[(at + i) % order.length];
    if (
      candidate &&
      !candidate.disabled &&
      !el.contains(candidate) &&
      candidate.offsetParent !== null
    ) {
      candidate.focus();
      return;
    }
  }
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
  const inDocument = list.every(
    (e, i) => i === 0 || list[i - 1].compareDocumentPosition(e) & Node.DOCUMENT_POSITION_FOLLOWING,
  );
  list.forEach((e, i) => {
    e.tabIndex = inDocument ? 0 : i + 1;
  });
}

// Focus given before the window is shown is given when it is.
let pendingFocus = null;
function giveFocus(id) {
  const el = focusable(elements[id]);
  if (document.getElementById('frame').hidden) pendingFocus = el;
  else el.focus({focusVisible: true});
}
function givePendingFocus() {
  if (pendingFocus) {
    pendingFocus.focus({focusVisible: true});
    pendingFocus = null;
  }
}

function focused() {
  return controlIdOf(document.activeElement);
}

// When the focus last moved, and how long the name of what took it is: a screen reader names it
// of its own accord, and the narration waits for that (the program asks; no listener calls in).
let focusMove = {at: -1, nameLength: 0};
document.addEventListener('focusin', (e) => {
  const t = e.target;
  const name =
    t.getAttribute('aria-label') ||
    (t.labels && t.labels[0] && t.labels[0].textContent) ||
    t.textContent ||
    '';
  focusMove = {at: performance.now(), nameLength: Math.min(name.trim().length, 80)};
});
function focusMovedAt() {
  return focusMove.at;
}
function focusNameLength() {
  return focusMove.nameLength;
}
