<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AlertText</name>
    <message numerus="yes">
        <source>In %n days</source>
        <extracomment>The start of an alert&apos;s notification title, before the reminder&apos;s text.</extracomment>
        <translation>
            <numerusform>En %n día</numerusform>
            <numerusform>En %n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In %n hours</source>
        <translation>
            <numerusform>En %n hora</numerusform>
            <numerusform>En %n horas</numerusform>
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
            <numerusform>En %n minuto</numerusform>
            <numerusform>En %n minutos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AlertsButton</name>
    <message>
        <source>5 minutes before</source>
        <extracomment>An entry of the menu of alerts ahead of a reminder.</extracomment>
        <translation>5 minutos antes</translation>
    </message>
    <message>
        <source>15 minutes before</source>
        <translation>15 minutos antes</translation>
    </message>
    <message>
        <source>1 hour before</source>
        <translation>1 hora antes</translation>
    </message>
    <message>
        <source>1 day before</source>
        <translation>1 día antes</translation>
    </message>
    <message>
        <source>5 min</source>
        <extracomment>The alerts button&apos;s short text, beside the repeat choice, drawn in capitals.</extracomment>
        <translation>5 min</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>15 min</translation>
    </message>
    <message>
        <source>1 hr</source>
        <translation>1 h</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 día</translation>
    </message>
    <message numerus="yes">
        <source>%n alerts</source>
        <extracomment>The alerts button&apos;s short text where several are chosen, drawn in capitals.</extracomment>
        <translation>
            <numerusform>%n aviso</numerusform>
            <numerusform>%n avisos</numerusform>
        </translation>
    </message>
    <message>
        <source>Alerts ahead: none</source>
        <extracomment>Names the alerts button to screen readers, with nothing chosen.</extracomment>
        <translation>Avisos previos: ninguno</translation>
    </message>
    <message>
        <source>Alerts ahead: %1</source>
        <extracomment>%1 lists the chosen alerts: &quot;15 minutes before and 1 day before&quot;.</extracomment>
        <translation>Avisos previos: %1</translation>
    </message>
    <message>
        <source>Keep ringing until I respond</source>
        <extracomment>An entry of the alerts menu: the notification stays and its sound repeats.</extracomment>
        <translation>Sonar hasta que responda</translation>
    </message>
    <message>
        <source>keeps ringing until you respond</source>
        <extracomment>Listed with the chosen alerts to screen readers.</extracomment>
        <translation>suena hasta que respondas</translation>
    </message>
    <message>
        <source>Rings</source>
        <extracomment>The alerts button&apos;s short text where only &quot;Keep ringing until I respond&quot; is chosen, drawn in capitals.</extracomment>
        <translation>Suena</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message numerus="yes">
        <source>%n reminder(s) exported to %1.</source>
        <translation>
            <numerusform>%n recordatorio exportado a %1.</numerusform>
            <numerusform>%n recordatorios exportados a %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The running Tollo did not answer (%1); nothing was changed.</source>
        <translation>El Tollo en marcha no respondió (%1); no se cambió nada.</translation>
    </message>
    <message>
        <source>No session bus: Tollo cannot tell whether it runs; nothing was changed.</source>
        <translation>No hay bus de sesión: Tollo no puede saber si está en marcha; no se cambió nada.</translation>
    </message>
    <message>
        <source>The running Tollo did not answer; nothing was changed.</source>
        <translation>El Tollo en marcha no respondió; no se cambió nada.</translation>
    </message>
    <message>
        <source>Another program keeps the reminders file locked; nothing was changed. Try again.</source>
        <translation>Otro programa mantiene bloqueado el archivo de recordatorios; no se cambió nada. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>The reminders file cannot be read; nothing was changed. Open Tollo, which keeps it aside and brings back what it can.</source>
        <translation>No se puede leer el archivo de recordatorios; no se cambió nada. Abre Tollo, que lo aparta y recupera lo que puede.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>The text is empty: say what to be reminded of. Nothing was kept.</source>
        <translation>El texto está vacío: di qué quieres recordar. No se guardó nada.</translation>
    </message>
    <message>
        <source>The text holds control characters. Nothing was kept.</source>
        <translation>El texto contiene caracteres de control. No se guardó nada.</translation>
    </message>
    <message>
        <source>That time has passed: give one ahead. Nothing was kept.</source>
        <translation>Esa hora ya pasó: indica una futura. No se guardó nada.</translation>
    </message>
    <message>
        <source>“%1” is not a repeat rule Tollo can follow: give an RFC 5545 rule (FREQ=WEEKLY;BYDAY=MO) or a phrase (“every weekday”). Nothing was kept.</source>
        <translation>«%1» no es una regla de repetición que Tollo pueda seguir: indica una regla RFC 5545 (FREQ=WEEKLY;BYDAY=MO) o una frase («cada día laborable»). No se guardó nada.</translation>
    </message>
    <message>
        <source>No time given: end the text with one (“Call mum tomorrow 9”) or give --at (--at &quot;in 20 min&quot;, --at 2027-01-05T08:30). Nothing was kept.</source>
        <translation>No se indicó ninguna hora: termina el texto con una («Llamar a mamá mañana 9») o usa --at (--at &quot;en 20 min&quot;, --at 2027-01-05T08:30). No se guardó nada.</translation>
    </message>
    <message>
        <source>“%1” is not a time: give an ISO 8601 date and time (2027-01-05 08:30) or a phrase (“in 20 min”). Nothing was kept.</source>
        <translation>«%1» no es una hora: indica una fecha y hora ISO 8601 (2027-01-05 08:30) o una frase («en 20 min»). No se guardó nada.</translation>
    </message>
    <message>
        <source>Kept “%1” for %2.</source>
        <translation>«%1» guardado para %2.</translation>
    </message>
    <message>
        <source>More than one reminder&apos;s id begins with “%1”; give more of it.</source>
        <translation>Más de un identificador de recordatorio empieza por «%1»; escribe más.</translation>
    </message>
    <message>
        <source>No reminder&apos;s id begins with “%1”; “tollo list” shows them.</source>
        <translation>Ningún identificador de recordatorio empieza por «%1»; «tollo list» los muestra.</translation>
    </message>
    <message>
        <source>Cancelled %1.</source>
        <translation>%1 cancelado.</translation>
    </message>
    <message>
        <source>No reminders.</source>
        <translation>No hay recordatorios.</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Enviados</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>Próximos</translation>
    </message>
    <message>
        <source>%1 could not be written (%2).</source>
        <translation>No se pudo escribir %1 (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2).</source>
        <translation>No se puede leer %1 (%2).</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB.</source>
        <translation>%1 supera los %2 MiB.</translation>
    </message>
    <message>
        <source>%1 is not an iCalendar file.</source>
        <translation>%1 no es un archivo iCalendar.</translation>
    </message>
    <message>
        <source>%1 holds a line libical cannot read (%2).</source>
        <translation>%1 contiene una línea que libical no puede leer (%2).</translation>
    </message>
    <message>
        <source>Line %2 of %1 holds a control character.</source>
        <translation>La línea %2 de %1 contiene un carácter de control.</translation>
    </message>
    <message>
        <source>completed or cancelled</source>
        <translation>completado o cancelado</translation>
    </message>
    <message>
        <source>no due time, start or alarm</source>
        <translation>sin vencimiento, inicio ni alarma</translation>
    </message>
    <message>
        <source>no summary or description</source>
        <translation>sin resumen ni descripción</translation>
    </message>
    <message>
        <source>no UID Tollo can keep</source>
        <translation>sin un UID que Tollo pueda conservar</translation>
    </message>
    <message>
        <source>a repeat rule Tollo cannot follow</source>
        <translation>una regla de repetición que Tollo no puede seguir</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>No se importó nada.</translation>
    </message>
    <message>
        <source>Added: %1. Already there: %2. Left out: %3.</source>
        <translation>Añadidos: %1. Ya estaban: %2. Omitidos: %3.</translation>
    </message>
    <message>
        <source>Left out “%1”: %2.</source>
        <translation>«%1» omitido: %2.</translation>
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
        <translation>+5 min</translation>
    </message>
    <message>
        <source>+15 min</source>
        <extracomment>A chip: four share a row about 90 points each, drawn in capitals; keep it very short.</extracomment>
        <translation>+15 min</translation>
    </message>
    <message>
        <source>+1 hr</source>
        <extracomment>A chip: four share a row about 90 points each, drawn in capitals; keep it very short.</extracomment>
        <translation>+1 h</translation>
    </message>
    <message>
        <source>9:00 tmrw</source>
        <extracomment>A chip: nine in the morning tomorrow, written as the language writes times; four chips share a row about 90 points each, drawn in capitals; keep it very short.</extracomment>
        <translation>Mañana 9</translation>
    </message>
    <message>
        <source>At</source>
        <extracomment>Before the reminder&apos;s date and time field, in capitals.</extracomment>
        <translation>A las</translation>
    </message>
    <message>
        <source>Reminder time</source>
        <translation>Hora del recordatorio</translation>
    </message>
    <message>
        <source>Keep</source>
        <extracomment>A button 84 points wide, drawn in capitals.</extracomment>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Keep (Ctrl+Return)</source>
        <extracomment>The keys by the names this language&apos;s keyboards print on them.</extracomment>
        <translation>Guardar (Ctrl+Intro)</translation>
    </message>
    <message>
        <source>Reminder time %1, understood from “%2”</source>
        <extracomment>The date field&apos;s name for screen readers once a time phrase was read from the text. %1 is the date and time, %2 the phrase as typed.</extracomment>
        <translation>Hora del recordatorio %1, interpretada de «%2»</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>chip title, its key</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Sets the time; key %1</source>
        <translation>Fija la hora; tecla %1</translation>
    </message>
    <message>
        <source>Editing “%1”. Keep saves it, Escape leaves it as it was</source>
        <extracomment>The text field&apos;s description for screen readers while a kept reminder is open in it; %1 is its text.</extracomment>
        <translation>Editando «%1». Guardar la conserva, Esc la deja como estaba</translation>
    </message>
    <message>
        <source>Kept: %1, %2</source>
        <extracomment>Said by the screen reader when a reminder is kept: its text, then when (&quot;today 9:41 AM&quot;).</extracomment>
        <translation>Guardado: %1, %2</translation>
    </message>
</context>
<context>
    <name>ComposerField</name>
    <message>
        <source>Remind me to…</source>
        <extracomment>Shown in the empty text field until the user types; ends with an ellipsis.</extracomment>
        <translation>Recordarme…</translation>
    </message>
    <message>
        <source>Reminder text</source>
        <translation>Texto del recordatorio</translation>
    </message>
</context>
<context>
    <name>GlobalShortcut</name>
    <message>
        <source>New reminder</source>
        <translation>Nuevo recordatorio</translation>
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
        <translation>Tecla %1</translation>
    </message>
</context>
<context>
    <name>Notification</name>
    <message>
        <source>Open Tollo</source>
        <extracomment>The notification&apos;s default action, usually its click; some servers show it.</extracomment>
        <translation>Abrir Tollo</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Posponer 10 min</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Posponer 5 min</translation>
    </message>
    <message>
        <source>Snooze 15 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Posponer 15 min</translation>
    </message>
    <message>
        <source>Snooze 30 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Posponer 30 min</translation>
    </message>
    <message>
        <source>Snooze 1 hour</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Posponer 1 hora</translation>
    </message>
</context>
<context>
    <name>PermissionNotice</name>
    <message>
        <source>Notifications are off, so reminders can&apos;t reach you.</source>
        <translation>Las notificaciones están desactivadas: los recordatorios no te llegarán.</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>A small button beside the notice, in capitals: it opens the desktop&apos;s notification settings.</extracomment>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Notification settings</source>
        <translation>Ajustes de notificaciones</translation>
    </message>
    <message>
        <source>Some reminders could not be scheduled, so they reach you only while Tollo is open.</source>
        <translation>Algunos recordatorios no se pudieron programar: solo te llegarán mientras Tollo esté abierto.</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <extracomment>A small button beside the notice that the reminders file could not be read, in capitals: it closes the notice.</extracomment>
        <translation>Cerrar</translation>
    </message>
    <message numerus="yes">
        <source>Tollo could not read its reminders file %1, nor move it aside, so it was left untouched. %n reminder(s) in it were brought back.</source>
        <extracomment>%1 is the path of the reminders file, left where it was.</extracomment>
        <translation>
            <numerusform>Tollo no pudo leer su archivo de recordatorios %1 ni apartarlo, así que se dejó intacto. Se recuperó %n recordatorio.</numerusform>
            <numerusform>Tollo no pudo leer su archivo de recordatorios %1 ni apartarlo, así que se dejó intacto. Se recuperaron %n recordatorios.</numerusform>
        </translation>
    </message>
    <message>
        <source>Tollo could not read its reminders file. It was moved to %1, but no reminder in it could be brought back.</source>
        <extracomment>%1 is the path the unreadable reminders file was moved to.</extracomment>
        <translation>Tollo no pudo leer su archivo de recordatorios. Se movió a %1, pero no se pudo recuperar ningún recordatorio.</translation>
    </message>
    <message numerus="yes">
        <source>Tollo could not read its reminders file. It was moved to %1, and %n reminder(s) in it were brought back.</source>
        <extracomment>%1 is the path the unreadable reminders file was moved to.</extracomment>
        <translation>
            <numerusform>Tollo no pudo leer su archivo de recordatorios. Se movió a %1 y se recuperó %n recordatorio.</numerusform>
            <numerusform>Tollo no pudo leer su archivo de recordatorios. Se movió a %1 y se recuperaron %n recordatorios.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReminderDelivery</name>
    <message numerus="yes">
        <source>%n reminders were missed</source>
        <extracomment>A notification&apos;s title; always more than three.</extracomment>
        <translation>
            <numerusform>Se perdió %n recordatorio</numerusform>
            <numerusform>Se perdieron %n recordatorios</numerusform>
        </translation>
    </message>
    <message>
        <source>Missed — due %1</source>
        <extracomment>A notification&apos;s text; %1 is the day and time it was due, &quot;Yesterday 14:00&quot;.</extracomment>
        <translation>Perdido — vencía %1</translation>
    </message>
</context>
<context>
    <name>ReminderItemAccessible</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Cancels this reminder</source>
        <translation>Cancela este recordatorio</translation>
    </message>
    <message>
        <source>Removes this sent reminder</source>
        <translation>Quita este recordatorio enviado</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Opens this reminder in the composer to change its text, time or repeat</source>
        <translation>Abre este recordatorio en el editor para cambiar su texto, hora o repetición</translation>
    </message>
</context>
<context>
    <name>ReminderRow</name>
    <message>
        <source>Sent</source>
        <extracomment>Under a reminder already shown, in capitals.</extracomment>
        <translation>Enviado</translation>
    </message>
</context>
<context>
    <name>ReminderRowMenu</name>
    <message>
        <source>Snooze 5 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 5 minutes from now.</extracomment>
        <translation>Posponer 5 min</translation>
    </message>
    <message>
        <source>Snooze 15 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 15 minutes from now.</extracomment>
        <translation>Posponer 15 min</translation>
    </message>
    <message>
        <source>Snooze 30 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 30 minutes from now.</extracomment>
        <translation>Posponer 30 min</translation>
    </message>
    <message>
        <source>Snooze 1 hour</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again an hour from now.</extracomment>
        <translation>Posponer 1 hora</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 10 minutes from now.</extracomment>
        <translation>Posponer 10 min</translation>
    </message>
    <message>
        <source>Edit…</source>
        <extracomment>An entry of a reminder&apos;s menu: open it in the composer to change it.</extracomment>
        <translation>Editar…</translation>
    </message>
    <message>
        <source>Tomorrow 9:00</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again at nine tomorrow morning, written as the language writes times.</extracomment>
        <translation>Mañana 9:00</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Cancel reminder</source>
        <translation>Cancelar recordatorio</translation>
    </message>
</context>
<context>
    <name>ReminderSection</name>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Cancel reminder</source>
        <translation>Cancelar recordatorio</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>A small button at the end of the section&apos;s header, in capitals.</extracomment>
        <translation>Vaciar</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <extracomment>A section title, in capitals beside its number.</extracomment>
        <translation>Próximos</translation>
    </message>
    <message>
        <source>Sent</source>
        <extracomment>A section title, in capitals beside its number.</extracomment>
        <translation>Enviados</translation>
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
        <translation>Eliminado: %1</translation>
    </message>
    <message>
        <source>Cancelled: %1</source>
        <extracomment>Said by the screen reader when an upcoming reminder is cancelled; %1 is its text.</extracomment>
        <translation>Cancelado: %1</translation>
    </message>
</context>
<context>
    <name>ReminderSpeech</name>
    <message>
        <source>%1, sent, %2</source>
        <comment>reminder text, when it was due</comment>
        <translation>%1, enviado, %2</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <comment>reminder text, when it is due, countdown</comment>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>%1, next</source>
        <comment>the reminder that comes first</comment>
        <translation>%1, el siguiente</translation>
    </message>
    <message>
        <source>today %1</source>
        <comment>time of day</comment>
        <translation>hoy a las %1</translation>
    </message>
    <message>
        <source>tomorrow %1</source>
        <comment>time of day</comment>
        <translation>mañana a las %1</translation>
    </message>
    <message>
        <source>yesterday %1</source>
        <comment>time of day</comment>
        <translation>ayer a las %1</translation>
    </message>
    <message>
        <source>in less than a minute</source>
        <translation>en menos de un minuto</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minutos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n hora</numerusform>
            <numerusform>%n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n día</numerusform>
            <numerusform>%n días</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <comment>a span of time</comment>
        <translation>en %1</translation>
    </message>
    <message numerus="yes">
        <source>%n reminder(s)</source>
        <translation>
            <numerusform>%n recordatorio</numerusform>
            <numerusform>%n recordatorios</numerusform>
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
        <translation>Repetir: %1</translation>
    </message>
</context>
<context>
    <name>RepeatText</name>
    <message>
        <source>Never</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Cada día</translation>
    </message>
    <message>
        <source>Every weekday</source>
        <translation>Cada día laborable</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Cada semana</translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>Cada mes</translation>
    </message>
    <message>
        <source>Every year</source>
        <translation>Cada año</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Diario</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Laborables</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Semanal</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensual</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Anual</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Se repite</translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <extracomment>A reminder&apos;s repeat, in the composer&apos;s menu and under a reminder in the list.</extracomment>
        <translation>
            <numerusform>Cada %n día</numerusform>
            <numerusform>Cada %n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n weeks</source>
        <extracomment>A reminder&apos;s repeat, in the composer&apos;s menu and under a reminder in the list.</extracomment>
        <translation>
            <numerusform>Cada %n semana</numerusform>
            <numerusform>Cada %n semanas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <comment>short</comment>
        <extracomment>The composer&apos;s narrow repeat button, drawn in capitals beside the date field; keep it as short as the other repeats (&quot;Daily&quot;, &quot;Weekly&quot;).</extracomment>
        <translation>
            <numerusform>Cada %n día</numerusform>
            <numerusform>Cada %n días</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n wks</source>
        <comment>short</comment>
        <extracomment>The composer&apos;s narrow repeat button, drawn in capitals beside the date field; keep it as short as the other repeats (&quot;Daily&quot;, &quot;Weekly&quot;); abbreviate &quot;weeks&quot; if need be.</extracomment>
        <translation>
            <numerusform>Cada %n sem.</numerusform>
            <numerusform>Cada %n sem.</numerusform>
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
        <translation>Aún no hay nada que guardar.</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Wake the computer for reminders</source>
        <extracomment>A setting: reminders wake the computer from sleep at their time.</extracomment>
        <translation>Activar el equipo para los recordatorios</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Tollo Settings</source>
        <translation>Ajustes de Tollo</translation>
    </message>
</context>
<context>
    <name>SnoozeLengthPicker</name>
    <message>
        <source>5 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>5 minutos</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>15 minutos</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>30 minutos</translation>
    </message>
    <message>
        <source>1 hour</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>1 hora</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>10 minutos</translation>
    </message>
    <message>
        <source>Snooze length</source>
        <extracomment>A settings row&apos;s title: how long &quot;Snooze&quot; waits before the reminder comes again.</extracomment>
        <translation>Duración de posponer</translation>
    </message>
</context>
<context>
    <name>SyncNotice</name>
    <message>
        <source>Settings</source>
        <extracomment>A small button at the end of the main window&apos;s sync line, in capitals: it opens Tollo&apos;s settings.</extracomment>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Sync settings</source>
        <translation>Ajustes de sincronización</translation>
    </message>
</context>
<context>
    <name>SyncSection</name>
    <message>
        <source>Sync</source>
        <extracomment>The heading of the settings window&apos;s sync section, in capitals.</extracomment>
        <translation>Sincronización</translation>
    </message>
    <message>
        <source>https://dav.example.org</source>
        <extracomment>An example address in the server field; keep it an address.</extracomment>
        <translation>https://dav.example.org</translation>
    </message>
    <message>
        <source>Connect Anyway</source>
        <extracomment>Confirms connecting to a server over unencrypted http.</extracomment>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Dirección del servidor</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Use This List</source>
        <extracomment>Starts syncing with the task list chosen above.</extracomment>
        <translation>Usar esta lista</translation>
    </message>
    <message>
        <source>Task list</source>
        <translation>Lista de tareas</translation>
    </message>
    <message>
        <source>Reminders brought in</source>
        <translation>Recordatorios traídos</translation>
    </message>
    <message>
        <source>Password for this session</source>
        <translation>Contraseña para esta sesión</translation>
    </message>
    <message>
        <source>Use</source>
        <extracomment>Gives the password for this session only; it is not kept.</extracomment>
        <translation>Usar</translation>
    </message>
    <message>
        <source>Use this password</source>
        <translation>Usar esta contraseña</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>Sincronizar</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Give the server&apos;s address, for example https://dav.example.org.</source>
        <translation>Escribe la dirección del servidor, por ejemplo https://dav.example.org.</translation>
    </message>
    <message>
        <source>%1 is reached over plain http: your password and reminders would cross the network unencrypted.</source>
        <extracomment>%1 is the server&apos;s host name.</extracomment>
        <translation>%1 se alcanza por http simple: tu contraseña y tus recordatorios viajarían por la red sin cifrar.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>The sync status while Tollo looks for the account&apos;s task lists.</extracomment>
        <translation>Conectando…</translation>
    </message>
    <message>
        <source>New list “%1”</source>
        <extracomment>The last choice in the list picker: makes a new task list named Tollo on the server.</extracomment>
        <translation>Lista nueva «%1»</translation>
    </message>
    <message>
        <source>Server not reachable</source>
        <translation>Servidor inaccesible</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>No se pudo conectar</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <extracomment>The connected account: %1 is the user name, %2 the server&apos;s host.</extracomment>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>Account: %1</source>
        <translation>Cuenta: %1</translation>
    </message>
    <message>
        <source>List: %1</source>
        <extracomment>The task list the reminders sync with; %1 is its name.</extracomment>
        <translation>Lista: %1</translation>
    </message>
</context>
<context>
    <name>SyncStatusText</name>
    <message>
        <source>Syncing…</source>
        <extracomment>The sync status while a sync runs.</extracomment>
        <translation>Sincronizando…</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>Sincronizado</translation>
    </message>
    <message>
        <source>Synced just now</source>
        <translation>Sincronizado ahora mismo</translation>
    </message>
    <message numerus="yes">
        <source>Synced %n min ago</source>
        <extracomment>The sync status; %n is whole minutes since the last sync.</extracomment>
        <translation>
            <numerusform>Sincronizado hace %n min</numerusform>
            <numerusform>Sincronizado hace %n min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Synced %n h ago</source>
        <extracomment>The sync status; %n is whole hours since the last sync.</extracomment>
        <translation>
            <numerusform>Sincronizado hace %n h</numerusform>
            <numerusform>Sincronizado hace %n h</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Synced %n day(s) ago</source>
        <extracomment>The sync status; %n is whole days since the last sync.</extracomment>
        <translation>
            <numerusform>Sincronizado hace %n día</numerusform>
            <numerusform>Sincronizado hace %n días</numerusform>
        </translation>
    </message>
    <message>
        <source>Wrong user name or password</source>
        <translation>Nombre de usuario o contraseña incorrectos</translation>
    </message>
    <message>
        <source>Server not reachable</source>
        <translation>Servidor inaccesible</translation>
    </message>
    <message>
        <source>Server not reachable — trying again now</source>
        <translation>Servidor inaccesible — reintentando ahora</translation>
    </message>
    <message numerus="yes">
        <source>Server not reachable — trying again in %n min</source>
        <extracomment>The sync status; %n is whole minutes until the next try.</extracomment>
        <translation>
            <numerusform>Servidor inaccesible — nuevo intento en %n min</numerusform>
            <numerusform>Servidor inaccesible — nuevo intento en %n min</numerusform>
        </translation>
    </message>
    <message>
        <source>Certificate not trusted</source>
        <translation>Certificado no fiable</translation>
    </message>
    <message>
        <source>This computer can&apos;t keep the password, so Tollo asks for it at each start.</source>
        <translation>Este equipo no puede guardar la contraseña, así que Tollo la pide en cada inicio.</translation>
    </message>
    <message>
        <source>Sync failed</source>
        <translation>Error de sincronización</translation>
    </message>
    <message>
        <source>Sync stopped: wrong user name or password.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>Sincronización detenida: nombre de usuario o contraseña incorrectos.</translation>
    </message>
    <message>
        <source>Sync stopped: the server&apos;s certificate is not trusted.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>Sincronización detenida: el certificado del servidor no es de confianza.</translation>
    </message>
    <message>
        <source>Sync needs your password for this session.</source>
        <extracomment>The main window&apos;s line under the top bar: no keyring keeps the password.</extracomment>
        <translation>La sincronización necesita tu contraseña para esta sesión.</translation>
    </message>
    <message>
        <source>Sync can&apos;t reach the server.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>La sincronización no llega al servidor.</translation>
    </message>
    <message>
        <source>Sync stopped.</source>
        <extracomment>The main window&apos;s line under the top bar, for any other problem.</extracomment>
        <translation>Sincronización detenida.</translation>
    </message>
    <message>
        <source>The keyring has no password for this account yet. Type it once and it is kept.</source>
        <extracomment>The sync status: the keyring works but holds no password for the account yet.</extracomment>
        <translation>El llavero aún no tiene la contraseña de esta cuenta. Escríbela una vez y se guardará.</translation>
    </message>
    <message>
        <source>Sync needs your password.</source>
        <extracomment>The main window&apos;s line under the top bar: the keyring lacks the password.</extracomment>
        <translation>La sincronización necesita tu contraseña.</translation>
    </message>
    <message>
        <source>The server refused the connection — check the address and port</source>
        <extracomment>Connecting failed: nothing listens at the address&apos;s port.</extracomment>
        <translation>El servidor rechazó la conexión — compruebe la dirección y el puerto</translation>
    </message>
    <message>
        <source>Server not found — check the address</source>
        <extracomment>Connecting failed: the host name in the address is unknown.</extracomment>
        <translation>Servidor no encontrado — compruebe la dirección</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <extracomment>Connecting failed: the server stayed silent.</extracomment>
        <translation>El servidor no respondió a tiempo</translation>
    </message>
    <message>
        <source>No CalDAV server at this address</source>
        <extracomment>Connecting failed: a web server answers at the address, but no CalDAV server.</extracomment>
        <translation>No hay ningún servidor CalDAV en esta dirección</translation>
    </message>
    <message>
        <source>The task list is no longer on the server — it was moved or deleted</source>
        <extracomment>The sync status: the chosen task list is gone from its address on the server.</extracomment>
        <translation>La lista de tareas ya no está en el servidor: se movió o se eliminó</translation>
    </message>
    <message>
        <source>Sync failed — trying again now</source>
        <extracomment>The sync status after the server answered a request with an error.</extracomment>
        <translation>La sincronización falló: se reintentará ahora</translation>
    </message>
    <message numerus="yes">
        <source>Sync failed — trying again in %n min</source>
        <extracomment>The sync status after the server answered a request with an error; %n is whole minutes until the next try.</extracomment>
        <translation>
            <numerusform>La sincronización falló: se reintentará en %n min</numerusform>
            <numerusform>La sincronización falló: se reintentará en %n min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server&apos;s list was empty; %n reminder(s) were sent to it again</source>
        <extracomment>The sync status: the server&apos;s task list came back empty (reset, restored, made again), so Tollo sent its reminders to it again; %n is how many.</extracomment>
        <translation>
            <numerusform>La lista del servidor estaba vacía; se volvió a enviar %n recordatorio</numerusform>
            <numerusform>La lista del servidor estaba vacía; se volvieron a enviar %n recordatorios</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server had lost %n reminder(s); they were sent to it again</source>
        <extracomment>The sync status: the server had lost some reminders (a restored backup, a reset), so Tollo sent them to it again; %n is how many.</extracomment>
        <translation>
            <numerusform>El servidor había perdido %n recordatorio; se le volvió a enviar</numerusform>
            <numerusform>El servidor había perdido %n recordatorios; se le volvieron a enviar</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TimeFormat</name>
    <message>
        <source>Today</source>
        <extracomment>A day label, in capitals under a time and inside &quot;Missed — due %1&quot;. Other languages usually take the locale&apos;s own word; this one shows where it has none.</extracomment>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>A day label, like &quot;Today&quot;.</extracomment>
        <translation>Mañana</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>A day label, like &quot;Today&quot;.</extracomment>
        <translation>Ayer</translation>
    </message>
    <message>
        <source>in %1</source>
        <extracomment>Under an upcoming reminder, in capitals: the time left. %1 is a duration in the locale&apos;s short units (&quot;1 Std., 5 Min.&quot;); keep the wrapper as short as the language allows (&quot;in %1&quot;, &quot;dans %1&quot;, &quot;%1後&quot;).</extracomment>
        <translation>en %1</translation>
    </message>
</context>
<context>
    <name>TimePhrase</name>
    <message>
        <source>in # min|in # mins|in # minute|in # minutes</source>
        <comment>Typed time phrase, a number of minutes from now. Ways separated by |; # is the number. Never shown.</comment>
        <translation>en # min|en # minuto|en # minutos|dentro de # min|dentro de # minutos</translation>
    </message>
    <message>
        <source>in # h|in # hr|in # hrs|in # hour|in # hours</source>
        <comment>Typed time phrase, a number of hours from now. Ways separated by |; # is the number.</comment>
        <translation>en # h|en # hora|en # horas|dentro de # hora|dentro de # horas</translation>
    </message>
    <message>
        <source>in # h #|in # hour #|in # hours #|in # h # min|in # hour # min|in # hours # min|in # hour # minutes|in # hours # minutes|in # hour and # minutes|in # hours and # minutes</source>
        <comment>Typed time phrase, hours and then minutes from now (in 1 hour 30). Ways separated by |; the first # is hours, the second minutes.</comment>
        <translation>en # h #|en # hora #|en # horas #|en # h # min|en # hora # min|en # horas # min|en # hora # minutos|en # horas # minutos|en # hora y # minutos|en # horas y # minutos</translation>
    </message>
    <message>
        <source>in half an hour|in a half hour</source>
        <comment>Typed time phrase: 30 minutes from now. Ways separated by |.</comment>
        <translation>en media hora|dentro de media hora</translation>
    </message>
    <message>
        <source>in an hour|in one hour</source>
        <comment>Typed time phrase: 60 minutes from now. Ways separated by |.</comment>
        <translation>en una hora|dentro de una hora</translation>
    </message>
    <message>
        <source>{time}|at {time}|{time} o&apos;clock|at {time} o&apos;clock</source>
        <comment>Typed time phrase, a time of day. Ways separated by |; {time} is a clock time such as 5, 5pm or 17:30 and stays as it is.</comment>
        <translation>{time}|a las {time}|a la {time}|sobre las {time}</translation>
    </message>
    <message>
        <source>am|a.m.</source>
        <comment>Typed time phrase: the words after a clock time that mean morning (5am). Ways separated by |.</comment>
        <translation>a.m.|a. m.|de la mañana|de la madrugada</translation>
    </message>
    <message>
        <source>pm|p.m.</source>
        <comment>Typed time phrase: the words after a clock time that mean afternoon or evening (5pm). Ways separated by |.</comment>
        <translation>p.m.|p. m.|de la tarde|de la noche</translation>
    </message>
    <message>
        <source>noon|at noon|midday|at midday</source>
        <comment>Typed time phrase: 12:00. Ways separated by |.</comment>
        <translation>mediodía|al mediodía|a mediodía</translation>
    </message>
    <message>
        <source>midnight|at midnight</source>
        <comment>Typed time phrase: the coming 0:00. Ways separated by |.</comment>
        <translation>medianoche|a medianoche|a la medianoche</translation>
    </message>
    <message>
        <source>tonight|this evening</source>
        <comment>Typed time phrase: 19:00 today. Ways separated by |.</comment>
        <translation>esta noche|esta tarde</translation>
    </message>
    <message>
        <source>today</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>hoy</translation>
    </message>
    <message>
        <source>tomorrow|tmrw</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>mañana</translation>
    </message>
    <message>
        <source>the day after tomorrow|day after tomorrow</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>pasado mañana</translation>
    </message>
    <message>
        <source>{weekday}|on {weekday}</source>
        <comment>Typed time phrase, the coming weekday (on Friday). Ways separated by |; {weekday} is a weekday name and stays as it is.</comment>
        <translation>{weekday}|el {weekday}</translation>
    </message>
    <message>
        <source>next {weekday}|on next {weekday}</source>
        <comment>Typed time phrase, the first such weekday after today (next Monday). Ways separated by |; {weekday} stays as it is.</comment>
        <translation>el próximo {weekday}|próximo {weekday}|el {weekday} que viene</translation>
    </message>
    <message>
        <source>{month} {day}|{day} {month}|{day} of {month}|on {month} {day}|on {day} {month}|on the {day} of {month}|the {day} of {month}</source>
        <comment>Typed time phrase, a day of a month (Dec 24, 24 December). Ways separated by |; {month} is a month name, {day} a day number; both stay as they are.</comment>
        <translation>{day} de {month}|el {day} de {month}|{day} {month}</translation>
    </message>
    <message>
        <source>{date}|on {date}</source>
        <comment>Typed time phrase, a numeric date in the locale&apos;s order (12/24). Ways separated by |; {date} stays as it is.</comment>
        <translation>{date}|el {date}</translation>
    </message>
    <message>
        <source>st|nd|rd|th</source>
        <comment>Typed time phrase: the endings a day number may carry (24th). Ways separated by |.</comment>
        <translation>º|.º</translation>
    </message>
    <message>
        <source>every day|each day|daily</source>
        <comment>Typed time phrase, a daily repeat. Ways separated by |.</comment>
        <translation>todos los días|cada día|a diario|diariamente</translation>
    </message>
    <message>
        <source>every weekday|each weekday|on weekdays|weekdays</source>
        <comment>Typed time phrase, a repeat Monday to Friday. Ways separated by |.</comment>
        <translation>entre semana|cada día laborable|todos los días laborables|los días laborables</translation>
    </message>
    <message>
        <source>every {weekday}|each {weekday}</source>
        <comment>Typed time phrase, a weekly repeat on one weekday (every Monday). Ways separated by |; {weekday} stays as it is.</comment>
        <translation>cada {weekday}|todos los {weekday}</translation>
    </message>
    <message>
        <source>every week|each week|weekly</source>
        <comment>Typed time phrase, a weekly repeat. Ways separated by |.</comment>
        <translation>cada semana|todas las semanas|semanalmente</translation>
    </message>
    <message>
        <source>every month|each month|monthly</source>
        <comment>Typed time phrase, a monthly repeat. Ways separated by |.</comment>
        <translation>cada mes|todos los meses|mensualmente</translation>
    </message>
    <message>
        <source>every year|each year|yearly|annually</source>
        <comment>Typed time phrase, a yearly repeat. Ways separated by |.</comment>
        <translation>cada año|todos los años|anualmente</translation>
    </message>
    <message>
        <source>in # sec|in # secs|in # second|in # seconds</source>
        <comment>Typed time phrase, a number of seconds from now. Ways separated by |; # is the number.</comment>
        <translation>en # s|en # seg|en # segundo|en # segundos|dentro de # segundos</translation>
    </message>
    <message>
        <source>morning|in the morning</source>
        <comment>Typed time phrase: 09:00 on the day it goes with (tomorrow morning). Ways separated by |.</comment>
        <translation>por la mañana|en la mañana</translation>
    </message>
    <message>
        <source>afternoon|in the afternoon</source>
        <comment>Typed time phrase: 15:00 on the day it goes with (tomorrow afternoon). Ways separated by |.</comment>
        <translation>por la tarde|en la tarde</translation>
    </message>
    <message>
        <source>evening|in the evening|night|at night</source>
        <comment>Typed time phrase: 19:00 on the day it goes with (tomorrow evening). Ways separated by |.</comment>
        <translation>por la noche|en la noche</translation>
    </message>
    <message>
        <source>in # day|in # days</source>
        <comment>Typed time phrase, the day a number of days from today (in 2 days). Ways separated by |; # is the number.</comment>
        <translation>en # día|en # días|dentro de # días</translation>
    </message>
    <message>
        <source>every # days|every other day|every second day</source>
        <comment>Typed time phrase, a repeat every so many days. Ways separated by |; # is the number, a way without # means every second day.</comment>
        <translation>cada # días|cada dos días|un día sí y otro no</translation>
    </message>
    <message>
        <source>every # weeks|every other week|every second week|fortnightly</source>
        <comment>Typed time phrase, a repeat every so many weeks. Ways separated by |; # is the number, a way without # means every second week.</comment>
        <translation>cada # semanas|cada dos semanas</translation>
    </message>
    <message>
        <source>on the {day} of every month|the {day} of every month|on the {day} of each month|every month on the {day}|each month on the {day}|monthly on the {day}</source>
        <comment>Typed time phrase, a monthly repeat on one day of the month (on the 1st of every month). Ways separated by |; {day} is a day number and stays as it is.</comment>
        <translation>el {day} de cada mes|el día {day} de cada mes|cada mes el {day}|todos los meses el {day}|mensualmente el {day}</translation>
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
        <translation>Ajustes…</translation>
    </message>
    <message>
        <source>Quit Tollo</source>
        <translation>Salir de Tollo</translation>
    </message>
</context>
<context>
    <name>WakeComputer</name>
    <message>
        <source>Tollo’s reminders are not kept by systemd in this session, so they cannot wake the computer.</source>
        <extracomment>Under the disabled &quot;Wake the computer for reminders&quot; setting.</extracomment>
        <translation>Los recordatorios de Tollo no los gestiona systemd en esta sesión, así que no pueden activar el equipo.</translation>
    </message>
    <message>
        <source>This system’s systemd (version %1) does not let your session wake the computer. Version %2 or later does.</source>
        <extracomment>Under the disabled setting; %1 is the installed systemd version, %2 the first that can.</extracomment>
        <translation>El systemd de este sistema (versión %1) no permite que tu sesión active el equipo. La versión %2 o posterior sí lo permite.</translation>
    </message>
    <message>
        <source>Your session is not allowed to wake the computer.</source>
        <extracomment>Under the disabled setting.</extracomment>
        <translation>Tu sesión no tiene permiso para activar el equipo.</translation>
    </message>
    <message>
        <source>This computer has no clock that can wake it from sleep.</source>
        <extracomment>Under the disabled setting.</extracomment>
        <translation>Este equipo no tiene un reloj capaz de sacarlo de la suspensión.</translation>
    </message>
</context>
<context>
    <name>WindowChromeButton</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Maximizar</translation>
    </message>
</context>
</TS>
