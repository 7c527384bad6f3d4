// The store file reader on arbitrary bytes: no crash, leak or hang; what it accepts saves and
// reads back the same; recovery of whole entries agrees with it on readable files and gives
// only entries that save and read back; and it agrees, both ways, with a second reader built on
// Qt's QJsonDocument and the format's own rules (a top-level array of objects, each with one "id"
// that is a UUID text in either case, one "text" string and one "date" number): both accept and
// read the same list, or both reject.
//
// Where Qt's reader differs from RFC 8259 or from our rules, the input is brought to a form on
// which the two must agree, and both read that form again:
// - Qt accepts raw control characters and unknown escapes such as \q inside strings, and
//   numbers such as 1. and .5. Before the comparison, such characters in strings become a
//   space and \n, and such a full stop becomes '#', for both readers.
// - Qt drops a U+FEFF at the start of a string (as QString::fromUtf8 does); ours keeps it, as
//   the writer needs. Before the comparison, such a character is written as the escape \ufeff,
//   which Qt keeps.
// - Qt keeps the last of repeated members; we reject a reminder whose "id", "text" or "date"
//   appears twice. When only we reject, our reader must name the repeated member: the name at
//   that offset must read as one of the three in Qt's reader too, and it is renamed to an
//   ignored member.
// - Qt rejects every number beyond a double's range (1e400, 1e-400); we ignore such a number
//   in a member we do not read, read a date that underflows as 0 and reject one that overflows.
//   Each number Qt stops at must be such a number; it becomes null (too large) or 0 (too
//   small), which must not change our result.
// - Qt reads -0 as 0: dates are compared as numbers.

#include "store/ReminderFile.h"
#include "store/ReminderWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <variant>

namespace {

using Rejection = ReminderReader::Rejection;
using Result = std::variant<ReminderList, Rejection>;

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "load_fuzzer: %s\n", what);
        std::abort();
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The forms Qt accepts beyond RFC 8259, turned into what both readers treat alike.
QByteArray normalised(QByteArray bytes)
{
    bool inString = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        char &c = bytes[i];
        if (!inString) {
            if (c == '"') {
                inString = true;
                if (bytes.mid(i + 1, 3) == "\xEF\xBB\xBF")
                    bytes.replace(i + 1, 3, "\\ufeff");
            } else if (c == '.'
                && !(i > 0 && isDigit(bytes[i - 1]) && i + 1 < bytes.size()
                    && isDigit(bytes[i + 1])))
                c = '#';
            continue;
        }
        if (c >= 0 && c < 0x20) {
            c = ' ';
        } else if (c == '"') {
            inString = false;
        } else if (c == '\\' && i + 1 < bytes.size()) {
            char &e = bytes[++i];
            if (!QByteArrayView("\"\\/bfnrtu").contains(e))
                e = 'n';
        }
    }
    return bytes;
}

// The second reader: Qt's JSON reader, then the format's rules.
struct Oracle
{
    std::optional<ReminderList> list;
    QJsonParseError error {};
};

Oracle oracle(const QByteArray &bytes)
{
    static const QRegularExpression uuid(QStringLiteral(
        "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    Oracle result;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &result.error);
    if (result.error.error != QJsonParseError::NoError || !document.isArray())
        return result;
    ReminderList list;
    for (const QJsonValue &element : document.array()) {
        if (!element.isObject())
            return result;
        const QJsonObject object = element.toObject();
        const QJsonValue id = object.value(QLatin1String("id"));
        const QJsonValue text = object.value(QLatin1String("text"));
        const QJsonValue date = object.value(QLatin1String("date"));
        if (!id.isString() || !uuid.match(id.toString()).hasMatch() || !text.isString()
            || !date.isDouble() || !std::isfinite(date.toDouble()))
            return result;
        list.append(Reminder(QUuid::fromString(id.toString()), text.toString(), date.toDouble()));
    }
    result.list = std::move(list);
    return result;
}

bool sameList(const ReminderList &a, const ReminderList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].id() != b[i].id() || a[i].text() != b[i].text() || a[i].date() != b[i].date())
            return false;
    }
    return true;
}

bool sameResult(const Result &a, const Result &b)
{
    const auto *x = std::get_if<ReminderList>(&a);
    const auto *y = std::get_if<ReminderList>(&b);
    return (x == nullptr) == (y == nullptr) && (!x || sameList(*x, *y));
}

// The string token that starts at `offset`, up to its closing quote.
std::optional<QByteArray> stringToken(const QByteArray &bytes, qsizetype offset)
{
    if (offset < 0 || offset >= bytes.size() || bytes[offset] != '"')
        return std::nullopt;
    for (qsizetype i = offset + 1; i < bytes.size(); ++i) {
        if (bytes[i] == '\\')
            ++i;
        else if (bytes[i] == '"')
            return bytes.mid(offset, i + 1 - offset);
    }
    return std::nullopt;
}

// Replaces the number Qt stopped at (its error offset is just past it) when it is valid JSON
// beyond a double's range. Returns false if it is anything else.
bool replaceOutOfRangeNumber(QByteArray &bytes, qsizetype end)
{
    static const QRegularExpression grammar(
        QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    // The whole run of number characters: Qt may stop inside it (1e-999E+3).
    const QByteArrayView numberChars("0123456789+-.eE");
    qsizetype start = std::min(end, bytes.size());
    while (start > 0 && numberChars.contains(bytes[start - 1]))
        --start;
    while (end < bytes.size() && numberChars.contains(bytes[end]))
        ++end;
    const QByteArray token = bytes.mid(start, end - start);
    if (token.isEmpty() || !grammar.match(QString::fromLatin1(token)).hasMatch())
        return false;
    double value = 0;
    const auto [ptr, ec]
        = std::from_chars(token.constData(), token.constData() + token.size(), value);
    if (ec != std::errc::result_out_of_range || ptr != token.constData() + token.size())
        return false;
    // Too small or too large? A long double reaches far further; beyond it, by the exponent.
    long double wide = 0;
    const auto [wideEnd, wideError]
        = std::from_chars(token.constData(), token.constData() + token.size(), wide);
    const qsizetype e = std::max(token.indexOf('e'), token.indexOf('E'));
    const bool underflow
        = wideError == std::errc() ? std::fabs(wide) < 1 : e >= 0 && token.at(e + 1) == '-';
    bytes.replace(start, end - start, underflow ? (token.startsWith('-') ? "-0" : "0") : "null");
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size));
    const Result ours = ReminderReader::parse(raw);
    check(ReminderReader::decode(raw).has_value() == std::holds_alternative<ReminderList>(ours),
        "decode and parse disagree");
    if (const auto *list = std::get_if<ReminderList>(&ours)) {
        // Saving what was read and reading it back gives the same list, and saving is stable.
        const std::optional<QByteArray> saved = ReminderWriter::encode(*list);
        check(saved.has_value(), "an accepted list cannot be saved");
        const std::optional<ReminderList> again = ReminderReader::decode(*saved);
        check(again.has_value(), "a saved list cannot be read");
        check(*again == *list, "a saved list reads back different");
        check(ReminderWriter::encode(*again) == saved, "saving is not stable");
    }

    // Recovery after a rejection brings back whole entries only: for a file the reader accepts
    // it gives the same list, and what it gives saves and reads back as it is.
    const ReminderList recovered = ReminderReader::recover(raw);
    if (const auto *list = std::get_if<ReminderList>(&ours))
        check(recovered == *list, "recovery of a readable file differs from reading it");
    const std::optional<QByteArray> kept = ReminderWriter::encode(recovered);
    check(kept.has_value(), "recovered entries cannot be saved");
    const std::optional<ReminderList> keptBack = ReminderReader::decode(*kept);
    check(keptBack.has_value() && *keptBack == recovered, "recovered entries read back different");

    QByteArray bytes = normalised(raw);
    Result mine = ReminderReader::parse(bytes);
    for (int round = 0; round < 256; ++round) {
        const Oracle theirs = oracle(bytes);
        const auto *list = std::get_if<ReminderList>(&mine);
        const auto *rejection = std::get_if<Rejection>(&mine);
        if (theirs.error.error == QJsonParseError::IllegalNumber) {
            if (!replaceOutOfRangeNumber(bytes, theirs.error.offset)) {
                check(!list, "we accept a number that Qt's reader finds invalid");
                return 0;
            }
            // Qt's gap on numbers beyond a double; ours must read the stand-in the same.
            const Result again = ReminderReader::parse(bytes);
            check(sameResult(mine, again), "a number beyond a double's range changes what is read");
            mine = again;
            continue;
        }
        if (list) {
            check(theirs.list.has_value(), "we accept what Qt's reader and the rules reject");
            check(sameList(*list, *theirs.list), "we read another list than Qt's reader");
            return 0;
        }
        if (!theirs.list)
            return 0;
        // Only we reject: a repeated member, which Qt's reader does not see.
        check(rejection->reason == Rejection::Reason::DuplicateMember,
            "we reject what Qt's reader and the rules accept");
        const std::optional<QByteArray> name = stringToken(bytes, rejection->offset);
        check(name.has_value(), "the repeated member is no string");
        const QJsonDocument key = QJsonDocument::fromJson('[' + *name + ']');
        const QString text = key.array().at(0).toString();
        check(text == QLatin1String("id") || text == QLatin1String("text")
                || text == QLatin1String("date"),
            "the repeated member is none of id, text and date");
        bytes.replace(rejection->offset, name->size(), "\"renamed\"");
        mine = ReminderReader::parse(bytes);
    }
    return 0;
}
