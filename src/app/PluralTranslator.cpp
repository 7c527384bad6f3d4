#include "app/PluralTranslator.h"

#include "time/Translations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace PluralTranslator {

bool install(QCoreApplication &app)
{
    auto *english = new QTranslator(&app);
    if (!english->load(QStringLiteral("tollo_en"), Translations::directory())) {
        delete english;
        return false;
    }
    return QCoreApplication::installTranslator(english);
}

} // namespace PluralTranslator
