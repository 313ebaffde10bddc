// Message boxes: modal in the page; the program waits in its own loop until one is dismissed.
/* global EventKind, post */
/* exported messageBox, modal */

let modal = 0; // in-page message boxes open

let dialogSerial = 0;
function messageBox(title, text, error) {
  const id = ++dialogSerial;
  const dialog = document.createElement('dialog');
  dialog.className = 'messagebox';
  if (error) dialog.setAttribute('role', 'alertdialog');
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
    if (done) return;
    done = true;
    dialog.close();
    dialog.remove();
    --modal;
    // The page stays where it was under the box.
    if (restore && restore.isConnected && !restore.disabled) restore.focus({preventScroll: true});
    post({k: EventKind.dialog, id: 0, a: id, b: 0});
  };
  ok.addEventListener('click', dismiss);
  // Escape dismisses it as OK does.
  dialog.addEventListener('cancel', (e) => {
    e.preventDefault();
    dismiss();
  });
  ok.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && e.repeat) e.preventDefault();
  });
  document.body.append(dialog);
  ++modal;
  dialog.showModal();
  ok.focus();
  return id;
}
