// The program's calls into the page (runtime.js). Names of its own cross as UTF-8; a text that may
// come from the user crosses as UTF-16 units and their number, whole: emscripten's own UTF-16
// calls stop at a NUL and its decoder changes a lone surrogate.
mergeInto(LibraryManager.library, {
  $minmaxText: function(units, length) {
    let text = '';
    // In slices: a huge text as one list of arguments would overflow the stack.
    for (let at = units >> 1, end = at + length; at < end; at += 8192)
      text += String.fromCharCode.apply(null, HEAPU16.subarray(at, Math.min(end, at + 8192)));
    return text;
  },
  $minmaxUnits__deps: ['malloc'],
  $minmaxUnits: function(text, length) {
    const units = _malloc(text.length * 2 + 2);
    const at = units >> 1;
    for (let i = 0; i < text.length; ++i)
      HEAPU16[at + i] = text.charCodeAt(i);
    HEAP32[length >> 2] = text.length;
    return units;
  },
  mm_upper__deps: ['$minmaxText', '$minmaxUnits'],
  mm_upper: function(units, length, upperLength) {
    return minmaxUnits(minmaxText(units, length).toUpperCase(), upperLength);
  },
  mm_next_event: function(out) {
    const e = MinMaxUI.next();
    if (!e)
      return 0;
    HEAP32[out >> 2] = e.id;
    HEAP32[(out >> 2) + 1] = e.a | 0;
    HEAP32[(out >> 2) + 2] = e.b | 0;
    HEAP32[(out >> 2) + 3] = e.c | 0;
    return e.k;
  },
  mm_wait__deps: ['$Asyncify'],
  mm_wait: function(ms) {
    return Asyncify.handleSleep((wakeUp) => MinMaxUI.wait(ms, wakeUp));
  },
  mm_yield__deps: ['$Asyncify'],
  mm_yield: function() {
    return Asyncify.handleSleep((wakeUp) => MinMaxUI.programYield(wakeUp));
  },
  mm_sleep__deps: ['$Asyncify'],
  mm_sleep: function(ms) {
    return Asyncify.handleSleep((wakeUp) => MinMaxUI.programSleep(ms, wakeUp));
  },
  mm_now: function() {
    return performance.now();
  },
  mm_create: function(id, kind, parent, name) {
    MinMaxUI.create(id, UTF8ToString(kind), parent, UTF8ToString(name));
  },
  mm_set_name: function(id, name) {
    MinMaxUI.setName(id, UTF8ToString(name));
  },
  mm_bounds: function(id, left, top, width, height) {
    MinMaxUI.bounds(id, left, top, width, height);
  },
  mm_set_text__deps: ['$minmaxText'],
  mm_set_text: function(id, text, length) {
    MinMaxUI.setText(id, minmaxText(text, length));
  },
  mm_get_text__deps: ['$minmaxUnits'],
  mm_get_text: function(id, length) {
    return minmaxUnits(MinMaxUI.getText(id), length);
  },
  mm_font: function(id, px, bold) {
    MinMaxUI.font(id, px, bold);
  },
  mm_color: function(id, background, text) {
    MinMaxUI.color(id, UTF8ToString(background), UTF8ToString(text));
  },
  mm_enabled: function(id, on) {
    MinMaxUI.enabled(id, !!on);
  },
  mm_visible: function(id, on) {
    MinMaxUI.visible(id, !!on);
  },
  mm_blocked: function(id, on) {
    MinMaxUI.blocked(id, !!on);
  },
  mm_accessible_name__deps: ['$minmaxText'],
  mm_accessible_name: function(id, text, length) {
    MinMaxUI.accessibleName(id, minmaxText(text, length));
  },
  mm_accessible_description__deps: ['$minmaxText'],
  mm_accessible_description: function(id, text, length) {
    MinMaxUI.accessibleDescription(id, minmaxText(text, length));
  },
  mm_align: function(id, horizontal, vertical) {
    MinMaxUI.align(id, UTF8ToString(horizontal), UTF8ToString(vertical));
  },
  mm_word_wrap: function(id, on) {
    MinMaxUI.wordWrap(id, !!on);
  },
  mm_auto_size: function(id, on) {
    MinMaxUI.autoSize(id, !!on);
  },
  mm_focus_control: function(label, control) {
    MinMaxUI.focusControl(label, control);
  },
  mm_tab_order: function(ids, count) {
    MinMaxUI.tabOrder(Array.from(HEAP32.subarray(ids >> 2, (ids >> 2) + count)));
  },
  mm_focus: function(id) {
    MinMaxUI.focus(id);
  },
  mm_select_all: function(id) {
    MinMaxUI.selectAll(id);
  },
  mm_focused: function() {
    return MinMaxUI.focused();
  },
  mm_focus_moved_at: function() {
    return MinMaxUI.focusMovedAt();
  },
  mm_focus_name_length: function() {
    return MinMaxUI.focusNameLength();
  },
  mm_list_insert__deps: ['$minmaxText'],
  mm_list_insert: function(id, index, text, length, tip, tipLength) {
    MinMaxUI.listInsert(id, index, minmaxText(text, length), minmaxText(tip, tipLength));
  },
  mm_list_delete: function(id, index) {
    MinMaxUI.listDelete(id, index);
  },
  mm_list_select: function(id, index) {
    MinMaxUI.listSelect(id, index);
  },
  mm_range: function(id, min, max, position, frequency) {
    MinMaxUI.range(id, min, max, position, frequency);
  },
  mm_grid_shape: function(id, cols, rows, fixed) {
    MinMaxUI.gridShape(id, cols, rows, fixed);
  },
  mm_grid_cell__deps: ['$minmaxText'],
  mm_grid_cell: function(id, col, row, text, length) {
    MinMaxUI.gridCell(id, col, row, minmaxText(text, length));
  },
  mm_timer: function(id, on, interval) {
    MinMaxUI.timer(id, !!on, interval);
  },
  mm_hold_timer: function(id, on) {
    MinMaxUI.holdTimer(id, !!on);
  },
  mm_message_box__deps: ['$minmaxText'],
  mm_message_box: function(title, titleLength, text, length, error) {
    return MinMaxUI.messageBox(minmaxText(title, titleLength), minmaxText(text, length), !!error);
  },
  mm_query__deps: ['$minmaxUnits'],
  mm_query: function(length) {
    return minmaxUnits(location.search, length);
  },
  // CSS zoom rather than a transform: the page's layout, and so its scrolling, takes the size.
  mm_zoom: function(percent) {
    document.documentElement.style.zoom = percent + '%';
  },
  mm_end: function() {
    MinMaxUI.end();
  },
});
