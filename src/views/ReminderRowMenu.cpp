#include "views/ReminderRowMenu.h"

#include "store/ReminderStore.h"
#include "store/SnoozeSetting.h"
#include "time/ReminderTime.h"
#include "time/TimeContext.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

QString ReminderRowMenu::snoozeText(int minutes)
{
    // Whole texts: each language words an hour its own way.
    switch (minutes) {
    case 5:
        //: An entry of a sent reminder's menu: keep it again 5 minutes from now.
        return tr("Snooze 5 min");
    case 15:
        //: An entry of a sent reminder's menu: keep it again 15 minutes from now.
        return tr("Snooze 15 min");
    case 30:
        //: An entry of a sent reminder's menu: keep it again 30 minutes from now.
        return tr("Snooze 30 min");
    case 60:
        //: An entry of a sent reminder's menu: keep it again an hour from now.
        return tr("Snooze 1 hour");
    default:
        //: An entry of a sent reminder's menu: keep it again 10 minutes from now.
        return tr("Snooze 10 min");
    }
}

ReminderRowMenu::Choice ReminderRowMenu::exec(QWidget *parent, ReminderStore &store,
    const Reminder &reminder, bool sent, const QPoint &globalPos)
{
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("reminderRowMenu"));
    //: An entry of a reminder's menu: open it in the composer to change it.
    QAction *edit = menu.addAction(tr("Edit…"));
    edit->setShortcut(QKeySequence(Qt::Key_Return));
    QList<std::pair<QAction *, int>> lengths;
    QAction *tomorrow = nullptr;
    if (sent) {
        menu.addSeparator();
        for (const int minutes : SnoozeSetting::choices())
            lengths.append({ menu.addAction(snoozeText(minutes)), minutes });
        //: An entry of a sent reminder's menu: keep it again at nine tomorrow morning, written
        //: as the language writes times.
        tomorrow = menu.addAction(tr("Tomorrow 9:00"));
    }
    menu.addSeparator();
    QAction *remove = menu.addAction(sent ? tr("Remove") : tr("Cancel reminder"));
    remove->setShortcut(QKeySequence(Qt::Key_Delete));

    const QPointer<QAction> chosen = menu.exec(globalPos);
    if (!chosen)
        return Choice::None;
    if (chosen == edit)
        return Choice::Edit;
    if (chosen == remove)
        return Choice::Remove;
    if (chosen == tomorrow) {
        const TimePoint at
            = ReminderTime::tomorrowMorning(store.clock().now(), TimeContext::system());
        store.edit(reminder.id(), reminder.text(), at, reminder.repeat(), reminder.zone());
        return Choice::Again;
    }
    for (const auto &[action, minutes] : std::as_const(lengths)) {
        if (chosen == action) {
            store.snooze(reminder.idText(), minutes * 60.0);
            return Choice::Again;
        }
    }
    return Choice::None;
}
