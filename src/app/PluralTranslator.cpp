/*
 * Loads the built-in English translation as a child of the application and installs it; a failed
 * load returns false.
 */
#include "app/PluralTranslator.h"

#include <QCoreApplication>
#include <QTranslator>

namespace PluralTranslator {

bool install(QCoreApplication &app)
{
    auto *english = new QTranslator(&app);
    if (!english->load(QStringLiteral(":/i18n/tollo_en.qm"))) {
        delete english;
        return false;
    }
    return QCoreApplication::installTranslator(english);
}

} // namespace PluralTranslator
