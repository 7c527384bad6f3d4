// Any list of reminders saves and loads back equal: random ids, any finite date, and texts of
// arbitrary UTF-16 code units (controls, quotation marks, solidus, non-ASCII, astral characters,
// lone surrogates). The saved bytes also keep the file format: valid UTF-8, no raw control
// characters, upper-case ids, every solidus escaped.

#include "store/ReminderFile.h"
#include "store/ReminderWriter.h"

#include <QUuid>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "roundtrip_fuzzer: %s\n", what);
        std::abort();
    }
}

QString consumeText(FuzzedDataProvider &input)
{
    const size_t length = input.ConsumeIntegralInRange<size_t>(0, 256);
    QString text;
    text.reserve(qsizetype(length));
    for (size_t i = 0; i < length && input.remaining_bytes() > 0; ++i) {
        // Mostly whole code units of any value; now and then a character the format escapes.
        switch (input.ConsumeIntegralInRange<int>(0, 7)) {
        case 0:
            text += input.PickValueInArray({ u'"', u'\\', u'/', u'\n', u'\0', u'\x7F', u'\xD83D' });
            break;
        case 1:
            text += QChar(input.ConsumeIntegralInRange<char16_t>(0, 0x7F));
            break;
        default:
            text += QChar(input.ConsumeIntegral<char16_t>());
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    ReminderList list;
    const int count = input.ConsumeIntegralInRange<int>(0, 12);
    bool finite = true;
    for (int i = 0; i < count; ++i) {
        const std::vector<uint8_t> raw = input.ConsumeBytes<uint8_t>(16);
        QByteArray id(16, '\0');
        std::copy(raw.begin(), raw.end(), id.begin());
        const double date = input.ConsumeBool()
            ? input.ConsumeFloatingPoint<double>()
            : 800000000.0 + input.ConsumeProbability<double>() * 1e6;
        finite = finite && std::isfinite(date);
        list.append(Reminder(QUuid::fromRfc4122(id), consumeText(input), date));
    }

    const std::optional<QByteArray> bytes = ReminderWriter::encode(list);
    check(
        bytes.has_value() == finite, "encode fails for a finite list or succeeds for an infinite");
    if (!bytes)
        return 0;

    const std::optional<ReminderList> loaded = ReminderReader::decode(*bytes);
    check(loaded.has_value(), "a saved list cannot be read");
    check(loaded->size() == list.size(), "a saved list reads back with another length");
    for (qsizetype i = 0; i < list.size(); ++i) {
        check(loaded->at(i).id() == list.at(i).id(), "an id reads back different");
        check(loaded->at(i).text() == list.at(i).text(), "a text reads back different");
        // Bit for bit: -0 stays -0.
        check(std::signbit(loaded->at(i).date()) == std::signbit(list.at(i).date())
                && loaded->at(i).date() == list.at(i).date(),
            "a date reads back different");
    }

    check(QString::fromUtf8(*bytes).toUtf8() == *bytes, "the file is not valid UTF-8");
    for (qsizetype i = 0; i < bytes->size(); ++i) {
        const char c = bytes->at(i);
        check(static_cast<unsigned char>(c) >= 0x20, "a raw control character in the file");
        if (c == '/')
            check(i > 0 && bytes->at(i - 1) == '\\', "a solidus not escaped");
    }
    for (const Reminder &reminder : list)
        check(bytes->contains("\"id\":\"" + uuidText(reminder.id()).toLatin1() + '"'),
            "an id not written in upper case");
    return 0;
}
