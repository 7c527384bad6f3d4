#!/usr/bin/python3
"""A phone that talks through the caldav Python library (python3-caldav) to a test's server.

    caldav_phone.py --list URL --user U --password P save FILE   (an iCalendar file with a VTODO)
    caldav_phone.py --list URL --user U --password P get UID

`save` stores the task as the library does (save_todo); `get` prints, as JSON, what the library
reads back: summary, due, each alarm's action and trigger, categories, priority, description,
the task's X- properties and its repeat rule. Exits 3 when there is no such task, 1 on any other failure.
"""

import argparse
import datetime
import json
import sys

import caldav
import icalendar
from caldav.lib.error import NotFoundError


def trigger_text(trigger):
    value = trigger.dt
    if isinstance(value, datetime.datetime):
        return {"absolute": int(value.timestamp())}
    return {"relative": trigger.to_ical().decode(),
            "related": str(trigger.params.get("RELATED", "START"))}


def describe(todo):
    due = todo.get("DUE")
    raw = todo.get("CATEGORIES")
    raw = raw if isinstance(raw, list) else [raw] if raw is not None else []
    return {
        "summary": str(todo.get("SUMMARY", "")),
        "due": int(due.dt.timestamp()) if due is not None else None,
        "alarms": [dict(action=str(alarm.get("ACTION", "")), **trigger_text(alarm.get("TRIGGER")))
                   for alarm in todo.walk("VALARM")],
        "categories": [str(name) for value in raw for name in value.cats],
        "priority": int(todo.get("PRIORITY")) if todo.get("PRIORITY") is not None else None,
        "description": str(todo.get("DESCRIPTION", "")),
        "x": {name: str(value) for name, value in todo.items() if name.startswith("X-")},
        "rrule": todo["RRULE"].to_ical().decode() if "RRULE" in todo else None,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("save").add_argument("file")
    commands.add_parser("get").add_argument("uid")
    args = parser.parse_args()

    client = caldav.DAVClient(url=args.list, username=args.user, password=args.password)
    calendar = caldav.Calendar(client=client, url=args.list)
    try:
        if args.command == "save":
            with open(args.file, encoding="utf-8") as source:
                saved = calendar.save_todo(source.read())
            result = {"url": str(saved.url)}
        else:
            found = calendar.todo_by_uid(args.uid)
            result = describe(next(iter(found.icalendar_instance.walk("VTODO"))))
    except NotFoundError as error:
        print(error, file=sys.stderr)
        return 3
    except Exception as error:  # the test shows the reason
        print(f"{type(error).__name__}: {error}", file=sys.stderr)
        return 1
    print(json.dumps(result), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
