"""What a screen reader finds of the running dictionary over the AT-SPI bus.

accessibility.py <window id>: the program runs on $DISPLAY with accessibility on, and the session bus
leads to the accessibility bus. Checks the window's role and name, the role and name of every input
and button, and the path of the focus as Tab is pressed on the Search page.
"""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

Role = Atspi.Role
State = Atspi.StateType
TITLE = "LERUTAPHO Sesotho Dictionary"

# Every control a user can type into, press or move through, as a screen reader names it: exactly one
# of each. The two Search buttons are told apart by their names.
CONTROLS = [
    (Role.TEXT, "English term"),
    (Role.PUSH_BUTTON, "Search English"),
    (Role.TEXT, "Sesotho term"),
    (Role.PUSH_BUTTON, "Search Sesotho"),
    (Role.PUSH_BUTTON, "Copy entry"),
    (Role.TABLE, "Results"),
    (Role.CHECK_BOX, "Whole word search"),
    (Role.TABLE, "Noun classes"),
    (Role.TEXT, "Sources"),
]
INPUT_ROLES = {Role.TEXT, Role.PUSH_BUTTON, Role.CHECK_BOX, Role.TABLE, Role.PAGE_TAB_LIST}

# The focus when the window opens (the page tabs, named by the page showing), then after each Tab.
TABS = (Role.PAGE_TAB_LIST, "Search")
TAB_CYCLE = [
    (Role.TEXT, "English term"),
    (Role.PUSH_BUTTON, "Search English"),
    (Role.TEXT, "Sesotho term"),
    (Role.PUSH_BUTTON, "Search Sesotho"),
    (Role.TABLE, "Results"),
    (Role.CHECK_BOX, "Whole word search"),
    TABS,
]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, file=sys.stderr)


def poll(probe, seconds):
    """Calls probe() until it gives something other than None or the time is up; the last answer."""
    deadline = time.monotonic() + seconds
    while (found := probe()) is None and time.monotonic() < deadline:
        time.sleep(0.05)
    return found


def find_application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "Lerutapho":
            # The focus moves under us: ask the program each time rather than a cache.
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


def key(accessible):
    return (accessible.get_role(), accessible.get_name()) if accessible is not None else None


def describe(pair):
    return f"{pair[0].value_nick} '{pair[1]}'" if pair else "nothing"


def descendants(root):
    """The accessibles below root. A table stands for its cells and the page tabs for their tabs."""
    for i in range(root.get_child_count()):
        child = root.get_child_at_index(i)
        if child is None:
            continue
        yield child
        if child.get_role() not in (Role.TABLE, Role.PAGE_TAB_LIST):
            yield from descendants(child)


def focused_input(frame):
    # The page control reports the focus of its tabs as its own, so look among the inputs only.
    for accessible in descendants(frame):
        if accessible.get_role() in INPUT_ROLES and accessible.get_state_set().contains(State.FOCUSED):
            return key(accessible)
    return None


def focus_reaches(frame, expected, seconds):
    """Whether the focus is on the expected input within the time; the focus moves asynchronously."""
    return poll(lambda: True if focused_input(frame) == expected else None, seconds) is not None


def main():
    window = sys.argv[1]
    app = poll(find_application, 20)
    if app is None:
        fail("the program did not appear on the accessibility bus")
        return

    frames = [app.get_child_at_index(i) for i in range(app.get_child_count())]
    if len(frames) != 1:
        fail(f"the program has {len(frames)} top-level accessibles, expected its one window")
        return
    frame = frames[0]
    if key(frame) != (Role.FRAME, TITLE):
        fail(f"the window is {describe(key(frame))}, expected frame '{TITLE}'")

    inputs = [a for a in descendants(frame) if a.get_role() in INPUT_ROLES]
    found = [key(a) for a in inputs]
    for control in CONTROLS:
        if found.count(control) != 1:
            fail(f"{found.count(control)} accessibles are {describe(control)}, expected one")
    # Hidden pages and the never-shown word store grid aside, nothing the user meets goes unnamed.
    for accessible in inputs:
        if not accessible.get_name() and accessible.get_state_set().contains(State.SHOWING):
            fail(f"a {accessible.get_role_name()} has no name")

    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    if not focus_reaches(frame, TABS, 10):
        fail(f"when the window opens the focus is on {describe(focused_input(frame))}, expected {describe(TABS)}")
        return
    for expected in TAB_CYCLE:
        subprocess.run(["xdotool", "key", "--clearmodifiers", "Tab"], check=True)
        if not focus_reaches(frame, expected, 5):
            fail(f"after Tab the focus is on {describe(focused_input(frame))}, expected {describe(expected)}")
            return


main()
if failures:
    sys.exit(1)
print(f"PASS: frame '{TITLE}', {len(CONTROLS)} named controls, a Tab cycle of {len(TAB_CYCLE)} steps")
