#pragma once

#include "store/Reminder.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The side channel of the churning store worker. Before each change the worker appends one line,
// "<change number> <seq>,<seq>,...", naming the list it is about to save; line 0 is the list it
// loaded. Every reminder's text and date follow from its sequence number alone, so a list read
// back from the store file can be checked against a logged one exactly.
class WorkerLog
{
public:
    using Seqs = QList<qint64>;

    /// The worker's wall clock; every reminder lies after it.
    static constexpr double kStart = 800000000.0;

    static QString text(qint64 seq);
    static TimePoint date(qint64 seq);
    /// The sequence number a worker text starts with.
    static std::optional<qint64> seqOf(const QString &text);
    /// The sequence numbers of `list`, or nothing if some reminder is not exactly a worker's.
    static std::optional<Seqs> seqsOf(const ReminderList &list);

    static QByteArray line(qint64 change, const Seqs &seqs);
    /// The complete lines of a log, in order. A torn last line (no newline) is left out: the
    /// worker had not started that change yet.
    static std::optional<QList<Seqs>> parse(const QByteArray &log);
};
