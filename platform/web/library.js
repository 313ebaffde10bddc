// The program's calls into the page (page/, which gives them as `Module.minmaxUI` in page/start.js;
// recorder.js stands in for it at build time). Names of its own cross as UTF-8; a text that may
// come from the user crosses as UTF-16 units and their number, whole: emscripten's own UTF-16
// calls stop at a NUL and its decoder changes a lone surrogate.
mergeInto(LibraryManager.library, {
  // The page's calls, which the page gives the program before its script runs.
  $minmaxUI: "=Module['minmaxUI']",
  $minmaxText: function (units, length) {
    let text = '';
    // In slices: a huge text as one list of arguments would overflow the stack.
    for (let at = units >> 1, end = at + length; at < end; at += 8192)
      text += String.fromCharCode.apply(null, HEAPU16.subarray(at, Math.min(end, at + 8192)));
    return text;
  },
  $minmaxUnits__deps: ['malloc'],
  $minmaxUnits: function (text, length) {
    const units = _malloc(text.length * 2 + 2);
    const at = units >> 1;
    for (let i = 0; i < text.length; ++i) HEAPU16[at + i] = text.charCodeAt(i);
    HEAP32[length >> 2] = text.length;
    return units;
  },
  mm_upper__deps: ['$minmaxText', '$minmaxUnits'],
  mm_upper: function (units, length, upperLength) {
    return minmaxUnits(minmaxText(units, length).toUpperCase(), upperLength);
  },
  mm_next_event__deps: ['$minmaxUI'],
  mm_next_event: function (out) {
    const e = minmaxUI.next();
    if (!e) return 0;
    HEAP32[out >> 2] = e.id;
    HEAP32[(out >> 2) + 1] = e.a | 0;
    HEAP32[(out >> 2) + 2] = e.b | 0;
    HEAP32[(out >> 2) + 3] = e.c | 0;
    return e.k;
  },
  mm_wait__deps: ['$minmaxUI', '$Asyncify'],
  mm_wait: function (ms) {
    return Asyncify.handleSleep((wakeUp) => minmaxUI.wait(ms, wakeUp));
  },
  mm_yield__deps: ['$minmaxUI', '$Asyncify'],
  mm_yield: function () {
    return Asyncify.handleSleep((wakeUp) => minmaxUI.programYield(wakeUp));
  },
  mm_sleep__deps: ['$minmaxUI', '$Asyncify'],
  mm_sleep: function (ms) {
    return Asyncify.handleSleep((wakeUp) => minmaxUI.programSleep(ms, wakeUp));
  },
  mm_now: function () {
    return performance.now();
  },
  mm_create__deps: ['$minmaxUI'],
  mm_create: function (id, kind, parent, name) {
    minmaxUI.create(id, UTF8ToString(kind), parent, UTF8ToString(name));
  },
  mm_set_name__deps: ['$minmaxUI'],
  mm_set_name: function (id, name) {
    minmaxUI.setName(id, UTF8ToString(name));
  },
  mm_bounds__deps: ['$minmaxUI'],
  mm_bounds: function (id, left, top, width, height) {
    minmaxUI.bounds(id, left, top, width, height);
  },
  mm_set_text__deps: ['$minmaxUI', '$minmaxText'],
  mm_set_text: function (id, text, length) {
    minmaxUI.setText(id, minmaxText(text, length));
  },
  mm_get_text__deps: ['$minmaxUI', '$minmaxUnits'],
  mm_get_text: function (id, length) {
    return minmaxUnits(minmaxUI.getText(id), length);
  },
  mm_font__deps: ['$minmaxUI'],
  mm_font: function (id, px, bold) {
    minmaxUI.font(id, px, bold);
  },
  mm_color__deps: ['$minmaxUI'],
  mm_color: function (id, background, text) {
    minmaxUI.color(id, UTF8ToString(background), UTF8ToString(text));
  },
  mm_enabled__deps: ['$minmaxUI'],
  mm_enabled: function (id, on) {
    minmaxUI.enabled(id, !!on);
  },
  mm_checked__deps: ['$minmaxUI'],
  mm_checked: function (id, on) {
    minmaxUI.checked(id, !!on);
  },
  mm_visible__deps: ['$minmaxUI'],
  mm_visible: function (id, on) {
    minmaxUI.visible(id, !!on);
  },
  mm_blocked__deps: ['$minmaxUI'],
  mm_blocked: function (id, on) {
    minmaxUI.blocked(id, !!on);
  },
  mm_accessible_name__deps: ['$minmaxUI', '$minmaxText'],
  mm_accessible_name: function (id, text, length) {
    minmaxUI.accessibleName(id, minmaxText(text, length));
  },
  mm_accessible_description__deps: ['$minmaxUI', '$minmaxText'],
  mm_accessible_description: function (id, text, length) {
    minmaxUI.accessibleDescription(id, minmaxText(text, length));
  },
  mm_align__deps: ['$minmaxUI'],
  mm_align: function (id, horizontal, vertical) {
    minmaxUI.align(id, UTF8ToString(horizontal), UTF8ToString(vertical));
  },
  mm_word_wrap__deps: ['$minmaxUI'],
  mm_word_wrap: function (id, on) {
    minmaxUI.wordWrap(id, !!on);
  },
  mm_auto_size__deps: ['$minmaxUI'],
  mm_auto_size: function (id, on) {
    minmaxUI.autoSize(id, !!on);
  },
  mm_focus_control__deps: ['$minmaxUI'],
  mm_focus_control: function (label, control) {
    minmaxUI.focusControl(label, control);
  },
  mm_tab_order__deps: ['$minmaxUI'],
  mm_tab_order: function (ids, count) {
    minmaxUI.tabOrder(Array.from(HEAP32.subarray(ids >> 2, (ids >> 2) + count)));
  },
  mm_focus__deps: ['$minmaxUI'],
  mm_focus: function (id) {
    minmaxUI.focus(id);
  },
  mm_select_all__deps: ['$minmaxUI'],
  mm_select_all: function (id) {
    minmaxUI.selectAll(id);
  },
  mm_focused__deps: ['$minmaxUI'],
  mm_focused: function () {
    return minmaxUI.focused();
  },
  mm_focus_moved_at__deps: ['$minmaxUI'],
  mm_focus_moved_at: function () {
    return minmaxUI.focusMovedAt();
  },
  mm_focus_name_length__deps: ['$minmaxUI'],
  mm_focus_name_length: function () {
    return minmaxUI.focusNameLength();
  },
  mm_list_insert__deps: ['$minmaxUI', '$minmaxText'],
  mm_list_insert: function (id, index, text, length, tip, tipLength) {
    minmaxUI.listInsert(id, index, minmaxText(text, length), minmaxText(tip, tipLength));
  },
  mm_list_delete__deps: ['$minmaxUI'],
  mm_list_delete: function (id, index) {
    minmaxUI.listDelete(id, index);
  },
  mm_list_select__deps: ['$minmaxUI'],
  mm_list_select: function (id, index) {
    minmaxUI.listSelect(id, index);
  },
  mm_range__deps: ['$minmaxUI'],
  mm_range: function (id, min, max, position, frequency) {
    minmaxUI.range(id, min, max, position, frequency);
  },
  mm_grid_shape__deps: ['$minmaxUI'],
  mm_grid_shape: function (id, cols, rows, fixed) {
    minmaxUI.gridShape(id, cols, rows, fixed);
  },
  mm_grid_cell__deps: ['$minmaxUI', '$minmaxText'],
  mm_grid_cell: function (id, col, row, text, length) {
    minmaxUI.gridCell(id, col, row, minmaxText(text, length));
  },
  mm_grid_mark__deps: ['$minmaxUI', '$minmaxText'],
  mm_grid_mark: function (id, row, background, text, description, length) {
    minmaxUI.gridMark(
      id,
      row,
      UTF8ToString(background),
      UTF8ToString(text),
      minmaxText(description, length),
    );
  },
  mm_timer__deps: ['$minmaxUI'],
  mm_timer: function (id, on, interval) {
    minmaxUI.timer(id, !!on, interval);
  },
  mm_hold_timer__deps: ['$minmaxUI'],
  mm_hold_timer: function (id, on) {
    minmaxUI.holdTimer(id, !!on);
  },
  mm_message_box__deps: ['$minmaxUI', '$minmaxText'],
  mm_message_box: function (title, titleLength, text, length, error) {
    return minmaxUI.messageBox(minmaxText(title, titleLength), minmaxText(text, length), !!error);
  },
  // The address's query as the browser decodes any address's (URLSearchParams): each parameter's
  // name, and its value in the parts between the commas it holds as typed, each decoded on its
  // own, so that an escaped comma stays inside its part. Read once.
  $minmaxQuery: function () {
    if (!minmaxQuery.read) {
      const decode = (text) => new URLSearchParams('_=' + text).get('_');
      minmaxQuery.read = location.search
        .replace(/^\?/, '')
        .split('&')
        .filter((pair) => pair !== '')
        .map((pair) => {
          const equals = pair.indexOf('=');
          return equals < 0
            ? {name: decode(pair), parts: null}
            : {
                name: decode(pair.slice(0, equals)),
                parts: pair
                  .slice(equals + 1)
                  .split(',')
                  .map(decode),
              };
        });
    }
    return minmaxQuery.read;
  },
  mm_query_count__deps: ['$minmaxQuery'],
  mm_query_count: function () {
    return minmaxQuery().length;
  },
  mm_query_name__deps: ['$minmaxQuery', '$minmaxUnits'],
  mm_query_name: function (index, length) {
    return minmaxUnits(minmaxQuery()[index].name, length);
  },
  mm_query_parts__deps: ['$minmaxQuery'],
  mm_query_parts: function (index) {
    const parts = minmaxQuery()[index].parts;
    return parts ? parts.length : -1;
  },
  mm_query_part__deps: ['$minmaxQuery', '$minmaxUnits'],
  mm_query_part: function (index, part, length) {
    return minmaxUnits(minmaxQuery()[index].parts[part], length);
  },
  // CSS zoom rather than a transform: the page's layout, and so its scrolling, takes the size.
  mm_zoom: function (percent) {
    document.documentElement.style.zoom = percent + '%';
  },
  mm_end__deps: ['$minmaxUI'],
  mm_end: function () {
    minmaxUI.end();
  },
});
