<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>AlertText</name>
    <message numerus="yes">
        <source>In %n days</source>
        <extracomment>The start of an alert&apos;s notification title, before the reminder&apos;s text.</extracomment>
        <translation>
            <numerusform>Em %n dia</numerusform>
            <numerusform>Em %n dias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In %n hours</source>
        <translation>
            <numerusform>Em %n hora</numerusform>
            <numerusform>Em %n horas</numerusform>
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
            <numerusform>Em %n minuto</numerusform>
            <numerusform>Em %n minutos</numerusform>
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
        <translation>1 dia antes</translation>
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
        <translation>1 dia</translation>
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
        <translation>Avisos antecipados: nenhum</translation>
    </message>
    <message>
        <source>Alerts ahead: %1</source>
        <extracomment>%1 lists the chosen alerts: &quot;15 minutes before and 1 day before&quot;.</extracomment>
        <translation>Avisos antecipados: %1</translation>
    </message>
    <message>
        <source>Keep ringing until I respond</source>
        <extracomment>An entry of the alerts menu: the notification stays and its sound repeats.</extracomment>
        <translation>Tocar até eu responder</translation>
    </message>
    <message>
        <source>keeps ringing until you respond</source>
        <extracomment>Listed with the chosen alerts to screen readers.</extracomment>
        <translation>toca até você responder</translation>
    </message>
    <message>
        <source>Rings</source>
        <extracomment>The alerts button&apos;s short text where only &quot;Keep ringing until I respond&quot; is chosen, drawn in capitals.</extracomment>
        <translation>Toca</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message numerus="yes">
        <source>%n reminder(s) exported to %1.</source>
        <translation>
            <numerusform>%n lembrete exportado para %1.</numerusform>
            <numerusform>%n lembretes exportados para %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The running Tollo did not answer (%1); nothing was changed.</source>
        <translation>O Tollo em execução não respondeu (%1); nada foi alterado.</translation>
    </message>
    <message>
        <source>No session bus: Tollo cannot tell whether it runs; nothing was changed.</source>
        <translation>Sem barramento de sessão: o Tollo não consegue saber se está em execução; nada foi alterado.</translation>
    </message>
    <message>
        <source>The running Tollo did not answer; nothing was changed.</source>
        <translation>O Tollo em execução não respondeu; nada foi alterado.</translation>
    </message>
    <message>
        <source>Another program keeps the reminders file locked; nothing was changed. Try again.</source>
        <translation>Outro programa mantém o arquivo de lembretes bloqueado; nada foi alterado. Tente de novo.</translation>
    </message>
    <message>
        <source>The reminders file cannot be read; nothing was changed. Open Tollo, which keeps it aside and brings back what it can.</source>
        <translation>O arquivo de lembretes não pode ser lido; nada foi alterado. Abra o Tollo, que o deixa de lado e recupera o que puder.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>The text is empty: say what to be reminded of. Nothing was kept.</source>
        <translation>O texto está vazio: diga do que lembrar. Nada foi guardado.</translation>
    </message>
    <message>
        <source>The text holds control characters. Nothing was kept.</source>
        <translation>O texto contém caracteres de controle. Nada foi guardado.</translation>
    </message>
    <message>
        <source>That time has passed: give one ahead. Nothing was kept.</source>
        <translation>Esse horário já passou: informe um futuro. Nada foi guardado.</translation>
    </message>
    <message>
        <source>“%1” is not a repeat rule Tollo can follow: give an RFC 5545 rule (FREQ=WEEKLY;BYDAY=MO) or a phrase (“every weekday”). Nothing was kept.</source>
        <translation>“%1” não é uma regra de repetição que o Tollo consiga seguir: informe uma regra RFC 5545 (FREQ=WEEKLY;BYDAY=MO) ou uma frase (“todo dia útil”). Nada foi guardado.</translation>
    </message>
    <message>
        <source>No time given: end the text with one (“Call mum tomorrow 9”) or give --at (--at &quot;in 20 min&quot;, --at 2027-01-05T08:30). Nothing was kept.</source>
        <translation>Nenhum horário informado: termine o texto com um (“Ligar para a mãe amanhã 9”) ou use --at (--at &quot;em 20 min&quot;, --at 2027-01-05T08:30). Nada foi guardado.</translation>
    </message>
    <message>
        <source>“%1” is not a time: give an ISO 8601 date and time (2027-01-05 08:30) or a phrase (“in 20 min”). Nothing was kept.</source>
        <translation>“%1” não é um horário: informe data e hora ISO 8601 (2027-01-05 08:30) ou uma frase (“em 20 min”). Nada foi guardado.</translation>
    </message>
    <message>
        <source>Kept “%1” for %2.</source>
        <translation>“%1” guardado para %2.</translation>
    </message>
    <message>
        <source>More than one reminder&apos;s id begins with “%1”; give more of it.</source>
        <translation>Mais de um id de lembrete começa com “%1”; informe mais caracteres.</translation>
    </message>
    <message>
        <source>No reminder&apos;s id begins with “%1”; “tollo list” shows them.</source>
        <translation>Nenhum id de lembrete começa com “%1”; “tollo list” mostra os ids.</translation>
    </message>
    <message>
        <source>Cancelled %1.</source>
        <translation>%1 cancelado.</translation>
    </message>
    <message>
        <source>No reminders.</source>
        <translation>Nenhum lembrete.</translation>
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
        <translation>Não foi possível gravar %1 (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2).</source>
        <translation>Não é possível ler %1 (%2).</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB.</source>
        <translation>%1 tem mais de %2 MiB.</translation>
    </message>
    <message>
        <source>%1 is not an iCalendar file.</source>
        <translation>%1 não é um arquivo iCalendar.</translation>
    </message>
    <message>
        <source>%1 holds a line libical cannot read (%2).</source>
        <translation>%1 contém uma linha que a libical não consegue ler (%2).</translation>
    </message>
    <message>
        <source>Line %2 of %1 holds a control character.</source>
        <translation>A linha %2 de %1 contém um caractere de controle.</translation>
    </message>
    <message>
        <source>completed or cancelled</source>
        <translation>concluído ou cancelado</translation>
    </message>
    <message>
        <source>no due time, start or alarm</source>
        <translation>sem vencimento, início ou alarme</translation>
    </message>
    <message>
        <source>no summary or description</source>
        <translation>sem resumo nem descrição</translation>
    </message>
    <message>
        <source>no UID Tollo can keep</source>
        <translation>sem um UID que o Tollo possa manter</translation>
    </message>
    <message>
        <source>a repeat rule Tollo cannot follow</source>
        <translation>uma regra de repetição que o Tollo não consegue seguir</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Nada foi importado.</translation>
    </message>
    <message>
        <source>Added: %1. Already there: %2. Left out: %3.</source>
        <translation>Adicionados: %1. Já existentes: %2. Deixados de fora: %3.</translation>
    </message>
    <message>
        <source>Left out “%1”: %2.</source>
        <translation>“%1” deixado de fora: %2.</translation>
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
        <translation>Amanhã 9</translation>
    </message>
    <message>
        <source>At</source>
        <extracomment>Before the reminder&apos;s date and time field, in capitals.</extracomment>
        <translation>Às</translation>
    </message>
    <message>
        <source>Reminder time</source>
        <translation>Horário do lembrete</translation>
    </message>
    <message>
        <source>Keep</source>
        <extracomment>A button 84 points wide, drawn in capitals.</extracomment>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Keep (Ctrl+Return)</source>
        <extracomment>The keys by the names this language&apos;s keyboards print on them.</extracomment>
        <translation>Salvar (Ctrl+Enter)</translation>
    </message>
    <message>
        <source>Reminder time %1, understood from “%2”</source>
        <extracomment>The date field&apos;s name for screen readers once a time phrase was read from the text. %1 is the date and time, %2 the phrase as typed.</extracomment>
        <translation>Horário do lembrete %1, entendido de “%2”</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>chip title, its key</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Sets the time; key %1</source>
        <translation>Define o horário; tecla %1</translation>
    </message>
    <message>
        <source>Editing “%1”. Keep saves it, Escape leaves it as it was</source>
        <extracomment>The text field&apos;s description for screen readers while a kept reminder is open in it; %1 is its text.</extracomment>
        <translation>Editando “%1”. Guardar salva, Esc deixa como estava</translation>
    </message>
    <message>
        <source>Kept: %1, %2</source>
        <extracomment>Said by the screen reader when a reminder is kept: its text, then when (&quot;today 9:41 AM&quot;).</extracomment>
        <translation>Salvo: %1, %2</translation>
    </message>
</context>
<context>
    <name>ComposerField</name>
    <message>
        <source>Remind me to…</source>
        <extracomment>Shown in the empty text field until the user types; ends with an ellipsis.</extracomment>
        <translation>Lembrar de…</translation>
    </message>
    <message>
        <source>Reminder text</source>
        <translation>Texto do lembrete</translation>
    </message>
</context>
<context>
    <name>GlobalShortcut</name>
    <message>
        <source>New reminder</source>
        <translation>Novo lembrete</translation>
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
        <translation>Abrir o Tollo</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Adiar 10 min</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Adiar 5 min</translation>
    </message>
    <message>
        <source>Snooze 15 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Adiar 15 min</translation>
    </message>
    <message>
        <source>Snooze 30 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Adiar 30 min</translation>
    </message>
    <message>
        <source>Snooze 1 hour</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>Adiar 1 hora</translation>
    </message>
</context>
<context>
    <name>PermissionNotice</name>
    <message>
        <source>Notifications are off, so reminders can&apos;t reach you.</source>
        <translation>As notificações estão desativadas, então os lembretes não chegam até você.</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>A small button beside the notice, in capitals: it opens the desktop&apos;s notification settings.</extracomment>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Notification settings</source>
        <translation>Configurações de notificação</translation>
    </message>
    <message>
        <source>Some reminders could not be scheduled, so they reach you only while Tollo is open.</source>
        <translation>Alguns lembretes não puderam ser agendados: eles só chegam enquanto o Tollo estiver aberto.</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <extracomment>A small button beside the notice that the reminders file could not be read, in capitals: it closes the notice.</extracomment>
        <translation>Fechar</translation>
    </message>
    <message numerus="yes">
        <source>Tollo could not read its reminders file %1, nor move it aside, so it was left untouched. %n reminder(s) in it were brought back.</source>
        <extracomment>%1 is the path of the reminders file, left where it was.</extracomment>
        <translation>
            <numerusform>O Tollo não conseguiu ler o arquivo de lembretes %1 nem separá-lo, então ele ficou intacto. %n lembrete foi recuperado.</numerusform>
            <numerusform>O Tollo não conseguiu ler o arquivo de lembretes %1 nem separá-lo, então ele ficou intacto. %n lembretes foram recuperados.</numerusform>
        </translation>
    </message>
    <message>
        <source>Tollo could not read its reminders file. It was moved to %1, but no reminder in it could be brought back.</source>
        <extracomment>%1 is the path the unreadable reminders file was moved to.</extracomment>
        <translation>O Tollo não conseguiu ler o arquivo de lembretes. Ele foi movido para %1, mas nenhum lembrete pôde ser recuperado.</translation>
    </message>
    <message numerus="yes">
        <source>Tollo could not read its reminders file. It was moved to %1, and %n reminder(s) in it were brought back.</source>
        <extracomment>%1 is the path the unreadable reminders file was moved to.</extracomment>
        <translation>
            <numerusform>O Tollo não conseguiu ler o arquivo de lembretes. Ele foi movido para %1, e %n lembrete foi recuperado.</numerusform>
            <numerusform>O Tollo não conseguiu ler o arquivo de lembretes. Ele foi movido para %1, e %n lembretes foram recuperados.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReminderDelivery</name>
    <message numerus="yes">
        <source>%n reminders were missed</source>
        <extracomment>A notification&apos;s title; always more than three.</extracomment>
        <translation>
            <numerusform>%n lembrete perdido</numerusform>
            <numerusform>%n lembretes perdidos</numerusform>
        </translation>
    </message>
    <message>
        <source>Missed — due %1</source>
        <extracomment>A notification&apos;s text; %1 is the day and time it was due, &quot;Yesterday 14:00&quot;.</extracomment>
        <translation>Perdido — era para %1</translation>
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
        <translation>Remover</translation>
    </message>
    <message>
        <source>Cancels this reminder</source>
        <translation>Cancela este lembrete</translation>
    </message>
    <message>
        <source>Removes this sent reminder</source>
        <translation>Remove este lembrete enviado</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Opens this reminder in the composer to change its text, time or repeat</source>
        <translation>Abre este lembrete no editor para mudar o texto, a hora ou a repetição</translation>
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
        <translation>Adiar 5 min</translation>
    </message>
    <message>
        <source>Snooze 15 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 15 minutes from now.</extracomment>
        <translation>Adiar 15 min</translation>
    </message>
    <message>
        <source>Snooze 30 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 30 minutes from now.</extracomment>
        <translation>Adiar 30 min</translation>
    </message>
    <message>
        <source>Snooze 1 hour</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again an hour from now.</extracomment>
        <translation>Adiar 1 hora</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 10 minutes from now.</extracomment>
        <translation>Adiar 10 min</translation>
    </message>
    <message>
        <source>Edit…</source>
        <extracomment>An entry of a reminder&apos;s menu: open it in the composer to change it.</extracomment>
        <translation>Editar…</translation>
    </message>
    <message>
        <source>Tomorrow 9:00</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again at nine tomorrow morning, written as the language writes times.</extracomment>
        <translation>Amanhã 9:00</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Cancel reminder</source>
        <translation>Cancelar lembrete</translation>
    </message>
</context>
<context>
    <name>ReminderSection</name>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Cancel reminder</source>
        <translation>Cancelar lembrete</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>A small button at the end of the section&apos;s header, in capitals.</extracomment>
        <translation>Limpar</translation>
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
        <translation>Removido: %1</translation>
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
        <translation>%1, o próximo</translation>
    </message>
    <message>
        <source>today %1</source>
        <comment>time of day</comment>
        <translation>hoje às %1</translation>
    </message>
    <message>
        <source>tomorrow %1</source>
        <comment>time of day</comment>
        <translation>amanhã às %1</translation>
    </message>
    <message>
        <source>yesterday %1</source>
        <comment>time of day</comment>
        <translation>ontem às %1</translation>
    </message>
    <message>
        <source>in less than a minute</source>
        <translation>em menos de um minuto</translation>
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
            <numerusform>%n dia</numerusform>
            <numerusform>%n dias</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <comment>a span of time</comment>
        <translation>em %1</translation>
    </message>
    <message numerus="yes">
        <source>%n reminder(s)</source>
        <translation>
            <numerusform>%n lembrete</numerusform>
            <numerusform>%n lembretes</numerusform>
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
        <translation>Todo dia</translation>
    </message>
    <message>
        <source>Every weekday</source>
        <translation>Todo dia útil</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>Toda semana</translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>Todo mês</translation>
    </message>
    <message>
        <source>Every year</source>
        <translation>Todo ano</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Diário</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Dias úteis</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Semanal</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensal</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Anual</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>Repete</translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <extracomment>A reminder&apos;s repeat, in the composer&apos;s menu and under a reminder in the list.</extracomment>
        <translation>
            <numerusform>A cada %n dia</numerusform>
            <numerusform>A cada %n dias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n weeks</source>
        <extracomment>A reminder&apos;s repeat, in the composer&apos;s menu and under a reminder in the list.</extracomment>
        <translation>
            <numerusform>A cada %n semana</numerusform>
            <numerusform>A cada %n semanas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <comment>short</comment>
        <extracomment>The composer&apos;s narrow repeat button, drawn in capitals beside the date field; keep it as short as the other repeats (&quot;Daily&quot;, &quot;Weekly&quot;).</extracomment>
        <translation>
            <numerusform>A cada %n dia</numerusform>
            <numerusform>A cada %n dias</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n wks</source>
        <comment>short</comment>
        <extracomment>The composer&apos;s narrow repeat button, drawn in capitals beside the date field; keep it as short as the other repeats (&quot;Daily&quot;, &quot;Weekly&quot;); abbreviate &quot;weeks&quot; if need be.</extracomment>
        <translation>
            <numerusform>A cada %n sem.</numerusform>
            <numerusform>A cada %n sem.</numerusform>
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
        <translation>Nada para lembrar ainda.</translation>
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
        <translation>Escuro</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Aparência</translation>
    </message>
    <message>
        <source>Wake the computer for reminders</source>
        <extracomment>A setting: reminders wake the computer from sleep at their time.</extracomment>
        <translation>Despertar o computador para lembretes</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Tollo Settings</source>
        <translation>Configurações do Tollo</translation>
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
        <translation>Duração do adiamento</translation>
    </message>
</context>
<context>
    <name>SyncNotice</name>
    <message>
        <source>Settings</source>
        <extracomment>A small button at the end of the main window&apos;s sync line, in capitals: it opens Tollo&apos;s settings.</extracomment>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Sync settings</source>
        <translation>Configurações de sincronização</translation>
    </message>
</context>
<context>
    <name>SyncSection</name>
    <message>
        <source>Sync</source>
        <extracomment>The heading of the settings window&apos;s sync section, in capitals.</extracomment>
        <translation>Sincronização</translation>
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
        <translation>Endereço do servidor</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nome de usuário</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Senha</translation>
    </message>
    <message>
        <source>Use This List</source>
        <extracomment>Starts syncing with the task list chosen above.</extracomment>
        <translation>Usar esta lista</translation>
    </message>
    <message>
        <source>Task list</source>
        <translation>Lista de tarefas</translation>
    </message>
    <message>
        <source>Reminders brought in</source>
        <translation>Lembretes trazidos</translation>
    </message>
    <message>
        <source>Password for this session</source>
        <translation>Senha para esta sessão</translation>
    </message>
    <message>
        <source>Use</source>
        <extracomment>Gives the password for this session only; it is not kept.</extracomment>
        <translation>Usar</translation>
    </message>
    <message>
        <source>Use this password</source>
        <translation>Usar esta senha</translation>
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
        <translation>Digite o endereço do servidor, como https://dav.example.org.</translation>
    </message>
    <message>
        <source>%1 is reached over plain http: your password and reminders would cross the network unencrypted.</source>
        <extracomment>%1 is the server&apos;s host name.</extracomment>
        <translation>%1 é acessado por http simples: sua senha e seus lembretes passariam pela rede sem criptografia.</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>The sync status while Tollo looks for the account&apos;s task lists.</extracomment>
        <translation>Conectando…</translation>
    </message>
    <message>
        <source>New list “%1”</source>
        <extracomment>The last choice in the list picker: makes a new task list named Tollo on the server.</extracomment>
        <translation>Nova lista “%1”</translation>
    </message>
    <message>
        <source>Server not reachable</source>
        <translation>Servidor inacessível</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Não foi possível conectar</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <extracomment>The connected account: %1 is the user name, %2 the server&apos;s host.</extracomment>
        <translation>%1 em %2</translation>
    </message>
    <message>
        <source>Account: %1</source>
        <translation>Conta: %1</translation>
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
        <translation>Sincronizado agora mesmo</translation>
    </message>
    <message numerus="yes">
        <source>Synced %n min ago</source>
        <extracomment>The sync status; %n is whole minutes since the last sync.</extracomment>
        <translation>
            <numerusform>Sincronizado há %n min</numerusform>
            <numerusform>Sincronizado há %n min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Synced %n h ago</source>
        <extracomment>The sync status; %n is whole hours since the last sync.</extracomment>
        <translation>
            <numerusform>Sincronizado há %n h</numerusform>
            <numerusform>Sincronizado há %n h</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Synced %n day(s) ago</source>
        <extracomment>The sync status; %n is whole days since the last sync.</extracomment>
        <translation>
            <numerusform>Sincronizado há %n dia</numerusform>
            <numerusform>Sincronizado há %n dias</numerusform>
        </translation>
    </message>
    <message>
        <source>Wrong user name or password</source>
        <translation>Nome de usuário ou senha incorretos</translation>
    </message>
    <message>
        <source>Server not reachable</source>
        <translation>Servidor inacessível</translation>
    </message>
    <message>
        <source>Server not reachable — trying again now</source>
        <translation>Servidor inacessível — tentando de novo agora</translation>
    </message>
    <message numerus="yes">
        <source>Server not reachable — trying again in %n min</source>
        <extracomment>The sync status; %n is whole minutes until the next try.</extracomment>
        <translation>
            <numerusform>Servidor inacessível — tentando de novo em %n min</numerusform>
            <numerusform>Servidor inacessível — tentando de novo em %n min</numerusform>
        </translation>
    </message>
    <message>
        <source>Certificate not trusted</source>
        <translation>Certificado não confiável</translation>
    </message>
    <message>
        <source>This computer can&apos;t keep the password, so Tollo asks for it at each start.</source>
        <translation>Este computador não pode guardar a senha, então o Tollo a pede a cada início.</translation>
    </message>
    <message>
        <source>Sync failed</source>
        <translation>Falha na sincronização</translation>
    </message>
    <message>
        <source>Sync stopped: wrong user name or password.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>Sincronização parada: nome de usuário ou senha incorretos.</translation>
    </message>
    <message>
        <source>Sync stopped: the server&apos;s certificate is not trusted.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>Sincronização parada: o certificado do servidor não é confiável.</translation>
    </message>
    <message>
        <source>Sync needs your password for this session.</source>
        <extracomment>The main window&apos;s line under the top bar: no keyring keeps the password.</extracomment>
        <translation>A sincronização precisa da sua senha nesta sessão.</translation>
    </message>
    <message>
        <source>Sync can&apos;t reach the server.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>A sincronização não alcança o servidor.</translation>
    </message>
    <message>
        <source>Sync stopped.</source>
        <extracomment>The main window&apos;s line under the top bar, for any other problem.</extracomment>
        <translation>Sincronização parada.</translation>
    </message>
    <message>
        <source>The keyring has no password for this account yet. Type it once and it is kept.</source>
        <extracomment>The sync status: the keyring works but holds no password for the account yet.</extracomment>
        <translation>O chaveiro ainda não tem a senha desta conta. Digite-a uma vez e ela será guardada.</translation>
    </message>
    <message>
        <source>Sync needs your password.</source>
        <extracomment>The main window&apos;s line under the top bar: the keyring lacks the password.</extracomment>
        <translation>A sincronização precisa da sua senha.</translation>
    </message>
    <message>
        <source>The server refused the connection — check the address and port</source>
        <extracomment>Connecting failed: nothing listens at the address&apos;s port.</extracomment>
        <translation>O servidor recusou a conexão — verifique o endereço e a porta</translation>
    </message>
    <message>
        <source>Server not found — check the address</source>
        <extracomment>Connecting failed: the host name in the address is unknown.</extracomment>
        <translation>Servidor não encontrado — verifique o endereço</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <extracomment>Connecting failed: the server stayed silent.</extracomment>
        <translation>O servidor não respondeu a tempo</translation>
    </message>
    <message>
        <source>No CalDAV server at this address</source>
        <extracomment>Connecting failed: a web server answers at the address, but no CalDAV server.</extracomment>
        <translation>Não há servidor CalDAV neste endereço</translation>
    </message>
    <message>
        <source>The task list is no longer on the server — it was moved or deleted</source>
        <extracomment>The sync status: the chosen task list is gone from its address on the server.</extracomment>
        <translation>A lista de tarefas não está mais no servidor — ela foi movida ou excluída</translation>
    </message>
    <message>
        <source>Sync failed — trying again now</source>
        <extracomment>The sync status after the server answered a request with an error.</extracomment>
        <translation>Falha na sincronização — tentando de novo agora</translation>
    </message>
    <message numerus="yes">
        <source>Sync failed — trying again in %n min</source>
        <extracomment>The sync status after the server answered a request with an error; %n is whole minutes until the next try.</extracomment>
        <translation>
            <numerusform>Falha na sincronização — tentando de novo em %n min</numerusform>
            <numerusform>Falha na sincronização — tentando de novo em %n min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server&apos;s list was empty; %n reminder(s) were sent to it again</source>
        <extracomment>The sync status: the server&apos;s task list came back empty (reset, restored, made again), so Tollo sent its reminders to it again; %n is how many.</extracomment>
        <translation>
            <numerusform>A lista do servidor estava vazia; %n lembrete foi enviado de novo</numerusform>
            <numerusform>A lista do servidor estava vazia; %n lembretes foram enviados de novo</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server had lost %n reminder(s); they were sent to it again</source>
        <extracomment>The sync status: the server had lost some reminders (a restored backup, a reset), so Tollo sent them to it again; %n is how many.</extracomment>
        <translation>
            <numerusform>O servidor tinha perdido %n lembrete; ele foi enviado de novo</numerusform>
            <numerusform>O servidor tinha perdido %n lembretes; eles foram enviados de novo</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TimeFormat</name>
    <message>
        <source>Today</source>
        <extracomment>A day label, in capitals under a time and inside &quot;Missed — due %1&quot;. Other languages usually take the locale&apos;s own word; this one shows where it has none.</extracomment>
        <translation>Hoje</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>A day label, like &quot;Today&quot;.</extracomment>
        <translation>Amanhã</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>A day label, like &quot;Today&quot;.</extracomment>
        <translation>Ontem</translation>
    </message>
    <message>
        <source>in %1</source>
        <extracomment>Under an upcoming reminder, in capitals: the time left. %1 is a duration in the locale&apos;s short units (&quot;1 Std., 5 Min.&quot;); keep the wrapper as short as the language allows (&quot;in %1&quot;, &quot;dans %1&quot;, &quot;%1後&quot;).</extracomment>
        <translation>em %1</translation>
    </message>
</context>
<context>
    <name>TimePhrase</name>
    <message>
        <source>in # min|in # mins|in # minute|in # minutes</source>
        <comment>Typed time phrase, a number of minutes from now. Ways separated by |; # is the number. Never shown.</comment>
        <translation>em # min|em # minuto|em # minutos|daqui a # min|daqui a # minutos</translation>
    </message>
    <message>
        <source>in # h|in # hr|in # hrs|in # hour|in # hours</source>
        <comment>Typed time phrase, a number of hours from now. Ways separated by |; # is the number.</comment>
        <translation>em # h|em # hora|em # horas|daqui a # hora|daqui a # horas</translation>
    </message>
    <message>
        <source>in # h #|in # hour #|in # hours #|in # h # min|in # hour # min|in # hours # min|in # hour # minutes|in # hours # minutes|in # hour and # minutes|in # hours and # minutes</source>
        <comment>Typed time phrase, hours and then minutes from now (in 1 hour 30). Ways separated by |; the first # is hours, the second minutes.</comment>
        <translation>em # h #|em # hora #|em # horas #|em # h # min|em # hora # min|em # horas # min|em # hora # minutos|em # horas # minutos|em # hora e # minutos|em # horas e # minutos</translation>
    </message>
    <message>
        <source>in half an hour|in a half hour</source>
        <comment>Typed time phrase: 30 minutes from now. Ways separated by |.</comment>
        <translation>em meia hora|daqui a meia hora</translation>
    </message>
    <message>
        <source>in an hour|in one hour</source>
        <comment>Typed time phrase: 60 minutes from now. Ways separated by |.</comment>
        <translation>em uma hora|daqui a uma hora</translation>
    </message>
    <message>
        <source>{time}|at {time}|{time} o&apos;clock|at {time} o&apos;clock</source>
        <comment>Typed time phrase, a time of day. Ways separated by |; {time} is a clock time such as 5, 5pm or 17:30 and stays as it is.</comment>
        <translation>{time}|às {time}|à {time}|{time} horas|às {time} horas|{time} h|às {time} h</translation>
    </message>
    <message>
        <source>am|a.m.</source>
        <comment>Typed time phrase: the words after a clock time that mean morning (5am). Ways separated by |.</comment>
        <translation>da manhã|da madrugada</translation>
    </message>
    <message>
        <source>pm|p.m.</source>
        <comment>Typed time phrase: the words after a clock time that mean afternoon or evening (5pm). Ways separated by |.</comment>
        <translation>da tarde|da noite</translation>
    </message>
    <message>
        <source>noon|at noon|midday|at midday</source>
        <comment>Typed time phrase: 12:00. Ways separated by |.</comment>
        <translation>meio-dia|ao meio-dia|meio dia|ao meio dia</translation>
    </message>
    <message>
        <source>midnight|at midnight</source>
        <comment>Typed time phrase: the coming 0:00. Ways separated by |.</comment>
        <translation>meia-noite|à meia-noite|meia noite|à meia noite</translation>
    </message>
    <message>
        <source>tonight|this evening</source>
        <comment>Typed time phrase: 19:00 today. Ways separated by |.</comment>
        <translation>hoje à noite|esta noite|hoje de noite</translation>
    </message>
    <message>
        <source>today</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>hoje</translation>
    </message>
    <message>
        <source>tomorrow|tmrw</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>amanhã</translation>
    </message>
    <message>
        <source>the day after tomorrow|day after tomorrow</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>depois de amanhã</translation>
    </message>
    <message>
        <source>{weekday}|on {weekday}</source>
        <comment>Typed time phrase, the coming weekday (on Friday). Ways separated by |; {weekday} is a weekday name and stays as it is.</comment>
        <translation>{weekday}|na {weekday}|no {weekday}</translation>
    </message>
    <message>
        <source>next {weekday}|on next {weekday}</source>
        <comment>Typed time phrase, the first such weekday after today (next Monday). Ways separated by |; {weekday} stays as it is.</comment>
        <translation>próxima {weekday}|próximo {weekday}|na próxima {weekday}|no próximo {weekday}</translation>
    </message>
    <message>
        <source>{month} {day}|{day} {month}|{day} of {month}|on {month} {day}|on {day} {month}|on the {day} of {month}|the {day} of {month}</source>
        <comment>Typed time phrase, a day of a month (Dec 24, 24 December). Ways separated by |; {month} is a month name, {day} a day number; both stay as they are.</comment>
        <translation>{day} de {month}|em {day} de {month}|dia {day} de {month}|no dia {day} de {month}|{day} {month}</translation>
    </message>
    <message>
        <source>{date}|on {date}</source>
        <comment>Typed time phrase, a numeric date in the locale&apos;s order (12/24). Ways separated by |; {date} stays as it is.</comment>
        <translation>{date}|em {date}|dia {date}|no dia {date}</translation>
    </message>
    <message>
        <source>st|nd|rd|th</source>
        <comment>Typed time phrase: the endings a day number may carry (24th). Ways separated by |.</comment>
        <translation>º</translation>
    </message>
    <message>
        <source>every day|each day|daily</source>
        <comment>Typed time phrase, a daily repeat. Ways separated by |.</comment>
        <translation>todo dia|todos os dias|diariamente</translation>
    </message>
    <message>
        <source>every weekday|each weekday|on weekdays|weekdays</source>
        <comment>Typed time phrase, a repeat Monday to Friday. Ways separated by |.</comment>
        <translation>dias úteis|nos dias úteis|todo dia útil|todos os dias úteis</translation>
    </message>
    <message>
        <source>every {weekday}|each {weekday}</source>
        <comment>Typed time phrase, a weekly repeat on one weekday (every Monday). Ways separated by |; {weekday} stays as it is.</comment>
        <translation>toda {weekday}|todo {weekday}</translation>
    </message>
    <message>
        <source>every week|each week|weekly</source>
        <comment>Typed time phrase, a weekly repeat. Ways separated by |.</comment>
        <translation>toda semana|todas as semanas|semanalmente</translation>
    </message>
    <message>
        <source>every month|each month|monthly</source>
        <comment>Typed time phrase, a monthly repeat. Ways separated by |.</comment>
        <translation>todo mês|todos os meses|mensalmente</translation>
    </message>
    <message>
        <source>every year|each year|yearly|annually</source>
        <comment>Typed time phrase, a yearly repeat. Ways separated by |.</comment>
        <translation>todo ano|todos os anos|anualmente</translation>
    </message>
    <message>
        <source>in # sec|in # secs|in # second|in # seconds</source>
        <comment>Typed time phrase, a number of seconds from now. Ways separated by |; # is the number.</comment>
        <translation>em # s|em # seg|em # segundo|em # segundos|daqui a # segundos</translation>
    </message>
    <message>
        <source>morning|in the morning</source>
        <comment>Typed time phrase: 09:00 on the day it goes with (tomorrow morning). Ways separated by |.</comment>
        <translation>de manhã|pela manhã</translation>
    </message>
    <message>
        <source>afternoon|in the afternoon</source>
        <comment>Typed time phrase: 15:00 on the day it goes with (tomorrow afternoon). Ways separated by |.</comment>
        <translation>à tarde|de tarde</translation>
    </message>
    <message>
        <source>evening|in the evening|night|at night</source>
        <comment>Typed time phrase: 19:00 on the day it goes with (tomorrow evening). Ways separated by |.</comment>
        <translation>à noite|de noite</translation>
    </message>
    <message>
        <source>in # day|in # days</source>
        <comment>Typed time phrase, the day a number of days from today (in 2 days). Ways separated by |; # is the number.</comment>
        <translation>em # dia|em # dias|daqui a # dias</translation>
    </message>
    <message>
        <source>every # days|every other day|every second day</source>
        <comment>Typed time phrase, a repeat every so many days. Ways separated by |; # is the number, a way without # means every second day.</comment>
        <translation>a cada # dias|cada # dias|a cada dois dias|dia sim, dia não</translation>
    </message>
    <message>
        <source>every # weeks|every other week|every second week|fortnightly</source>
        <comment>Typed time phrase, a repeat every so many weeks. Ways separated by |; # is the number, a way without # means every second week.</comment>
        <translation>a cada # semanas|cada # semanas|a cada duas semanas|quinzenalmente</translation>
    </message>
    <message>
        <source>on the {day} of every month|the {day} of every month|on the {day} of each month|every month on the {day}|each month on the {day}|monthly on the {day}</source>
        <comment>Typed time phrase, a monthly repeat on one day of the month (on the 1st of every month). Ways separated by |; {day} is a day number and stays as it is.</comment>
        <translation>no dia {day} de cada mês|dia {day} de cada mês|todo dia {day}|todo mês no dia {day}|mensalmente no dia {day}</translation>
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
        <translation>Configurações…</translation>
    </message>
    <message>
        <source>Quit Tollo</source>
        <translation>Sair do Tollo</translation>
    </message>
</context>
<context>
    <name>WakeComputer</name>
    <message>
        <source>Tollo’s reminders are not kept by systemd in this session, so they cannot wake the computer.</source>
        <extracomment>Under the disabled &quot;Wake the computer for reminders&quot; setting.</extracomment>
        <translation>Os lembretes do Tollo não são mantidos pelo systemd nesta sessão, então não podem despertar o computador.</translation>
    </message>
    <message>
        <source>This system’s systemd (version %1) does not let your session wake the computer. Version %2 or later does.</source>
        <extracomment>Under the disabled setting; %1 is the installed systemd version, %2 the first that can.</extracomment>
        <translation>O systemd deste sistema (versão %1) não permite que sua sessão desperte o computador. A versão %2 ou posterior permite.</translation>
    </message>
    <message>
        <source>Your session is not allowed to wake the computer.</source>
        <extracomment>Under the disabled setting.</extracomment>
        <translation>Sua sessão não tem permissão para despertar o computador.</translation>
    </message>
    <message>
        <source>This computer has no clock that can wake it from sleep.</source>
        <extracomment>Under the disabled setting.</extracomment>
        <translation>Este computador não tem um relógio capaz de despertá-lo da suspensão.</translation>
    </message>
</context>
<context>
    <name>WindowChromeButton</name>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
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
