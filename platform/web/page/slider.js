// The slider.
/* global elements, sliderThumb */
/* exported range, ticksLater */

function drawTicks(el) {
  const input = el.querySelector('input');
  const ticks = el.querySelector('.ticks');
  const min = Number(input.min),
    max = Number(input.max),
    step = Number(el.dataset.frequency);
  // The thumb's centre runs between half a thumb from either end. The width is the one the
  // program gave: reading the laid-out one would make the browser lay the page out at once.
  const thumb = sliderThumb(),
    width = parseFloat(el.style.width) || 0;
  if (!(step > 0) || max <= min || !width) {
    ticks.replaceChildren();
    return;
  }
  const span = width - thumb;
  const marks = [];
  for (let v = min; v <= max; v += step) marks.push(v);
  if (marks[marks.length - 1] !== max) marks.push(max);
  ticks.replaceChildren(
    ...marks.map((v) => {
      const mark = document.createElement('i');
      mark.style.left = thumb / 2 + (span * (v - min)) / (max - min) + 'px';
      return mark;
    }),
  );
}

// Ticks are drawn once before the next frame, for the range the slider has by then: the layout
// sets a tick at every position before FormCreate sets the real spacing.
function ticksLater(el) {
  if (el.ticksPending) return;
  el.ticksPending = true;
  requestAnimationFrame(() => {
    el.ticksPending = false;
    drawTicks(el);
  });
}

function range(id, min, max, position, frequency) {
  const el = elements[id];
  const input = el.querySelector('input');
  input.min = String(min);
  input.max = String(max);
  input.value = String(position);
  if (
    el.dataset.frequency !== String(frequency) ||
    el.dataset.min !== String(min) ||
    el.dataset.max !== String(max)
  ) {
    Object.assign(el.dataset, {frequency, min, max});
    ticksLater(el);
  }
}
