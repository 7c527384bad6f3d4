<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AlertText</name>
    <message numerus="yes">
        <source>In %n days</source>
        <extracomment>The start of an alert&apos;s notification title, before the reminder&apos;s text.</extracomment>
        <translation>
            <numerusform>In %n Tag</numerusform>
            <numerusform>In %n Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In %n hours</source>
        <translation>
            <numerusform>In %n Stunde</numerusform>
            <numerusform>In %n Stunden</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>An alert&apos;s notification title: %1 is &quot;In 15 minutes&quot;, %2 the reminder&apos;s text.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>In %n minutes</source>
        <translation>
            <numerusform>In %n Minute</numerusform>
            <numerusform>In %n Minuten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AlertsButton</name>
    <message>
        <source>5 minutes before</source>
        <extracomment>An entry of the menu of alerts ahead of a reminder.</extracomment>
        <translation>5 Minuten vorher</translation>
    </message>
    <message>
        <source>15 minutes before</source>
        <translation>15 Minuten vorher</translation>
    </message>
    <message>
        <source>1 hour before</source>
        <translation>1 Stunde vorher</translation>
    </message>
    <message>
        <source>1 day before</source>
        <translation>1 Tag vorher</translation>
    </message>
    <message>
        <source>5 min</source>
        <extracomment>The alerts button&apos;s short text, beside the repeat choice, drawn in capitals.</extracomment>
        <translation>5 Min.</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 Min.</translation>
    </message>
    <message>
        <source>1 hr</source>
        <translation>1 Std.</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 Tag</translation>
    </message>
    <message numerus="yes">
        <source>%n alerts</source>
        <extracomment>The alerts button&apos;s short text where several are chosen, drawn in capitals.</extracomment>
        <translation>
            <numerusform>%n Vorwarnung</numerusform>
            <numerusform>%n Vorwarnungen</numerusform>
        </translation>
    </message>
    <message>
        <source>Alerts ahead: none</source>
        <extracomment>Names the alerts button to screen readers, with nothing chosen.</extracomment>
        <translation>Vorwarnungen: keine</translation>
    </message>
    <message>
        <source>Alerts ahead: %1</source>
        <extracomment>%1 lists the chosen alerts: &quot;15 minutes before and 1 day before&quot;.</extracomment>
        <translation>Vorwarnungen: %1</translation>
    </message>
    <message>
        <source>Keep ringing until I respond</source>
        <extracomment>An entry of the alerts menu: the notification stays and its sound repeats.</extracomment>
        <translation>Klingeln, bis ich reagiere</translation>
    </message>
    <message>
        <source>keeps ringing until you respond</source>
        <extracomment>Listed with the chosen alerts to screen readers.</extracomment>
        <translation>klingelt, bis Sie reagieren</translation>
    </message>
    <message>
        <source>Rings</source>
        <extracomment>The alerts button&apos;s short text where only &quot;Keep ringing until I respond&quot; is chosen, drawn in capitals.</extracomment>
        <translation>Klingelt</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message numerus="yes">
        <source>%n reminder(s) exported to %1.</source>
        <translation>
            <numerusform>%n Erinnerung nach %1 exportiert.</numerusform>
            <numerusform>%n Erinnerungen nach %1 exportiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>The running Tollo did not answer (%1); nothing was changed.</source>
        <translation>Das laufende Tollo hat nicht geantwortet (%1); nichts wurde geändert.</translation>
    </message>
    <message>
        <source>No session bus: Tollo cannot tell whether it runs; nothing was changed.</source>
        <translation>Kein Sitzungsbus: Tollo kann nicht feststellen, ob es läuft; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>The running Tollo did not answer; nothing was changed.</source>
        <translation>Das laufende Tollo hat nicht geantwortet; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>Another program keeps the reminders file locked; nothing was changed. Try again.</source>
        <translation>Ein anderes Programm hält die Erinnerungsdatei gesperrt; nichts wurde geändert. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The reminders file cannot be read; nothing was changed. Open Tollo, which keeps it aside and brings back what it can.</source>
        <translation>Die Erinnerungsdatei kann nicht gelesen werden; nichts wurde geändert. Öffnen Sie Tollo: Es legt sie beiseite und holt zurück, was es kann.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>The text is empty: say what to be reminded of. Nothing was kept.</source>
        <translation>Der Text ist leer: Sagen Sie, woran erinnert werden soll. Nichts wurde gespeichert.</translation>
    </message>
    <message>
        <source>The text holds control characters. Nothing was kept.</source>
        <translation>Der Text enthält Steuerzeichen. Nichts wurde gespeichert.</translation>
    </message>
    <message>
        <source>That time has passed: give one ahead. Nothing was kept.</source>
        <translation>Diese Zeit ist vorbei: Geben Sie eine künftige an. Nichts wurde gespeichert.</translation>
    </message>
    <message>
        <source>“%1” is not a repeat rule Tollo can follow: give an RFC 5545 rule (FREQ=WEEKLY;BYDAY=MO) or a phrase (“every weekday”). Nothing was kept.</source>
        <translation>„%1“ ist keine Wiederholungsregel, der Tollo folgen kann: Geben Sie eine RFC-5545-Regel (FREQ=WEEKLY;BYDAY=MO) oder eine Wendung („jeden Werktag“) an. Nichts wurde gespeichert.</translation>
    </message>
    <message>
        <source>No time given: end the text with one (“Call mum tomorrow 9”) or give --at (--at &quot;in 20 min&quot;, --at 2027-01-05T08:30). Nothing was kept.</source>
        <translation>Keine Zeit angegeben: Beenden Sie den Text mit einer („Mama anrufen morgen 9 Uhr“) oder geben Sie --at an (--at &quot;in 20 Minuten&quot;, --at 2027-01-05T08:30). Nichts wurde gespeichert.</translation>
    </message>
    <message>
        <source>“%1” is not a time: give an ISO 8601 date and time (2027-01-05 08:30) or a phrase (“in 20 min”). Nothing was kept.</source>
        <translation>„%1“ ist keine Zeit: Geben Sie Datum und Uhrzeit nach ISO 8601 (2027-01-05 08:30) oder eine Wendung („in 20 Minuten“) an. Nichts wurde gespeichert.</translation>
    </message>
    <message>
        <source>Kept “%1” for %2.</source>
        <translation>„%1“ gespeichert für %2.</translation>
    </message>
    <message>
        <source>More than one reminder&apos;s id begins with “%1”; give more of it.</source>
        <translation>Mehr als eine Erinnerungs-ID beginnt mit „%1“; geben Sie mehr davon an.</translation>
    </message>
    <message>
        <source>No reminder&apos;s id begins with “%1”; “tollo list” shows them.</source>
        <translation>Keine Erinnerungs-ID beginnt mit „%1“; „tollo list“ zeigt sie.</translation>
    </message>
    <message>
        <source>Cancelled %1.</source>
        <translation>%1 entfernt.</translation>
    </message>
    <message>
        <source>No reminders.</source>
        <translation>Keine Erinnerungen.</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>Anstehend</translation>
    </message>
    <message>
        <source>%1 could not be written (%2).</source>
        <translation>%1 konnte nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2).</source>
        <translation>%1 kann nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB.</source>
        <translation>%1 ist größer als %2 MiB.</translation>
    </message>
    <message>
        <source>%1 is not an iCalendar file.</source>
        <translation>%1 ist keine iCalendar-Datei.</translation>
    </message>
    <message>
        <source>%1 holds a line libical cannot read (%2).</source>
        <translation>%1 enthält eine Zeile, die libical nicht lesen kann (%2).</translation>
    </message>
    <message>
        <source>Line %2 of %1 holds a control character.</source>
        <translation>Zeile %2 von %1 enthält ein Steuerzeichen.</translation>
    </message>
    <message>
        <source>completed or cancelled</source>
        <translation>erledigt oder abgesagt</translation>
    </message>
    <message>
        <source>no due time, start or alarm</source>
        <translation>keine Fälligkeit, kein Beginn und kein Alarm</translation>
    </message>
    <message>
        <source>no summary or description</source>
        <translation>weder Zusammenfassung noch Beschreibung</translation>
    </message>
    <message>
        <source>no UID Tollo can keep</source>
        <translation>keine UID, die Tollo behalten kann</translation>
    </message>
    <message>
        <source>a repeat rule Tollo cannot follow</source>
        <translation>eine Wiederholungsregel, der Tollo nicht folgen kann</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Nichts wurde importiert.</translation>
    </message>
    <message>
        <source>Added: %1. Already there: %2. Left out: %3.</source>
        <translation>Hinzugefügt: %1. Schon vorhanden: %2. Ausgelassen: %3.</translation>
    </message>
    <message>
        <source>Left out “%1”: %2.</source>
        <translation>„%1“ ausgelassen: %2.</translation>
    </message>
</context>
<context>
    <name>ClockHeader</name>
    <message>
        <source>%1, %2</source>
        <comment>time of day, full date</comment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>Composer</name>
    <message>
        <source>+5 min</source>
        <extracomment>A chip: four share a row about 90 points each, drawn in capitals; keep it very short.</extracomment>
        <translation>+5 Min.</translation>
    </message>
    <message>
        <source>+15 min</source>
        <extracomment>A chip: four share a row about 90 points each, drawn in capitals; keep it very short.</extracomment>
        <translation>+15 Min.</translation>
    </message>
    <message>
        <source>+1 hr</source>
        <extracomment>A chip: four share a row about 90 points each, drawn in capitals; keep it very short.</extracomment>
        <translation>+1 Std.</translation>
    </message>
    <message>
        <source>9:00 tmrw</source>
        <extracomment>A chip: nine in the morning tomorrow, written as the language writes times; four chips share a row about 90 points each, drawn in capitals; keep it very short.</extracomment>
        <translation>Morgen 9</translation>
    </message>
    <message>
        <source>At</source>
        <extracomment>Before the reminder&apos;s date and time field, in capitals.</extracomment>
        <translation>Um</translation>
    </message>
    <message>
        <source>Reminder time</source>
        <translation>Erinnerungszeit</translation>
    </message>
    <message>
        <source>Keep</source>
        <extracomment>A button 84 points wide, drawn in capitals.</extracomment>
        <translation>Merken</translation>
    </message>
    <message>
        <source>Keep (Ctrl+Return)</source>
        <extracomment>The keys by the names this language&apos;s keyboards print on them.</extracomment>
        <translation>Merken (Strg+Eingabe)</translation>
    </message>
    <message>
        <source>Reminder time %1, understood from “%2”</source>
        <extracomment>The date field&apos;s name for screen readers once a time phrase was read from the text. %1 is the date and time, %2 the phrase as typed.</extracomment>
        <translation>Erinnerungszeit %1, verstanden aus „%2“</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>chip title, its key</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Sets the time; key %1</source>
        <translation>Setzt die Zeit; Taste %1</translation>
    </message>
    <message>
        <source>Editing “%1”. Keep saves it, Escape leaves it as it was</source>
        <extracomment>The text field&apos;s description for screen readers while a kept reminder is open in it; %1 is its text.</extracomment>
        <translation>„%1“ wird bearbeitet. Behalten speichert, Esc lässt sie unverändert</translation>
    </message>
    <message>
        <source>Kept: %1, %2</source>
        <extracomment>Said by the screen reader when a reminder is kept: its text, then when (&quot;today 9:41 AM&quot;).</extracomment>
        <translation>Gemerkt: %1, %2</translation>
    </message>
</context>
<context>
    <name>ComposerField</name>
    <message>
        <source>Remind me to…</source>
        <extracomment>Shown in the empty text field until the user types; ends with an ellipsis.</extracomment>
        <translation>Erinnere mich an …</translation>
    </message>
    <message>
        <source>Reminder text</source>
        <translation>Erinnerungstext</translation>
    </message>
</context>
<context>
    <name>GlobalShortcut</name>
    <message>
        <source>New reminder</source>
        <translation>Neue Erinnerung</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tollo</source>
        <translation>Tollo</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>window control, its key</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Key %1</source>
        <translation>Taste %1</translation>
    </message>
</context>
<context>
    <name>Notification</name>
    <message>
        <source>Open Tollo</source>
        <extracomment>The notification&apos;s default action, usually its click; some servers show it.</extracomment>
        <translation>Tollo öffnen</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>10 Min. schlummern</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>5 Min. schlummern</translation>
    </message>
    <message>
        <source>Snooze 15 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>15 Min. schlummern</translation>
    </message>
    <message>
        <source>Snooze 30 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>30 Min. schlummern</translation>
    </message>
    <message>
        <source>Snooze 1 hour</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>1 Std. schlummern</translation>
    </message>
</context>
<context>
    <name>PermissionNotice</name>
    <message>
        <source>Notifications are off, so reminders can&apos;t reach you.</source>
        <translation>Benachrichtigungen sind aus – Erinnerungen können nicht erscheinen.</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>A small button beside the notice, in capitals: it opens the desktop&apos;s notification settings.</extracomment>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Notification settings</source>
        <translation>Benachrichtigungseinstellungen</translation>
    </message>
    <message>
        <source>Some reminders could not be scheduled, so they reach you only while Tollo is open.</source>
        <translation>Einige Erinnerungen ließen sich nicht planen; sie erreichen dich nur, solange Tollo geöffnet ist.</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <extracomment>A small button beside the notice that the reminders file could not be read, in capitals: it closes the notice.</extracomment>
        <translation>Schließen</translation>
    </message>
    <message numerus="yes">
        <source>Tollo could not read its reminders file %1, nor move it aside, so it was left untouched. %n reminder(s) in it were brought back.</source>
        <extracomment>%1 is the path of the reminders file, left where it was.</extracomment>
        <translation>
            <numerusform>Tollo konnte seine Erinnerungsdatei %1 weder lesen noch beiseitelegen, daher bleibt sie unverändert. %n Erinnerung daraus wurde wiederhergestellt.</numerusform>
            <numerusform>Tollo konnte seine Erinnerungsdatei %1 weder lesen noch beiseitelegen, daher bleibt sie unverändert. %n Erinnerungen daraus wurden wiederhergestellt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Tollo could not read its reminders file. It was moved to %1, but no reminder in it could be brought back.</source>
        <extracomment>%1 is the path the unreadable reminders file was moved to.</extracomment>
        <translation>Tollo konnte seine Erinnerungsdatei nicht lesen. Sie wurde nach %1 verschoben, aber keine Erinnerung daraus ließ sich wiederherstellen.</translation>
    </message>
    <message numerus="yes">
        <source>Tollo could not read its reminders file. It was moved to %1, and %n reminder(s) in it were brought back.</source>
        <extracomment>%1 is the path the unreadable reminders file was moved to.</extracomment>
        <translation>
            <numerusform>Tollo konnte seine Erinnerungsdatei nicht lesen. Sie wurde nach %1 verschoben, und %n Erinnerung daraus wurde wiederhergestellt.</numerusform>
            <numerusform>Tollo konnte seine Erinnerungsdatei nicht lesen. Sie wurde nach %1 verschoben, und %n Erinnerungen daraus wurden wiederhergestellt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReminderDelivery</name>
    <message numerus="yes">
        <source>%n reminders were missed</source>
        <extracomment>A notification&apos;s title; always more than three.</extracomment>
        <translation>
            <numerusform>%n Erinnerung verpasst</numerusform>
            <numerusform>%n Erinnerungen verpasst</numerusform>
        </translation>
    </message>
    <message>
        <source>Missed — due %1</source>
        <extracomment>A notification&apos;s text; %1 is the day and time it was due, &quot;Yesterday 14:00&quot;.</extracomment>
        <translation>Verpasst – fällig %1</translation>
    </message>
</context>
<context>
    <name>ReminderItemAccessible</name>
    <message>
        <source>Cancel</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Cancels this reminder</source>
        <translation>Löscht diese Erinnerung</translation>
    </message>
    <message>
        <source>Removes this sent reminder</source>
        <translation>Entfernt diese gesendete Erinnerung</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Opens this reminder in the composer to change its text, time or repeat</source>
        <translation>Öffnet diese Erinnerung im Eingabefeld, um Text, Zeit oder Wiederholung zu ändern</translation>
    </message>
</context>
<context>
    <name>ReminderRow</name>
    <message>
        <source>Sent</source>
        <extracomment>Under a reminder already shown, in capitals.</extracomment>
        <translation>Gesendet</translation>
    </message>
</context>
<context>
    <name>ReminderRowMenu</name>
    <message>
        <source>Snooze 5 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 5 minutes from now.</extracomment>
        <translation>5 Min. schlummern</translation>
    </message>
    <message>
        <source>Snooze 15 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 15 minutes from now.</extracomment>
        <translation>15 Min. schlummern</translation>
    </message>
    <message>
        <source>Snooze 30 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 30 minutes from now.</extracomment>
        <translation>30 Min. schlummern</translation>
    </message>
    <message>
        <source>Snooze 1 hour</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again an hour from now.</extracomment>
        <translation>1 Std. schlummern</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 10 minutes from now.</extracomment>
        <translation>10 Min. schlummern</translation>
    </message>
    <message>
        <source>Edit…</source>
        <extracomment>An entry of a reminder&apos;s menu: open it in the composer to change it.</extracomment>
        <translation>Bearbeiten …</translation>
    </message>
    <message>
        <source>Tomorrow 9:00</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again at nine tomorrow morning, written as the language writes times.</extracomment>
        <translation>Morgen 9:00</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Cancel reminder</source>
        <translation>Erinnerung löschen</translation>
    </message>
</context>
<context>
    <name>ReminderSection</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Cancel reminder</source>
        <translation>Erinnerung löschen</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>A small button at the end of the section&apos;s header, in capitals.</extracomment>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <extracomment>A section title, in capitals beside its number.</extracomment>
        <translation>Anstehend</translation>
    </message>
    <message>
        <source>Sent</source>
        <extracomment>A section title, in capitals beside its number.</extracomment>
        <translation>Gesendet</translation>
    </message>
    <message numerus="yes">
        <source>· %n</source>
        <extracomment>The number of reminders after a section&apos;s title; keep the dot.</extracomment>
        <translation>
            <numerusform>· %n</numerusform>
            <numerusform>· %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Removed: %1</source>
        <extracomment>Said by the screen reader when a sent reminder is removed; %1 is its text.</extracomment>
        <translation>Entfernt: %1</translation>
    </message>
    <message>
        <source>Cancelled: %1</source>
        <extracomment>Said by the screen reader when an upcoming reminder is cancelled; %1 is its text.</extracomment>
        <translation>Gelöscht: %1</translation>
    </message>
</context>
<context>
    <name>ReminderSpeech</name>
    <message>
        <source>%1, sent, %2</source>
        <comment>reminder text, when it was due</comment>
        <translation>%1, gesendet, %2</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <comment>reminder text, when it is due, countdown</comment>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>%1, next</source>
        <comment>the reminder that comes first</comment>
        <translation>%1, als Nächstes</translation>
    </message>
    <message>
        <source>today %1</source>
        <comment>time of day</comment>
        <translation>heute um %1</translation>
    </message>
    <message>
        <source>tomorrow %1</source>
        <comment>time of day</comment>
        <translation>morgen um %1</translation>
    </message>
    <message>
        <source>yesterday %1</source>
        <comment>time of day</comment>
        <translation>gestern um %1</translation>
    </message>
    <message>
        <source>in less than a minute</source>
        <translation>in weniger als einer Minute</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n Stunde</numerusform>
            <numerusform>%n Stunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tagen</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <comment>a span of time</comment>
        <translation>in %1</translation>
    </message>
    <message numerus="yes">
        <source>%n reminder(s)</source>
        <translation>
            <numerusform>%n Erinnerung</numerusform>
            <numerusform>%n Erinnerungen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>reminder, its repeat rule in words</comment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>RepeatButton</name>
    <message>
        <source>Repeat: %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
</context>
<context>
    <name>RepeatText</name>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Jeden Tag</translation>
    </message>
    <message>
        <source>Every weekday</source>
        <translation>Jeden Werktag</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Jede Woche</translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>Jeden Monat</translation>
    </message>
    <message>
        <source>Every year</source>
        <translation>Jedes Jahr</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Werktags</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Wiederholt sich</translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <extracomment>A reminder&apos;s repeat, in the composer&apos;s menu and under a reminder in the list.</extracomment>
        <translation>
            <numerusform>Jeden %n. Tag</numerusform>
            <numerusform>Alle %n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n weeks</source>
        <extracomment>A reminder&apos;s repeat, in the composer&apos;s menu and under a reminder in the list.</extracomment>
        <translation>
            <numerusform>Jede %n. Woche</numerusform>
            <numerusform>Alle %n Wochen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <comment>short</comment>
        <extracomment>The composer&apos;s narrow repeat button, drawn in capitals beside the date field; keep it as short as the other repeats (&quot;Daily&quot;, &quot;Weekly&quot;).</extracomment>
        <translation>
            <numerusform>Jeden %n. Tag</numerusform>
            <numerusform>Alle %n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n wks</source>
        <comment>short</comment>
        <extracomment>The composer&apos;s narrow repeat button, drawn in capitals beside the date field; keep it as short as the other repeats (&quot;Daily&quot;, &quot;Weekly&quot;); abbreviate &quot;weeks&quot; if need be.</extracomment>
        <translation>
            <numerusform>Jede %n. Wo.</numerusform>
            <numerusform>Alle %n Wo.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RowHoverButton</name>
    <message>
        <source>%1: %2</source>
        <comment>action: reminder text</comment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>SectionPainter</name>
    <message>
        <source>Nothing to keep yet.</source>
        <translation>Noch nichts zu merken.</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Wake the computer for reminders</source>
        <extracomment>A setting: reminders wake the computer from sleep at their time.</extracomment>
        <translation>Computer für Erinnerungen aufwecken</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Tollo Settings</source>
        <translation>Tollo-Einstellungen</translation>
    </message>
</context>
<context>
    <name>SnoozeLengthPicker</name>
    <message>
        <source>5 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>5 Minuten</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>15 Minuten</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>30 Minuten</translation>
    </message>
    <message>
        <source>1 hour</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>10 Minuten</translation>
    </message>
    <message>
        <source>Snooze length</source>
        <extracomment>A settings row&apos;s title: how long &quot;Snooze&quot; waits before the reminder comes again.</extracomment>
        <translation>Schlummerdauer</translation>
    </message>
</context>
<context>
    <name>SyncNotice</name>
    <message>
        <source>Settings</source>
        <extracomment>A small button at the end of the main window&apos;s sync line, in capitals: it opens Tollo&apos;s settings.</extracomment>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Sync settings</source>
        <translation>Einstellungen der Synchronisierung</translation>
    </message>
</context>
<context>
    <name>SyncSection</name>
    <message>
        <source>Sync</source>
        <extracomment>The heading of the settings window&apos;s sync section, in capitals.</extracomment>
        <translation>Synchronisierung</translation>
    </message>
    <message>
        <source>https://dav.example.org</source>
        <extracomment>An example address in the server field; keep it an address.</extracomment>
        <translation>https://dav.example.org</translation>
    </message>
    <message>
        <source>Connect Anyway</source>
        <extracomment>Confirms connecting to a server over unencrypted http.</extracomment>
        <translation>Dennoch verbinden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Use This List</source>
        <extracomment>Starts syncing with the task list chosen above.</extracomment>
        <translation>Liste verwenden</translation>
    </message>
    <message>
        <source>Task list</source>
        <translation>Aufgabenliste</translation>
    </message>
    <message>
        <source>Reminders brought in</source>
        <translation>Übernommene Erinnerungen</translation>
    </message>
    <message>
        <source>Password for this session</source>
        <translation>Passwort für diese Sitzung</translation>
    </message>
    <message>
        <source>Use</source>
        <extracomment>Gives the password for this session only; it is not kept.</extracomment>
        <translation>Verwenden</translation>
    </message>
    <message>
        <source>Use this password</source>
        <translation>Dieses Passwort verwenden</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>Synchronisieren</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Give the server&apos;s address, for example https://dav.example.org.</source>
        <translation>Geben Sie die Adresse des Servers ein, etwa https://dav.example.org.</translation>
    </message>
    <message>
        <source>%1 is reached over plain http: your password and reminders would cross the network unencrypted.</source>
        <extracomment>%1 is the server&apos;s host name.</extracomment>
        <translation>%1 wird über einfaches http erreicht: Ihr Passwort und Ihre Erinnerungen gingen unverschlüsselt durchs Netz.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>The sync status while Tollo looks for the account&apos;s task lists.</extracomment>
        <translation>Verbindung wird hergestellt…</translation>
    </message>
    <message>
        <source>New list “%1”</source>
        <extracomment>The last choice in the list picker: makes a new task list named Tollo on the server.</extracomment>
        <translation>Neue Liste „%1“</translation>
    </message>
    <message>
        <source>Server not reachable</source>
        <translation>Server nicht erreichbar</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <extracomment>The connected account: %1 is the user name, %2 the server&apos;s host.</extracomment>
        <translation>%1 auf %2</translation>
    </message>
    <message>
        <source>Account: %1</source>
        <translation>Konto: %1</translation>
    </message>
    <message>
        <source>List: %1</source>
        <extracomment>The task list the reminders sync with; %1 is its name.</extracomment>
        <translation>Liste: %1</translation>
    </message>
</context>
<context>
    <name>SyncStatusText</name>
    <message>
        <source>Syncing…</source>
        <extracomment>The sync status while a sync runs.</extracomment>
        <translation>Wird synchronisiert…</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>Synchronisiert</translation>
    </message>
    <message>
        <source>Synced just now</source>
        <translation>Gerade synchronisiert</translation>
    </message>
    <message numerus="yes">
        <source>Synced %n min ago</source>
        <extracomment>The sync status; %n is whole minutes since the last sync.</extracomment>
        <translation>
            <numerusform>Vor %n Min. synchronisiert</numerusform>
            <numerusform>Vor %n Min. synchronisiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Synced %n h ago</source>
        <extracomment>The sync status; %n is whole hours since the last sync.</extracomment>
        <translation>
            <numerusform>Vor %n Std. synchronisiert</numerusform>
            <numerusform>Vor %n Std. synchronisiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Synced %n day(s) ago</source>
        <extracomment>The sync status; %n is whole days since the last sync.</extracomment>
        <translation>
            <numerusform>Vor %n Tag synchronisiert</numerusform>
            <numerusform>Vor %n Tagen synchronisiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Wrong user name or password</source>
        <translation>Falscher Benutzername oder falsches Passwort</translation>
    </message>
    <message>
        <source>Server not reachable</source>
        <translation>Server nicht erreichbar</translation>
    </message>
    <message>
        <source>Server not reachable — trying again now</source>
        <translation>Server nicht erreichbar — neuer Versuch läuft</translation>
    </message>
    <message numerus="yes">
        <source>Server not reachable — trying again in %n min</source>
        <extracomment>The sync status; %n is whole minutes until the next try.</extracomment>
        <translation>
            <numerusform>Server nicht erreichbar — neuer Versuch in %n Min.</numerusform>
            <numerusform>Server nicht erreichbar — neuer Versuch in %n Min.</numerusform>
        </translation>
    </message>
    <message>
        <source>Certificate not trusted</source>
        <translation>Zertifikat nicht vertrauenswürdig</translation>
    </message>
    <message>
        <source>This computer can&apos;t keep the password, so Tollo asks for it at each start.</source>
        <translation>Dieser Computer kann das Passwort nicht aufbewahren, daher fragt Tollo bei jedem Start danach.</translation>
    </message>
    <message>
        <source>Sync failed</source>
        <translation>Synchronisierung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Sync stopped: wrong user name or password.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>Synchronisierung angehalten: falscher Benutzername oder falsches Passwort.</translation>
    </message>
    <message>
        <source>Sync stopped: the server&apos;s certificate is not trusted.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>Synchronisierung angehalten: Dem Zertifikat des Servers wird nicht vertraut.</translation>
    </message>
    <message>
        <source>Sync needs your password for this session.</source>
        <extracomment>The main window&apos;s line under the top bar: no keyring keeps the password.</extracomment>
        <translation>Die Synchronisierung braucht Ihr Passwort für diese Sitzung.</translation>
    </message>
    <message>
        <source>Sync can&apos;t reach the server.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>Die Synchronisierung erreicht den Server nicht.</translation>
    </message>
    <message>
        <source>Sync stopped.</source>
        <extracomment>The main window&apos;s line under the top bar, for any other problem.</extracomment>
        <translation>Synchronisierung angehalten.</translation>
    </message>
    <message>
        <source>The keyring has no password for this account yet. Type it once and it is kept.</source>
        <extracomment>The sync status: the keyring works but holds no password for the account yet.</extracomment>
        <translation>Der Schlüsselbund hat noch kein Passwort für dieses Konto. Einmal eingegeben, wird es aufbewahrt.</translation>
    </message>
    <message>
        <source>Sync needs your password.</source>
        <extracomment>The main window&apos;s line under the top bar: the keyring lacks the password.</extracomment>
        <translation>Die Synchronisierung braucht Ihr Passwort.</translation>
    </message>
    <message>
        <source>The server refused the connection — check the address and port</source>
        <extracomment>Connecting failed: nothing listens at the address&apos;s port.</extracomment>
        <translation>Der Server hat die Verbindung abgelehnt — prüfen Sie Adresse und Port</translation>
    </message>
    <message>
        <source>Server not found — check the address</source>
        <extracomment>Connecting failed: the host name in the address is unknown.</extracomment>
        <translation>Server nicht gefunden — prüfen Sie die Adresse</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <extracomment>Connecting failed: the server stayed silent.</extracomment>
        <translation>Der Server hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>No CalDAV server at this address</source>
        <extracomment>Connecting failed: a web server answers at the address, but no CalDAV server.</extracomment>
        <translation>Unter dieser Adresse ist kein CalDAV-Server</translation>
    </message>
    <message>
        <source>The task list is no longer on the server — it was moved or deleted</source>
        <extracomment>The sync status: the chosen task list is gone from its address on the server.</extracomment>
        <translation>Die Aufgabenliste ist nicht mehr auf dem Server – sie wurde verschoben oder gelöscht</translation>
    </message>
    <message>
        <source>Sync failed — trying again now</source>
        <extracomment>The sync status after the server answered a request with an error.</extracomment>
        <translation>Synchronisierung fehlgeschlagen – neuer Versuch jetzt</translation>
    </message>
    <message numerus="yes">
        <source>Sync failed — trying again in %n min</source>
        <extracomment>The sync status after the server answered a request with an error; %n is whole minutes until the next try.</extracomment>
        <translation>
            <numerusform>Synchronisierung fehlgeschlagen – neuer Versuch in %n Min.</numerusform>
            <numerusform>Synchronisierung fehlgeschlagen – neuer Versuch in %n Min.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server&apos;s list was empty; %n reminder(s) were sent to it again</source>
        <extracomment>The sync status: the server&apos;s task list came back empty (reset, restored, made again), so Tollo sent its reminders to it again; %n is how many.</extracomment>
        <translation>
            <numerusform>Die Liste auf dem Server war leer; %n Erinnerung wurde erneut gesendet</numerusform>
            <numerusform>Die Liste auf dem Server war leer; %n Erinnerungen wurden erneut gesendet</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server had lost %n reminder(s); they were sent to it again</source>
        <extracomment>The sync status: the server had lost some reminders (a restored backup, a reset), so Tollo sent them to it again; %n is how many.</extracomment>
        <translation>
            <numerusform>Dem Server fehlte %n Erinnerung; sie wurde erneut gesendet</numerusform>
            <numerusform>Dem Server fehlten %n Erinnerungen; sie wurden erneut gesendet</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TimeFormat</name>
    <message>
        <source>Today</source>
        <extracomment>A day label, in capitals under a time and inside &quot;Missed — due %1&quot;. Other languages usually take the locale&apos;s own word; this one shows where it has none.</extracomment>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>A day label, like &quot;Today&quot;.</extracomment>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>A day label, like &quot;Today&quot;.</extracomment>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>in %1</source>
        <extracomment>Under an upcoming reminder, in capitals: the time left. %1 is a duration in the locale&apos;s short units (&quot;1 Std., 5 Min.&quot;); keep the wrapper as short as the language allows (&quot;in %1&quot;, &quot;dans %1&quot;, &quot;%1後&quot;).</extracomment>
        <translation>in %1</translation>
    </message>
</context>
<context>
    <name>TimePhrase</name>
    <message>
        <source>in # min|in # mins|in # minute|in # minutes</source>
        <comment>Typed time phrase, a number of minutes from now. Ways separated by |; # is the number. Never shown.</comment>
        <translation>in # min|in # Min.|in # Minute|in # Minuten</translation>
    </message>
    <message>
        <source>in # h|in # hr|in # hrs|in # hour|in # hours</source>
        <comment>Typed time phrase, a number of hours from now. Ways separated by |; # is the number.</comment>
        <translation>in # h|in # Std.|in # Stunde|in # Stunden</translation>
    </message>
    <message>
        <source>in # h #|in # hour #|in # hours #|in # h # min|in # hour # min|in # hours # min|in # hour # minutes|in # hours # minutes|in # hour and # minutes|in # hours and # minutes</source>
        <comment>Typed time phrase, hours and then minutes from now (in 1 hour 30). Ways separated by |; the first # is hours, the second minutes.</comment>
        <translation>in # h #|in # Std. #|in # Stunde #|in # Stunden #|in # h # min|in # Std. # Min.|in # Stunde und # Minuten|in # Stunden und # Minuten</translation>
    </message>
    <message>
        <source>in half an hour|in a half hour</source>
        <comment>Typed time phrase: 30 minutes from now. Ways separated by |.</comment>
        <translation>in einer halben Stunde|in einer halben Std.</translation>
    </message>
    <message>
        <source>in an hour|in one hour</source>
        <comment>Typed time phrase: 60 minutes from now. Ways separated by |.</comment>
        <translation>in einer Stunde</translation>
    </message>
    <message>
        <source>{time}|at {time}|{time} o&apos;clock|at {time} o&apos;clock</source>
        <comment>Typed time phrase, a time of day. Ways separated by |; {time} is a clock time such as 5, 5pm or 17:30 and stays as it is.</comment>
        <translation>{time}|um {time}|{time} Uhr|um {time} Uhr|gegen {time}|gegen {time} Uhr</translation>
    </message>
    <message>
        <source>am|a.m.</source>
        <comment>Typed time phrase: the words after a clock time that mean morning (5am). Ways separated by |.</comment>
        <translation>vorm.|morgens</translation>
    </message>
    <message>
        <source>pm|p.m.</source>
        <comment>Typed time phrase: the words after a clock time that mean afternoon or evening (5pm). Ways separated by |.</comment>
        <translation>nachm.|abends</translation>
    </message>
    <message>
        <source>noon|at noon|midday|at midday</source>
        <comment>Typed time phrase: 12:00. Ways separated by |.</comment>
        <translation>mittags|zu Mittag|Mittag</translation>
    </message>
    <message>
        <source>midnight|at midnight</source>
        <comment>Typed time phrase: the coming 0:00. Ways separated by |.</comment>
        <translation>Mitternacht|um Mitternacht</translation>
    </message>
    <message>
        <source>tonight|this evening</source>
        <comment>Typed time phrase: 19:00 today. Ways separated by |.</comment>
        <translation>heute Abend</translation>
    </message>
    <message>
        <source>today</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>heute</translation>
    </message>
    <message>
        <source>tomorrow|tmrw</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>morgen</translation>
    </message>
    <message>
        <source>the day after tomorrow|day after tomorrow</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>übermorgen</translation>
    </message>
    <message>
        <source>{weekday}|on {weekday}</source>
        <comment>Typed time phrase, the coming weekday (on Friday). Ways separated by |; {weekday} is a weekday name and stays as it is.</comment>
        <translation>{weekday}|am {weekday}</translation>
    </message>
    <message>
        <source>next {weekday}|on next {weekday}</source>
        <comment>Typed time phrase, the first such weekday after today (next Monday). Ways separated by |; {weekday} stays as it is.</comment>
        <translation>nächsten {weekday}|kommenden {weekday}|am nächsten {weekday}|am kommenden {weekday}</translation>
    </message>
    <message>
        <source>{month} {day}|{day} {month}|{day} of {month}|on {month} {day}|on {day} {month}|on the {day} of {month}|the {day} of {month}</source>
        <comment>Typed time phrase, a day of a month (Dec 24, 24 December). Ways separated by |; {month} is a month name, {day} a day number; both stay as they are.</comment>
        <translation>{day} {month}|am {day} {month}</translation>
    </message>
    <message>
        <source>{date}|on {date}</source>
        <comment>Typed time phrase, a numeric date in the locale&apos;s order (12/24). Ways separated by |; {date} stays as it is.</comment>
        <translation>{date}|am {date}</translation>
    </message>
    <message>
        <source>st|nd|rd|th</source>
        <comment>Typed time phrase: the endings a day number may carry (24th). Ways separated by |.</comment>
        <translation>.</translation>
    </message>
    <message>
        <source>every day|each day|daily</source>
        <comment>Typed time phrase, a daily repeat. Ways separated by |.</comment>
        <translation>jeden Tag|täglich</translation>
    </message>
    <message>
        <source>every weekday|each weekday|on weekdays|weekdays</source>
        <comment>Typed time phrase, a repeat Monday to Friday. Ways separated by |.</comment>
        <translation>jeden Werktag|werktags|an Werktagen</translation>
    </message>
    <message>
        <source>every {weekday}|each {weekday}</source>
        <comment>Typed time phrase, a weekly repeat on one weekday (every Monday). Ways separated by |; {weekday} stays as it is.</comment>
        <translation>jeden {weekday}</translation>
    </message>
    <message>
        <source>every week|each week|weekly</source>
        <comment>Typed time phrase, a weekly repeat. Ways separated by |.</comment>
        <translation>jede Woche|wöchentlich</translation>
    </message>
    <message>
        <source>every month|each month|monthly</source>
        <comment>Typed time phrase, a monthly repeat. Ways separated by |.</comment>
        <translation>jeden Monat|monatlich</translation>
    </message>
    <message>
        <source>every year|each year|yearly|annually</source>
        <comment>Typed time phrase, a yearly repeat. Ways separated by |.</comment>
        <translation>jedes Jahr|jährlich</translation>
    </message>
    <message>
        <source>in # sec|in # secs|in # second|in # seconds</source>
        <comment>Typed time phrase, a number of seconds from now. Ways separated by |; # is the number.</comment>
        <translation>in # Sek.|in # Sekunde|in # Sekunden</translation>
    </message>
    <message>
        <source>morning|in the morning</source>
        <comment>Typed time phrase: 09:00 on the day it goes with (tomorrow morning). Ways separated by |.</comment>
        <translation>früh|morgens|Vormittag|am Vormittag|vormittags</translation>
    </message>
    <message>
        <source>afternoon|in the afternoon</source>
        <comment>Typed time phrase: 15:00 on the day it goes with (tomorrow afternoon). Ways separated by |.</comment>
        <translation>Nachmittag|am Nachmittag|nachmittags</translation>
    </message>
    <message>
        <source>evening|in the evening|night|at night</source>
        <comment>Typed time phrase: 19:00 on the day it goes with (tomorrow evening). Ways separated by |.</comment>
        <translation>Abend|am Abend|abends</translation>
    </message>
    <message>
        <source>in # day|in # days</source>
        <comment>Typed time phrase, the day a number of days from today (in 2 days). Ways separated by |; # is the number.</comment>
        <translation>in # Tag|in # Tagen</translation>
    </message>
    <message>
        <source>every # days|every other day|every second day</source>
        <comment>Typed time phrase, a repeat every so many days. Ways separated by |; # is the number, a way without # means every second day.</comment>
        <translation>alle # Tage|jeden zweiten Tag|alle zwei Tage</translation>
    </message>
    <message>
        <source>every # weeks|every other week|every second week|fortnightly</source>
        <comment>Typed time phrase, a repeat every so many weeks. Ways separated by |; # is the number, a way without # means every second week.</comment>
        <translation>alle # Wochen|jede zweite Woche|alle zwei Wochen|vierzehntägig</translation>
    </message>
    <message>
        <source>on the {day} of every month|the {day} of every month|on the {day} of each month|every month on the {day}|each month on the {day}|monthly on the {day}</source>
        <comment>Typed time phrase, a monthly repeat on one day of the month (on the 1st of every month). Ways separated by |; {day} is a day number and stays as it is.</comment>
        <translation>am {day} jeden Monats|am {day} eines jeden Monats|jeden Monat am {day}|monatlich am {day}|jeden {day} des Monats</translation>
    </message>
</context>
<context>
    <name>TopBar</name>
    <message>
        <source>Tollo</source>
        <extracomment>The application&apos;s name, in capitals in the top bar; usually kept as it is.</extracomment>
        <translation>Tollo</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Quit Tollo</source>
        <translation>Tollo beenden</translation>
    </message>
</context>
<context>
    <name>WakeComputer</name>
    <message>
        <source>Tollo’s reminders are not kept by systemd in this session, so they cannot wake the computer.</source>
        <extracomment>Under the disabled &quot;Wake the computer for reminders&quot; setting.</extracomment>
        <translation>Tollos Erinnerungen werden in dieser Sitzung nicht von systemd verwaltet und können den Computer daher nicht aufwecken.</translation>
    </message>
    <message>
        <source>This system’s systemd (version %1) does not let your session wake the computer. Version %2 or later does.</source>
        <extracomment>Under the disabled setting; %1 is the installed systemd version, %2 the first that can.</extracomment>
        <translation>Das systemd dieses Systems (Version %1) erlaubt Ihrer Sitzung nicht, den Computer aufzuwecken. Ab Version %2 ist es möglich.</translation>
    </message>
    <message>
        <source>Your session is not allowed to wake the computer.</source>
        <extracomment>Under the disabled setting.</extracomment>
        <translation>Ihre Sitzung darf den Computer nicht aufwecken.</translation>
    </message>
    <message>
        <source>This computer has no clock that can wake it from sleep.</source>
        <extracomment>Under the disabled setting.</extracomment>
        <translation>Dieser Computer hat keine Uhr, die ihn aus dem Ruhezustand wecken kann.</translation>
    </message>
</context>
<context>
    <name>WindowChromeButton</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Maximieren</translation>
    </message>
</context>
</TS>
