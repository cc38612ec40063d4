#!/usr/bin/python3
"""Reads an application's accessible tree from the AT-SPI bus and acts on it, as a screen
reader does, through libatspi.

Usage: atspi_tree.py APPLICATION SECONDS STEP...

STEP is one of
    wait:ROLE:NAME[:STATE]  waits until an object with that role and name (and state) shows
    press:ROLE:NAME         does the first action of the first object with that role and name
    dump                    prints the tree below the application, one line per object,
                            depth first, after a line "== dump N":
                            depth<TAB>role<TAB>name<TAB>description<TAB>state,state,...

Each wait waits up to SECONDS. Exits 1 with the reason and the tree last seen on standard
error when a step cannot be done, 2 when the bus cannot be read at all.
"""

import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The states a reader announces that the caller checks; the others are left out.
STATES = {
    Atspi.StateType.SHOWING: "showing",
    Atspi.StateType.ENABLED: "enabled",
    Atspi.StateType.FOCUSABLE: "focusable",
    Atspi.StateType.CHECKED: "checked",
    Atspi.StateType.SELECTED: "selected",
    Atspi.StateType.SELECTABLE: "selectable",
}


class Failed(Exception):
    pass


def field(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


def states(accessible):
    held = accessible.get_state_set()
    return [name for state, name in STATES.items() if held.contains(state)]


def walk(accessible, depth, out):
    """Appends (depth, role, name, description, states, object) for every object below."""
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is None:
            continue
        out.append((depth, child.get_role_name(), field(child.get_name()),
                    field(child.get_description()), states(child), child))
        walk(child, depth + 1, out)


def application(name):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_name() == name:
            return app
    return None


def text(tree):
    return "\n".join("%d\t%s\t%s\t%s\t%s" % (d, r, n, t, ",".join(s))
                     for d, r, n, t, s, _ in tree)


class Reader:
    def __init__(self, name, seconds):
        self.name = name
        self.seconds = seconds
        self.last = "%s is not on the desktop of the AT-SPI bus" % name

    def tree(self):
        app = application(self.name)
        if app is None:
            return None
        app.clear_cache()  # each question goes to the application, not to older answers
        out = []
        walk(app, 0, out)
        self.last = text(out) or "%s is on the bus without children" % self.name
        return out

    def find(self, role, name, state=None):
        """The first matching object, waiting for it up to the time given."""
        deadline = time.monotonic() + self.seconds
        while True:
            try:
                for _, r, n, _, s, obj in self.tree() or []:
                    if r == role and n == name and (state is None or state in s):
                        return obj
            except GLib.Error as error:
                self.last = "reading the bus failed: %s" % error.message
            if time.monotonic() > deadline:
                raise Failed("no %s named '%s'%s within %g s; the tree last seen:\n%s" % (
                    role, name, " with state " + state if state else "", self.seconds,
                    self.last))
            time.sleep(0.1)


def main():
    name, seconds, steps = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
    Atspi.init()
    Atspi.set_timeout(2000, 4000)
    reader = Reader(name, seconds)
    dumps = 0
    try:
        for step in steps:
            kind, _, rest = step.partition(":")
            if kind == "wait":
                reader.find(*rest.split(":"))
            elif kind == "press":
                target = reader.find(*rest.split(":"))
                if target.get_n_actions() < 1 or not target.do_action(0):
                    raise Failed("%s offers no action that it does" % rest)
            elif kind == "dump":
                dumps += 1
                print("== dump %d" % dumps)
                print(text(reader.tree() or []))
            else:
                raise Failed("unknown step %s" % step)
    except Failed as failure:
        print("%s: %s" % (step, failure), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except GLib.Error as error:
        print("the AT-SPI bus cannot be read: %s" % error.message, file=sys.stderr)
        sys.exit(2)
