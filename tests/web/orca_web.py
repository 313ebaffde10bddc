#!/usr/bin/python3
"""Lets the Orca screen reader listen to the web page in Chromium, and writes what Orca said.
Run by orca-web.sh inside tests/atspi/orca-session.sh.

Usage: orca_web.py PAGE.html OUT_DIR

Phases, over 4, 9, 1: a minimum walkthrough at pace 1500 started by Space on its button, with no
key pressed while it runs; the same paused by F8, stepped by F8 and Shift+F8, F2, then played on;
a maximum walkthrough at pace 0 started by Enter; Tab twice. OUT_DIR gets orca-debug.log and
speech.txt (Orca's SPEECH OUTPUT lines by phase, and events it skipped as duplicates).
"""

import os
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "atspi"))
from orca_drive import listen, now, step_keys  # noqa: E402
from test_atspi import KEY_RETURN, KEY_SPACE, KEY_TAB, key, pump, sensitive  # noqa: E402
import pyatspi  # noqa: E402


def find(acc, role, name, depth=0):
    """The first object below `acc` with this role and name, or None."""
    if acc is None or depth > 40:
        return None
    try:
        if acc.getRole() == role and acc.name == name:
            return acc
        for child in acc:
            hit = find(child, role, name, depth + 1)
            if hit is not None:
                return hit
    except Exception:  # an object gone while it was read
        return None
    return None


def page_document(seconds):
    found = []

    def look():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and "hromium" in (app.name or ""):
                doc = find(app, pyatspi.ROLE_DOCUMENT_WEB, "Nájdenie minima, maxima")
                if doc is not None and find(doc, pyatspi.ROLE_PUSH_BUTTON, "NAPLŇ") is not None:
                    found.append(doc)
                    return True
        return False

    pump(seconds, look)
    return found[0] if found else None


def start_on(doc, name, keysym, pace_ms):
    """Focuses the button `name` and presses `keysym` on it; waits until the walkthrough ends."""
    button = find(doc, pyatspi.ROLE_PUSH_BUTTON, name)
    button.queryComponent().grabFocus()
    pump(2)
    key(keysym)
    pause = find(doc, pyatspi.ROLE_PUSH_BUTTON, "PAUSE")
    if pace_ms:
        pump(3, lambda: sensitive(pause))
    return pause


def main():
    page, out = sys.argv[1], sys.argv[2]
    work = os.environ["MINMAX_ATSPI_WORK"]

    def play(phases, started):
        url = pathlib.Path(page).resolve().as_uri()
        started.append(subprocess.Popen(
            ["chromium", "--no-sandbox", "--no-first-run", "--disable-gpu",
             "--force-renderer-accessibility", "--user-data-dir=" + tempfile.mkdtemp(dir=work),
             "--window-size=900,700", url + "?pace=1500&n=4,9,1"],
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(out, "chromium.err"), "w")))
        doc = page_document(60)
        if doc is None:
            print("the page did not appear on the accessibility bus", file=sys.stderr)
            return False
        pump(4)

        phases.append(("minimum over 4, 9, 1 at pace 1500, Space on Nájdi minimum, no key "
                       "pressed", now()))
        pause = start_on(doc, "Nájdi minimum", KEY_SPACE, 1500)
        pump(40, lambda: not sensitive(pause))
        pump(6)

        phases.append(("step mode at pace 1500: F8 (pause), F8 three times, Shift+F8, F2, Space "
                       "on PLAY", now()))
        pause = start_on(doc, "Nájdi minimum", KEY_SPACE, 1500)
        step_keys()
        play = find(doc, pyatspi.ROLE_PUSH_BUTTON, "PLAY")
        if play is not None:
            play.queryComponent().grabFocus()
            pump(2)
            key(KEY_SPACE)
        pump(40, lambda: not sensitive(find(doc, pyatspi.ROLE_PUSH_BUTTON, "PAUSE") or pause))
        pump(6)

        phases.append(("maximum over 4, 9, 1 at pace 0, Enter on Nájdi maximum", now()))
        slider = find(doc, pyatspi.ROLE_SLIDER, "Rýchlosť v milisekundách")
        slider.queryValue().currentValue = 0
        pump(2)
        start_on(doc, "Nájdi maximum", KEY_RETURN, 0)
        pump(8)
        # Orca writes its log in blocks: a last move lets the block above reach the file.
        phases.append(("Tab twice", now()))
        key(KEY_TAB)
        key(KEY_TAB)
        pump(6)
        phases.append(("end", now()))

    return listen(out, play)


if __name__ == "__main__":
    sys.exit(main())
