#!/usr/bin/python3
"""Reads Tollo's window over AT-SPI as a screen reader does (libatspi through GObject
introspection), cancels a reminder through its accessible action, walks the reminders with
the keys and edits one through its Edit action and one with Return. Every check prints what it saw; the exit status is 0 only when all of them held.

Usage: atspi_reader.py <window id for xdotool>
"""

import json
import re
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# get_action_name is what Orca calls; its deprecation notice is noise here.
warnings.simplefilter("ignore", DeprecationWarning)

TIMEOUT = 30.0
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def wait_for(condition, timeout=TIMEOUT):
    """Polls `condition` until it returns something true, at most `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except gi.repository.GLib.GError:
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def find_all(node, predicate, found=None):
    found = [] if found is None else found
    if predicate(node):
        found.append(node)
    for child in children(node):
        if child is not None:
            find_all(child, predicate, found)
    return found


def application():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app is not None and app.get_name() == "tollo":
            return app
    return None


def list_named(app, name):
    lists = find_all(app, lambda n: n.get_role() == Atspi.Role.LIST and n.get_name() == name)
    return lists[0] if lists else None


def spoken(node):
    return node.get_name().replace("\u202f", " ")


def item_names(lst):
    return [spoken(child) for child in children(lst)]


def item_texts(lst):
    """What each item's name starts with: the reminder's text."""
    return [name.split(", ")[0] for name in item_names(lst)]


def focused_item(lst):
    for child in children(lst):
        if child.get_state_set().contains(Atspi.StateType.FOCUSED):
            return spoken(child).split(", ")[0]
    return None


def focused_text(app):
    """The text of the focused text field, or None."""
    fields = find_all(app, lambda n: n.get_role() == Atspi.Role.TEXT
                      and n.get_state_set().contains(Atspi.StateType.FOCUSED))
    if not fields:
        return None
    text = fields[0].get_text_iface()
    return text.get_text(0, text.get_character_count()) if text else None


def key(name):
    # Through XTest to the window with the input focus, as a keyboard would.
    subprocess.run(["xdotool", "key", name], check=True)


def main():
    window = sys.argv[1]
    expected = json.loads(sys.stdin.read())
    Atspi.set_timeout(5000, 20000)

    app = wait_for(application)
    if not check(app is not None, "Tollo is on the accessibility bus"):
        return 1
    upcoming = wait_for(lambda: list_named(app, "Upcoming"))
    sent = wait_for(lambda: list_named(app, "Sent"))
    check(upcoming is not None and sent is not None, "both reminder lists are found by role and name")
    if upcoming is None or sent is None:
        return 1

    names = item_names(upcoming)
    check(len(names) == len(expected["upcoming"])
          and all(re.fullmatch(pattern, name) for pattern, name in zip(expected["upcoming"], names)),
          "upcoming items: %s" % names)
    check(all(c.get_role() == Atspi.Role.LIST_ITEM for c in children(upcoming)),
          "each reminder is a list item")
    check(upcoming.get_description() == expected["upcomingDescription"],
          "the list is described: %r" % upcoming.get_description())
    check(len(item_names(sent)) == len(expected["sent"])
          and all(re.fullmatch(p, n) for p, n in zip(expected["sent"], item_names(sent))),
          "sent items: %s" % item_names(sent))

    # Cancel through the accessible action, as a screen reader's action command does.
    target = children(upcoming)[expected["cancelIndex"]]
    actions = [target.get_action_name(i) for i in range(target.get_n_actions())]
    check(actions == ["Edit", "Cancel"], "an upcoming item's actions: %s" % actions)
    sent_actions = [children(sent)[0].get_action_name(i)
                    for i in range(children(sent)[0].get_n_actions())]
    check(sent_actions == ["Edit", "Remove"], "a sent item's actions: %s" % sent_actions)
    target.do_action(actions.index("Cancel"))
    after = wait_for(lambda: item_texts(upcoming) == expected["afterCancel"] and item_texts(upcoming))
    check(after == expected["afterCancel"], "after Cancel: %s" % item_texts(upcoming))

    # The keys: Tab reaches the list, then Down, End, Home and Delete move and cancel.
    # No window manager here: the test gives the window the input focus itself.
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    for _ in range(20):
        if focused_item(upcoming):
            break
        key("Tab")
        wait_for(lambda: focused_item(upcoming), timeout=0.5)
    walk = expected["walk"]
    check(wait_for(lambda: focused_item(upcoming) == walk[0] and walk[0]) == walk[0],
          "Tab reaches the list on: %s" % focused_item(upcoming))
    for step, name in zip(["Down", "End", "Home", "Down", "Delete"], walk[1:]):
        key(step)
        seen = wait_for(lambda: focused_item(upcoming) == name and name)
        check(seen == name, "%s focuses: %s" % (step, focused_item(upcoming)))
    remaining = wait_for(lambda: item_texts(upcoming) == expected["afterDelete"] and item_texts(upcoming))
    check(remaining == expected["afterDelete"], "after Delete: %s" % item_texts(upcoming))

    # Edit through the accessible action: the composer's field takes the focus holding the text,
    # all of it selected, so typing replaces it; Return saves, and the focus is back on the item,
    # which reads with the new text in the same place.
    first = children(upcoming)[0]
    first.do_action([first.get_action_name(i) for i in range(first.get_n_actions())].index("Edit"))
    field = wait_for(lambda: focused_text(app) == "Alpha" and focused_text(app))
    check(field == "Alpha", "Edit opens the text in the focused field: %r" % focused_text(app))
    subprocess.run(["xdotool", "type", "--delay", "20", expected["editedText"]], check=True)
    key("Return")
    edited = expected["afterEdit"]
    seen = wait_for(lambda: item_texts(upcoming) == edited and focused_item(upcoming))
    check(item_texts(upcoming) == edited and seen == edited[0],
          "after Edit, the list %s and the focus on %s" % (item_texts(upcoming), seen))

    # Return on the focused item opens it too; Escape leaves it as it was, back on the item.
    key("Down")
    wait_for(lambda: focused_item(upcoming) == edited[1])
    key("Return")
    opened = wait_for(lambda: focused_text(app) == edited[1] and focused_text(app))
    check(opened == edited[1], "Return opens the focused item: %r" % focused_text(app))
    subprocess.run(["xdotool", "type", "--delay", "20", "not kept"], check=True)
    key("Escape")
    back = wait_for(lambda: focused_item(upcoming) == edited[1] and focused_item(upcoming))
    check(back == edited[1] and item_texts(upcoming) == edited,
          "Escape leaves it as it was: %s, focus on %s" % (item_texts(upcoming), back))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
