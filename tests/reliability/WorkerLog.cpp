/*
 * Derives each worker reminder's text and date from its sequence number alone, so any list can be
 * regenerated and checked exactly. seqOf() and seqsOf() go back from a stored list to its numbers,
 * and line() and parse() write and read the log lines that record the intended lists.
 */
#include "WorkerLog.h"

#include <QStringList>

#include <iterator>

namespace {

// Pieces that exercise every escape and encoding path of the file format: quotation mark,
// backslash, solidus, control characters, non-ASCII letters, a pair and a lone surrogate.
const char16_t *const kPieces[] = {
    u"buy \"milk\"",   u" back\\slash", u" a/b/c",      u" line\nbreak", u" tab\there",
    u" \u0001\u001F",  u" Grüße",       u" 東京で会議", u" 🦉🔔",        u" \xD800lone",
    u" x",             u" 0.5 €",
};

// Scrambles the bits so that neighbouring sequence numbers give unrelated counts, pieces and
// dates.
quint64 mix(quint64 x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return x;
}

} // namespace

QString WorkerLog::text(qint64 seq)
{
    QString result = QStringLiteral("#") + QString::number(seq);
    const quint64 h = mix(quint64(seq));
    // 0 to ~1.5 KB, so that most saves write tens of kilobytes and take a moment.
    const int count = int(h % 64);
    for (int i = 0; i < count; ++i) {
        // The shift changes with each position, so one hash picks varied pieces.
        const char16_t *piece = kPieces[(h >> (i % 48)) % std::size(kPieces)];
        result += QString::fromUtf16(piece);
    }
    return result + QStringLiteral(" end");
}

TimePoint WorkerLog::date(qint64 seq)
{
    // The result falls between kStart + 1.375 and kStart + 1000.375. The worker's clear uses
    // whole-second times such as kStart + 500, so the .375 means a date never equals the cut-off.
    return kStart + 1 + double(mix(quint64(seq) + 7) % 1000) + 0.375;
}

std::optional<qint64> WorkerLog::seqOf(const QString &text)
{
    if (!text.startsWith(u'#'))
        return std::nullopt;
    qsizetype end = 1;
    // "#12 x" gives 12. "#" alone leaves an empty number, which makes toLongLong fail.
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    bool ok = false;
    const qint64 seq = text.mid(1, end - 1).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return seq;
}

std::optional<WorkerLog::Seqs> WorkerLog::seqsOf(const ReminderList &list)
{
    Seqs seqs;
    for (const Reminder &reminder : list) {
        const std::optional<qint64> seq = seqOf(reminder.text());
        if (!seq || reminder.text() != text(*seq) || reminder.date() != date(*seq))
            return std::nullopt;
        seqs.append(*seq);
    }
    return seqs;
}

// For example, change 3 with seqs {5, 9} gives "3 5,9\n", and an empty list gives "3 \n".
QByteArray WorkerLog::line(qint64 change, const Seqs &seqs)
{
    QByteArray out = QByteArray::number(change) + ' ';
    for (qsizetype i = 0; i < seqs.size(); ++i) {
        if (i)
            out += ',';
        out += QByteArray::number(seqs[i]);
    }
    return out + '\n';
}

std::optional<QList<WorkerLog::Seqs>> WorkerLog::parse(const QByteArray &log)
{
    QList<Seqs> lines;
    qsizetype begin = 0;
    for (;;) {
        const qsizetype end = log.indexOf('\n', begin);
        if (end < 0)
            break;
        const QByteArray line = log.mid(begin, end - begin);
        begin = end + 1;
        const qsizetype space = line.indexOf(' ');
        bool ok = false;
        // Line numbers must run 0, 1, 2 … with no gaps. Bytes after the last newline are never
        // read.
        if (space < 0 || line.left(space).toLongLong(&ok) != lines.size() || !ok)
            return std::nullopt;
        Seqs seqs;
        const QByteArray rest = line.mid(space + 1);
        if (!rest.isEmpty()) {
            for (const QByteArray &item : rest.split(',')) {
                seqs.append(item.toLongLong(&ok));
                if (!ok)
                    return std::nullopt;
            }
        }
        lines.append(seqs);
    }
    return lines;
}
