// The window on the screen it is given. Where it fits it stands at its own size; where it fits
// only smaller it is scaled as a whole, down to where its 11 px text is 9 px; on a narrower
// screen its parts stand one under another, each part as it is in the window. Under a finger
// (a coarse pointer) the buttons, the slider's handle and the list's entries grow to a finger's
// size, and what stands under them moves down as far as they grow.
// The program's places are kept on each element (`place`); only the page's side moves them.
/* global ticksLater */
/* exported fitLater, fitNow, sliderThumb */

const kMargin = 8; // the page's margin around the window, as at its own size
const kBorder = 4; // the frame's border
const kSmallest = 9 / 11; // the least scale: the window's 11 px text at 9 px
// One column is scaled so that its 11 px text is 12 px, more on a wider screen, up to kColumnMost.
const kColumnLeast = 12 / 11;
const kColumnMost = 1.5;
const kTarget = 44; // a finger's target, in pixels as the screen shows them
const kEntry = 32;
const kApart = 8; // between two targets that a finger could take for each other
const kTouching = 2; // edges this close meet: the desktop's controls overlap by a pixel

const coarse = matchMedia('(pointer: coarse)');
const frameEl = () => document.getElementById('frame');
const clientEl = () => document.getElementById('client');

let thumb = 11;
const sliderThumb = () => thumb;

// Fitted again before the next frame: for the screen's change, and when the program has moved a
// control or changed a font (`fitLater`).
let fitQueued = false;
let placesChanged = true;
function fitLater() {
  placesChanged = true;
  refit();
}
function refit() {
  if (fitQueued) return;
  fitQueued = true;
  requestAnimationFrame(() => {
    fitQueued = false;
    fitNow();
  });
}
addEventListener('resize', refit);
// The page's width also changes when a scroll bar comes or goes (where the browser keeps no room
// for one, shell.html).
new ResizeObserver(refit).observe(document.documentElement);
coarse.addEventListener('change', refit);
// Paper takes the window at its own size, whatever the screen: at once, as the browser lays the
// page out for printing right after these.
const printMedia = matchMedia('print');
let printing = false;
const forPaper = (on) => () => {
  printing = on;
  fitNow();
};
printMedia.addEventListener('change', () => forPaper(printMedia.matches)());
addEventListener('beforeprint', forPaper(true));
addEventListener('afterprint', forPaper(false));

const placed = (container) => [...container.children].filter((c) => c.place);
const isPanel = (el) => el.classList.contains('panel');
const isTarget = (el) =>
  el.tagName === 'BUTTON' ||
  el.tagName === 'INPUT' ||
  el.classList.contains('trackbar') ||
  el.classList.contains('checkbox');
const acrossX = (a, b) =>
  Math.min(a.place.left + a.place.width, b.place.left + b.place.width) -
    Math.max(a.place.left, b.place.left) >
  kTouching;

// Tops and heights grown for a finger, within one container: each control goes down below what
// stands above it (across the same columns) by as much as that grew, keeping the gap it had, and
// two targets keep at least kApart between them. Gives the container's grown height.
function grow(container, height, target) {
  const items = placed(container).sort((a, b) => a.place.top - b.place.top);
  for (const b of items) {
    let need = b.place.height;
    if (isPanel(b)) need = grow(b, b.place.height, target);
    else if (target && isTarget(b)) need = Math.max(need, target);
    let top = b.place.top;
    if (target)
      for (const a of items) {
        if (a === b) break;
        if (a.place.top >= b.place.top || !acrossX(a, b)) continue;
        let gap = b.place.top - (a.place.top + a.place.height);
        if (isTarget(a) && isTarget(b)) gap = Math.max(gap, kApart);
        top = Math.max(top, a.at.top + a.at.height + gap);
      }
    b.at = {left: b.place.left, top, width: b.place.width, height: need};
  }
  let grown = height;
  for (const b of items)
    grown = Math.max(
      grown,
      b.at.top + b.at.height + Math.max(0, height - b.place.top - b.place.height),
    );
  return grown;
}

// The window's parts in one column, by where they stand: the panels, the list and the table are
// parts; one that starts where another ends, across the same columns, goes with it (the list
// panel under the list, the result line under the listings, the listings on one another); the
// other controls of the window go together, row by row, after the part they most stand under.
function parts(items) {
  const isBlock = (el) =>
    isPanel(el) || el.classList.contains('listbox') || el.classList.contains('grid');
  const groups = [];
  const under = (a, b) =>
    acrossX(a, b) &&
    (Math.abs(b.at.top - (a.at.top + a.at.height)) <= kTouching || b.at.top === a.at.top);
  const blocks = items.filter(isBlock).sort((a, b) => a.at.left - b.at.left);
  for (const b of blocks) {
    const g = groups.find((h) => h.some((a) => under(a, b)));
    if (g) g.push(b);
    else groups.push([b]);
  }
  const rest = [];
  for (const c of items.filter((e) => !isBlock(e))) {
    const g = groups.find((h) => h.some((a) => under(a, c)));
    if (g) g.push(c);
    else rest.push(c);
  }
  if (rest.length) {
    const left = Math.min(...rest.map((c) => c.at.left));
    const right = Math.max(...rest.map((c) => c.at.left + c.at.width));
    const overlap = (g) =>
      Math.min(right, ...g.map((c) => c.at.left + c.at.width)) -
      Math.max(left, Math.min(...g.map((c) => c.at.left)));
    let best = 0;
    groups.forEach((g, i) => {
      if (overlap(g) > overlap(groups[best])) best = i;
    });
    groups.splice(best + 1, 0, {loose: rest});
  }
  return groups;
}

// Lays the parts out one under another within `width`; gives the height they take.
function column(groups, width) {
  let y = kBorder;
  for (const g of groups) {
    if (g.loose) {
      // The loose controls row by row, as they stood, each row broken where the width ends.
      const rows = [];
      for (const c of g.loose.sort((a, b) => a.at.top - b.at.top || a.at.left - b.at.left)) {
        const row = rows.find((r) =>
          r.some((d) => c.at.top < d.at.top + d.at.height && d.at.top < c.at.top + c.at.height),
        );
        if (row) row.push(c);
        else rows.push([c]);
      }
      for (const row of rows) {
        let x = 0,
          tall = 0;
        for (const c of row.sort((a, b) => a.at.left - b.at.left)) {
          if (x > 0 && x + c.at.width > width) {
            y += tall + kApart;
            x = 0;
            tall = 0;
          }
          c.at.left = x;
          c.at.top = y;
          x += c.at.width + kApart;
          tall = Math.max(tall, c.at.height);
        }
        y += tall + kApart;
      }
      continue;
    }
    const left = Math.min(...g.map((c) => c.at.left));
    const top = Math.min(...g.map((c) => c.at.top));
    let bottom = top;
    for (const c of g) {
      c.at.left -= left;
      c.at.top += y - top;
      // A part wider than the screen gives up the room its lines leave empty at their right.
      if (c.at.left + c.at.width > width) {
        c.at.width = width - c.at.left;
        for (const d of placed(c)) {
          const most = c.at.width - d.place.left - kBorder;
          // A line narrowed so is drawn that much smaller: the listing's 16 px lines stay
          // above 12 px on the narrowest phone.
          if (d.classList.contains('label') && d.at.width > most) {
            d.at.shrink = Math.max(0, most) / d.at.width;
            d.at.width = Math.max(0, most);
          }
        }
      }
      bottom = Math.max(bottom, c.at.top + c.at.height);
    }
    y = bottom + kApart;
  }
  return y - kApart + kBorder;
}

// Only what changes is written: the browser lays out again only what was.
function set(style, name, value) {
  if (style[name] !== value) style[name] = value;
}
function setVariable(style, name, value) {
  if (style.getPropertyValue(name) !== value) style.setProperty(name, value);
}
function apply(el) {
  for (const c of placed(el)) {
    const at = c.at || c.place;
    set(c.style, 'left', at.left + 'px');
    set(c.style, 'top', at.top + 'px');
    set(c.style, 'width', at.width + 'px');
    set(c.style, 'height', at.height + 'px');
    if (c.fontPx !== undefined) set(c.style, 'fontSize', c.fontPx * (at.shrink || 1) + 'px');
    apply(c);
  }
}

let fitted = '';
// At once: before the window is first shown, so that the browser lays it out only as fitted.
function fitNow() {
  const frame = frameEl(),
    client = clientEl();
  if (!client.place) return;
  const zoom = parseFloat(document.documentElement.style.zoom) / 100 || 1;
  const paper = printing || printMedia.matches;
  const room = paper ? Infinity : document.documentElement.clientWidth / zoom;
  const touch = !paper && coarse.matches;
  const screen = `${room} ${touch}`;
  if (!placesChanged && screen === fitted) return;
  placesChanged = false;
  fitted = screen;
  const own = client.place.width + 2 * kBorder;
  let scale = Math.min(1, (room - 2 * kMargin) / own);
  const narrow = scale < kSmallest;
  const items = placed(client);
  let width = client.place.width,
    height;
  if (!narrow) {
    height = grow(client, client.place.height, touch && kTarget / scale);
  } else {
    // One column: scaled for the widest part to fill the screen, within kColumnLeast and
    // kColumnMost; where the screen is narrower than that part at kColumnLeast, the part gives up
    // room (column()).
    grow(client, client.place.height, 0);
    const widest = Math.max(
      ...parts(items).map((g) =>
        g.loose
          ? 0
          : Math.max(...g.map((c) => c.at.left + c.at.width)) -
            Math.min(...g.map((c) => c.at.left)),
      ),
    );
    scale = Math.max(kColumnLeast, Math.min(kColumnMost, room / (widest + 2 * kBorder)));
    grow(client, client.place.height, touch && kTarget / scale);
    width = Math.floor(room / scale) - 2 * kBorder;
    height = column(parts(items), width);
  }
  apply(client);
  set(client.style, 'width', width + 'px');
  set(client.style, 'height', height + 'px');
  // The frame's own width (shell.html) is the window's at its size.
  set(frame.style, 'width', narrow ? width + 2 * kBorder + 'px' : '');
  set(frame.style, 'zoom', scale === 1 ? '' : String(scale));
  document.body.classList.toggle('one-column', narrow);
  const target = touch ? kTarget / scale : 0;
  setVariable(frame.style, '--target', target ? target + 'px' : '');
  setVariable(frame.style, '--entry', touch ? Math.ceil(kEntry / scale) + 'px' : '');
  // The ticks stand where the handle's middle can go.
  const was = thumb;
  thumb = touch ? Math.ceil(target) : 11;
  if (was !== thumb) {
    for (const t of client.querySelectorAll('.trackbar')) ticksLater(t);
  }
}
