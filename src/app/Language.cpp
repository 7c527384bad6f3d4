#include "app/Language.h"

#include "time/TimeContext.h"
#include "time/Translations.h"

#include <QGuiApplication>

namespace Language {

QLocale formatLocale(const QByteArray &icuName)
{
    if (icuName == "en_US_POSIX")
        return QLocale::c();
    return QLocale(QString::fromLatin1(icuName));
}

void apply(const QLocale &messages)
{
    Translations::install(messages);
    QLocale::setDefault(formatLocale(TimeContext::system().localeName));
    // Set explicitly: Qt would otherwise guess it from whichever translation it finds.
    QGuiApplication::setLayoutDirection(messages.textDirection());
}

} // namespace Language
