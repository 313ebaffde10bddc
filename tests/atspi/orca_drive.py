#!/usr/bin/python3
"""Plays a short session with the Orca screen reader listening, and writes what Orca said.
Run by orca-run.sh inside orca-session.sh.

Usage: orca_drive.py PATH/TO/minmax OUT_DIR
       MINMAX_ORCA_RUNS=10 [MINMAX_ORCA_PACE=0] orca_drive.py PATH/TO/minmax OUT_DIR   (see repeat_ends)
       MINMAX_ORCA_PREDICT=10 orca_drive.py PATH/TO/minmax OUT_DIR   (only the predicting phases, 10
       times each, with how often each sentence was said)

Phases: Tab through the idle window; three minimum walkthroughs over 4, 9, 1 at pace 1000 started
by Space, with no key pressed while they run; one in step mode (F8 to pause, F8 three times,
Shift+F8, F2, then PLAY); three maximum walkthroughs over the same entries at pace 0 started by
Enter; then, with the program started anew with --predict, three walkthroughs with N and A pressed
at the two questions and three with Space on "Áno (A)" at each. OUT_DIR gets orca-debug.log (Orca's
own debug log) and speech.txt (its SPEECH OUTPUT lines, by phase, the events Orca skipped as
duplicates, and how often each sentence of the predicting phases was said).
"""

import datetime
import os
import re
import subprocess
import sys


import pyatspi
from test_atspi import (KEY_A, KEY_F2, KEY_F8, KEY_N, KEY_RETURN, KEY_SPACE, KEY_TAB, PREDICT_QUESTIONS,
                        TAB_ORDER, Window, activate, add_entry, find_app, focus_on, key, press, pump,
                        running, set_pace, stop)

# Orca's log lines start with the time of day; its file is written in blocks, so the phases
# are told apart by these times, not by the file's size.
SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)' ?\{")
SKIPPED = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - .*[Dd]uplicate")


def now():
    return datetime.datetime.now().strftime("%H:%M:%S.%f")


def write_speech(log_path, phases, out):
    """Writes OUT/speech.txt from Orca's log: what it said in each phase, and prints it."""
    with open(log_path, encoding="utf-8", errors="replace") as f:
        lines = f.readlines()
    spoken = [m.groups() for m in map(SPEECH.match, lines) if m]
    skipped = [m.group(1) for m in map(SKIPPED.match, lines) if m]
    with open(os.path.join(out, "speech.txt"), "w") as f:
        for (name, start), (_, end) in zip(phases, phases[1:]):
            f.write("== %s\n" % name)
            for when, text in spoken:
                if start <= when < end:
                    f.write(text + "\n")
            dropped = [when for when in skipped if start <= when < end]
            if dropped:
                f.write("(%d events skipped as duplicates)\n" % len(dropped))
    print(open(os.path.join(out, "speech.txt")).read())


def tab_through(win):
    focus_on(win, None, win.button("NAPLŇ"))
    pump(1.5)
    for _ in TAB_ORDER:
        key(KEY_TAB)
        pump(1.5)


def walkthrough(win, pace, button, keysym):
    """Starts a walkthrough by a key on its focused button and waits until Orca has had its say."""
    set_pace(win, pace)
    focus_on(win, None, win.button(button))
    pump(1.5)
    key(keysym)
    pump(2, lambda: running(win))
    pump(60, lambda: not running(win))
    pump(4)


def step_keys():
    """F8 to pause, F8 three times, Shift+F8, F2: each given time to be said."""
    key(KEY_F8)
    pump(4)
    for _ in range(3):
        key(KEY_F8)
        pump(4)
    key(KEY_F8, shift=True)
    pump(4)
    key(KEY_F2)
    pump(6)


def step_mode(win):
    """A minimum walkthrough paused by F8 and gone through by keys, then played to its end."""
    set_pace(win, 1000)
    focus_on(win, None, win.button("Nájdi minimum"))
    pump(1.5)
    key(KEY_SPACE)
    pump(2, lambda: running(win))
    step_keys()
    key(KEY_SPACE)  # the focus is on PLAY
    pump(60, lambda: not running(win))
    pump(6)


# Walkthroughs over 4, 9, 1 at pace 1000 with "Tipovanie A/N" checked: how the two questions are
# answered, and what should be heard besides the questions.
PREDICT_WAYS = [
    ("N and A pressed at the questions, the focus on PAUSE", [("key", KEY_N), ("key", KEY_A)],
     ["Správne: 9 nie je menšie ako 4.", "Správne: 1 je menšie ako 4.",
      "Minimum je: 1 Správne odpovede: 2 z 2."]),
    ("Space on \"Áno (A)\" at each question", [("button", "Áno (A)"), ("button", "Áno (A)")],
     ["Nesprávne: 9 nie je menšie ako 4.", "Správne: 1 je menšie ako 4.",
      "Minimum je: 1 Správne odpovede: 1 z 2."]),
]


def predicting(win, answers):
    """A minimum walkthrough started by Space on its button; each question is given time to be said,
    then answered by a key wherever the focus is, or by Space on an answer button given the focus."""
    focus_on(win, None, win.button("Nájdi minimum"))
    pump(1.5)
    key(KEY_SPACE)
    pump(2, lambda: running(win))
    for (question, _), (kind, answer) in zip(PREDICT_QUESTIONS, answers):
        pump(30, lambda: win.find(pyatspi.ROLE_LABEL, question) is not None)
        pump(4)
        if kind == "button":
            focus_on(win, None, win.button(answer))
            pump(2)
            answer = KEY_SPACE
        key(answer)
    pump(60, lambda: not running(win))
    pump(6)


def predict_phases(win, phases, runs):
    """Each way of answering, `runs` times; returns each phase's name with what it should say."""
    wanted = []
    for name, answers, told in PREDICT_WAYS:
        for run in range(1, runs + 1):
            phase = "predicting over 4, 9, 1 at pace 1000, %s (run %d)" % (name, run)
            phases.append((phase, now()))
            wanted.append((phase, [q for _, q in PREDICT_QUESTIONS] + told))
            predicting(win, answers)
    return wanted


def count_heard(out, wanted):
    """Appends to speech.txt, and prints, how often each sentence of the predicting phases was said."""
    said = dict(part.split("\n", 1) for part in
                open(os.path.join(out, "speech.txt")).read().split("== ")[1:] if "\n" in part)
    lines = []
    for name, _, told in PREDICT_WAYS:
        runs = [said.get(phase, "") for phase, _ in wanted if name in phase]
        for text in [q for _, q in PREDICT_QUESTIONS] + told:
            lines.append("%s: %r said in %d of %d runs\n" % (
                name, text, sum(1 for r in runs if text in r), len(runs)))
    with open(os.path.join(out, "speech.txt"), "a") as f:
        f.writelines(lines)
    print("".join(lines), end="")


def start_predicting(started, program):
    """The program started anew with the box checked and 4, 9, 1 in its list, the one before ended."""
    if started:
        stop(started[-1])
        pump(2)
    return start(started, [program, "--predict", "--pace", "1000", "4", "9", "1"])


def listen(out, play):
    """Starts Orca, lets it load, and runs play(phases, started): play appends (name, time of day)
    to phases as each starts, appends the processes it starts to started, and returns False when
    the session could not be played. Then ends them and Orca, and writes what Orca said."""
    os.makedirs(out, exist_ok=True)
    log_path = os.path.join(out, "orca-debug.log")
    prefs = os.path.join(os.environ["MINMAX_ATSPI_WORK"], "orca-prefs")
    orca = subprocess.Popen(["orca", "--replace", "-u", prefs, "--debug-file", log_path],
                            stdout=subprocess.DEVNULL, stderr=open(os.path.join(out, "orca.err"), "w"))
    phases, started = [], []
    try:
        # Orca loads its scripts and settings before it listens.
        pump(20, lambda: os.path.exists(log_path))
        pump(8)
        if play(phases, started) is False:
            return 1
    finally:
        for proc in reversed(started):
            stop(proc)
        stop(orca)
    write_speech(log_path, phases, out)
    return 0


def start(started, command):
    """Starts the program and makes its window the active one; None if it did not appear."""
    started.append(subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    frame = find_app(30)
    if frame is None:
        print("the program's window did not appear", file=sys.stderr)
        return None
    activate(frame)
    return Window(frame)


def repeat_ends(program, out, runs, pace):
    """MINMAX_ORCA_RUNS=N: only the end of a walkthrough, N times at MINMAX_ORCA_PACE (0 unless
    told): "Nájdi minimum" pressed through its action with the focus on it, no key pressed, over
    30 entries at pace 0 and over 4, 9, 1 at any other. Counts the runs in which Orca said the
    result, and those in which it was the last thing said."""
    entries = [str(51 + (i * 37) % 101) for i in range(30)] if pace == 0 else ["4", "9", "1"]
    result = "Minimum je: %d" % min(int(e) for e in entries)

    def play(phases, started):
        win = start(started, [program, "--pace", str(pace)] + entries)
        if win is None:
            return False
        button = win.button("Nájdi minimum")
        pump(2)
        for run in range(1, runs + 1):
            focus_on(win, None, button)
            pump(2)
            phases.append(("run %d: minimum over %d entries at pace %d, pressed through its action"
                           % (run, len(entries), pace), now()))
            press(button)
            pump(5, lambda: running(win))
            pump(120, lambda: not running(win))
            pump(6)
        phases.append(("end", now()))

    status = listen(out, play)
    if status:
        return status
    said = open(os.path.join(out, "speech.txt")).read().split("== ")[1:]
    heard = sum(1 for phase in said if result in phase)
    last = sum(1 for phase in said
               if phase.strip().splitlines() and result in phase.strip().splitlines()[-1])
    summary = "%s heard in %d of %d runs at pace %d, the last thing said in %d\n" % (
        result, heard, len(said), pace, last)
    with open(os.path.join(out, "speech.txt"), "a") as f:
        f.write(summary)
    print(summary, end="")
    return status


def main():
    program, out = sys.argv[1], sys.argv[2]
    wanted = []
    if os.environ.get("MINMAX_ORCA_PREDICT"):
        def play_predicting(phases, started):
            win = start_predicting(started, program)
            if win is None:
                return False
            pump(2)
            wanted.extend(predict_phases(win, phases, int(os.environ["MINMAX_ORCA_PREDICT"])))
            phases.append(("end", now()))

        status = listen(out, play_predicting)
        if not status:
            count_heard(out, wanted)
        return status
    if os.environ.get("MINMAX_ORCA_RUNS"):
        return repeat_ends(program, out, int(os.environ["MINMAX_ORCA_RUNS"]),
                           int(os.environ.get("MINMAX_ORCA_PACE", "0")))

    def play(phases, started):
        win = start(started, [program])
        if win is None:
            return False
        for entry in ("4", "9", "1"):
            add_entry(win, entry, KEY_RETURN)
        pump(2)

        # The trace table is in the tab order once a walkthrough has shown it, so Tab runs twice:
        # before any walkthrough, and again at the end.
        phases.append(("Tab through the idle window, from NAPLŇ", now()))
        tab_through(win)
        for run in (1, 2, 3):
            phases.append(("minimum over 4, 9, 1 at pace 1000, Space on Nájdi minimum, no key "
                           "pressed (run %d)" % run, now()))
            walkthrough(win, 1000, "Nájdi minimum", KEY_SPACE)
            pump(6)
        phases.append(("step mode: minimum at pace 1000, F8 (pause), F8 three times, Shift+F8, "
                       "F2, Space on PLAY", now()))
        step_mode(win)
        for run in (1, 2, 3):
            phases.append(("maximum over 4, 9, 1 at pace 0, Enter on Nájdi maximum (run %d)" % run,
                           now()))
            walkthrough(win, 0, "Nájdi maximum", KEY_RETURN)
        phases.append(("Tab through the window after the walkthroughs, from NAPLŇ", now()))
        tab_through(win)
        win = start_predicting(started, program)
        if win is None:
            return False
        pump(2)
        wanted.extend(predict_phases(win, phases, 3))
        phases.append(("end", now()))

    status = listen(out, play)
    if not status:
        count_heard(out, wanted)
    return status


if __name__ == "__main__":
    sys.exit(main())
