/*
 * Loads the bundled .ttf files into Qt's font database and records, in one process-wide table, the
 * family Qt assigned to each file under the PostScript name read from the file itself.
 * registerBundled must run before family or font can find a face. Until then, or for a face that
 * failed, font keeps the toolkit's default family. The PostScript name is parsed straight from the
 * file's sfnt tables with bounds-checked big-endian readers.
 */
#include "design/CorvaneFont.h"

#include "design/Resources.h"
#include "design/TextScale.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QLoggingCategory>
#include <QtEndian>

Q_LOGGING_CATEGORY(lcFont, "tollo.design.font", QtInfoMsg)

namespace CorvaneFont {
namespace {

// A function-local static, so the table exists on first use; keys are PostScript names and values
// are Qt family names.
QHash<QString, QString> &registry()
{
    static QHash<QString, QString> faces;
    return faces;
}

quint16 u16(const QByteArray &data, qsizetype at)
{
    // Out-of-range reads yield 0 rather than failing, so a truncated file ends the table walks
    // early with zero counts or offsets.
    if (at < 0 || at + 2 > data.size())
        return 0;
    return qFromBigEndian<quint16>(data.constData() + at);
}

quint32 u32(const QByteArray &data, qsizetype at)
{
    if (at < 0 || at + 4 > data.size())
        return 0;
    return qFromBigEndian<quint32>(data.constData() + at);
}

// The PostScript name (name ID 6) of the first face in a TrueType/OpenType file. Qt exposes
// families only, so the design system's keys are read from the file itself.
QString postScriptName(const QByteArray &data)
{
    const quint16 tableCount = u16(data, 4);
    qsizetype nameTable = -1;
    // Table records follow the 12-byte sfnt header, 16 bytes each, and each record holds its
    // table's offset at byte 8.
    for (quint16 i = 0; i < tableCount; ++i) {
        const qsizetype record = 12 + qsizetype(i) * 16;
        if (data.mid(record, 4) == "name") {
            nameTable = u32(data, record + 8);
            break;
        }
    }
    if (nameTable < 0 || nameTable >= data.size())
        return {};
    // The name table header holds the record count at +2 and the string storage offset at +4;
    // records of 12 bytes follow from +6.
    const quint16 count = u16(data, nameTable + 2);
    const qsizetype strings = nameTable + u16(data, nameTable + 4);
    QString macName;
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype rec = nameTable + 6 + qsizetype(i) * 12;
        if (u16(data, rec + 6) != 6)
            continue;
        const quint16 platform = u16(data, rec);
        const qsizetype length = u16(data, rec + 8);
        const qsizetype offset = strings + u16(data, rec + 10);
        // A string that would run past the end of the data is skipped, and the search goes on with
        // the next record.
        if (offset + length > data.size())
            continue;
        // Unicode and Windows strings are UTF-16 big-endian and are returned at once; a Macintosh
        // string, read as Latin-1, is kept only as a fallback for when neither appears.
        if (platform == 3 || platform == 0) {
            QString name;
            for (qsizetype c = 0; c + 1 < length; c += 2)
                name.append(QChar(u16(data, offset + c)));
            return name;
        }
        if (platform == 1 && macName.isEmpty())
            macName = QString::fromLatin1(data.constData() + offset, length);
    }
    return macName;
}

} // namespace

void registerBundled()
{
    const QString dir = Resources::directory();
    if (dir.isEmpty())
        return;
    registerBundled(dir);
}

int registerBundled(const QString &resourceDir)
{
    if (resourceDir.isEmpty())
        return 0;
    const QDir fonts(resourceDir + QStringLiteral("/Fonts"));
    if (!fonts.exists()) {
        qCDebug(lcFont) << "no font folder" << fonts.path();
        return 0;
    }
    int registered = 0;
    const QStringList entries = fonts.entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QString &entry : entries) {
        // Exactly "ttf": Gamma.TTF and Beta.otf are not ours to load.
        if (!entry.endsWith(QLatin1String(".ttf"), Qt::CaseSensitive))
            continue;
        QFile file(fonts.filePath(entry));
        if (!file.open(QIODevice::ReadOnly)) {
            qCDebug(lcFont) << "cannot read" << file.fileName();
            continue;
        }
        const QByteArray data = file.readAll();
        const int id = QFontDatabase::addApplicationFontFromData(data);
        if (id < 0) {
            qCDebug(lcFont) << "not a usable font" << file.fileName();
            continue;
        }
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        const QString key = postScriptName(data);
        // The first file to register a PostScript name keeps it; a later duplicate is still loaded
        // and counted.
        if (!families.isEmpty() && !key.isEmpty() && !registry().contains(key))
            registry().insert(key, families.first());
        qCDebug(lcFont) << "face" << key << "from" << file.fileName();
        ++registered;
    }
    return registered;
}

QString family(const QString &postScriptName)
{
    return registry().value(postScriptName);
}

QFont font(const QString &postScriptName, qreal size)
{
    QFont font;
    const QString name = family(postScriptName);
    // An unregistered face leaves the default family in place, so callers still get a usable font
    // at the requested size.
    if (!name.isEmpty())
        font.setFamilies({ name });
    // Sizes are logical pixels of em height, enlarged with the desktop's text scaling rather
    // than through the screen's dpi setting.
    font.setPixelSize(TextScale::wholePixels(size));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace CorvaneFont
