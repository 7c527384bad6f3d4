// The store file reader on arbitrary bytes: no crash, leak or hang; what it accepts is JSON that
// Qt's own reader reads to the same values, and saving it again is stable.

#include "store/ReminderFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "load_fuzzer: %s\n", what);
        std::abort();
    }
}

// A text with a lone surrogate escape has no UTF-8 form; Qt's reader replaces it, ours keeps it.
bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<ReminderList> list = ReminderFile::decode(bytes);
    if (!list)
        return 0;

    // Saving what was read and reading it back gives the same list, and saving is stable.
    const std::optional<QByteArray> saved = ReminderFile::encode(*list);
    check(saved.has_value(), "an accepted list cannot be saved");
    const std::optional<ReminderList> again = ReminderFile::decode(*saved);
    check(again.has_value(), "a saved list cannot be read");
    check(*again == *list, "a saved list reads back different");
    check(ReminderFile::encode(*again) == saved, "saving is not stable");

    // Differential: Qt's reader sees the same values wherever it reads the document at all (it
    // nests less deeply than ours and treats lone surrogates its own way).
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return 0;
    check(document.isArray(), "accepted a document that is not an array");
    const QJsonArray array = document.array();
    check(array.size() == list->size(), "element count differs from Qt's reader");
    for (qsizetype i = 0; i < list->size(); ++i) {
        const Reminder &reminder = list->at(i);
        const QJsonObject object = array.at(i).toObject();
        check(QUuid::fromString(object.value(QLatin1String("id")).toString()) == reminder.id(),
              "id differs from Qt's reader");
        check(object.value(QLatin1String("date")).toDouble() == reminder.date(),
              "date differs from Qt's reader");
        if (!hasLoneSurrogate(reminder.text()))
            check(object.value(QLatin1String("text")).toString() == reminder.text(),
                  "text differs from Qt's reader");
    }
    return 0;
}
