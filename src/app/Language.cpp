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
    // The language the texts are in: LANGUAGE's first choice may differ from LANG's. Set
    // explicitly, as Qt would otherwise guess it from whichever translation it finds.
    const QStringList languages = messages.uiLanguages();
    const QLocale shown = languages.isEmpty() ? messages : QLocale(languages.first());
    QGuiApplication::setLayoutDirection(shown.textDirection());
}

} // namespace Language
