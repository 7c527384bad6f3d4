<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AlertText</name>
    <message numerus="yes">
        <source>In %n days</source>
        <extracomment>The start of an alert&apos;s notification title, before the reminder&apos;s text.</extracomment>
        <translation>
            <numerusform>Dans %n jour</numerusform>
            <numerusform>Dans %n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In %n hours</source>
        <translation>
            <numerusform>Dans %n heure</numerusform>
            <numerusform>Dans %n heures</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>An alert&apos;s notification title: %1 is &quot;In 15 minutes&quot;, %2 the reminder&apos;s text.</extracomment>
        <translation>%1&#x202f;: %2</translation>
    </message>
    <message numerus="yes">
        <source>In %n minutes</source>
        <translation>
            <numerusform>Dans %n minute</numerusform>
            <numerusform>Dans %n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AlertsButton</name>
    <message>
        <source>5 minutes before</source>
        <extracomment>An entry of the menu of alerts ahead of a reminder.</extracomment>
        <translation>5 minutes avant</translation>
    </message>
    <message>
        <source>15 minutes before</source>
        <translation>15 minutes avant</translation>
    </message>
    <message>
        <source>1 hour before</source>
        <translation>1 heure avant</translation>
    </message>
    <message>
        <source>1 day before</source>
        <translation>1 jour avant</translation>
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
        <translation>1 jour</translation>
    </message>
    <message numerus="yes">
        <source>%n alerts</source>
        <extracomment>The alerts button&apos;s short text where several are chosen, drawn in capitals.</extracomment>
        <translation>
            <numerusform>%n alerte</numerusform>
            <numerusform>%n alertes</numerusform>
        </translation>
    </message>
    <message>
        <source>Alerts ahead: none</source>
        <extracomment>Names the alerts button to screen readers, with nothing chosen.</extracomment>
        <translation>Alertes avant&#x202f;: aucune</translation>
    </message>
    <message>
        <source>Alerts ahead: %1</source>
        <extracomment>%1 lists the chosen alerts: &quot;15 minutes before and 1 day before&quot;.</extracomment>
        <translation>Alertes avant&#x202f;: %1</translation>
    </message>
    <message>
        <source>Keep ringing until I respond</source>
        <extracomment>An entry of the alerts menu: the notification stays and its sound repeats.</extracomment>
        <translation>Sonner jusqu’à ma réponse</translation>
    </message>
    <message>
        <source>keeps ringing until you respond</source>
        <extracomment>Listed with the chosen alerts to screen readers.</extracomment>
        <translation>sonne jusqu’à votre réponse</translation>
    </message>
    <message>
        <source>Rings</source>
        <extracomment>The alerts button&apos;s short text where only &quot;Keep ringing until I respond&quot; is chosen, drawn in capitals.</extracomment>
        <translation>Sonne</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message numerus="yes">
        <source>%n reminder(s) exported to %1.</source>
        <translation>
            <numerusform>%n rappel exporté vers %1.</numerusform>
            <numerusform>%n rappels exportés vers %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The running Tollo did not answer (%1); nothing was changed.</source>
        <translation>Le Tollo en cours n’a pas répondu (%1) ; rien n’a été modifié.</translation>
    </message>
    <message>
        <source>No session bus: Tollo cannot tell whether it runs; nothing was changed.</source>
        <translation>Pas de bus de session : Tollo ne peut pas savoir s’il tourne ; rien n’a été modifié.</translation>
    </message>
    <message>
        <source>The running Tollo did not answer; nothing was changed.</source>
        <translation>Le Tollo en cours n’a pas répondu ; rien n’a été modifié.</translation>
    </message>
    <message>
        <source>Another program keeps the reminders file locked; nothing was changed. Try again.</source>
        <translation>Un autre programme garde le fichier des rappels verrouillé ; rien n’a été modifié. Réessayez.</translation>
    </message>
    <message>
        <source>The reminders file cannot be read; nothing was changed. Open Tollo, which keeps it aside and brings back what it can.</source>
        <translation>Le fichier des rappels est illisible ; rien n’a été modifié. Ouvrez Tollo, qui le met de côté et récupère ce qu’il peut.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>The text is empty: say what to be reminded of. Nothing was kept.</source>
        <translation>Le texte est vide : dites de quoi vous souvenir. Rien n’a été gardé.</translation>
    </message>
    <message>
        <source>The text holds control characters. Nothing was kept.</source>
        <translation>Le texte contient des caractères de contrôle. Rien n’a été gardé.</translation>
    </message>
    <message>
        <source>That time has passed: give one ahead. Nothing was kept.</source>
        <translation>Cette heure est passée : donnez-en une à venir. Rien n’a été gardé.</translation>
    </message>
    <message>
        <source>“%1” is not a repeat rule Tollo can follow: give an RFC 5545 rule (FREQ=WEEKLY;BYDAY=MO) or a phrase (“every weekday”). Nothing was kept.</source>
        <translation>« %1 » n’est pas une règle de répétition que Tollo sait suivre : donnez une règle RFC 5545 (FREQ=WEEKLY;BYDAY=MO) ou une expression (« chaque jour ouvré »). Rien n’a été gardé.</translation>
    </message>
    <message>
        <source>No time given: end the text with one (“Call mum tomorrow 9”) or give --at (--at &quot;in 20 min&quot;, --at 2027-01-05T08:30). Nothing was kept.</source>
        <translation>Aucune heure donnée : terminez le texte par une heure (« Appeler maman demain 9h ») ou utilisez --at (--at &quot;dans 20 min&quot;, --at 2027-01-05T08:30). Rien n’a été gardé.</translation>
    </message>
    <message>
        <source>“%1” is not a time: give an ISO 8601 date and time (2027-01-05 08:30) or a phrase (“in 20 min”). Nothing was kept.</source>
        <translation>« %1 » n’est pas une heure : donnez une date et une heure ISO 8601 (2027-01-05 08:30) ou une expression (« dans 20 min »). Rien n’a été gardé.</translation>
    </message>
    <message>
        <source>Kept “%1” for %2.</source>
        <translation>« %1 » gardé pour %2.</translation>
    </message>
    <message>
        <source>More than one reminder&apos;s id begins with “%1”; give more of it.</source>
        <translation>Plusieurs identifiants de rappel commencent par « %1 » ; donnez-en davantage.</translation>
    </message>
    <message>
        <source>No reminder&apos;s id begins with “%1”; “tollo list” shows them.</source>
        <translation>Aucun identifiant de rappel ne commence par « %1 » ; « tollo list » les affiche.</translation>
    </message>
    <message>
        <source>Cancelled %1.</source>
        <translation>%1 annulé.</translation>
    </message>
    <message>
        <source>No reminders.</source>
        <translation>Aucun rappel.</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Envoyés</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>À venir</translation>
    </message>
    <message>
        <source>%1 could not be written (%2).</source>
        <translation>%1 n’a pas pu être écrit (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2).</source>
        <translation>%1 est illisible (%2).</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB.</source>
        <translation>%1 dépasse %2 Mio.</translation>
    </message>
    <message>
        <source>%1 is not an iCalendar file.</source>
        <translation>%1 n’est pas un fichier iCalendar.</translation>
    </message>
    <message>
        <source>%1 holds a line libical cannot read (%2).</source>
        <translation>%1 contient une ligne que libical ne sait pas lire (%2).</translation>
    </message>
    <message>
        <source>Line %2 of %1 holds a control character.</source>
        <translation>La ligne %2 de %1 contient un caractère de contrôle.</translation>
    </message>
    <message>
        <source>completed or cancelled</source>
        <translation>terminé ou annulé</translation>
    </message>
    <message>
        <source>no due time, start or alarm</source>
        <translation>ni échéance, ni début, ni alarme</translation>
    </message>
    <message>
        <source>no summary or description</source>
        <translation>ni résumé ni description</translation>
    </message>
    <message>
        <source>no UID Tollo can keep</source>
        <translation>aucun UID que Tollo puisse garder</translation>
    </message>
    <message>
        <source>a repeat rule Tollo cannot follow</source>
        <translation>une règle de répétition que Tollo ne sait pas suivre</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Rien n’a été importé.</translation>
    </message>
    <message>
        <source>Added: %1. Already there: %2. Left out: %3.</source>
        <translation>Ajoutés : %1. Déjà présents : %2. Laissés de côté : %3.</translation>
    </message>
    <message>
        <source>Left out “%1”: %2.</source>
        <translation>« %1 » laissé de côté : %2.</translation>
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
        <translation>Demain 9 h</translation>
    </message>
    <message>
        <source>At</source>
        <extracomment>Before the reminder&apos;s date and time field, in capitals.</extracomment>
        <translation>À</translation>
    </message>
    <message>
        <source>Reminder time</source>
        <translation>Heure du rappel</translation>
    </message>
    <message>
        <source>Keep</source>
        <extracomment>A button 84 points wide, drawn in capitals.</extracomment>
        <translation>Garder</translation>
    </message>
    <message>
        <source>Keep (Ctrl+Return)</source>
        <extracomment>The keys by the names this language&apos;s keyboards print on them.</extracomment>
        <translation>Garder (Ctrl+Entrée)</translation>
    </message>
    <message>
        <source>Reminder time %1, understood from “%2”</source>
        <extracomment>The date field&apos;s name for screen readers once a time phrase was read from the text. %1 is the date and time, %2 the phrase as typed.</extracomment>
        <translation>Heure du rappel %1, déduite de « %2 »</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>chip title, its key</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Sets the time; key %1</source>
        <translation>Règle l’heure, touche %1</translation>
    </message>
    <message>
        <source>Editing “%1”. Keep saves it, Escape leaves it as it was</source>
        <extracomment>The text field&apos;s description for screen readers while a kept reminder is open in it; %1 is its text.</extracomment>
        <translation>Modification de « %1 ». Garder l’enregistre, Échap la laisse telle quelle</translation>
    </message>
    <message>
        <source>Kept: %1, %2</source>
        <extracomment>Said by the screen reader when a reminder is kept: its text, then when (&quot;today 9:41 AM&quot;).</extracomment>
        <translation>Gardé : %1, %2</translation>
    </message>
</context>
<context>
    <name>ComposerField</name>
    <message>
        <source>Remind me to…</source>
        <extracomment>Shown in the empty text field until the user types; ends with an ellipsis.</extracomment>
        <translation>Me rappeler de…</translation>
    </message>
    <message>
        <source>Reminder text</source>
        <translation>Texte du rappel</translation>
    </message>
</context>
<context>
    <name>GlobalShortcut</name>
    <message>
        <source>New reminder</source>
        <translation>Nouveau rappel</translation>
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
        <translation>Touche %1</translation>
    </message>
</context>
<context>
    <name>Notification</name>
    <message>
        <source>Open Tollo</source>
        <extracomment>The notification&apos;s default action, usually its click; some servers show it.</extracomment>
        <translation>Ouvrir Tollo</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Répéter dans 10 min</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Répéter dans 5 min</translation>
    </message>
    <message>
        <source>Snooze 15 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Répéter dans 15 min</translation>
    </message>
    <message>
        <source>Snooze 30 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Répéter dans 30 min</translation>
    </message>
    <message>
        <source>Snooze 1 hour</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Répéter dans 1 h</translation>
    </message>
</context>
<context>
    <name>PermissionNotice</name>
    <message>
        <source>Notifications are off, so reminders can&apos;t reach you.</source>
        <translation>Les notifications sont désactivées : les rappels ne peuvent pas vous parvenir.</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>A small button beside the notice, in capitals: it opens the desktop&apos;s notification settings.</extracomment>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Notification settings</source>
        <translation>Paramètres des notifications</translation>
    </message>
    <message>
        <source>Some reminders could not be scheduled, so they reach you only while Tollo is open.</source>
        <translation>Certains rappels n’ont pas pu être programmés : ils ne vous parviennent que si Tollo est ouvert.</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <extracomment>A small button beside the notice that the reminders file could not be read, in capitals: it closes the notice.</extracomment>
        <translation>Fermer</translation>
    </message>
    <message numerus="yes">
        <source>Tollo could not read its reminders file %1, nor move it aside, so it was left untouched. %n reminder(s) in it were brought back.</source>
        <extracomment>%1 is the path of the reminders file, left where it was.</extracomment>
        <translation>
            <numerusform>Tollo n’a pas pu lire son fichier de rappels %1 ni le mettre de côté ; il a été laissé intact. %n rappel a pu en être récupéré.</numerusform>
            <numerusform>Tollo n’a pas pu lire son fichier de rappels %1 ni le mettre de côté ; il a été laissé intact. %n rappels ont pu en être récupérés.</numerusform>
        </translation>
    </message>
    <message>
        <source>Tollo could not read its reminders file. It was moved to %1, but no reminder in it could be brought back.</source>
        <extracomment>%1 is the path the unreadable reminders file was moved to.</extracomment>
        <translation>Tollo n’a pas pu lire son fichier de rappels. Il a été déplacé vers %1, mais aucun rappel n’a pu en être récupéré.</translation>
    </message>
    <message numerus="yes">
        <source>Tollo could not read its reminders file. It was moved to %1, and %n reminder(s) in it were brought back.</source>
        <extracomment>%1 is the path the unreadable reminders file was moved to.</extracomment>
        <translation>
            <numerusform>Tollo n’a pas pu lire son fichier de rappels. Il a été déplacé vers %1, et %n rappel a pu en être récupéré.</numerusform>
            <numerusform>Tollo n’a pas pu lire son fichier de rappels. Il a été déplacé vers %1, et %n rappels ont pu en être récupérés.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReminderDelivery</name>
    <message numerus="yes">
        <source>%n reminders were missed</source>
        <extracomment>A notification&apos;s title; always more than three.</extracomment>
        <translation>
            <numerusform>%n rappel manqué</numerusform>
            <numerusform>%n rappels manqués</numerusform>
        </translation>
    </message>
    <message>
        <source>Missed — due %1</source>
        <extracomment>A notification&apos;s text; %1 is the day and time it was due, &quot;Yesterday 14:00&quot;.</extracomment>
        <translation>Manqué — prévu %1</translation>
    </message>
</context>
<context>
    <name>ReminderItemAccessible</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Cancels this reminder</source>
        <translation>Annule ce rappel</translation>
    </message>
    <message>
        <source>Removes this sent reminder</source>
        <translation>Supprime ce rappel envoyé</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Opens this reminder in the composer to change its text, time or repeat</source>
        <translation>Ouvre ce rappel dans la zone de saisie pour en changer le texte, l’heure ou la répétition</translation>
    </message>
</context>
<context>
    <name>ReminderRow</name>
    <message>
        <source>Sent</source>
        <extracomment>Under a reminder already shown, in capitals.</extracomment>
        <translation>Envoyé</translation>
    </message>
</context>
<context>
    <name>ReminderRowMenu</name>
    <message>
        <source>Snooze 5 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 5 minutes from now.</extracomment>
        <translation>Répéter dans 5 min</translation>
    </message>
    <message>
        <source>Snooze 15 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 15 minutes from now.</extracomment>
        <translation>Répéter dans 15 min</translation>
    </message>
    <message>
        <source>Snooze 30 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 30 minutes from now.</extracomment>
        <translation>Répéter dans 30 min</translation>
    </message>
    <message>
        <source>Snooze 1 hour</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again an hour from now.</extracomment>
        <translation>Répéter dans 1 h</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 10 minutes from now.</extracomment>
        <translation>Répéter dans 10 min</translation>
    </message>
    <message>
        <source>Edit…</source>
        <extracomment>An entry of a reminder&apos;s menu: open it in the composer to change it.</extracomment>
        <translation>Modifier…</translation>
    </message>
    <message>
        <source>Tomorrow 9:00</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again at nine tomorrow morning, written as the language writes times.</extracomment>
        <translation>Demain 9:00</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Cancel reminder</source>
        <translation>Annuler le rappel</translation>
    </message>
</context>
<context>
    <name>ReminderSection</name>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Cancel reminder</source>
        <translation>Annuler le rappel</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>A small button at the end of the section&apos;s header, in capitals.</extracomment>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <extracomment>A section title, in capitals beside its number.</extracomment>
        <translation>À venir</translation>
    </message>
    <message>
        <source>Sent</source>
        <extracomment>A section title, in capitals beside its number.</extracomment>
        <translation>Envoyés</translation>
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
        <translation>Retiré : %1</translation>
    </message>
    <message>
        <source>Cancelled: %1</source>
        <extracomment>Said by the screen reader when an upcoming reminder is cancelled; %1 is its text.</extracomment>
        <translation>Annulé : %1</translation>
    </message>
</context>
<context>
    <name>ReminderSpeech</name>
    <message>
        <source>%1, sent, %2</source>
        <comment>reminder text, when it was due</comment>
        <translation>%1, envoyé, %2</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <comment>reminder text, when it is due, countdown</comment>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>%1, next</source>
        <comment>the reminder that comes first</comment>
        <translation>%1, prochain rappel</translation>
    </message>
    <message>
        <source>today %1</source>
        <comment>time of day</comment>
        <translation>aujourd’hui à %1</translation>
    </message>
    <message>
        <source>tomorrow %1</source>
        <comment>time of day</comment>
        <translation>demain à %1</translation>
    </message>
    <message>
        <source>yesterday %1</source>
        <comment>time of day</comment>
        <translation>hier à %1</translation>
    </message>
    <message>
        <source>in less than a minute</source>
        <translation>dans moins d’une minute</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n heure</numerusform>
            <numerusform>%n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n jour</numerusform>
            <numerusform>%n jours</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <comment>a span of time</comment>
        <translation>dans %1</translation>
    </message>
    <message numerus="yes">
        <source>%n reminder(s)</source>
        <translation>
            <numerusform>%n rappel</numerusform>
            <numerusform>%n rappels</numerusform>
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
        <translation>Répéter : %1</translation>
    </message>
</context>
<context>
    <name>RepeatText</name>
    <message>
        <source>Never</source>
        <translation>Jamais</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>Tous les jours</translation>
    </message>
    <message>
        <source>Every weekday</source>
        <translation>Chaque jour de semaine</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Toutes les semaines</translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>Tous les mois</translation>
    </message>
    <message>
        <source>Every year</source>
        <translation>Tous les ans</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Quotidien</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>En semaine</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Hebdo</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensuel</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Annuel</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Répétitif</translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <extracomment>A reminder&apos;s repeat, in the composer&apos;s menu and under a reminder in the list.</extracomment>
        <translation>
            <numerusform>Tous les %n jours</numerusform>
            <numerusform>Tous les %n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n weeks</source>
        <extracomment>A reminder&apos;s repeat, in the composer&apos;s menu and under a reminder in the list.</extracomment>
        <translation>
            <numerusform>Toutes les %n semaines</numerusform>
            <numerusform>Toutes les %n semaines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <comment>short</comment>
        <extracomment>The composer&apos;s narrow repeat button, drawn in capitals beside the date field; keep it as short as the other repeats (&quot;Daily&quot;, &quot;Weekly&quot;).</extracomment>
        <translation>
            <numerusform>Tous les %n j</numerusform>
            <numerusform>Tous les %n j</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n wks</source>
        <comment>short</comment>
        <extracomment>The composer&apos;s narrow repeat button, drawn in capitals beside the date field; keep it as short as the other repeats (&quot;Daily&quot;, &quot;Weekly&quot;); abbreviate &quot;weeks&quot; if need be.</extracomment>
        <translation>
            <numerusform>Toutes les %n sem.</numerusform>
            <numerusform>Toutes les %n sem.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RowHoverButton</name>
    <message>
        <source>%1: %2</source>
        <comment>action: reminder text</comment>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>SectionPainter</name>
    <message>
        <source>Nothing to keep yet.</source>
        <translation>Rien à retenir pour l’instant.</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>Wake the computer for reminders</source>
        <extracomment>A setting: reminders wake the computer from sleep at their time.</extracomment>
        <translation>Réveiller l’ordinateur pour les rappels</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Tollo Settings</source>
        <translation>Paramètres de Tollo</translation>
    </message>
</context>
<context>
    <name>SnoozeLengthPicker</name>
    <message>
        <source>5 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>15 minutes</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>1 hour</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>1 heure</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>10 minutes</translation>
    </message>
    <message>
        <source>Snooze length</source>
        <extracomment>A settings row&apos;s title: how long &quot;Snooze&quot; waits before the reminder comes again.</extracomment>
        <translation>Durée de répétition</translation>
    </message>
</context>
<context>
    <name>SyncNotice</name>
    <message>
        <source>Settings</source>
        <extracomment>A small button at the end of the main window&apos;s sync line, in capitals: it opens Tollo&apos;s settings.</extracomment>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Sync settings</source>
        <translation>Paramètres de synchronisation</translation>
    </message>
</context>
<context>
    <name>SyncSection</name>
    <message>
        <source>Sync</source>
        <extracomment>The heading of the settings window&apos;s sync section, in capitals.</extracomment>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <source>https://dav.example.org</source>
        <extracomment>An example address in the server field; keep it an address.</extracomment>
        <translation>https://dav.example.org</translation>
    </message>
    <message>
        <source>Connect Anyway</source>
        <extracomment>Confirms connecting to a server over unencrypted http.</extracomment>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Adresse du serveur</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nom d’utilisateur</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Use This List</source>
        <extracomment>Starts syncing with the task list chosen above.</extracomment>
        <translation>Utiliser la liste</translation>
    </message>
    <message>
        <source>Task list</source>
        <translation>Liste de tâches</translation>
    </message>
    <message>
        <source>Reminders brought in</source>
        <translation>Rappels importés</translation>
    </message>
    <message>
        <source>Password for this session</source>
        <translation>Mot de passe pour cette session</translation>
    </message>
    <message>
        <source>Use</source>
        <extracomment>Gives the password for this session only; it is not kept.</extracomment>
        <translation>Utiliser</translation>
    </message>
    <message>
        <source>Use this password</source>
        <translation>Utiliser ce mot de passe</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>Synchroniser</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Give the server&apos;s address, for example https://dav.example.org.</source>
        <translation>Saisissez l’adresse du serveur, par exemple https://dav.example.org.</translation>
    </message>
    <message>
        <source>%1 is reached over plain http: your password and reminders would cross the network unencrypted.</source>
        <extracomment>%1 is the server&apos;s host name.</extracomment>
        <translation>%1 est joint en http simple : votre mot de passe et vos rappels circuleraient sans chiffrement.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>The sync status while Tollo looks for the account&apos;s task lists.</extracomment>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>New list “%1”</source>
        <extracomment>The last choice in the list picker: makes a new task list named Tollo on the server.</extracomment>
        <translation>Nouvelle liste « %1 »</translation>
    </message>
    <message>
        <source>Server not reachable</source>
        <translation>Serveur injoignable</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Connexion impossible</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <extracomment>The connected account: %1 is the user name, %2 the server&apos;s host.</extracomment>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>Account: %1</source>
        <translation>Compte : %1</translation>
    </message>
    <message>
        <source>List: %1</source>
        <extracomment>The task list the reminders sync with; %1 is its name.</extracomment>
        <translation>Liste : %1</translation>
    </message>
</context>
<context>
    <name>SyncStatusText</name>
    <message>
        <source>Syncing…</source>
        <extracomment>The sync status while a sync runs.</extracomment>
        <translation>Synchronisation…</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>Synchronisé</translation>
    </message>
    <message>
        <source>Synced just now</source>
        <translation>Synchronisé à l’instant</translation>
    </message>
    <message numerus="yes">
        <source>Synced %n min ago</source>
        <extracomment>The sync status; %n is whole minutes since the last sync.</extracomment>
        <translation>
            <numerusform>Synchronisé il y a %n min</numerusform>
            <numerusform>Synchronisé il y a %n min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Synced %n h ago</source>
        <extracomment>The sync status; %n is whole hours since the last sync.</extracomment>
        <translation>
            <numerusform>Synchronisé il y a %n h</numerusform>
            <numerusform>Synchronisé il y a %n h</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Synced %n day(s) ago</source>
        <extracomment>The sync status; %n is whole days since the last sync.</extracomment>
        <translation>
            <numerusform>Synchronisé il y a %n jour</numerusform>
            <numerusform>Synchronisé il y a %n jours</numerusform>
        </translation>
    </message>
    <message>
        <source>Wrong user name or password</source>
        <translation>Nom d’utilisateur ou mot de passe incorrect</translation>
    </message>
    <message>
        <source>Server not reachable</source>
        <translation>Serveur injoignable</translation>
    </message>
    <message>
        <source>Server not reachable — trying again now</source>
        <translation>Serveur injoignable — nouvel essai en cours</translation>
    </message>
    <message numerus="yes">
        <source>Server not reachable — trying again in %n min</source>
        <extracomment>The sync status; %n is whole minutes until the next try.</extracomment>
        <translation>
            <numerusform>Serveur injoignable — nouvel essai dans %n min</numerusform>
            <numerusform>Serveur injoignable — nouvel essai dans %n min</numerusform>
        </translation>
    </message>
    <message>
        <source>Certificate not trusted</source>
        <translation>Certificat non approuvé</translation>
    </message>
    <message>
        <source>This computer can&apos;t keep the password, so Tollo asks for it at each start.</source>
        <translation>Cet ordinateur ne peut pas conserver le mot de passe : Tollo le demande à chaque démarrage.</translation>
    </message>
    <message>
        <source>Sync failed</source>
        <translation>Échec de la synchronisation</translation>
    </message>
    <message>
        <source>Sync stopped: wrong user name or password.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>Synchronisation arrêtée : nom d’utilisateur ou mot de passe incorrect.</translation>
    </message>
    <message>
        <source>Sync stopped: the server&apos;s certificate is not trusted.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>Synchronisation arrêtée : le certificat du serveur n’est pas approuvé.</translation>
    </message>
    <message>
        <source>Sync needs your password for this session.</source>
        <extracomment>The main window&apos;s line under the top bar: no keyring keeps the password.</extracomment>
        <translation>La synchronisation a besoin de votre mot de passe pour cette session.</translation>
    </message>
    <message>
        <source>Sync can&apos;t reach the server.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>La synchronisation ne joint pas le serveur.</translation>
    </message>
    <message>
        <source>Sync stopped.</source>
        <extracomment>The main window&apos;s line under the top bar, for any other problem.</extracomment>
        <translation>Synchronisation arrêtée.</translation>
    </message>
    <message>
        <source>The keyring has no password for this account yet. Type it once and it is kept.</source>
        <extracomment>The sync status: the keyring works but holds no password for the account yet.</extracomment>
        <translation>Le trousseau n’a pas encore de mot de passe pour ce compte. Saisissez-le une fois et il sera conservé.</translation>
    </message>
    <message>
        <source>Sync needs your password.</source>
        <extracomment>The main window&apos;s line under the top bar: the keyring lacks the password.</extracomment>
        <translation>La synchronisation a besoin de votre mot de passe.</translation>
    </message>
    <message>
        <source>The server refused the connection — check the address and port</source>
        <extracomment>Connecting failed: nothing listens at the address&apos;s port.</extracomment>
        <translation>Le serveur a refusé la connexion — vérifiez l’adresse et le port</translation>
    </message>
    <message>
        <source>Server not found — check the address</source>
        <extracomment>Connecting failed: the host name in the address is unknown.</extracomment>
        <translation>Serveur introuvable — vérifiez l’adresse</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <extracomment>Connecting failed: the server stayed silent.</extracomment>
        <translation>Le serveur n’a pas répondu à temps</translation>
    </message>
    <message>
        <source>No CalDAV server at this address</source>
        <extracomment>Connecting failed: a web server answers at the address, but no CalDAV server.</extracomment>
        <translation>Aucun serveur CalDAV à cette adresse</translation>
    </message>
    <message>
        <source>The task list is no longer on the server — it was moved or deleted</source>
        <extracomment>The sync status: the chosen task list is gone from its address on the server.</extracomment>
        <translation>La liste de tâches n’est plus sur le serveur — elle a été déplacée ou supprimée</translation>
    </message>
    <message>
        <source>Sync failed — trying again now</source>
        <extracomment>The sync status after the server answered a request with an error.</extracomment>
        <translation>Échec de la synchronisation — nouvel essai maintenant</translation>
    </message>
    <message numerus="yes">
        <source>Sync failed — trying again in %n min</source>
        <extracomment>The sync status after the server answered a request with an error; %n is whole minutes until the next try.</extracomment>
        <translation>
            <numerusform>Échec de la synchronisation — nouvel essai dans %n min</numerusform>
            <numerusform>Échec de la synchronisation — nouvel essai dans %n min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server&apos;s list was empty; %n reminder(s) were sent to it again</source>
        <extracomment>The sync status: the server&apos;s task list came back empty (reset, restored, made again), so Tollo sent its reminders to it again; %n is how many.</extracomment>
        <translation>
            <numerusform>La liste du serveur était vide ; %n rappel lui a été renvoyé</numerusform>
            <numerusform>La liste du serveur était vide ; %n rappels lui ont été renvoyés</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server had lost %n reminder(s); they were sent to it again</source>
        <extracomment>The sync status: the server had lost some reminders (a restored backup, a reset), so Tollo sent them to it again; %n is how many.</extracomment>
        <translation>
            <numerusform>Le serveur avait perdu %n rappel ; il lui a été renvoyé</numerusform>
            <numerusform>Le serveur avait perdu %n rappels ; ils lui ont été renvoyés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TimeFormat</name>
    <message>
        <source>Today</source>
        <extracomment>A day label, in capitals under a time and inside &quot;Missed — due %1&quot;. Other languages usually take the locale&apos;s own word; this one shows where it has none.</extracomment>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>A day label, like &quot;Today&quot;.</extracomment>
        <translation>Demain</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>A day label, like &quot;Today&quot;.</extracomment>
        <translation>Hier</translation>
    </message>
    <message>
        <source>in %1</source>
        <extracomment>Under an upcoming reminder, in capitals: the time left. %1 is a duration in the locale&apos;s short units (&quot;1 Std., 5 Min.&quot;); keep the wrapper as short as the language allows (&quot;in %1&quot;, &quot;dans %1&quot;, &quot;%1後&quot;).</extracomment>
        <translation>dans %1</translation>
    </message>
</context>
<context>
    <name>TimePhrase</name>
    <message>
        <source>in # min|in # mins|in # minute|in # minutes</source>
        <comment>Typed time phrase, a number of minutes from now. Ways separated by |; # is the number. Never shown.</comment>
        <translation>dans # min|dans # mn|dans # minute|dans # minutes</translation>
    </message>
    <message>
        <source>in # h|in # hr|in # hrs|in # hour|in # hours</source>
        <comment>Typed time phrase, a number of hours from now. Ways separated by |; # is the number.</comment>
        <translation>dans # h|dans # heure|dans # heures</translation>
    </message>
    <message>
        <source>in # h #|in # hour #|in # hours #|in # h # min|in # hour # min|in # hours # min|in # hour # minutes|in # hours # minutes|in # hour and # minutes|in # hours and # minutes</source>
        <comment>Typed time phrase, hours and then minutes from now (in 1 hour 30). Ways separated by |; the first # is hours, the second minutes.</comment>
        <translation>dans # h #|dans # heure #|dans # heures #|dans # h # min|dans # heure # min|dans # heures # min|dans # heure # minutes|dans # heures # minutes|dans # heure et # minutes|dans # heures et # minutes</translation>
    </message>
    <message>
        <source>in half an hour|in a half hour</source>
        <comment>Typed time phrase: 30 minutes from now. Ways separated by |.</comment>
        <translation>dans une demi-heure|dans une demi heure|dans une demie heure</translation>
    </message>
    <message>
        <source>in an hour|in one hour</source>
        <comment>Typed time phrase: 60 minutes from now. Ways separated by |.</comment>
        <translation>dans une heure</translation>
    </message>
    <message>
        <source>{time}|at {time}|{time} o&apos;clock|at {time} o&apos;clock</source>
        <comment>Typed time phrase, a time of day. Ways separated by |; {time} is a clock time such as 5, 5pm or 17:30 and stays as it is.</comment>
        <translation>{time}|à {time}|vers {time}|{time} h|à {time} h|{time} heures|à {time} heures</translation>
    </message>
    <message>
        <source>am|a.m.</source>
        <comment>Typed time phrase: the words after a clock time that mean morning (5am). Ways separated by |.</comment>
        <translation>du matin|matin</translation>
    </message>
    <message>
        <source>pm|p.m.</source>
        <comment>Typed time phrase: the words after a clock time that mean afternoon or evening (5pm). Ways separated by |.</comment>
        <translation>de l&apos;après-midi|du soir|soir</translation>
    </message>
    <message>
        <source>noon|at noon|midday|at midday</source>
        <comment>Typed time phrase: 12:00. Ways separated by |.</comment>
        <translation>midi|à midi</translation>
    </message>
    <message>
        <source>midnight|at midnight</source>
        <comment>Typed time phrase: the coming 0:00. Ways separated by |.</comment>
        <translation>minuit|à minuit</translation>
    </message>
    <message>
        <source>tonight|this evening</source>
        <comment>Typed time phrase: 19:00 today. Ways separated by |.</comment>
        <translation>ce soir</translation>
    </message>
    <message>
        <source>today</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>aujourd&apos;hui</translation>
    </message>
    <message>
        <source>tomorrow|tmrw</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>demain</translation>
    </message>
    <message>
        <source>the day after tomorrow|day after tomorrow</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>après-demain|après demain</translation>
    </message>
    <message>
        <source>{weekday}|on {weekday}</source>
        <comment>Typed time phrase, the coming weekday (on Friday). Ways separated by |; {weekday} is a weekday name and stays as it is.</comment>
        <translation>{weekday}|ce {weekday}</translation>
    </message>
    <message>
        <source>next {weekday}|on next {weekday}</source>
        <comment>Typed time phrase, the first such weekday after today (next Monday). Ways separated by |; {weekday} stays as it is.</comment>
        <translation>{weekday} prochain|le {weekday} prochain</translation>
    </message>
    <message>
        <source>{month} {day}|{day} {month}|{day} of {month}|on {month} {day}|on {day} {month}|on the {day} of {month}|the {day} of {month}</source>
        <comment>Typed time phrase, a day of a month (Dec 24, 24 December). Ways separated by |; {month} is a month name, {day} a day number; both stay as they are.</comment>
        <translation>{day} {month}|le {day} {month}</translation>
    </message>
    <message>
        <source>{date}|on {date}</source>
        <comment>Typed time phrase, a numeric date in the locale&apos;s order (12/24). Ways separated by |; {date} stays as it is.</comment>
        <translation>{date}|le {date}</translation>
    </message>
    <message>
        <source>st|nd|rd|th</source>
        <comment>Typed time phrase: the endings a day number may carry (24th). Ways separated by |.</comment>
        <translation>er</translation>
    </message>
    <message>
        <source>every day|each day|daily</source>
        <comment>Typed time phrase, a daily repeat. Ways separated by |.</comment>
        <translation>tous les jours|chaque jour|quotidiennement</translation>
    </message>
    <message>
        <source>every weekday|each weekday|on weekdays|weekdays</source>
        <comment>Typed time phrase, a repeat Monday to Friday. Ways separated by |.</comment>
        <translation>en semaine|chaque jour de semaine|tous les jours de semaine|les jours ouvrés</translation>
    </message>
    <message>
        <source>every {weekday}|each {weekday}</source>
        <comment>Typed time phrase, a weekly repeat on one weekday (every Monday). Ways separated by |; {weekday} stays as it is.</comment>
        <translation>chaque {weekday}</translation>
    </message>
    <message>
        <source>every week|each week|weekly</source>
        <comment>Typed time phrase, a weekly repeat. Ways separated by |.</comment>
        <translation>chaque semaine|toutes les semaines</translation>
    </message>
    <message>
        <source>every month|each month|monthly</source>
        <comment>Typed time phrase, a monthly repeat. Ways separated by |.</comment>
        <translation>chaque mois|tous les mois</translation>
    </message>
    <message>
        <source>every year|each year|yearly|annually</source>
        <comment>Typed time phrase, a yearly repeat. Ways separated by |.</comment>
        <translation>chaque année|tous les ans</translation>
    </message>
    <message>
        <source>in # sec|in # secs|in # second|in # seconds</source>
        <comment>Typed time phrase, a number of seconds from now. Ways separated by |; # is the number.</comment>
        <translation>dans # s|dans # sec|dans # seconde|dans # secondes</translation>
    </message>
    <message>
        <source>morning|in the morning</source>
        <comment>Typed time phrase: 09:00 on the day it goes with (tomorrow morning). Ways separated by |.</comment>
        <translation>matin|le matin|dans la matinée</translation>
    </message>
    <message>
        <source>afternoon|in the afternoon</source>
        <comment>Typed time phrase: 15:00 on the day it goes with (tomorrow afternoon). Ways separated by |.</comment>
        <translation>après-midi|l&apos;après-midi|dans l&apos;après-midi</translation>
    </message>
    <message>
        <source>evening|in the evening|night|at night</source>
        <comment>Typed time phrase: 19:00 on the day it goes with (tomorrow evening). Ways separated by |.</comment>
        <translation>soir|le soir|dans la soirée</translation>
    </message>
    <message>
        <source>in # day|in # days</source>
        <comment>Typed time phrase, the day a number of days from today (in 2 days). Ways separated by |; # is the number.</comment>
        <translation>dans # jour|dans # jours</translation>
    </message>
    <message>
        <source>every # days|every other day|every second day</source>
        <comment>Typed time phrase, a repeat every so many days. Ways separated by |; # is the number, a way without # means every second day.</comment>
        <translation>tous les # jours|tous les deux jours|un jour sur deux</translation>
    </message>
    <message>
        <source>every # weeks|every other week|every second week|fortnightly</source>
        <comment>Typed time phrase, a repeat every so many weeks. Ways separated by |; # is the number, a way without # means every second week.</comment>
        <translation>toutes les # semaines|toutes les deux semaines|une semaine sur deux</translation>
    </message>
    <message>
        <source>on the {day} of every month|the {day} of every month|on the {day} of each month|every month on the {day}|each month on the {day}|monthly on the {day}</source>
        <comment>Typed time phrase, a monthly repeat on one day of the month (on the 1st of every month). Ways separated by |; {day} is a day number and stays as it is.</comment>
        <translation>le {day} de chaque mois|le {day} de tous les mois|chaque mois le {day}|tous les mois le {day}|mensuellement le {day}</translation>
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
        <translation>Paramètres…</translation>
    </message>
    <message>
        <source>Quit Tollo</source>
        <translation>Quitter Tollo</translation>
    </message>
</context>
<context>
    <name>WakeComputer</name>
    <message>
        <source>Tollo’s reminders are not kept by systemd in this session, so they cannot wake the computer.</source>
        <extracomment>Under the disabled &quot;Wake the computer for reminders&quot; setting.</extracomment>
        <translation>Les rappels de Tollo ne sont pas gérés par systemd dans cette session&#x202f;; ils ne peuvent donc pas réveiller l’ordinateur.</translation>
    </message>
    <message>
        <source>This system’s systemd (version %1) does not let your session wake the computer. Version %2 or later does.</source>
        <extracomment>Under the disabled setting; %1 is the installed systemd version, %2 the first that can.</extracomment>
        <translation>Le systemd de ce système (version %1) ne permet pas à votre session de réveiller l’ordinateur. La version %2 ou ultérieure le permet.</translation>
    </message>
    <message>
        <source>Your session is not allowed to wake the computer.</source>
        <extracomment>Under the disabled setting.</extracomment>
        <translation>Votre session n’est pas autorisée à réveiller l’ordinateur.</translation>
    </message>
    <message>
        <source>This computer has no clock that can wake it from sleep.</source>
        <extracomment>Under the disabled setting.</extracomment>
        <translation>Cet ordinateur n’a pas d’horloge capable de le sortir de veille.</translation>
    </message>
</context>
<context>
    <name>WindowChromeButton</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Agrandir</translation>
    </message>
</context>
</TS>
