#!/usr/bin/python3
"""Plays a short session with the Orca screen reader listening, and writes what Orca said.
Run by orca-run.sh inside session.sh.

Usage: orca_drive.py PATH/TO/minmax OUT_DIR

Phases: Tab through the idle window; a minimum walkthrough over 4, 9, 1 at pace 3000 started by
Space; a maximum walkthrough over the same entries at pace 0 started by Enter. OUT_DIR gets
orca-debug.log (Orca's own debug log) and speech.txt (its SPEECH OUTPUT lines, by phase).
"""

import datetime
import os
import re
import subprocess
import sys
import time

import pyatspi

from test_atspi import (KEY_RETURN, KEY_SPACE, KEY_TAB, TAB_ORDER, Window, add_entry, find_app,
                        focus_on, key, pump, running, set_pace, states)

# Orca's log lines start with the time of day; its file is written in blocks, so the phases
# are told apart by these times, not by the file's size.
SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)' ?\{")


def now():
    return datetime.datetime.now().strftime("%H:%M:%S.%f")


def main():
    program, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    log_path = os.path.join(out, "orca-debug.log")
    prefs = os.path.join(os.environ["MINMAX_ATSPI_WORK"], "orca-prefs")
    orca = subprocess.Popen(["orca", "--replace", "-u", prefs, "--debug-file", log_path],
                            stdout=subprocess.DEVNULL, stderr=open(os.path.join(out, "orca.err"), "w"))
    app = None
    phases = []  # (name, offset into the log where it starts)
    try:
        # Orca loads its scripts and settings before it listens.
        pump(20, lambda: os.path.exists(log_path))
        pump(8)
        app = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        frame = find_app(30)
        if frame is None:
            print("the program's window did not appear", file=sys.stderr)
            return 1
        win = Window(frame)
        box = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pyatspi.Registry.generateMouseEvent(box.x + box.width - 8, box.y + box.height - 8, "b1c")
        pump(3, lambda: pyatspi.STATE_ACTIVE in states(frame))
        for entry in ("4", "9", "1"):
            add_entry(win, entry, KEY_RETURN)
        pump(2)

        # The trace table is in the tab order once a walkthrough has shown it, so Tab runs twice:
        # before any walkthrough, and again at the end.
        phases.append(("Tab through the idle window, from NAPLŇ", now()))
        focus_on(win, None, win.button("NAPLŇ"))
        pump(1.5)
        for _ in TAB_ORDER:
            key(KEY_TAB)
            pump(1.5)

        phases.append(("minimum walkthrough over 4, 9, 1 at pace 3000, Space on Nájdi minimum", now()))
        set_pace(win, 3000)
        focus_on(win, None, win.button("Nájdi minimum"))
        pump(1.5)
        key(KEY_SPACE)
        pump(2, lambda: running(win))
        pump(60, lambda: not running(win))
        pump(4)

        phases.append(("maximum walkthrough over 4, 9, 1 at pace 0, Enter on Nájdi maximum", now()))
        set_pace(win, 0)
        focus_on(win, None, win.button("Nájdi maximum"))
        pump(1.5)
        key(KEY_RETURN)
        pump(2, lambda: running(win))
        pump(60, lambda: not running(win))
        pump(4)

        phases.append(("Tab through the window after the walkthroughs, from NAPLŇ", now()))
        focus_on(win, None, win.button("NAPLŇ"))
        pump(1.5)
        for _ in TAB_ORDER:
            key(KEY_TAB)
            pump(1.5)
        phases.append(("end", now()))
    finally:
        for proc in (app, orca):
            if proc is not None and proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait(5)

    with open(log_path, encoding="utf-8", errors="replace") as f:
        spoken = [m.groups() for m in map(SPEECH.match, f) if m]
    with open(os.path.join(out, "speech.txt"), "w") as f:
        for (name, start), (_, end) in zip(phases, phases[1:]):
            f.write("== %s\n" % name)
            for when, text in spoken:
                if start <= when < end:
                    f.write(text + "\n")
    print(open(os.path.join(out, "speech.txt")).read())
    return 0


if __name__ == "__main__":
    sys.exit(main())
