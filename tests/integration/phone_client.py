#!/usr/bin/python3
"""A second CalDAV client for the sync tests: "the phone".

Speaks plain HTTP to the test's server (urllib) and reads and writes tasks with the icalendar
module (python3-icalendar, which python3-caldav brings). Prints JSON on stdout; exits 3 when the
task asked for is not there and 1 on any other failure, with the reason on stderr.

    phone_client.py --url URL --user U --password P [--home HOME]
                    make-list NAME [--id ID] [--components C]
    phone_client.py ... put LIST --uid UID --summary S [--due T] [--alarm T] [--relative-alarm D]
                            [--rrule R] [--status S] [--extra 'NAME:VALUE' ...]
                            [--acknowledged T]
    phone_client.py ... put-ics LIST FILE [--raw]  (FILE '-' reads stdin)
    phone_client.py ... modify LIST --uid UID [--summary S] [--due T | --no-due] [--status S]
                            [--acknowledged T]
    phone_client.py ... complete-occurrence LIST --uid UID --recurrence-id T
    phone_client.py ... get LIST --uid UID
    phone_client.py ... list LIST
    phone_client.py ... delete LIST --uid UID

Times T are UTC, as 20261217T101500Z, 2026-12-17T10:15:00Z or Unix seconds.
"""

import argparse
import base64
import datetime
import json
import re
import sys
import urllib.error
import urllib.parse
import urllib.request
import uuid
import xml.etree.ElementTree as ET

import icalendar
import pytz

DAV = "{DAV:}"
CALDAV = "{urn:ietf:params:xml:ns:caldav}"
# pytz's UTC: icalendar writes it as a plain "Z" time (with datetime.timezone.utc it adds
# TZID=UTC, which RFC 5545 does not allow).
UTC = pytz.utc


class NotFound(Exception):
    pass


class Phone:
    def __init__(self, url, user, password, home=None):
        self.url = url if url.endswith("/") else url + "/"
        self.home = home
        token = base64.b64encode(f"{user}:{password}".encode()).decode()
        self.auth = f"Basic {token}"
        self.user = user

    def request(self, method, url, body=None, headers=None, ok=(200, 201, 204, 207)):
        req = urllib.request.Request(urllib.parse.urljoin(self.url, url), data=body,
                                     method=method)
        req.add_header("Authorization", self.auth)
        for name, value in (headers or {}).items():
            req.add_header(name, value)
        try:
            with urllib.request.urlopen(req, timeout=60) as reply:
                return reply.status, dict(reply.headers), reply.read()
        except urllib.error.HTTPError as error:
            if error.code in ok:
                return error.code, dict(error.headers), error.read()
            if error.code == 404:
                raise NotFound(f"{method} {url}: 404") from None
            raise RuntimeError(f"{method} {url}: {error.code} {error.read()[:300]!r}") from None

    def make_list(self, name, ident, components):
        home = self.home or urllib.parse.urljoin(self.url, f"/{urllib.parse.quote(self.user)}/")
        url = urllib.parse.urljoin(home, urllib.parse.quote(ident or str(uuid.uuid4())) + "/")
        comps = "".join(f'<C:comp name="{xml_escape(c)}"/>' for c in components)
        body = f"""<?xml version="1.0" encoding="utf-8"?>
<C:mkcalendar xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
 <D:set><D:prop>
  <D:displayname>{xml_escape(name)}</D:displayname>
  <C:supported-calendar-component-set>{comps}</C:supported-calendar-component-set>
 </D:prop></D:set>
</C:mkcalendar>""".encode()
        self.request("MKCALENDAR", url, body, {"Content-Type": "application/xml"})
        return {"url": url}

    def tasks(self, list_url):
        body = b"""<?xml version="1.0" encoding="utf-8"?>
<C:calendar-query xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
 <D:prop><D:getetag/><C:calendar-data/></D:prop>
 <C:filter><C:comp-filter name="VCALENDAR"><C:comp-filter name="VTODO"/></C:comp-filter></C:filter>
</C:calendar-query>"""
        _, _, reply = self.request("REPORT", list_url, body,
                                   {"Depth": "1", "Content-Type": "application/xml"})
        found = []
        for response in ET.fromstring(reply).iter(DAV + "response"):
            href = response.findtext(DAV + "href")
            etag = response.findtext(f".//{DAV}getetag")
            data = response.findtext(f".//{CALDAV}calendar-data")
            if href and data:
                found.append((urllib.parse.urljoin(self.url, href), etag, data))
        return found

    def find(self, list_url, uid):
        for href, etag, data in self.tasks(list_url):
            calendar = icalendar.Calendar.from_ical(data)
            for todo in calendar.walk("VTODO"):
                if str(todo.get("UID")) == uid:
                    return href, etag, calendar
        raise NotFound(f"no task with UID {uid}")

    def put(self, url, calendar, etag=None):
        headers = {"Content-Type": "text/calendar; charset=utf-8"}
        if etag:
            headers["If-Match"] = etag
        else:
            headers["If-None-Match"] = "*"
        _, reply_headers, _ = self.request("PUT", url, calendar.to_ical(), headers)
        new_etag = reply_headers.get("ETag") or reply_headers.get("Etag")
        return {"href": url, "etag": new_etag}


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def parse_time(text):
    if text.isdigit():
        return datetime.datetime.fromtimestamp(int(text), UTC)
    for pattern in ("%Y%m%dT%H%M%SZ", "%Y-%m-%dT%H:%M:%SZ"):
        try:
            return datetime.datetime.strptime(text, pattern).replace(tzinfo=UTC)
        except ValueError:
            pass
    raise ValueError(f"not a UTC time: {text}")


def now():
    return datetime.datetime.now(UTC).replace(microsecond=0)


def utc_text(value):
    if isinstance(value, datetime.datetime):
        if value.tzinfo is not None:
            value = value.astimezone(UTC)
        return value.strftime("%Y%m%dT%H%M%SZ") if value.tzinfo else value.strftime(
            "%Y%m%dT%H%M%S")
    if isinstance(value, datetime.date):
        return value.strftime("%Y%m%d")
    return str(value)


def epoch(value):
    if isinstance(value, datetime.datetime) and value.tzinfo is not None:
        return int(value.timestamp())
    return None


def describe(href, etag, calendar):
    todos = calendar.walk("VTODO")
    todo = next((t for t in todos if "RECURRENCE-ID" not in t), todos[0])
    due = todo.get("DUE")
    alarms = []
    for alarm in todo.walk("VALARM"):
        trigger = alarm.get("TRIGGER")
        value = trigger.dt if trigger is not None else None
        absolute = isinstance(value, datetime.datetime)
        alarms.append({
            "action": str(alarm.get("ACTION", "")),
            "absolute": absolute,
            "trigger": utc_text(value) if absolute else (str(trigger.to_ical().decode())
                                                         if trigger is not None else ""),
            "trigger_epoch": epoch(value) if absolute else None,
            "related": str(trigger.params.get("RELATED", "")) if trigger is not None else "",
            "acknowledged_epoch": acknowledged_epoch(alarm),
        })
    modified = todo.get("LAST-MODIFIED")
    rrule = todo.get("RRULE")
    # One CATEGORIES property or several, each with a list of names.
    raw = todo.get("CATEGORIES")
    raw = raw if isinstance(raw, list) else [raw] if raw is not None else []
    categories = [str(name) for value in raw for name in value.cats]
    return {
        "href": href,
        "etag": etag,
        "uid": str(todo.get("UID")),
        "summary": str(todo.get("SUMMARY", "")),
        "due": utc_text(due.dt) if due is not None else None,
        "due_epoch": epoch(due.dt) if due is not None else None,
        "alarms": alarms,
        "rrule": rrule.to_ical().decode() if rrule is not None else None,
        "status": str(todo.get("STATUS", "")) or None,
        "categories": categories,
        "priority": int(todo.get("PRIORITY")) if todo.get("PRIORITY") is not None else None,
        "description": str(todo.get("DESCRIPTION", "")) or None,
        "last_modified": utc_text(modified.dt) if modified is not None else None,
        "ics": calendar.to_ical().decode(),
    }


def acknowledged_epoch(alarm):
    # This icalendar reads RFC 9074's ACKNOWLEDGED as text: a UTC date-time.
    value = alarm.get("ACKNOWLEDGED")
    if value is None:
        return None
    return epoch(icalendar.vDatetime.from_ical(str(value), timezone="UTC"))


def add_alarm(todo, trigger, acknowledged=None):
    alarm = icalendar.Alarm()
    alarm.add("ACTION", "DISPLAY")
    alarm.add("DESCRIPTION", str(todo.get("SUMMARY", "Reminder")))
    alarm.add("TRIGGER", trigger)
    if acknowledged is not None:
        alarm.add("ACKNOWLEDGED", icalendar.vDatetime(acknowledged))
    todo.add_component(alarm)


def acknowledge(todo, when):
    """What a phone does when its user dismisses the task's alarms (RFC 9074)."""
    for alarm in todo.walk("VALARM"):
        if "ACKNOWLEDGED" in alarm:
            del alarm["ACKNOWLEDGED"]
        alarm.add("ACKNOWLEDGED", icalendar.vDatetime(when))


def command_put(phone, args):
    calendar = icalendar.Calendar()
    calendar.add("PRODID", "-//Test Phone//Tasks 1.0//EN")
    calendar.add("VERSION", "2.0")
    todo = icalendar.Todo()
    todo.add("UID", args.uid)
    todo.add("DTSTAMP", now())
    todo.add("LAST-MODIFIED", parse_time(args.modified) if args.modified else now())
    todo.add("SUMMARY", args.summary)
    if args.due:
        todo.add("DUE", parse_time(args.due))
    if args.status:
        todo.add("STATUS", args.status)
    if args.rrule:
        todo.add("RRULE", icalendar.vRecur.from_ical(args.rrule))
    for extra in args.extra or []:
        name, _, value = extra.partition(":")
        # The icalendar module takes a list of categories (a text would become one per letter).
        todo.add(name, value.split(",") if name.upper() == "CATEGORIES" else value)
    acknowledged = parse_time(args.acknowledged) if args.acknowledged else None
    if args.alarm:
        add_alarm(todo, parse_time(args.alarm), acknowledged)
    if args.relative_alarm:
        add_alarm(todo, icalendar.vDuration.from_ical(args.relative_alarm), acknowledged)
    calendar.add_component(todo)
    name = urllib.parse.quote(args.uid.replace("/", "_"), safe="") + ".ics"
    return phone.put(urllib.parse.urljoin(ensure_slash(args.list), name), calendar)


def command_put_ics(phone, args):
    data = sys.stdin.buffer.read() if args.file == "-" else open(args.file, "rb").read()
    if args.raw:
        # The bytes as they are, for what a parser would mend or refuse.
        uid = re.search(rb"^UID:(.*?)\r?$", data, re.MULTILINE).group(1).decode()
        name = urllib.parse.quote(uid.replace("/", "_"), safe="") + ".ics"
        status, headers, body = phone.request(
            "PUT", urllib.parse.urljoin(ensure_slash(args.list), name), data,
            {"Content-Type": "text/calendar; charset=utf-8", "If-None-Match": "*"})
        if status == 207:
            # Xandikos answers a refused resource with a multistatus.
            raise RuntimeError(f"PUT {name}: refused: {body[:300]!r}")
        return {"href": name, "etag": headers.get("ETag") or headers.get("Etag")}
    calendar = icalendar.Calendar.from_ical(data)
    uid = str(next(iter(calendar.walk("VTODO"))).get("UID"))
    name = urllib.parse.quote(uid.replace("/", "_"), safe="") + ".ics"
    return phone.put(urllib.parse.urljoin(ensure_slash(args.list), name), calendar)


def command_modify(phone, args):
    href, etag, calendar = phone.find(args.list, args.uid)
    todo = next(iter(calendar.walk("VTODO")))

    def replace(name, value):
        if name in todo:
            del todo[name]
        if value is not None:
            todo.add(name, value)

    if args.summary is not None:
        replace("SUMMARY", args.summary)
    if args.no_due:
        replace("DUE", None)
    elif args.due:
        replace("DUE", parse_time(args.due))
    if args.status:
        replace("STATUS", args.status)
    if args.acknowledged:
        acknowledge(todo, parse_time(args.acknowledged))
    replace("LAST-MODIFIED", parse_time(args.modified) if args.modified else now())
    replace("DTSTAMP", now())
    sequence = int(todo.get("SEQUENCE", 0))
    replace("SEQUENCE", sequence + 1)
    return phone.put(href, calendar, etag)


def command_complete_occurrence(phone, args):
    """Completes one occurrence of a repeating task as task apps do: an override of that
    occurrence (the same UID, its RECURRENCE-ID) marked completed, the series left as it is."""
    href, etag, calendar = phone.find(args.list, args.uid)
    master = next(todo for todo in calendar.walk("VTODO") if "RECURRENCE-ID" not in todo)
    occurrence = parse_time(args.recurrence_id)
    done = icalendar.Todo()
    done.add("UID", args.uid)
    done.add("DTSTAMP", now())
    done.add("LAST-MODIFIED", now())
    done.add("RECURRENCE-ID", occurrence)
    done.add("SUMMARY", str(master.get("SUMMARY", "")))
    if "DTSTART" in master:
        done.add("DTSTART", occurrence)
    done.add("DUE", occurrence)
    done.add("STATUS", "COMPLETED")
    done.add("COMPLETED", now())
    calendar.add_component(done)
    return phone.put(href, calendar, etag)


def ensure_slash(url):
    return url if url.endswith("/") else url + "/"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--url", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--home", help="the calendar home to make lists in [URL/USER/]")
    commands = parser.add_subparsers(dest="command", required=True)

    make_list = commands.add_parser("make-list")
    make_list.add_argument("name")
    make_list.add_argument("--id")
    make_list.add_argument("--components", default="VTODO",
                           help="comma-separated, such as VEVENT or VEVENT,VTODO")

    put = commands.add_parser("put")
    put.add_argument("list")
    put.add_argument("--uid", required=True)
    put.add_argument("--summary", required=True)
    put.add_argument("--due")
    put.add_argument("--alarm")
    put.add_argument("--relative-alarm")
    put.add_argument("--rrule")
    put.add_argument("--status")
    put.add_argument("--modified")
    put.add_argument("--extra", action="append")
    put.add_argument("--acknowledged")

    put_ics = commands.add_parser("put-ics")
    put_ics.add_argument("list")
    put_ics.add_argument("file")
    put_ics.add_argument("--raw", action="store_true", help="send the file's bytes unparsed")

    modify = commands.add_parser("modify")
    modify.add_argument("list")
    modify.add_argument("--uid", required=True)
    modify.add_argument("--summary")
    modify.add_argument("--due")
    modify.add_argument("--no-due", action="store_true")
    modify.add_argument("--status")
    modify.add_argument("--modified")
    modify.add_argument("--acknowledged")

    complete = commands.add_parser("complete-occurrence")
    complete.add_argument("list")
    complete.add_argument("--uid", required=True)
    complete.add_argument("--recurrence-id", required=True)

    for name in ("get", "delete"):
        sub = commands.add_parser(name)
        sub.add_argument("list")
        sub.add_argument("--uid", required=True)

    listing = commands.add_parser("list")
    listing.add_argument("list")

    args = parser.parse_args()
    phone = Phone(args.url, args.user, args.password, args.home)
    try:
        if args.command == "make-list":
            result = phone.make_list(args.name, args.id, args.components.split(","))
        elif args.command == "put":
            result = command_put(phone, args)
        elif args.command == "put-ics":
            result = command_put_ics(phone, args)
        elif args.command == "modify":
            result = command_modify(phone, args)
        elif args.command == "complete-occurrence":
            result = command_complete_occurrence(phone, args)
        elif args.command == "get":
            result = describe(*phone.find(args.list, args.uid))
        elif args.command == "list":
            result = [describe(href, etag, icalendar.Calendar.from_ical(data))
                      for href, etag, data in phone.tasks(args.list)]
        elif args.command == "delete":
            href, etag, _ = phone.find(args.list, args.uid)
            phone.request("DELETE", href, headers={"If-Match": etag})
            result = {"href": href}
    except NotFound as error:
        print(error, file=sys.stderr)
        return 3
    except Exception as error:  # the test shows the reason
        print(f"{type(error).__name__}: {error}", file=sys.stderr)
        return 1
    print(json.dumps(result), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
