#include "store/AlertText.h"

#include <QCoreApplication>
#include <algorithm>

namespace AlertText {

QString title(int secondsBefore, const QString &text)
{
    constexpr int kDay = 24 * 3600;
    constexpr int kHour = 3600;
    QString ahead;
    if (secondsBefore >= kDay && secondsBefore % kDay == 0) {
        //: The start of an alert's notification title, before the reminder's text.
        ahead
            = QCoreApplication::translate("AlertText", "In %n days", nullptr, secondsBefore / kDay);
    } else if (secondsBefore >= kHour && secondsBefore % kHour == 0) {
        ahead = QCoreApplication::translate(
            "AlertText", "In %n hours", nullptr, secondsBefore / kHour);
    } else {
        // Whole minutes, rounded down (never more time than is left), at least one.
        const int minutes = std::max(1, secondsBefore / 60);
        ahead = QCoreApplication::translate("AlertText", "In %n minutes", nullptr, minutes);
    }
    //: An alert's notification title: %1 is "In 15 minutes", %2 the reminder's text.
    return QCoreApplication::translate("AlertText", "%1: %2").arg(ahead, text);
}

} // namespace AlertText
