#!/usr/bin/env python3
"""Reads one iCalendar resource on stdin with python3-icalendar (an implementation independent of
libical) and prints what a phone or desktop client would see of its first VTODO, as JSON:
uid, summary, due (UTC), dtstart (UTC), rrule, the alarms (action, description, trigger) and the
first occurrences of a repeat, expanded by dateutil in the TZID's wall time.
Exit status 3 where python3-icalendar is missing, so the caller can skip with that reason."""

import json
import sys

try:
    import icalendar
    import pytz
    from dateutil import rrule
except ImportError as missing:
    print(f"python3-icalendar not usable: {missing}", file=sys.stderr)
    sys.exit(3)

import datetime

UTC = pytz.utc


def utc_text(value):
    if isinstance(value, datetime.datetime):
        if value.tzinfo is None:
            return None  # floating: a client would read it in its own zone
        return value.astimezone(UTC).strftime("%Y-%m-%dT%H:%M:%SZ")
    return value.isoformat()


def occurrences(todo, count=6):
    start = todo.get("DTSTART")
    rule = todo.get("RRULE")
    if start is None or rule is None:
        return []
    first = start.dt
    zone = first.tzinfo
    naive = first.replace(tzinfo=None)
    times = rrule.rrulestr(rule.to_ical().decode(), dtstart=naive)
    result = []
    for wall in times:
        if len(result) == count:
            break
        instant = zone.localize(wall) if hasattr(zone, "localize") else wall.replace(tzinfo=zone)
        result.append(utc_text(instant))
    return result


def main():
    calendar = icalendar.Calendar.from_ical(sys.stdin.buffer.read())
    todos = [c for c in calendar.walk("VTODO")]
    if not todos:
        print(json.dumps({"error": "no VTODO"}))
        return
    todo = todos[0]
    alarms = []
    for alarm in todo.walk("VALARM"):
        trigger = alarm.get("TRIGGER")
        entry = {
            "action": str(alarm.get("ACTION")),
            "description": str(alarm.get("DESCRIPTION")),
        }
        if isinstance(trigger.dt, datetime.timedelta):
            entry["relative_seconds"] = int(trigger.dt.total_seconds())
            entry["related"] = str(trigger.params.get("RELATED", "START"))
        else:
            entry["absolute"] = utc_text(trigger.dt)
        alarms.append(entry)
    due = todo.get("DUE")
    start = todo.get("DTSTART")
    rule = todo.get("RRULE")
    print(json.dumps({
        "uid": str(todo.get("UID")),
        "summary": str(todo.get("SUMMARY")),
        "due": utc_text(due.dt) if due is not None else None,
        "dtstart": utc_text(start.dt) if start is not None else None,
        "tzid": due.params.get("TZID") if due is not None else None,
        "rrule": rule.to_ical().decode() if rule is not None else None,
        "alarms": alarms,
        "occurrences": occurrences(todo),
        "timezones": [str(z.get("TZID")) for z in calendar.walk("VTIMEZONE")],
    }))


main()
