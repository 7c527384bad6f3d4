#pragma once

#include "store/Reminder.h"

#include <QCoreApplication>
#include <QPoint>

class QWidget;
class ReminderStore;

/// A row's menu (a right click, the Menu key or Shift+F10 on a row): Edit for every reminder;
/// for a sent one also the snooze lengths and "Tomorrow 9:00", which keep it again at that time;
/// and Cancel or Remove, as the row's control.
class ReminderRowMenu
{
    Q_DECLARE_TR_FUNCTIONS(ReminderRowMenu)

public:
    /// What was chosen.
    enum class Choice { None, Edit, Again, Remove };

    /// Shows the menu for `reminder` at `globalPos` and waits for the user. A time chosen for a
    /// sent reminder is applied to `store` here; Edit and Remove are left to the caller.
    static Choice exec(QWidget *parent, ReminderStore &store, const Reminder &reminder, bool sent,
        const QPoint &globalPos);
    /// The label of the snooze length `minutes` (one of `SnoozeSetting::choices()`).
    static QString snoozeText(int minutes);
};
