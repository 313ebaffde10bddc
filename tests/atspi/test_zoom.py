#!/usr/bin/python3
"""Starts the real program with and without --zoom on a virtual display and measures what the
display gets: the window and a message box, in the display's own pixels. Run inside
tests/atspi/session.sh, which gives the display and the accessibility bus the box is opened
through.

Usage: test_zoom.py PATH/TO/minmax
"""

import ctypes
import ctypes.util
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_atspi as atspi  # noqa: E402  (its helpers, once the path holds it)

IS_VIEWABLE = 2


class _Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


def shown_windows():
    """The sizes of the windows shown on the display, as (width, height) in its pixels; there is
    no window manager, so each is a child of the root."""
    x = ctypes.CDLL(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                             ctypes.POINTER(ctypes.c_uint)]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                       ctypes.POINTER(_Attributes)]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(None)
    if not display:
        return []
    try:
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, n = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not x.XQueryTree(display, x.XDefaultRootWindow(display), ctypes.byref(root),
                            ctypes.byref(parent), ctypes.byref(children), ctypes.byref(n)):
            return []
        sizes = []
        for i in range(n.value):
            a = _Attributes()
            if x.XGetWindowAttributes(display, children[i], ctypes.byref(a)) and \
                    a.map_state == IS_VIEWABLE:
                sizes.append((a.width, a.height))
        if children:
            x.XFree(children)
        return sizes
    finally:
        x.XCloseDisplay(display)


def measure(program, zoom, env):
    """The window's size and a message box's, with the program started at `zoom` (None: without
    the option); None where one did not show."""
    arguments = [program, "--pace", "0"] + ([] if zoom is None else ["--zoom", str(zoom)]) + ["x"]
    log = open(os.path.join(os.environ.get("MINMAX_ATSPI_WORK", "/tmp"), "zoom.log"), "a")
    proc = subprocess.Popen(arguments, stdout=log, stderr=subprocess.STDOUT, env=env)
    try:
        frame = atspi.find_app(30)
        if not atspi.check(frame is not None, "the window appears (%s)" % arguments[1:]):
            return None, None
        found = []
        atspi.pump(5, lambda: found.append(shown_windows()) or len(found[-1]) == 1)
        window = found[-1][0] if found and len(found[-1]) == 1 else None
        # "x" is no number: the walkthrough stops at once with a message box.
        atspi.press(atspi.Window(frame).button("Nájdi minimum"))
        atspi.pump(10, lambda: found.append(shown_windows()) or len(found[-1]) == 2)
        others = [s for s in found[-1] if s != window]
        return window, others[0] if len(others) == 1 else None
    finally:
        atspi.stop(proc)
        log.close()


def twice(small, large):
    """`large` is twice `small` in each direction: the window exactly, as its layout is fixed; a
    box within a few pixels, as its text's width is measured at each size's own resolution."""
    return all(abs(2 * s - l) <= 4 for s, l in zip(small, large))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = sys.argv[1]
    plain = dict(os.environ)
    plain.pop("QT_SCALE_FACTOR", None)
    window, box = measure(program, None, plain)
    atspi.note("without --zoom: the window %s, the box %s" % (window, box))
    atspi.check(window == (1002, 342), "the window is 1002 by 342 pixels", "it is %s" % (window,))
    atspi.check(box is not None, "a message box shows")
    zoomed_window, zoomed_box = measure(program, 200, plain)
    atspi.note("with --zoom 200: the window %s, the box %s" % (zoomed_window, zoomed_box))
    if window and zoomed_window:
        atspi.check(zoomed_window == (2 * window[0], 2 * window[1]),
                    "--zoom 200 makes the window twice as large",
                    "%s against %s" % (zoomed_window, window))
    if box and zoomed_box:
        atspi.check(twice(box, zoomed_box), "--zoom 200 makes the message box twice as large",
                    "%s against %s" % (zoomed_box, box))
    # A scale factor already set is kept, and the zoom comes on top of it.
    scaled = dict(plain, QT_SCALE_FACTOR="1.5")
    scaled_window, _ = measure(program, 200, scaled)
    atspi.note("with QT_SCALE_FACTOR=1.5 and --zoom 200: the window %s" % (scaled_window,))
    if window:
        atspi.check(scaled_window == (3 * window[0], 3 * window[1]),
                    "QT_SCALE_FACTOR=1.5 and --zoom 200 make the window three times as large",
                    "%s against %s" % (scaled_window, window))
    print("# %d failed" % len(atspi.failures) if atspi.failures else "# all passed")
    return 1 if atspi.failures else 0


if __name__ == "__main__":
    sys.exit(main())
