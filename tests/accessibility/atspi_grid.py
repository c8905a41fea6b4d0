"""The editor's swatch grid as Orca finds it over AT-SPI.

Started by run_atspi_check on a display and a session bus of its own: starts the accessibility
bus and the editor with a palette, walks the editor's tree to the table of 256 cells, reads a
cell's name and states, marks entries by the cell's action and by keys (xdotool), and checks the
events a screen reader hears. Prints what it found and exits 1 at the first failure.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WORK = os.environ["PALVIX_WORK"]
EDITOR = os.environ["PALVIX_EDITOR"]
LAUNCHER = os.environ["ATSPI_BUS_LAUNCHER"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, probe, seconds=40):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree changes under us while the window starts
            found = None
        if found:
            return found
        time.sleep(0.2)
    fail("no " + what + " after %d s" % seconds)


def palette_bytes():
    # Entry i: a colour of its own; entry 12 pure red (stored bytes 00 F8, read back 248, 0, 0).
    data = bytearray()
    for i in range(256):
        word = (i * 2654435761) & 0xFFFF
        data += bytes((word & 0xFF, word >> 8))
    data[24:26] = bytes((0x00, 0xF8))
    return bytes(data)


def shown_colour(data, i):
    # A little-endian RGB565 word, read back with the low bits clear.
    word = data[2 * i] | data[2 * i + 1] << 8
    return ((word >> 11) << 3, ((word >> 5) & 63) << 2, (word & 31) << 3)


def cell_name(data, i):
    return "№%d: %d, %d, %d" % ((i,) + shown_colour(data, i))


def find(root, predicate, depth=0):
    if predicate(root):
        return root
    if depth > 12:
        return None
    for index in range(root.childCount):
        child = root.getChildAtIndex(index)
        if child is None:
            continue
        found = find(child, predicate, depth + 1)
        if found:
            return found
    return None


def editor_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and "palvix" in (app.name or "").lower():
            return app
    return None


def is_grid(accessible):
    return accessible.getRole() == pyatspi.ROLE_TABLE and accessible.childCount == 256


def has(accessible, state):
    return accessible.getState().contains(state)


def main():
    bus = subprocess.Popen([LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    time.sleep(1)
    data = palette_bytes()
    path = os.path.join(WORK, "grid.col")
    with open(path, "wb") as out:
        out.write(data)
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    environment.pop("QT_SCALE_FACTOR", None)
    editor = subprocess.Popen([EDITOR, path], env=environment, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    try:
        check(data)
    finally:
        editor.terminate()
        editor.wait(10)
        bus.terminate()
        bus.wait(10)


def check(data):
    app = wait_for("palvix application on the AT-SPI bus", editor_app)
    print("application:", app.name)
    grid = wait_for("table of 256 cells", lambda: find(app, is_grid))
    print("grid:", grid.name, "-", grid.getRoleName(), grid.childCount, "cells")
    if grid.name != "Палитра":
        fail("the grid is named %r" % grid.name)
    table = grid.queryTable()
    if (table.nRows, table.nColumns) != (8, 32):
        fail("the table has %d rows and %d columns" % (table.nRows, table.nColumns))

    cell = table.getAccessibleAt(0, 12)
    print("cell 12:", cell.name, "-", cell.getRoleName())
    if cell.name != cell_name(data, 12) or cell.name != "№12: 248, 0, 0":
        fail("cell 12 is named %r, expected %r" % (cell.name, cell_name(data, 12)))
    for i in (0, 100, 255):
        other = grid.getChildAtIndex(i)
        if other.name != cell_name(data, i):
            fail("cell %d is named %r, expected %r" % (i, other.name, cell_name(data, i)))
    print("cell 12 states:", sorted(pyatspi.stateToString(s) for s in cell.getState().getStates()))
    # Qt 6.4's bridge does not pass "checkable" on (later versions do); "checked" it does.
    if has(cell, pyatspi.STATE_CHECKED) or not has(cell, pyatspi.STATE_FOCUSABLE):
        fail("cell 12 is not an unchecked, focusable cell")

    # Marked by the cell's own action, as a screen reader's command does.
    action = cell.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    print("cell actions:", names)
    toggle = [i for i, name in enumerate(names) if name.lower() == "toggle"]
    if not toggle:
        fail("cell 12 has no toggle action")
    action.doAction(toggle[0])
    wait_for("checked state on cell 12", lambda: has(cell, pyatspi.STATE_CHECKED))
    print("cell 12 checked after its toggle action")
    listed = find(app, lambda a: a.getRole() == pyatspi.ROLE_LIST_ITEM and
                  (a.name or "").startswith("№12;"))
    if listed is None or not has(listed, pyatspi.STATE_CHECKED):
        fail("the list's entry 12 is not checked after the cell's toggle")
    print("list item:", listed.name, "checked")

    # The other controls a reader names: buttons, the RED / GREEN / BLUE % boxes, the list.
    for role, name in ((pyatspi.ROLE_PUSH_BUTTON, "Выбрать все"),
                       (pyatspi.ROLE_SPIN_BUTTON, "RED %"),
                       (pyatspi.ROLE_LIST, "Список цветов")):
        control = find(app, lambda a, r=role, n=name: a.getRole() == r and a.name == n)
        if control is None or not control.description:
            fail("no control named %r with a description" % name)
        print("%s %r: %s" % (control.getRoleName(), control.name, control.description))

    # By keys on the real window, hearing what Orca hears.
    heard = []
    def listen(event):
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_TABLE_CELL:
            heard.append((event.type, event.source.name, event.detail1))
    pyatspi.Registry.registerEventListener(
        listen, "object:state-changed:focused", "object:state-changed:checked")
    window = subprocess.run(["xdotool", "search", "--sync", "--name", "^Palvix"],
                            capture_output=True, text=True).stdout.split()
    if not window:
        fail("xdotool finds no Palvix window")

    def press():
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]])
        subprocess.run(["xdotool", "key", "--delay", "100", "Right", "space", "shift+Right"])
        return False

    expected = [("object:state-changed:focused", cell_name(data, 1), 1),
                ("object:state-changed:checked", cell_name(data, 1), 1),
                ("object:state-changed:focused", cell_name(data, 2), 1),
                ("object:state-changed:checked", cell_name(data, 2), 1)]
    # Listening stops once every event has come, or after a while on a machine busy enough
    # to hold the keys back; a fixed wait failed there.
    deadline = time.monotonic() + 30
    def heard_all_or_late():
        if all(event in heard for event in expected) or time.monotonic() > deadline:
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(1000, press)
    GLib.timeout_add(200, heard_all_or_late)
    pyatspi.Registry.start()
    first, second = grid.getChildAtIndex(1), grid.getChildAtIndex(2)
    print("heard:", heard)
    if not has(first, pyatspi.STATE_CHECKED) or not has(second, pyatspi.STATE_CHECKED):
        fail("Right, Space and Shift+Right did not mark entries 1 and 2")
    if not has(second, pyatspi.STATE_FOCUSED) or has(first, pyatspi.STATE_FOCUSED):
        fail("entry 2 is not the focused cell after Shift+Right")
    for event in expected:
        if event not in heard:
            fail("no event %r" % (event,))
    print("PASS")


if __name__ == "__main__":
    main()
