// The page's fit of the window (fit.js) on its own, under Node: the window's controls as boxes,
// with those a window may gain at its bottom edge, in one column and grown for a finger.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = fs.readFileSync(path.join(here, '..', '..', 'platform', 'web', 'page', 'fit.js'));
const none = () => {};
const {grow, parts, column} = new Function(
  'matchMedia',
  'addEventListener',
  'ResizeObserver',
  'requestAnimationFrame',
  'document',
  'ticksLater',
  `${source}\nreturn {grow, parts, column};`,
)(
  () => ({matches: false, addEventListener: none}),
  none,
  class {
    observe() {}
  },
  none,
  {documentElement: {}, getElementById: none},
  none,
);

const kTags = {button: 'BUTTON', edit: 'INPUT'};
function control(kind, id, [left, top, width, height], children = []) {
  return {
    id,
    kind,
    tagName: kTags[kind] || 'DIV',
    classList: {contains: (c) => c === kind},
    place: {left, top, width, height},
    children,
  };
}
const b = (id, box) => control('button', id, box);
const label = (id, box) => control('label', id, box);
const listing = (id) =>
  control(
    'panel',
    id,
    [344, 8, 393, 169],
    [0, 1, 2, 3, 4, 5].map((i) => label(`${id}.${i}`, [8, 8 + 24 * i, 345, 25])),
  );

// The window as the program lays it out, with a bottom strip of form-level controls (a check box,
// buttons and a two-line label) under the panels, as a later window has.
function theWindow({strip}) {
  return [
    label('Label3', [360, 176, 361, 33]),
    control(
      'panel',
      'Panel1',
      [0, 8, 257, 289],
      [
        label('Label2', [16, 21, 87, 20]),
        b('Button1', [32, 72, 91, 41]),
        control('edit', 'Edit1', [120, 16, 121, 28]),
        control(
          'panel',
          'Panel3',
          [16, 200, 209, 81],
          [
            label('Label18', [8, 12, 169, 13]),
            label('Label17', [152, 40, 33, 25]),
            control('trackbar', 'TrackBar1', [3, 40, 150, 33]),
          ],
        ),
        b('Button2', [160, 104, 75, 25]),
        b('Button3', [16, 128, 113, 33]),
        b('Button4', [16, 160, 113, 33]),
        b('Button5', [158, 136, 75, 25]),
      ],
    ),
    control('listbox', 'ListBox1', [256, 8, 89, 201]),
    listing('Panel5'),
    control('grid', 'StringGrid1', [744, 8, 225, 313]),
    control(
      'panel',
      'Panel2',
      [256, 208, 241, 89],
      [
        label('Label36', [8, 8, 217, 25]),
        b('Button6', [22, 32, 75, 25]),
        b('Button7', [22, 64, 75, 25]),
        b('Button8', [126, 32, 75, 25]),
        b('Button9', [126, 64, 75, 25]),
      ],
    ),
    listing('Panel4'),
    b('Button10', [520, 224, 185, 33]),
    b('Button11', [520, 264, 185, 33]),
    ...(strip
      ? [
          control('checkbox', 'CheckBox1', [8, 306, 129, 28]),
          b('Button14', [144, 304, 105, 33]),
          label('Label37', [256, 302, 296, 38]),
          b('Button12', [560, 304, 85, 33]),
          b('Button13', [652, 304, 85, 33]),
        ]
      : []),
  ];
}

// Every control's box within the client area, as it is laid out.
function boxes(items, x = 0, y = 0, out = new Map()) {
  for (const c of items) {
    const at = c.at;
    out.set(c.id, {...at, left: x + at.left, top: y + at.top, kind: c.kind});
    boxes(c.children, x + at.left, y + at.top, out);
  }
  return out;
}
const overlap = (a, b) =>
  Math.min(a.left + a.width, b.left + b.width) > Math.max(a.left, b.left) &&
  Math.min(a.top + a.height, b.top + b.height) > Math.max(a.top, b.top);
const isTarget = (box) => ['button', 'edit', 'trackbar'].includes(box.kind);

test('one column: the parts in their order, the loose controls after the listing, all within the width', () => {
  for (const strip of [false, true]) {
    for (const width of [322, 500]) {
      const client = {children: theWindow({strip})};
      grow(client, 342, 0);
      column(parts(client.children), width);
      const at = boxes(client.children);
      const order = [
        'Panel1',
        'ListBox1',
        'Panel2',
        'Panel5',
        'Label3',
        'Button10',
        'Button11',
        'StringGrid1',
      ];
      const under = (lower, upper) =>
        assert.ok(
          at.get(lower).top >= at.get(upper).top + at.get(upper).height - 1,
          `${lower} under ${upper} (strip ${strip}, width ${width})`,
        );
      for (let i = 1; i < order.length; ++i) under(order[i], order[i - 1]);
      // The bottom strip between the step buttons and the trace table.
      if (strip)
        for (const id of ['CheckBox1', 'Button14', 'Label37', 'Button12', 'Button13']) {
          under(id, 'Button11');
          under('StringGrid1', id);
        }
      assert.deepEqual(at.get('Panel4'), {...at.get('Panel5'), kind: 'panel'}, 'the listings');
      for (const [id, box] of at)
        assert.ok(box.left >= 0 && box.left + box.width <= width, `${id} within ${width}`);
      // The listing gives up the room its lines leave empty on the narrow screen, its lines
      // drawn that much smaller; the other parts keep their width.
      assert.equal(at.get('Panel1').width, 257);
      if (width === 322) assert.ok(client.children[3].children[5].at.shrink < 1);
      // Nothing comes to lie on another that did not already in the window.
      const direct = client.children;
      for (let i = 0; i < direct.length; ++i)
        for (let j = i + 1; j < direct.length; ++j)
          if (!overlap(direct[i].place, direct[j].place))
            assert.ok(
              !overlap(at.get(direct[i].id), at.get(direct[j].id)),
              `${direct[i].id} on ${direct[j].id} (strip ${strip}, width ${width})`,
            );
    }
  }
});

test('grown for a finger: every target at least its size, none on another, nothing moved across', () => {
  for (const strip of [false, true]) {
    for (const target of [44, 44 / 0.9]) {
      const client = {children: theWindow({strip})};
      const height = grow(client, 342, target);
      const at = boxes(client.children);
      const targets = [...at].filter(([, box]) => isTarget(box));
      for (const [id, box] of targets) assert.ok(box.height >= target, `${id} ${box.height} tall`);
      for (let i = 0; i < targets.length; ++i)
        for (let j = i + 1; j < targets.length; ++j)
          assert.ok(!overlap(targets[i][1], targets[j][1]), `${targets[i][0]} on ${targets[j][0]}`);
      for (const c of client.children) {
        assert.equal(c.at.left, c.place.left, c.id);
        assert.equal(c.at.width, c.place.width, c.id);
        assert.ok(c.at.top >= c.place.top, c.id);
        assert.ok(c.at.top + c.at.height <= height, `${c.id} within the grown window`);
      }
    }
  }
  // Without a finger nothing moves.
  const client = {children: theWindow({strip: true})};
  assert.equal(grow(client, 342, 0), 342);
  for (const [, box] of boxes(client.children)) assert.ok(box.width > 0);
  for (const c of client.children) assert.deepEqual(c.at, c.place, c.id);
});
