/*
 * Finds the folder of compiled translations and installs Qt's and Tollo's translators for a
 * locale, keeping a process-wide list so install removes whatever its previous call added.
 */
#include "time/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QList>
#include <QPointer>
#include <QTranslator>

namespace {

QList<QPointer<QTranslator>> &installed()
{
    // Guarded pointers read as null once a translator is deleted elsewhere, such as with the
    // application object that parents it.
    static QList<QPointer<QTranslator>> translators;
    return translators;
}

bool load(const QLocale &locale, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
        // A failed load installs nothing, so the list holds only installed translators.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed().append(translator);
    return true;
}

} // namespace

namespace Translations {

QString directory()
{
    const QString programs = QCoreApplication::applicationDirPath();
    for (const char *relative :
        { "/../share/tollo/translations", "/../../share/tollo/translations" }) {
        const QString folder = QDir::cleanPath(programs + QLatin1String(relative));
        if (QFileInfo(folder).isDir())
            return folder;
    }
    // Falls back to the build tree's folder, fixed at build time, when neither installed layout
    // exists.
    return QString::fromUtf8(TOLLO_BUILD_TRANSLATIONS);
}

bool install(const QLocale &locale)
{
    for (const QPointer<QTranslator> &translator : std::as_const(installed())) {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    installed().clear();
    // Qt's own first, so Tollo's texts win should a context ever clash.
    load(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The result reports only Tollo's file; a missing Qt file is ignored.
    return load(locale, QStringLiteral("tollo"), directory());
}

} // namespace Translations
