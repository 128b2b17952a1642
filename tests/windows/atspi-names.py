#!/usr/bin/python3
"""What a screen reader finds of a program through AT-SPI: for each window of
the application named on the command line, "WINDOW <name>", then one line for
each object that can take the focus and is showing, "<role>|<name>|<description>|<states>"
(states: "checked" or nothing). The parts of a combo box (its list and edit
field) and the rows of lists are left out: they are read with their box.
With --all, every object of the window that is showing, whether it takes the
focus or not; a document's line has a fifth part, the start of its text (up
to 80 characters, white space as single spaces).
Exit status 2 when the application is not on the bus."""
import sys

import pyatspi

DOCUMENT_START_CHARS = 80


def line(obj, state):
    checked = "checked" if state.contains(pyatspi.STATE_CHECKED) else ""
    description = " ".join(obj.description.split())
    parts = [obj.getRoleName(), obj.name, description, checked]
    if obj.getRole() == pyatspi.ROLE_DOCUMENT_FRAME:
        try:
            text = obj.queryText()
            parts.append(" ".join(text.getText(0, -1).split())[:DOCUMENT_START_CHARS])
        except NotImplementedError:
            parts.append("")
    return "|".join(parts)


def found(obj, out, everything):
    try:
        state = obj.getState()
        role = obj.getRole()
    except Exception:  # an object gone meanwhile
        return
    if role in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL):
        return
    showing = state.contains(pyatspi.STATE_SHOWING)
    if showing and (everything or state.contains(pyatspi.STATE_FOCUSABLE)):
        out.append(line(obj, state))
    if role == pyatspi.ROLE_COMBO_BOX:
        return
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            found(child, out, everything)


def main():
    everything = "--all" in sys.argv[2:]
    present = False
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != sys.argv[1]:
            continue
        present = True
        for window in app:
            lines = []
            for i in range(window.childCount):
                child = window.getChildAtIndex(i)
                if child is not None:
                    found(child, lines, everything)
            print("WINDOW " + window.name)
            for text in lines:
                print(text)
    return 0 if present else 2


if __name__ == "__main__":
    sys.exit(main())
