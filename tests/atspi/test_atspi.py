#!/usr/bin/python3
"""Drives the real program through AT-SPI, as a screen reader and its keyboard user would, and
checks what they are told: roles and names, the list panel that refuses every press while a
walkthrough runs, the narration of the walkthrough, the highlighted line, and where the focus
goes. Run inside tests/atspi/session.sh (a virtual display and a private accessibility bus).

Usage: test_atspi.py PATH/TO/minmax   (MINMAX_ATSPI_RUNS: how often the end of a walkthrough is
repeated at each pace, 10 unless told)
"""

import ctypes
import ctypes.util
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

WINDOW_TITLE = "Nájdenie minima, maxima"
LIST_BUTTONS = ["VLOŽ", "ZMAŽ", "HORE", "DOLE"]
# Every control that takes the focus, with the name a screen reader reads for it.
NAMED_CONTROLS = [
    (pyatspi.ROLE_PUSH_BUTTON, "NAPLŇ"),
    (pyatspi.ROLE_TEXT, "Pridaj číslo"),
    (pyatspi.ROLE_SLIDER, "Rýchlosť v milisekundách"),
    (pyatspi.ROLE_PUSH_BUTTON, "PAUSE"),
    (pyatspi.ROLE_PUSH_BUTTON, "Nájdi minimum"),
    (pyatspi.ROLE_PUSH_BUTTON, "Nájdi maximum"),
    (pyatspi.ROLE_PUSH_BUTTON, "STOP"),
    (pyatspi.ROLE_LIST, "Zoznam čísel"),
    (pyatspi.ROLE_TABLE, "Tabuľka priebehu"),
] + [(pyatspi.ROLE_PUSH_BUTTON, name) for name in LIST_BUTTONS]
MIN_LISTING = [
    "min:=strtoint(listbox1.Items[0]);",
    "   for i:=1 to listbox1.items.Count-1 do begin",
    "    if strtoint(listbox1.items[i])<min then",
    "     min:=strtoint(listbox1.items[i]);",
    "   end;",
    "label3.caption:='Minimum je ' + inttostr(min);",
]
HIGHLIGHT_DESCRIPTION = "zvýraznený riadok"
# Tab from NAPLŇ when idle after a walkthrough: PAUSE and STOP are disabled, the table is shown.
TAB_ORDER = ["Pridaj číslo", "Rýchlosť v milisekundách", "Nájdi minimum", "Nájdi maximum",
             "Tipovanie A/N", "Kde som? (F2)", "Zoznam čísel", "Tabuľka priebehu"] + LIST_BUTTONS + ["NAPLŇ"]

KEY_TAB, KEY_SPACE, KEY_RETURN, KEY_KP_ENTER = 0xFF09, 0x0020, 0xFF0D, 0xFF8D
KEY_F2, KEY_F8 = 0xFFBF, 0xFFC5
SHIFT_KEYCODE = 50  # Shift_L on the virtual display's keyboard

failures = []


def check(ok, what, detail=""):
    print(("ok   - " if ok else "FAIL - ") + what + ("" if ok or not detail else "\n       " + detail),
          flush=True)
    if not ok:
        failures.append(what)
    return ok


def note(text):
    print("#      " + text, flush=True)


def pump(seconds, until=None):
    """Handles AT-SPI events for up to `seconds`, returning early once `until()` holds."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if until is not None:
            try:
                if until():
                    return True
            except GLib.Error:
                pass  # the object asked about is being rebuilt; ask again
        if time.monotonic() >= deadline:
            return False
        time.sleep(0.05)


def states(acc):
    return set(acc.getState().getStates())


def sensitive(acc):
    s = states(acc)
    return pyatspi.STATE_ENABLED in s or pyatspi.STATE_SENSITIVE in s


def descendants(acc):
    """The tree below `acc`, not entering tables and lists (their cells and items are not controls)."""
    out = []
    for child in acc:
        if child is None:
            continue
        out.append(child)
        if child.getRole() not in (pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST):
            out.extend(descendants(child))
    return out


class Recorder:
    """Keeps what the program tells a screen reader: spoken notifications and focus moves."""

    def __init__(self):
        self.spoken = []  # (time, text)
        self.focus = []   # (time, role, name)
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")
        pyatspi.Registry.registerEventListener(self.on_focused, "object:state-changed:focused")

    def on_showing(self, event):
        try:
            if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                self.spoken.append((time.monotonic(), event.source.name))
        except GLib.Error:
            pass

    def on_focused(self, event):
        try:
            if event.detail1 == 1:
                self.focus.append((time.monotonic(), event.source.getRole(), event.source.name))
        except GLib.Error:
            pass

    def texts(self, since=0.0):
        return [text for t, text in self.spoken if t >= since]

    def focus_names(self, since=0.0):
        """The controls that took the focus; a list's item or a table's cell goes with its control."""
        return [name for t, role, name in self.focus
                if t >= since and role not in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL)]


class Window:
    def __init__(self, frame):
        self.frame = frame
        self.controls = {}

    def all(self):
        return descendants(self.frame)

    def find(self, role, name):
        for acc in self.all():
            if acc.getRole() == role and acc.name == name:
                return acc
        return None

    def control(self, role, name):
        """A control that lives as long as the window, looked up once."""
        if (role, name) not in self.controls:
            self.controls[(role, name)] = self.find(role, name)
        return self.controls[(role, name)]

    def button(self, name):
        return self.control(pyatspi.ROLE_PUSH_BUTTON, name)

    def list_items(self):
        lst = self.control(pyatspi.ROLE_LIST, "Zoznam čísel")
        return [item.name for item in lst if item is not None]

    def label_starting(self, prefix):
        for acc in self.all():
            if acc.getRole() == pyatspi.ROLE_LABEL and acc.name.startswith(prefix):
                return acc
        return None


def action_of(acc):
    """The press of a button, looked up ahead so that two presses can follow each other closely."""
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("Press", "press", "click"):
        if wanted in names:
            index = names.index(wanted)
            return lambda: action.doAction(index)
    return None


def press(acc):
    """Presses a button the way a screen reader does, through its action; False if it has none.
    A button changing state as it is asked (enabled or disabled at that moment) may answer with
    an error instead: the press did not reach it either."""
    try:
        do = action_of(acc)
        if do is None:
            return False
        do()
    except GLib.Error as e:
        note("a press was not delivered: %s" % e.message)
        return False
    return True


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def ask_to_close(title):
    """Asks the window titled `title` to close, as a window manager's close button does (there is
    none on the virtual display): WM_DELETE_WINDOW sent to it. False if it was not found."""
    x = ctypes.CDLL(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                             ctypes.POINTER(ctypes.c_uint)]
    x.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                     ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
                                     ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_void_p)]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(_Event)]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(None)
    if not display:
        return False
    try:
        name_atom = x.XInternAtom(display, b"_NET_WM_NAME", 0)

        def name_of(window):
            kind, fmt, count, rest = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
            data = ctypes.c_void_p()
            if x.XGetWindowProperty(display, window, name_atom, 0, 1024, 0, 0, ctypes.byref(kind),
                                    ctypes.byref(fmt), ctypes.byref(count), ctypes.byref(rest),
                                    ctypes.byref(data)) != 0 or not data.value:
                return None
            text = ctypes.string_at(data.value, count.value).decode("utf-8", "replace")
            x.XFree(data)
            return text

        def find(window):
            if name_of(window) == title:
                return window
            root, parent = ctypes.c_ulong(), ctypes.c_ulong()
            children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
            if not x.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent),
                                ctypes.byref(children), ctypes.byref(n)):
                return None
            try:
                for i in range(n.value):
                    found = find(children[i])
                    if found:
                        return found
            finally:
                if n.value:
                    x.XFree(children)
            return None

        window = find(x.XDefaultRootWindow(display))
        if not window:
            return False
        event = _Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        x.XFlush(display)
        return True
    finally:
        x.XCloseDisplay(display)


def key(keysym, shift=False):
    if shift:
        pyatspi.Registry.generateKeyboardEvent(SHIFT_KEYCODE, None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    if shift:
        pyatspi.Registry.generateKeyboardEvent(SHIFT_KEYCODE, None, pyatspi.KEY_RELEASE)
    pump(0.15)


def activate(frame):
    """A click on a bare spot of the window makes it the active one: there is no window manager
    here to do it, and keys go to the active window only."""
    box = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(box.x + box.width - 8, box.y + box.height - 8, "b1c")
    return pump(5, lambda: pyatspi.STATE_ACTIVE in states(frame))


def focus_on(win, rec, acc):
    acc.queryComponent().grabFocus()
    return pump(3, lambda: pyatspi.STATE_FOCUSED in states(acc))


def add_entry(win, text, how):
    """Adds `text` to the list: typed through the text interface, then NAPLŇ pressed or a key."""
    before = len(win.list_items())
    edit = win.control(pyatspi.ROLE_TEXT, "Pridaj číslo")
    edit.queryEditableText().setTextContents(text)
    if how == "action":
        press(win.button("NAPLŇ"))
    else:
        focus_on(win, None, edit)
        key(how)
    return pump(5, lambda: len(win.list_items()) == before + 1)


def set_pace(win, ms):
    slider = win.control(pyatspi.ROLE_SLIDER, "Rýchlosť v milisekundách")
    slider.queryValue().currentValue = ms
    return pump(3, lambda: win.find(pyatspi.ROLE_LABEL, str(ms)) is not None)


def running(win):
    return sensitive(win.button("PAUSE"))


def table_rows(win):
    table = win.control(pyatspi.ROLE_TABLE, "Tabuľka priebehu").queryTable()
    rows = []
    for r in range(table.nRows):
        cells = []
        for c in range(table.nColumns):
            cell = table.getAccessibleAt(r, c)
            cells.append(cell.name if cell is not None else None)
        rows.append(cells)
    return rows


def find_app(seconds):
    desktop = pyatspi.Registry.getDesktop(0)
    found = []

    def look():
        for app in desktop:
            if app is not None and app.name == "minmax":
                for child in app:
                    if child is not None and child.name == WINDOW_TITLE:
                        found.append(child)
                        return True
        return False

    pump(seconds, look)
    return found[0] if found else None


def check_roles_and_names(win):
    frame = win.frame
    check(frame.getRole() == pyatspi.ROLE_FRAME,
          "the main window is a frame named " + WINDOW_TITLE, "its role is " + frame.getRoleName())
    everything = win.all()
    frames_inside = [a for a in everything if a.getRole() == pyatspi.ROLE_FRAME]
    check(not frames_inside, "nothing inside the window is a frame (panels are panels)",
          "%d frames inside" % len(frames_inside))
    containers = {}
    for acc in everything:
        parent = acc.parent
        if acc.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LABEL, pyatspi.ROLE_SLIDER) \
                and parent is not None and parent != frame:
            containers[parent.getRoleName()] = containers.get(parent.getRoleName(), 0) + 1
    check(set(containers) == {"panel"}, "every panel holding controls is a panel",
          "their roles: %s" % containers)
    for role, name in NAMED_CONTROLS:
        acc = win.find(role, name)
        check(acc is not None and pyatspi.STATE_FOCUSABLE in states(acc),
              "%s %r is there and focusable" % (Atspi.role_get_name(role), name))
    unnamed = [a.getRoleName() for a in everything
               if pyatspi.STATE_FOCUSABLE in states(a) and not a.name.strip()]
    check(not unnamed, "every focusable control has a name", "unnamed: %s" % unnamed)
    for (role, name), relation, (other_role, other) in [
            ((pyatspi.ROLE_TEXT, "Pridaj číslo"), pyatspi.RELATION_LABELLED_BY,
             (pyatspi.ROLE_LABEL, "Pridaj číslo:")),
            ((pyatspi.ROLE_LABEL, "Pridaj číslo:"), pyatspi.RELATION_LABEL_FOR,
             (pyatspi.ROLE_TEXT, "Pridaj číslo"))]:
        acc = win.find(role, name)
        related = [(r.getTarget(0).getRole(), r.getTarget(0).name) for r in acc.getRelationSet()
                   if r.getRelationType() == relation and r.getNTargets()] if acc else []
        check((other_role, other) in related, "%r is %s %r" % (name, relation.value_nick, other),
              "it is %s %s" % (relation.value_nick, related))


def still_running_later(win):
    """True if the walkthrough still runs a moment later: as one ends, the buttons it restores can
    be read a few milliseconds before PAUSE is disabled."""
    pump(0.15)
    return running(win)


def watch_walkthrough(win, seconds, each):
    """Calls `each()` every few milliseconds until the walkthrough is over; False if it never ended."""
    deadline = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        try:
            if not running(win):
                return True
            each()
        except GLib.Error:
            pass
        time.sleep(0.02)
    return False


def race_fill_during_start(win, entries):
    """NAPLŇ pressed right behind "Nájdi minimum": its press lands in the walkthrough."""
    set_pace(win, 200)
    win.control(pyatspi.ROLE_TEXT, "Pridaj číslo").queryEditableText().setTextContents("77")
    start, fill = action_of(win.button("Nájdi minimum")), action_of(win.button("NAPLŇ"))
    seen = {"lists": set(), "finders_enabled": False}

    def look():
        seen["lists"].add(tuple(win.list_items()))
        if (sensitive(win.button("Nájdi minimum")) or sensitive(win.button("Nájdi maximum"))) \
                and still_running_later(win):
            seen["finders_enabled"] = True

    for gap in (0.0, 0.05, 0.09):
        start()
        time.sleep(gap)
        fill()
        if not check(pump(5, lambda: running(win)), "the walkthrough starts (NAPLŇ %d ms behind)"
                     % (gap * 1000)):
            continue
        check(watch_walkthrough(win, 60, look), "the walkthrough ends within 60 s")
        pump(1)
        seen["lists"].add(tuple(win.list_items()))
        check(seen["lists"] == {tuple(entries)},
              "NAPLŇ %d ms behind \"Nájdi minimum\" adds no entry, during the walkthrough or after"
              % (gap * 1000), "lists seen: %s" % sorted(seen["lists"]))
        check(not seen["finders_enabled"],
              "the \"Nájdi\" buttons stay disabled until the walkthrough ends (NAPLŇ %d ms behind)"
              % (gap * 1000))
        result = win.label_starting("Minimum je: ")
        check(result is not None and result.name == "Minimum je: 1",
              "the walkthrough ends with its result (NAPLŇ %d ms behind)" % (gap * 1000))
        seen["lists"].clear()
        seen["finders_enabled"] = False


def race_pause_at_end(win):
    """PAUSE pressed as the walkthrough ends, at offsets around its measured length: a press that
    lands in the walkthrough pauses it, one that lands after it does nothing. An accessibility
    press takes effect about 100 ms after it is asked for, and the pause only at the timer's first
    tick 100 ms later, so the offsets reach well back into the walkthrough."""
    set_pace(win, 200)
    start = action_of(win.button("Nájdi minimum"))
    pause_button = win.button("PAUSE")

    def walk():
        start()
        if not pump(5, lambda: running(win)):
            return None
        t0 = time.monotonic()
        watch_walkthrough(win, 30, lambda: None)
        return time.monotonic() - t0

    length = walk()
    if not check(length is not None, "a walkthrough at pace 200 runs"):
        return
    note("a walkthrough at pace 200 lasts %.0f ms here" % (length * 1000))
    paused = refused = 0
    for step in range(10):
        offset = max(0.0, length - 0.6 + step * 0.07)
        start()
        if not pump(5, lambda: running(win)):
            check(False, "the walkthrough starts", "PAUSE never became enabled")
            return
        time.sleep(offset)
        # Its action is offered only while it is enabled, so it is looked up now.
        if not press(pause_button):
            refused += 1
        pump(1)
        if running(win) and pause_button.name == "PLAY":
            paused += 1
            press(pause_button)  # it landed in the walkthrough: paused as it should be, go on
        ended = pump(30, lambda: not running(win))
        pump(0.5)
        ok = ended and pause_button.name == "PAUSE" and not running(win) \
            and sensitive(win.button("Nájdi minimum"))
        check(ok, "PAUSE %.0f ms into a %.0f ms walkthrough leaves no PLAY showing with nothing running"
              % (offset * 1000, length * 1000),
              "PAUSE is named %r, %s; \"Nájdi minimum\" %s" % (
                  pause_button.name, "enabled" if running(win) else "disabled",
                  "enabled" if sensitive(win.button("Nájdi minimum")) else "disabled"))
    note("of 10 presses of PAUSE, %d paused the walkthrough, %d were refused as it had ended, and %d "
         "landed after its end" % (paused, refused, 10 - paused - refused))


def race_two_finders(win, entries, rows_of_one):
    """"Nájdi minimum" pressed right behind "Nájdi maximum": only the maximum walkthrough runs."""
    set_pace(win, 200)
    find_max, find_min = action_of(win.button("Nájdi maximum")), action_of(win.button("Nájdi minimum"))
    for gap in (0.0, 0.05, 0.09):
        enabled = set()

        def look():
            now = [name for name in LIST_BUTTONS + ["Nájdi minimum", "Nájdi maximum"]
                   if sensitive(win.button(name))]
            if now and still_running_later(win):
                enabled.update(now)

        find_max()
        time.sleep(gap)
        find_min()
        if not check(pump(5, lambda: running(win)), "a walkthrough starts"):
            continue
        check(watch_walkthrough(win, 60, look), "the walkthrough ends within 60 s")
        pump(1)
        check(not enabled, "no list button nor \"Nájdi\" button is enabled during the walkthrough "
              "(\"Nájdi minimum\" %d ms behind \"Nájdi maximum\")" % (gap * 1000),
              "enabled at some point: %s" % sorted(enabled))
        result = win.label_starting("Maximum je: ")
        check(result is not None and result.name == "Maximum je: %d" % max(int(e) for e in entries),
              "the maximum walkthrough alone ran and gave its result",
              "result line: %r" % (result.name if result else None))
        rows = table_rows(win)
        check(len(rows) == rows_of_one and rows[-2:] == [["9", "4", "A"], ["1", "9", "N"]],
              "the trace table holds one maximum walkthrough", "its rows: %s" % rows)
        check(win.list_items() == entries, "the list is as it was")


def find_close_box(frame):
    """The closing message over the window: a window of the program other than the main one
    holding a button, with that button."""
    app = frame.getApplication()
    for top in app:
        if top is None or top == frame:
            continue
        for acc in descendants(top):
            if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                return top, acc
    return None


def close_box_blocks_pause(win, proc):
    """With the closing message open, PAUSE pressed behind it does nothing; after OK the program
    ends."""
    set_pace(win, 3000)
    press(win.button("Nájdi minimum"))
    if not check(pump(5, lambda: running(win)), "a walkthrough at pace 3000 starts"):
        return
    pause_button = win.button("PAUSE")
    check(ask_to_close(WINDOW_TITLE), "the window is asked to close")
    found = []
    pump(10, lambda: found.append(find_close_box(win.frame)) or found[-1] is not None)
    box = found[-1] if found else None
    if not check(box is not None, "the closing message opens"):
        return
    name_before = pause_button.name
    press(pause_button)
    pump(1.5)
    check(pause_button.name == name_before, "PAUSE pressed behind the closing message does nothing",
          "it went from %r to %r" % (name_before, pause_button.name))
    check(find_close_box(win.frame) is not None, "the closing message is still open")
    press(box[1])
    try:
        status = proc.wait(30)
    except subprocess.TimeoutExpired:
        status = None
    check(status == 0, "after OK the program ends, with status 0", "status: %s" % status)


def check_listing_descriptions(win, highlighted, when):
    lines = [win.find(pyatspi.ROLE_LABEL, text) for text in MIN_LISTING]
    if not check(all(lines), "the six lines of the minimum listing are there (%s)" % when):
        return
    got = [line.description for line in lines]
    want = ["" for _ in lines]
    want[highlighted - 1] = HIGHLIGHT_DESCRIPTION
    check(got == want, "line %d alone carries the description %r (%s)"
          % (highlighted, HIGHLIGHT_DESCRIPTION, when), "descriptions: %s" % got)


def notifications(win):
    return [acc for acc in win.all() if acc.getRole() == pyatspi.ROLE_NOTIFICATION]


def repeated_ends(program, rec, runs):
    """A program of its own with 4 and 9 in the list: the list is entered with nothing selected, and
    then walkthroughs are run again and again at pace 0 and at pace 1500, started by a press of
    "Nájdi minimum" with the focus on it. Each time, the focus comes back to the button first and
    the result after it, as the last thing told, with nothing after it; no notification holds an
    old sentence meanwhile."""
    proc = subprocess.Popen([program, "4", "9"], stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
    try:
        frame = find_app(30)
        if not check(frame is not None, "a second program, started with 4 and 9, shows its window"):
            return
        win = Window(frame)
        activate(frame)
        lst = win.control(pyatspi.ROLE_LIST, "Zoznam čísel")
        t0 = time.monotonic()
        for _ in range(8):
            if pyatspi.STATE_FOCUSED in states(lst):
                break
            key(KEY_TAB)
            pump(1, lambda: pyatspi.STATE_FOCUSED in states(lst))
        pump(2, lambda: any(role == pyatspi.ROLE_LIST_ITEM for t, role, name in rec.focus if t >= t0))
        items = [(name, role) for t, role, name in rec.focus if t >= t0]
        first = lst.getChildAtIndex(0)
        check((pyatspi.ROLE_LIST_ITEM, "4") in [(role, name) for name, role in items[-1:]]
              and pyatspi.STATE_FOCUSED in states(first) and pyatspi.STATE_SELECTED not in states(first)
              and not any(pyatspi.STATE_SELECTED in states(c) for c in lst if c is not None),
              "entering the list with nothing selected names its first entry, which stays unselected",
              "focus events: %s; the first entry's states: %s" % (
                  items, sorted(pyatspi.stateToString(x) for x in states(first))))
        button = win.button("Nájdi minimum")
        for pace in (0, 1500):
            set_pace(win, pace)
            heard_last = interrupted = early = stale = missing = kept = 0
            for run in range(runs):
                focus_on(win, rec, button)
                pump(0.3)
                t_start = time.monotonic()
                press(button)
                pump(5, lambda: running(win) or win.label_starting("Minimum je: ") is not None)
                if pace:
                    pump(2)
                    names = [n.name for n in notifications(win)]
                    if win.label_starting("Minimum je: ") is None \
                            and any(name.startswith("Minimum je") for name in names):
                        stale += 1
                pump(30, lambda: not running(win))
                if not pump(8, lambda: "Minimum je: 4" in rec.texts(t_start)):
                    missing += 1
                    continue
                # Once spoken, the notification is emptied: by then anything that came after the
                # result would have come.
                if not pump(4, lambda: not any(n.name for n in notifications(win))):
                    kept += 1
                pump(0.3)
                told_at = [t for t, text in rec.spoken if t >= t_start and text == "Minimum je: 4"][-1]
                spoken_after = [text for t, text in rec.spoken if t > told_at]
                focus_after = [name for t, role, name in rec.focus if t > told_at]
                back = [t for t, role, name in rec.focus if t_start <= t < told_at
                        and name == "Nájdi minimum"]
                if not spoken_after:
                    heard_last += 1
                if focus_after:
                    interrupted += 1
                # The button's name takes about a second and a half to say.
                if not back or told_at - back[-1] < 0.5:
                    early += 1
            note("pace %d: %d runs, the result told last in %d, interrupted in %d, told before the "
                 "button was likely named in %d, not told in %d" % (
                     pace, runs, heard_last, interrupted, early, missing))
            check(missing == 0 and heard_last == runs,
                  "at pace %d the result is told in each of %d runs, as the last thing told" % (pace, runs))
            check(interrupted == 0 and early == 0,
                  "at pace %d the focus comes back to the button before the result, and nothing "
                  "moves it after" % pace)
            check(stale == 0 and kept == 0,
                  "at pace %d each notification is emptied once spoken: none holds the result of "
                  "the walkthrough before" % pace,
                  "one found during %d of %d runs, one kept after %d" % (stale, runs, kept))
    finally:
        stop(proc)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = sys.argv[1]
    log = open(os.path.join(os.environ.get("MINMAX_ATSPI_WORK", "/tmp"), "minmax.log"), "w")
    proc = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT)
    try:
        return run(proc, program)
    finally:
        stop(proc)
        log.close()


def stop(proc):
    """Ends a process this script started: asked first, forced after 10 s."""
    if proc is not None and proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(5)


def run(proc, program):
    rec = Recorder()
    frame = find_app(30)
    if frame is None:
        print("FAIL - the program's window did not appear on the accessibility bus within 30 s"
              + ("" if proc.poll() is None else " (it exited with %s)" % proc.returncode))
        return 1
    win = Window(frame)
    pump(1)

    print("# roles and names")
    check_roles_and_names(win)

    print("# the list panel's hint and messages are spoken outside walkthroughs")
    panel2 = win.button("VLOŽ").parent
    box = panel2.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    t0 = time.monotonic()
    pyatspi.Registry.generateMouseEvent(box.x + box.width // 2, box.y + 4, "abs")
    check(pump(3, lambda: "Najskôr treba naplniť Listbox!" in rec.texts(t0)),
          "the pointer over the empty list panel speaks its hint", "spoken: %s" % rec.texts(t0))
    check(activate(frame), "a click makes the window active")

    print("# entries added by Enter, keypad Enter and NAPLŇ's action")
    # What follows still runs when a key did not work: the entry is then added by NAPLŇ.
    check(add_entry(win, "4", KEY_RETURN), "Enter in the number field adds the entry") \
        or add_entry(win, "4", "action")
    check(add_entry(win, "9", KEY_KP_ENTER), "keypad Enter in the number field adds the entry") \
        or add_entry(win, "9", "action")
    check(add_entry(win, "1", "action"), "NAPLŇ's press action adds the entry")
    entries = win.list_items()
    check(entries == ["4", "9", "1"], "the list reads 4, 9, 1", "it reads %s" % entries)

    t0 = time.monotonic()
    press(win.button("ZMAŽ"))
    check(pump(3, lambda: "Nie je označené, čo mám zmazať!" in rec.texts(t0)),
          "a refused ZMAŽ with nothing selected is spoken", "spoken: %s" % rec.texts(t0))
    check(win.list_items() == entries, "ZMAŽ with nothing selected leaves the list as it was")

    print("# a minimum walkthrough at pace 3000, started by Space on its button")
    check(set_pace(win, 3000), "the slider's value interface sets the pace to 3000")
    start_button = win.button("Nájdi minimum")
    check(focus_on(win, rec, start_button), "\"Nájdi minimum\" takes the focus")
    pump(0.5)
    t_start = time.monotonic()
    key(KEY_SPACE)
    started = pump(5, lambda: running(win))
    if not check(started, "Space on the focused \"Nájdi minimum\" starts the walkthrough"):
        press(start_button)
        started = pump(5, lambda: running(win))
    if not started:
        check(False, "the walkthrough started", "PAUSE never became enabled")
        return 1
    pump(3, lambda: "PAUSE" in rec.focus_names(t_start))
    moved_to = rec.focus_names(t_start)
    check(moved_to[:1] == ["PAUSE"], "the focus goes straight to PAUSE when the walkthrough starts",
          "focus events after Space: %s" % moved_to)

    print("# the list panel refuses every press while the walkthrough runs")
    for name in LIST_BUTTONS:
        button = win.button(name)
        check(not sensitive(button), "%s is reported not enabled during the walkthrough" % name,
              "states: %s" % sorted(pyatspi.stateToString(s) for s in states(button)))
        press(button)
    pump(1)
    check(win.list_items() == entries, "pressing VLOŽ, ZMAŽ, HORE and DOLE changes nothing",
          "the list reads %s" % win.list_items())
    check(running(win), "the walkthrough still runs after the refused presses")
    lines = [win.find(pyatspi.ROLE_LABEL, text) for text in MIN_LISTING]
    if all(lines):
        marked = [i + 1 for i, line in enumerate(lines) if line.description == HIGHLIGHT_DESCRIPTION]
        check(len(marked) == 1, "exactly one listing line carries %r while it runs" % HIGHLIGHT_DESCRIPTION,
              "lines with it: %s" % marked)

    finished = pump(60, lambda: not running(win))
    check(finished, "the walkthrough finishes within 60 s")
    result = win.label_starting("Minimum je: ")
    check(result is not None and result.name == "Minimum je: 1", "the result line reads \"Minimum je: 1\"")
    rows = table_rows(win)
    check(rows[-2:] == [["9", "4", "N"], ["1", "4", "A"]], "the trace table holds 9 4 N and 1 4 A",
          "its rows: %s" % rows)
    pump(6, lambda: "Minimum je: 1" in rec.texts(t_start))
    pump(1)
    spoken = rec.texts(t_start)
    expected = ["Minimum zatiaľ 4, prvé číslo.", "Druhé číslo 9 nie je menšie ako 4.",
                "Tretie číslo 1 je menšie ako 4, nové minimum 1.", "Minimum je: 1"]
    check(spoken == expected,
          "a sentence per compared entry and the result are spoken, in order",
          "spoken:   %s\n       expected: %s" % (spoken, expected))
    check_listing_descriptions(win, 6, "after the walkthrough")
    pump(2, lambda: pyatspi.STATE_FOCUSED in states(start_button))
    check(pyatspi.STATE_FOCUSED in states(start_button),
          "the focus is back on \"Nájdi minimum\" after the walkthrough",
          "focus events since the start: %s" % rec.focus_names(t_start))

    print("# step mode: F8, Shift+F8 and F2 while a walkthrough is paused")
    forward, back = win.button("Krok vpred (F8)"), win.button("Krok späť (Shift+F8)")
    check(forward is not None and back is not None, "both step buttons are there, named with their keys")
    check(focus_on(win, rec, start_button), "\"Nájdi minimum\" takes the focus again")
    t_start = time.monotonic()
    key(KEY_SPACE)
    pump(5, lambda: running(win))

    def said_after(t, text, seconds=5):
        return pump(seconds, lambda: text in rec.texts(t))

    t0 = time.monotonic()
    key(KEY_F8)
    check(said_after(t0, "Pozastavené"), "F8 while running pauses, and \"Pozastavené\" is spoken",
          "spoken: %s" % rec.texts(t0))
    check(pump(3, lambda: sensitive(forward)) and not sensitive(back),
          "while paused at the first step only \"Krok vpred (F8)\" is enabled")
    t0 = time.monotonic()
    key(KEY_F8)
    check(said_after(t0, "Druhé číslo: 9."), "F8 runs one step and speaks it", "spoken: %s" % rec.texts(t0))
    t0 = time.monotonic()
    key(KEY_F8)
    check(said_after(t0, "Porovnáme ho s minimom 4."), "a second F8 runs the next step",
          "spoken: %s" % rec.texts(t0))
    check(pump(3, lambda: table_rows(win)[-1:] == [["9", "4", ""]]), "the trace table shows that step",
          "its rows: %s" % table_rows(win))
    t0 = time.monotonic()
    key(KEY_F8, shift=True)
    check(said_after(t0, "Druhé číslo: 9."), "Shift+F8 goes one step back and speaks it",
          "spoken: %s" % rec.texts(t0))
    check(pump(3, lambda: table_rows(win)[-1:] == [["9", "", ""]]),
          "the trace table shows the earlier step as it was", "its rows: %s" % table_rows(win))
    t0 = time.monotonic()
    key(KEY_F2)
    where = "Riadok 2: pre každé ďalšie číslo zoznamu. Minimum zatiaľ 4."
    check(said_after(t0, where), "F2 tells where the walkthrough stands", "spoken: %s" % rec.texts(t0))
    check(running(win), "the walkthrough is still under way")
    set_pace(win, 0)
    t0 = time.monotonic()
    press(win.button("PAUSE"))
    check(said_after(t0, "Pokračuje"), "PLAY is spoken as \"Pokračuje\"", "spoken: %s" % rec.texts(t0))
    check(pump(10, lambda: not running(win)), "after PLAY the walkthrough runs to its end")
    check(not sensitive(forward) and not sensitive(back), "the step buttons are disabled once it is over")
    pump(3, lambda: "Minimum je: 1" in rec.texts(t_start))
    t0 = time.monotonic()
    key(KEY_F2)
    check(said_after(t0, "Riadok 6: výpis výsledku. Minimum je: 1"), "F2 after the end tells the result",
          "spoken: %s" % rec.texts(t0))

    print("# races: presses that come too late do nothing")
    rows_of_one = len(table_rows(win))
    race_fill_during_start(win, win.list_items())
    race_pause_at_end(win)
    race_two_finders(win, win.list_items(), rows_of_one)

    print("# Tab order of the idle window")
    naplnn = win.button("NAPLŇ")
    if check(focus_on(win, rec, naplnn), "NAPLŇ takes the focus"):
        t0 = time.monotonic()
        for _ in TAB_ORDER:
            before = len(rec.focus_names(t0))
            key(KEY_TAB)
            pump(2, lambda: len(rec.focus_names(t0)) > before)
        check(rec.focus_names(t0) == TAB_ORDER, "Tab visits every control in the window's order",
              "visited: %s\n       expected: %s" % (rec.focus_names(t0), TAB_ORDER))

    print("# a maximum walkthrough over 30 entries at pace 0, started by Enter on its button")
    for i in range(30 - len(win.list_items())):
        if not add_entry(win, str((i * 37) % 101 - 50), "action"):
            break
    values = [int(item) for item in win.list_items()]
    check(len(values) == 30, "the list holds 30 entries", "it holds %d" % len(values))
    check(set_pace(win, 0), "the slider's value interface sets the pace to 0")
    max_button = win.button("Nájdi maximum")
    focus_on(win, rec, max_button)
    pump(0.5)
    t_start = time.monotonic()
    key(KEY_RETURN)
    started = pump(5, lambda: running(win) or win.label_starting("Maximum je: ") is not None)
    if not check(started, "Enter on the focused \"Nájdi maximum\" starts the walkthrough"):
        press(max_button)
    pump(60, lambda: win.label_starting("Maximum je: ") is not None and not running(win))
    want = "Maximum je: %d" % max(values)
    result = win.label_starting("Maximum je: ")
    check(result is not None and result.name == want, "the result line reads %r" % want)
    pump(3, lambda: want in rec.texts(t_start))
    pump(1.5)
    spoken = rec.texts(t_start)
    check(spoken == [want], "at pace 0 only the result is spoken", "spoken: %s" % spoken)
    pump(2, lambda: pyatspi.STATE_FOCUSED in states(max_button))
    check(pyatspi.STATE_FOCUSED in states(max_button),
          "the focus is back on \"Nájdi maximum\" after the walkthrough",
          "focus events since the start: %s" % rec.focus_names(t_start))

    check(proc.poll() is None, "the program is still running")

    print("# the closing message holds back PAUSE, and OK ends the program")
    close_box_blocks_pause(win, proc)
    print("# the end of a walkthrough, again and again")
    repeated_ends(program, rec, int(os.environ.get("MINMAX_ATSPI_RUNS", "10")))
    print("# %d failed" % len(failures) if failures else "# all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
