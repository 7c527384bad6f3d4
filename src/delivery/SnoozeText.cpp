#include "delivery/SnoozeText.h"

#include "store/SnoozeSetting.h"

#include <QCoreApplication>

namespace SnoozeText {

QString action(int minutes)
{
    // Whole texts, not a number put into one: each language words an hour its own way.
    switch (minutes) {
    case 5:
        //: A button on the notification; servers show few characters, keep it short.
        return QCoreApplication::translate("Notification", "Snooze 5 min");
    case 15:
        //: A button on the notification; servers show few characters, keep it short.
        return QCoreApplication::translate("Notification", "Snooze 15 min");
    case 30:
        //: A button on the notification; servers show few characters, keep it short.
        return QCoreApplication::translate("Notification", "Snooze 30 min");
    case 60:
        //: A button on the notification; servers show few characters, keep it short.
        return QCoreApplication::translate("Notification", "Snooze 1 hour");
    default:
        //: A button on the notification; servers show few characters, keep it short.
        return QCoreApplication::translate("Notification", "Snooze 10 min");
    }
}

QString action()
{
    return action(SnoozeSetting().minutes());
}

} // namespace SnoozeText
