<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AlertText</name>
    <message numerus="yes">
        <source>In %n days</source>
        <extracomment>The start of an alert&apos;s notification title, before the reminder&apos;s text.</extracomment>
        <translation>
            <numerusform>%n天后</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>In %n hours</source>
        <translation>
            <numerusform>%n小时后</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>An alert&apos;s notification title: %1 is &quot;In 15 minutes&quot;, %2 the reminder&apos;s text.</extracomment>
        <translation>%1：%2</translation>
    </message>
    <message numerus="yes">
        <source>In %n minutes</source>
        <translation>
            <numerusform>%n分钟后</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>AlertsButton</name>
    <message>
        <source>5 minutes before</source>
        <extracomment>An entry of the menu of alerts ahead of a reminder.</extracomment>
        <translation>提前5分钟</translation>
    </message>
    <message>
        <source>15 minutes before</source>
        <translation>提前15分钟</translation>
    </message>
    <message>
        <source>1 hour before</source>
        <translation>提前1小时</translation>
    </message>
    <message>
        <source>1 day before</source>
        <translation>提前1天</translation>
    </message>
    <message>
        <source>5 min</source>
        <extracomment>The alerts button&apos;s short text, beside the repeat choice, drawn in capitals.</extracomment>
        <translation>提前5分钟</translation>
    </message>
    <message>
        <source>15 min</source>
        <translation>提前15分钟</translation>
    </message>
    <message>
        <source>1 hr</source>
        <translation>提前1小时</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>提前1天</translation>
    </message>
    <message numerus="yes">
        <source>%n alerts</source>
        <extracomment>The alerts button&apos;s short text where several are chosen, drawn in capitals.</extracomment>
        <translation>
            <numerusform>%n个提前提醒</numerusform>
        </translation>
    </message>
    <message>
        <source>Alerts ahead: none</source>
        <extracomment>Names the alerts button to screen readers, with nothing chosen.</extracomment>
        <translation>提前提醒：无</translation>
    </message>
    <message>
        <source>Alerts ahead: %1</source>
        <extracomment>%1 lists the chosen alerts: &quot;15 minutes before and 1 day before&quot;.</extracomment>
        <translation>提前提醒：%1</translation>
    </message>
    <message>
        <source>Keep ringing until I respond</source>
        <extracomment>An entry of the alerts menu: the notification stays and its sound repeats.</extracomment>
        <translation>持续响铃直到我响应</translation>
    </message>
    <message>
        <source>keeps ringing until you respond</source>
        <extracomment>Listed with the chosen alerts to screen readers.</extracomment>
        <translation>持续响铃直到你响应</translation>
    </message>
    <message>
        <source>Rings</source>
        <extracomment>The alerts button&apos;s short text where only &quot;Keep ringing until I respond&quot; is chosen, drawn in capitals.</extracomment>
        <translation>持续响铃</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message numerus="yes">
        <source>%n reminder(s) exported to %1.</source>
        <translation>
            <numerusform>已将 %n 条提醒导出到 %1。</numerusform>
        </translation>
    </message>
    <message>
        <source>The running Tollo did not answer (%1); nothing was changed.</source>
        <translation>正在运行的 Tollo 没有响应（%1）；未做任何更改。</translation>
    </message>
    <message>
        <source>No session bus: Tollo cannot tell whether it runs; nothing was changed.</source>
        <translation>没有会话总线：Tollo 无法判断自己是否在运行；未做任何更改。</translation>
    </message>
    <message>
        <source>The running Tollo did not answer; nothing was changed.</source>
        <translation>正在运行的 Tollo 没有响应；未做任何更改。</translation>
    </message>
    <message>
        <source>Another program keeps the reminders file locked; nothing was changed. Try again.</source>
        <translation>另一个程序锁定了提醒文件；未做任何更改。请重试。</translation>
    </message>
    <message>
        <source>The reminders file cannot be read; nothing was changed. Open Tollo, which keeps it aside and brings back what it can.</source>
        <translation>无法读取提醒文件；未做任何更改。请打开 Tollo，它会将文件另存并尽量恢复其中的内容。</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>The text is empty: say what to be reminded of. Nothing was kept.</source>
        <translation>文本为空：请说明要提醒的事。未保存任何内容。</translation>
    </message>
    <message>
        <source>The text holds control characters. Nothing was kept.</source>
        <translation>文本含有控制字符。未保存任何内容。</translation>
    </message>
    <message>
        <source>That time has passed: give one ahead. Nothing was kept.</source>
        <translation>该时间已过：请给出将来的时间。未保存任何内容。</translation>
    </message>
    <message>
        <source>“%1” is not a repeat rule Tollo can follow: give an RFC 5545 rule (FREQ=WEEKLY;BYDAY=MO) or a phrase (“every weekday”). Nothing was kept.</source>
        <translation>“%1”不是 Tollo 能遵循的重复规则：请给出 RFC 5545 规则（FREQ=WEEKLY;BYDAY=MO）或短语（“every weekday”）。未保存任何内容。</translation>
    </message>
    <message>
        <source>No time given: end the text with one (“Call mum tomorrow 9”) or give --at (--at &quot;in 20 min&quot;, --at 2027-01-05T08:30). Nothing was kept.</source>
        <translation>未给出时间：请在文本末尾写上时间（“Call mum tomorrow 9”）或使用 --at（--at &quot;in 20 min&quot;、--at 2027-01-05T08:30）。未保存任何内容。</translation>
    </message>
    <message>
        <source>“%1” is not a time: give an ISO 8601 date and time (2027-01-05 08:30) or a phrase (“in 20 min”). Nothing was kept.</source>
        <translation>“%1”不是时间：请给出 ISO 8601 日期和时间（2027-01-05 08:30）或短语（“in 20 min”）。未保存任何内容。</translation>
    </message>
    <message>
        <source>Kept “%1” for %2.</source>
        <translation>已保存“%1”，时间为 %2。</translation>
    </message>
    <message>
        <source>More than one reminder&apos;s id begins with “%1”; give more of it.</source>
        <translation>有多个提醒 ID 以“%1”开头；请多给出几个字符。</translation>
    </message>
    <message>
        <source>No reminder&apos;s id begins with “%1”; “tollo list” shows them.</source>
        <translation>没有提醒 ID 以“%1”开头；“tollo list”会列出它们。</translation>
    </message>
    <message>
        <source>Cancelled %1.</source>
        <translation>已取消 %1。</translation>
    </message>
    <message>
        <source>No reminders.</source>
        <translation>没有提醒。</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>已发送</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>即将到来</translation>
    </message>
    <message>
        <source>%1 could not be written (%2).</source>
        <translation>无法写入 %1（%2）。</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2).</source>
        <translation>无法读取 %1（%2）。</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MiB.</source>
        <translation>%1 超过 %2 MiB。</translation>
    </message>
    <message>
        <source>%1 is not an iCalendar file.</source>
        <translation>%1 不是 iCalendar 文件。</translation>
    </message>
    <message>
        <source>%1 holds a line libical cannot read (%2).</source>
        <translation>%1 含有 libical 无法读取的行（%2）。</translation>
    </message>
    <message>
        <source>Line %2 of %1 holds a control character.</source>
        <translation>%1 的第 %2 行含有控制字符。</translation>
    </message>
    <message>
        <source>completed or cancelled</source>
        <translation>已完成或已取消</translation>
    </message>
    <message>
        <source>no due time, start or alarm</source>
        <translation>没有截止时间、开始时间或闹钟</translation>
    </message>
    <message>
        <source>no summary or description</source>
        <translation>没有摘要或描述</translation>
    </message>
    <message>
        <source>no UID Tollo can keep</source>
        <translation>没有 Tollo 能保留的 UID</translation>
    </message>
    <message>
        <source>a repeat rule Tollo cannot follow</source>
        <translation>Tollo 无法遵循的重复规则</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>未导入任何内容。</translation>
    </message>
    <message>
        <source>Added: %1. Already there: %2. Left out: %3.</source>
        <translation>已添加：%1。已存在：%2。已跳过：%3。</translation>
    </message>
    <message>
        <source>Left out “%1”: %2.</source>
        <translation>已跳过“%1”：%2。</translation>
    </message>
</context>
<context>
    <name>ClockHeader</name>
    <message>
        <source>%1, %2</source>
        <comment>time of day, full date</comment>
        <translation>%2 %1</translation>
    </message>
</context>
<context>
    <name>Composer</name>
    <message>
        <source>+5 min</source>
        <extracomment>A chip: four share a row about 90 points each, drawn in capitals; keep it very short.</extracomment>
        <translation>+5分钟</translation>
    </message>
    <message>
        <source>+15 min</source>
        <extracomment>A chip: four share a row about 90 points each, drawn in capitals; keep it very short.</extracomment>
        <translation>+15分钟</translation>
    </message>
    <message>
        <source>+1 hr</source>
        <extracomment>A chip: four share a row about 90 points each, drawn in capitals; keep it very short.</extracomment>
        <translation>+1小时</translation>
    </message>
    <message>
        <source>9:00 tmrw</source>
        <extracomment>A chip: nine in the morning tomorrow, written as the language writes times; four chips share a row about 90 points each, drawn in capitals; keep it very short.</extracomment>
        <translation>明天 9:00</translation>
    </message>
    <message>
        <source>At</source>
        <extracomment>Before the reminder&apos;s date and time field, in capitals.</extracomment>
        <translation>时间</translation>
    </message>
    <message>
        <source>Reminder time</source>
        <translation>提醒时间</translation>
    </message>
    <message>
        <source>Keep</source>
        <extracomment>A button 84 points wide, drawn in capitals.</extracomment>
        <translation>保存</translation>
    </message>
    <message>
        <source>Keep (Ctrl+Return)</source>
        <extracomment>The keys by the names this language&apos;s keyboards print on them.</extracomment>
        <translation>保存 (Ctrl+回车)</translation>
    </message>
    <message>
        <source>Reminder time %1, understood from “%2”</source>
        <extracomment>The date field&apos;s name for screen readers once a time phrase was read from the text. %1 is the date and time, %2 the phrase as typed.</extracomment>
        <translation>提醒时间 %1，根据“%2”识别</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>chip title, its key</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Sets the time; key %1</source>
        <translation>设置时间；按键 %1</translation>
    </message>
    <message>
        <source>Editing “%1”. Keep saves it, Escape leaves it as it was</source>
        <extracomment>The text field&apos;s description for screen readers while a kept reminder is open in it; %1 is its text.</extracomment>
        <translation>正在编辑“%1”。保存即确认，Esc 保持原样</translation>
    </message>
    <message>
        <source>Kept: %1, %2</source>
        <extracomment>Said by the screen reader when a reminder is kept: its text, then when (&quot;today 9:41 AM&quot;).</extracomment>
        <translation>已保存：%1，%2</translation>
    </message>
</context>
<context>
    <name>ComposerField</name>
    <message>
        <source>Remind me to…</source>
        <extracomment>Shown in the empty text field until the user types; ends with an ellipsis.</extracomment>
        <translation>提醒我…</translation>
    </message>
    <message>
        <source>Reminder text</source>
        <translation>提醒内容</translation>
    </message>
</context>
<context>
    <name>GlobalShortcut</name>
    <message>
        <source>New reminder</source>
        <translation>新建提醒</translation>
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
        <translation>按键 %1</translation>
    </message>
</context>
<context>
    <name>Notification</name>
    <message>
        <source>Open Tollo</source>
        <extracomment>The notification&apos;s default action, usually its click; some servers show it.</extracomment>
        <translation>打开 Tollo</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>10 分钟后再提醒</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>5 分钟后提醒</translation>
    </message>
    <message>
        <source>Snooze 15 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>15 分钟后提醒</translation>
    </message>
    <message>
        <source>Snooze 30 min</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>30 分钟后提醒</translation>
    </message>
    <message>
        <source>Snooze 1 hour</source>
        <extracomment>A button on the notification; servers show few characters, keep it short.</extracomment>
        <translation>1 小时后提醒</translation>
    </message>
</context>
<context>
    <name>PermissionNotice</name>
    <message>
        <source>Notifications are off, so reminders can&apos;t reach you.</source>
        <translation>通知已关闭，提醒无法送达。</translation>
    </message>
    <message>
        <source>Settings</source>
        <extracomment>A small button beside the notice, in capitals: it opens the desktop&apos;s notification settings.</extracomment>
        <translation>设置</translation>
    </message>
    <message>
        <source>Notification settings</source>
        <translation>通知设置</translation>
    </message>
    <message>
        <source>Some reminders could not be scheduled, so they reach you only while Tollo is open.</source>
        <translation>部分提醒无法安排，只有在 Tollo 打开时才会提醒你。</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <extracomment>A small button beside the notice that the reminders file could not be read, in capitals: it closes the notice.</extracomment>
        <translation>关闭</translation>
    </message>
    <message numerus="yes">
        <source>Tollo could not read its reminders file %1, nor move it aside, so it was left untouched. %n reminder(s) in it were brought back.</source>
        <extracomment>%1 is the path of the reminders file, left where it was.</extracomment>
        <translation>
            <numerusform>Tollo 无法读取提醒文件 %1，也无法将其移开，因此保持原样。已恢复其中的 %n 条提醒。</numerusform>
        </translation>
    </message>
    <message>
        <source>Tollo could not read its reminders file. It was moved to %1, but no reminder in it could be brought back.</source>
        <extracomment>%1 is the path the unreadable reminders file was moved to.</extracomment>
        <translation>Tollo 无法读取提醒文件。该文件已移至 %1，但其中没有可恢复的提醒。</translation>
    </message>
    <message numerus="yes">
        <source>Tollo could not read its reminders file. It was moved to %1, and %n reminder(s) in it were brought back.</source>
        <extracomment>%1 is the path the unreadable reminders file was moved to.</extracomment>
        <translation>
            <numerusform>Tollo 无法读取提醒文件。该文件已移至 %1，并已恢复其中的 %n 条提醒。</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ReminderDelivery</name>
    <message numerus="yes">
        <source>%n reminders were missed</source>
        <extracomment>A notification&apos;s title; always more than three.</extracomment>
        <translation>
            <numerusform>错过了 %n 个提醒</numerusform>
        </translation>
    </message>
    <message>
        <source>Missed — due %1</source>
        <extracomment>A notification&apos;s text; %1 is the day and time it was due, &quot;Yesterday 14:00&quot;.</extracomment>
        <translation>已错过 — 原定 %1</translation>
    </message>
</context>
<context>
    <name>ReminderItemAccessible</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Cancels this reminder</source>
        <translation>取消此提醒</translation>
    </message>
    <message>
        <source>Removes this sent reminder</source>
        <translation>移除此已发送的提醒</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Opens this reminder in the composer to change its text, time or repeat</source>
        <translation>在输入区打开此提醒，以更改其文字、时间或重复</translation>
    </message>
</context>
<context>
    <name>ReminderRow</name>
    <message>
        <source>Sent</source>
        <extracomment>Under a reminder already shown, in capitals.</extracomment>
        <translation>已发送</translation>
    </message>
</context>
<context>
    <name>ReminderRowMenu</name>
    <message>
        <source>Snooze 5 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 5 minutes from now.</extracomment>
        <translation>5 分钟后提醒</translation>
    </message>
    <message>
        <source>Snooze 15 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 15 minutes from now.</extracomment>
        <translation>15 分钟后提醒</translation>
    </message>
    <message>
        <source>Snooze 30 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 30 minutes from now.</extracomment>
        <translation>30 分钟后提醒</translation>
    </message>
    <message>
        <source>Snooze 1 hour</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again an hour from now.</extracomment>
        <translation>1 小时后提醒</translation>
    </message>
    <message>
        <source>Snooze 10 min</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again 10 minutes from now.</extracomment>
        <translation>10 分钟后再提醒</translation>
    </message>
    <message>
        <source>Edit…</source>
        <extracomment>An entry of a reminder&apos;s menu: open it in the composer to change it.</extracomment>
        <translation>编辑…</translation>
    </message>
    <message>
        <source>Tomorrow 9:00</source>
        <extracomment>An entry of a sent reminder&apos;s menu: keep it again at nine tomorrow morning, written as the language writes times.</extracomment>
        <translation>明天 9:00</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Cancel reminder</source>
        <translation>取消提醒</translation>
    </message>
</context>
<context>
    <name>ReminderSection</name>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Cancel reminder</source>
        <translation>取消提醒</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>A small button at the end of the section&apos;s header, in capitals.</extracomment>
        <translation>清空</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <extracomment>A section title, in capitals beside its number.</extracomment>
        <translation>即将到来</translation>
    </message>
    <message>
        <source>Sent</source>
        <extracomment>A section title, in capitals beside its number.</extracomment>
        <translation>已发送</translation>
    </message>
    <message numerus="yes">
        <source>· %n</source>
        <extracomment>The number of reminders after a section&apos;s title; keep the dot.</extracomment>
        <translation>
            <numerusform>· %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Removed: %1</source>
        <extracomment>Said by the screen reader when a sent reminder is removed; %1 is its text.</extracomment>
        <translation>已移除：%1</translation>
    </message>
    <message>
        <source>Cancelled: %1</source>
        <extracomment>Said by the screen reader when an upcoming reminder is cancelled; %1 is its text.</extracomment>
        <translation>已取消：%1</translation>
    </message>
</context>
<context>
    <name>ReminderSpeech</name>
    <message>
        <source>%1, sent, %2</source>
        <comment>reminder text, when it was due</comment>
        <translation>%1，已发送，%2</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <comment>reminder text, when it is due, countdown</comment>
        <translation>%1，%2，%3</translation>
    </message>
    <message>
        <source>%1, next</source>
        <comment>the reminder that comes first</comment>
        <translation>%1，下一个</translation>
    </message>
    <message>
        <source>today %1</source>
        <comment>time of day</comment>
        <translation>今天 %1</translation>
    </message>
    <message>
        <source>tomorrow %1</source>
        <comment>time of day</comment>
        <translation>明天 %1</translation>
    </message>
    <message>
        <source>yesterday %1</source>
        <comment>time of day</comment>
        <translation>昨天 %1</translation>
    </message>
    <message>
        <source>in less than a minute</source>
        <translation>不到一分钟后</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n 分钟</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n 小时</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n 天</numerusform>
        </translation>
    </message>
    <message>
        <source>in %1</source>
        <comment>a span of time</comment>
        <translation>%1后</translation>
    </message>
    <message numerus="yes">
        <source>%n reminder(s)</source>
        <translation>
            <numerusform>%n 个提醒</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>reminder, its repeat rule in words</comment>
        <translation>%1，%2</translation>
    </message>
</context>
<context>
    <name>RepeatButton</name>
    <message>
        <source>Repeat: %1</source>
        <translation>重复：%1</translation>
    </message>
</context>
<context>
    <name>RepeatText</name>
    <message>
        <source>Never</source>
        <translation>从不</translation>
    </message>
    <message>
        <source>Every day</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>Every weekday</source>
        <translation>每个工作日</translation>
    </message>
    <message>
        <source>Every week</source>
        <translation>每周</translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>每月</translation>
    </message>
    <message>
        <source>Every year</source>
        <translation>每年</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>每天</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>工作日</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>每周</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>每月</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>每年</translation>
    </message>
    <message>
        <source>Repeats</source>
        <translation>重复</translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <extracomment>A reminder&apos;s repeat, in the composer&apos;s menu and under a reminder in the list.</extracomment>
        <translation>
            <numerusform>每%n天</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n weeks</source>
        <extracomment>A reminder&apos;s repeat, in the composer&apos;s menu and under a reminder in the list.</extracomment>
        <translation>
            <numerusform>每%n周</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n days</source>
        <comment>short</comment>
        <extracomment>The composer&apos;s narrow repeat button, drawn in capitals beside the date field; keep it as short as the other repeats (&quot;Daily&quot;, &quot;Weekly&quot;).</extracomment>
        <translation>
            <numerusform>每%n天</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n wks</source>
        <comment>short</comment>
        <extracomment>The composer&apos;s narrow repeat button, drawn in capitals beside the date field; keep it as short as the other repeats (&quot;Daily&quot;, &quot;Weekly&quot;); abbreviate &quot;weeks&quot; if need be.</extracomment>
        <translation>
            <numerusform>每%n周</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RowHoverButton</name>
    <message>
        <source>%1: %2</source>
        <comment>action: reminder text</comment>
        <translation>%1：%2</translation>
    </message>
</context>
<context>
    <name>SectionPainter</name>
    <message>
        <source>Nothing to keep yet.</source>
        <translation>还没有提醒。</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>System</source>
        <translation>跟随系统</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message>
        <source>Wake the computer for reminders</source>
        <extracomment>A setting: reminders wake the computer from sleep at their time.</extracomment>
        <translation>为提醒唤醒电脑</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Tollo Settings</source>
        <translation>Tollo 设置</translation>
    </message>
</context>
<context>
    <name>SnoozeLengthPicker</name>
    <message>
        <source>5 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>5 分钟</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>15 分钟</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>30 分钟</translation>
    </message>
    <message>
        <source>1 hour</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>1 小时</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <extracomment>A snooze length in the settings&apos; list.</extracomment>
        <translation>10 分钟</translation>
    </message>
    <message>
        <source>Snooze length</source>
        <extracomment>A settings row&apos;s title: how long &quot;Snooze&quot; waits before the reminder comes again.</extracomment>
        <translation>稍后提醒时长</translation>
    </message>
</context>
<context>
    <name>SyncNotice</name>
    <message>
        <source>Settings</source>
        <extracomment>A small button at the end of the main window&apos;s sync line, in capitals: it opens Tollo&apos;s settings.</extracomment>
        <translation>设置</translation>
    </message>
    <message>
        <source>Sync settings</source>
        <translation>同步设置</translation>
    </message>
</context>
<context>
    <name>SyncSection</name>
    <message>
        <source>Sync</source>
        <extracomment>The heading of the settings window&apos;s sync section, in capitals.</extracomment>
        <translation>同步</translation>
    </message>
    <message>
        <source>https://dav.example.org</source>
        <extracomment>An example address in the server field; keep it an address.</extracomment>
        <translation>https://dav.example.org</translation>
    </message>
    <message>
        <source>Connect Anyway</source>
        <extracomment>Confirms connecting to a server over unencrypted http.</extracomment>
        <translation>仍然连接</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Use This List</source>
        <extracomment>Starts syncing with the task list chosen above.</extracomment>
        <translation>使用此列表</translation>
    </message>
    <message>
        <source>Task list</source>
        <translation>任务列表</translation>
    </message>
    <message>
        <source>Reminders brought in</source>
        <translation>已导入的提醒</translation>
    </message>
    <message>
        <source>Password for this session</source>
        <translation>本次会话的密码</translation>
    </message>
    <message>
        <source>Use</source>
        <extracomment>Gives the password for this session only; it is not kept.</extracomment>
        <translation>使用</translation>
    </message>
    <message>
        <source>Use this password</source>
        <translation>使用此密码</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>立即同步</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Give the server&apos;s address, for example https://dav.example.org.</source>
        <translation>请输入服务器地址，例如 https://dav.example.org。</translation>
    </message>
    <message>
        <source>%1 is reached over plain http: your password and reminders would cross the network unencrypted.</source>
        <extracomment>%1 is the server&apos;s host name.</extracomment>
        <translation>%1 通过未加密的 http 连接：您的密码和提醒将以明文在网络上传输。</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <extracomment>The sync status while Tollo looks for the account&apos;s task lists.</extracomment>
        <translation>正在连接…</translation>
    </message>
    <message>
        <source>New list “%1”</source>
        <extracomment>The last choice in the list picker: makes a new task list named Tollo on the server.</extracomment>
        <translation>新建列表“%1”</translation>
    </message>
    <message>
        <source>Server not reachable</source>
        <translation>无法连接服务器</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>无法连接</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <extracomment>The connected account: %1 is the user name, %2 the server&apos;s host.</extracomment>
        <translation>%2 上的 %1</translation>
    </message>
    <message>
        <source>Account: %1</source>
        <translation>帐户：%1</translation>
    </message>
    <message>
        <source>List: %1</source>
        <extracomment>The task list the reminders sync with; %1 is its name.</extracomment>
        <translation>列表：%1</translation>
    </message>
</context>
<context>
    <name>SyncStatusText</name>
    <message>
        <source>Syncing…</source>
        <extracomment>The sync status while a sync runs.</extracomment>
        <translation>正在同步…</translation>
    </message>
    <message>
        <source>Synced</source>
        <translation>已同步</translation>
    </message>
    <message>
        <source>Synced just now</source>
        <translation>刚刚同步</translation>
    </message>
    <message numerus="yes">
        <source>Synced %n min ago</source>
        <extracomment>The sync status; %n is whole minutes since the last sync.</extracomment>
        <translation>
            <numerusform>%n 分钟前已同步</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Synced %n h ago</source>
        <extracomment>The sync status; %n is whole hours since the last sync.</extracomment>
        <translation>
            <numerusform>%n 小时前已同步</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Synced %n day(s) ago</source>
        <extracomment>The sync status; %n is whole days since the last sync.</extracomment>
        <translation>
            <numerusform>%n 天前已同步</numerusform>
        </translation>
    </message>
    <message>
        <source>Wrong user name or password</source>
        <translation>用户名或密码错误</translation>
    </message>
    <message>
        <source>Server not reachable</source>
        <translation>无法连接服务器</translation>
    </message>
    <message>
        <source>Server not reachable — trying again now</source>
        <translation>无法连接服务器 — 正在重试</translation>
    </message>
    <message numerus="yes">
        <source>Server not reachable — trying again in %n min</source>
        <extracomment>The sync status; %n is whole minutes until the next try.</extracomment>
        <translation>
            <numerusform>无法连接服务器 — %n 分钟后重试</numerusform>
        </translation>
    </message>
    <message>
        <source>Certificate not trusted</source>
        <translation>证书不受信任</translation>
    </message>
    <message>
        <source>This computer can&apos;t keep the password, so Tollo asks for it at each start.</source>
        <translation>此电脑无法保存密码，因此 Tollo 每次启动时都会询问。</translation>
    </message>
    <message>
        <source>Sync failed</source>
        <translation>同步失败</translation>
    </message>
    <message>
        <source>Sync stopped: wrong user name or password.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>同步已停止：用户名或密码错误。</translation>
    </message>
    <message>
        <source>Sync stopped: the server&apos;s certificate is not trusted.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>同步已停止：服务器证书不受信任。</translation>
    </message>
    <message>
        <source>Sync needs your password for this session.</source>
        <extracomment>The main window&apos;s line under the top bar: no keyring keeps the password.</extracomment>
        <translation>同步需要您本次会话的密码。</translation>
    </message>
    <message>
        <source>Sync can&apos;t reach the server.</source>
        <extracomment>The main window&apos;s line under the top bar.</extracomment>
        <translation>同步无法连接服务器。</translation>
    </message>
    <message>
        <source>Sync stopped.</source>
        <extracomment>The main window&apos;s line under the top bar, for any other problem.</extracomment>
        <translation>同步已停止。</translation>
    </message>
    <message>
        <source>The keyring has no password for this account yet. Type it once and it is kept.</source>
        <extracomment>The sync status: the keyring works but holds no password for the account yet.</extracomment>
        <translation>密钥环中还没有此账户的密码。输入一次后即会保存。</translation>
    </message>
    <message>
        <source>Sync needs your password.</source>
        <extracomment>The main window&apos;s line under the top bar: the keyring lacks the password.</extracomment>
        <translation>同步需要您的密码。</translation>
    </message>
    <message>
        <source>The server refused the connection — check the address and port</source>
        <extracomment>Connecting failed: nothing listens at the address&apos;s port.</extracomment>
        <translation>服务器拒绝了连接 — 请检查地址和端口</translation>
    </message>
    <message>
        <source>Server not found — check the address</source>
        <extracomment>Connecting failed: the host name in the address is unknown.</extracomment>
        <translation>找不到服务器 — 请检查地址</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <extracomment>Connecting failed: the server stayed silent.</extracomment>
        <translation>服务器未及时响应</translation>
    </message>
    <message>
        <source>No CalDAV server at this address</source>
        <extracomment>Connecting failed: a web server answers at the address, but no CalDAV server.</extracomment>
        <translation>此地址没有 CalDAV 服务器</translation>
    </message>
    <message>
        <source>The task list is no longer on the server — it was moved or deleted</source>
        <extracomment>The sync status: the chosen task list is gone from its address on the server.</extracomment>
        <translation>任务列表已不在服务器上——它已被移动或删除</translation>
    </message>
    <message>
        <source>Sync failed — trying again now</source>
        <extracomment>The sync status after the server answered a request with an error.</extracomment>
        <translation>同步失败——正在重试</translation>
    </message>
    <message numerus="yes">
        <source>Sync failed — trying again in %n min</source>
        <extracomment>The sync status after the server answered a request with an error; %n is whole minutes until the next try.</extracomment>
        <translation>
            <numerusform>同步失败——%n 分钟后重试</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server&apos;s list was empty; %n reminder(s) were sent to it again</source>
        <extracomment>The sync status: the server&apos;s task list came back empty (reset, restored, made again), so Tollo sent its reminders to it again; %n is how many.</extracomment>
        <translation>
            <numerusform>服务器上的列表为空；已重新发送 %n 个提醒</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The server had lost %n reminder(s); they were sent to it again</source>
        <extracomment>The sync status: the server had lost some reminders (a restored backup, a reset), so Tollo sent them to it again; %n is how many.</extracomment>
        <translation>
            <numerusform>服务器丢失了 %n 个提醒；已重新发送</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TimeFormat</name>
    <message>
        <source>Today</source>
        <extracomment>A day label, in capitals under a time and inside &quot;Missed — due %1&quot;. Other languages usually take the locale&apos;s own word; this one shows where it has none.</extracomment>
        <translation>今天</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <extracomment>A day label, like &quot;Today&quot;.</extracomment>
        <translation>明天</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <extracomment>A day label, like &quot;Today&quot;.</extracomment>
        <translation>昨天</translation>
    </message>
    <message>
        <source>in %1</source>
        <extracomment>Under an upcoming reminder, in capitals: the time left. %1 is a duration in the locale&apos;s short units (&quot;1 Std., 5 Min.&quot;); keep the wrapper as short as the language allows (&quot;in %1&quot;, &quot;dans %1&quot;, &quot;%1後&quot;).</extracomment>
        <translation>%1后</translation>
    </message>
</context>
<context>
    <name>TimePhrase</name>
    <message>
        <source>in # min|in # mins|in # minute|in # minutes</source>
        <comment>Typed time phrase, a number of minutes from now. Ways separated by |; # is the number. Never shown.</comment>
        <translation>in # min|in # mins|in # minute|in # minutes</translation>
    </message>
    <message>
        <source>in # h|in # hr|in # hrs|in # hour|in # hours</source>
        <comment>Typed time phrase, a number of hours from now. Ways separated by |; # is the number.</comment>
        <translation>in # h|in # hr|in # hrs|in # hour|in # hours</translation>
    </message>
    <message>
        <source>in # h #|in # hour #|in # hours #|in # h # min|in # hour # min|in # hours # min|in # hour # minutes|in # hours # minutes|in # hour and # minutes|in # hours and # minutes</source>
        <comment>Typed time phrase, hours and then minutes from now (in 1 hour 30). Ways separated by |; the first # is hours, the second minutes.</comment>
        <translation>in # h #|in # hour #|in # hours #|in # h # min|in # hour # min|in # hours # min|in # hour # minutes|in # hours # minutes|in # hour and # minutes|in # hours and # minutes</translation>
    </message>
    <message>
        <source>in half an hour|in a half hour</source>
        <comment>Typed time phrase: 30 minutes from now. Ways separated by |.</comment>
        <translation>in half an hour|in a half hour</translation>
    </message>
    <message>
        <source>in an hour|in one hour</source>
        <comment>Typed time phrase: 60 minutes from now. Ways separated by |.</comment>
        <translation>in an hour|in one hour</translation>
    </message>
    <message>
        <source>{time}|at {time}|{time} o&apos;clock|at {time} o&apos;clock</source>
        <comment>Typed time phrase, a time of day. Ways separated by |; {time} is a clock time such as 5, 5pm or 17:30 and stays as it is.</comment>
        <translation>{time}|at {time}|{time} o&apos;clock|at {time} o&apos;clock</translation>
    </message>
    <message>
        <source>am|a.m.</source>
        <comment>Typed time phrase: the words after a clock time that mean morning (5am). Ways separated by |.</comment>
        <translation>am|a.m.</translation>
    </message>
    <message>
        <source>pm|p.m.</source>
        <comment>Typed time phrase: the words after a clock time that mean afternoon or evening (5pm). Ways separated by |.</comment>
        <translation>pm|p.m.</translation>
    </message>
    <message>
        <source>noon|at noon|midday|at midday</source>
        <comment>Typed time phrase: 12:00. Ways separated by |.</comment>
        <translation>noon|at noon|midday|at midday</translation>
    </message>
    <message>
        <source>midnight|at midnight</source>
        <comment>Typed time phrase: the coming 0:00. Ways separated by |.</comment>
        <translation>midnight|at midnight</translation>
    </message>
    <message>
        <source>tonight|this evening</source>
        <comment>Typed time phrase: 19:00 today. Ways separated by |.</comment>
        <translation>tonight|this evening</translation>
    </message>
    <message>
        <source>today</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>today</translation>
    </message>
    <message>
        <source>tomorrow|tmrw</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>tomorrow|tmrw</translation>
    </message>
    <message>
        <source>the day after tomorrow|day after tomorrow</source>
        <comment>Typed time phrase. Ways separated by |.</comment>
        <translation>the day after tomorrow|day after tomorrow</translation>
    </message>
    <message>
        <source>{weekday}|on {weekday}</source>
        <comment>Typed time phrase, the coming weekday (on Friday). Ways separated by |; {weekday} is a weekday name and stays as it is.</comment>
        <translation>{weekday}|on {weekday}</translation>
    </message>
    <message>
        <source>next {weekday}|on next {weekday}</source>
        <comment>Typed time phrase, the first such weekday after today (next Monday). Ways separated by |; {weekday} stays as it is.</comment>
        <translation>next {weekday}|on next {weekday}</translation>
    </message>
    <message>
        <source>{month} {day}|{day} {month}|{day} of {month}|on {month} {day}|on {day} {month}|on the {day} of {month}|the {day} of {month}</source>
        <comment>Typed time phrase, a day of a month (Dec 24, 24 December). Ways separated by |; {month} is a month name, {day} a day number; both stay as they are.</comment>
        <translation>{month} {day}|{day} {month}|{day} of {month}|on {month} {day}|on {day} {month}|on the {day} of {month}|the {day} of {month}</translation>
    </message>
    <message>
        <source>{date}|on {date}</source>
        <comment>Typed time phrase, a numeric date in the locale&apos;s order (12/24). Ways separated by |; {date} stays as it is.</comment>
        <translation>{date}|on {date}</translation>
    </message>
    <message>
        <source>st|nd|rd|th</source>
        <comment>Typed time phrase: the endings a day number may carry (24th). Ways separated by |.</comment>
        <translation>st|nd|rd|th</translation>
    </message>
    <message>
        <source>every day|each day|daily</source>
        <comment>Typed time phrase, a daily repeat. Ways separated by |.</comment>
        <translation>every day|each day|daily</translation>
    </message>
    <message>
        <source>every weekday|each weekday|on weekdays|weekdays</source>
        <comment>Typed time phrase, a repeat Monday to Friday. Ways separated by |.</comment>
        <translation>every weekday|each weekday|on weekdays|weekdays</translation>
    </message>
    <message>
        <source>every {weekday}|each {weekday}</source>
        <comment>Typed time phrase, a weekly repeat on one weekday (every Monday). Ways separated by |; {weekday} stays as it is.</comment>
        <translation>every {weekday}|each {weekday}</translation>
    </message>
    <message>
        <source>every week|each week|weekly</source>
        <comment>Typed time phrase, a weekly repeat. Ways separated by |.</comment>
        <translation>every week|each week|weekly</translation>
    </message>
    <message>
        <source>every month|each month|monthly</source>
        <comment>Typed time phrase, a monthly repeat. Ways separated by |.</comment>
        <translation>every month|each month|monthly</translation>
    </message>
    <message>
        <source>every year|each year|yearly|annually</source>
        <comment>Typed time phrase, a yearly repeat. Ways separated by |.</comment>
        <translation>every year|each year|yearly|annually</translation>
    </message>
    <message>
        <source>in # sec|in # secs|in # second|in # seconds</source>
        <comment>Typed time phrase, a number of seconds from now. Ways separated by |; # is the number.</comment>
        <translation>in # sec|in # secs|in # second|in # seconds</translation>
    </message>
    <message>
        <source>morning|in the morning</source>
        <comment>Typed time phrase: 09:00 on the day it goes with (tomorrow morning). Ways separated by |.</comment>
        <translation>morning|in the morning</translation>
    </message>
    <message>
        <source>afternoon|in the afternoon</source>
        <comment>Typed time phrase: 15:00 on the day it goes with (tomorrow afternoon). Ways separated by |.</comment>
        <translation>afternoon|in the afternoon</translation>
    </message>
    <message>
        <source>evening|in the evening|night|at night</source>
        <comment>Typed time phrase: 19:00 on the day it goes with (tomorrow evening). Ways separated by |.</comment>
        <translation>evening|in the evening|night|at night</translation>
    </message>
    <message>
        <source>in # day|in # days</source>
        <comment>Typed time phrase, the day a number of days from today (in 2 days). Ways separated by |; # is the number.</comment>
        <translation>in # day|in # days</translation>
    </message>
    <message>
        <source>every # days|every other day|every second day</source>
        <comment>Typed time phrase, a repeat every so many days. Ways separated by |; # is the number, a way without # means every second day.</comment>
        <translation>every # days|every other day|every second day</translation>
    </message>
    <message>
        <source>every # weeks|every other week|every second week|fortnightly</source>
        <comment>Typed time phrase, a repeat every so many weeks. Ways separated by |; # is the number, a way without # means every second week.</comment>
        <translation>every # weeks|every other week|every second week|fortnightly</translation>
    </message>
    <message>
        <source>on the {day} of every month|the {day} of every month|on the {day} of each month|every month on the {day}|each month on the {day}|monthly on the {day}</source>
        <comment>Typed time phrase, a monthly repeat on one day of the month (on the 1st of every month). Ways separated by |; {day} is a day number and stays as it is.</comment>
        <translation>on the {day} of every month|the {day} of every month|on the {day} of each month|every month on the {day}|each month on the {day}|monthly on the {day}</translation>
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
        <translation>设置…</translation>
    </message>
    <message>
        <source>Quit Tollo</source>
        <translation>退出 Tollo</translation>
    </message>
</context>
<context>
    <name>WakeComputer</name>
    <message>
        <source>Tollo’s reminders are not kept by systemd in this session, so they cannot wake the computer.</source>
        <extracomment>Under the disabled &quot;Wake the computer for reminders&quot; setting.</extracomment>
        <translation>此会话中 Tollo 的提醒不由 systemd 管理，因此无法唤醒电脑。</translation>
    </message>
    <message>
        <source>This system’s systemd (version %1) does not let your session wake the computer. Version %2 or later does.</source>
        <extracomment>Under the disabled setting; %1 is the installed systemd version, %2 the first that can.</extracomment>
        <translation>此系统的 systemd（版本 %1）不允许你的会话唤醒电脑。版本 %2 或更高版本可以。</translation>
    </message>
    <message>
        <source>Your session is not allowed to wake the computer.</source>
        <extracomment>Under the disabled setting.</extracomment>
        <translation>你的会话无权唤醒电脑。</translation>
    </message>
    <message>
        <source>This computer has no clock that can wake it from sleep.</source>
        <extracomment>Under the disabled setting.</extracomment>
        <translation>这台电脑没有能将其从睡眠中唤醒的时钟。</translation>
    </message>
</context>
<context>
    <name>WindowChromeButton</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>最大化</translation>
    </message>
</context>
</TS>
