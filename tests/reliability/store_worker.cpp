// A process that works a real ReminderStore for the fault tests.
//
//   store_worker churn <file> <log> <first seq> <seed>
//       adds, removes and clears reminders without end, logging each list before saving it
//       (see WorkerLog), until it is killed.
//   store_worker shell <file>
//       reads commands from stdin and answers each with one line on stdout:
//         add <seconds ahead> <percent-encoded text>   ok <count>
//         remove <index>                               ok <count>
//         clear                                        ok <count>
//         list                                         list <base64 of the encoded list>
//         quit
//       The clock stands at WorkerLog::kStart.

#include "WorkerLog.h"
#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "store/ReminderWriter.h"
#include "support/FakeClock.h"
#include "support/InMemoryNotificationCenter.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const char *why)
{
    std::fprintf(stderr, "store_worker: %s\n", why);
    std::fflush(stderr);
    _exit(3);
}

void writeAll(int fd, const QByteArray &bytes)
{
    // One write per line: a kill leaves a line whole or, at worst, torn at its end.
    if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        fail("cannot write the log");
}

int churn(const QString &file, const QString &logPath, qint64 seq, unsigned seed)
{
    auto clock = std::make_shared<FakeClock>(WorkerLog::kStart);
    InMemoryNotificationCenter center;
    center.setSynchronous(true);
    ReminderStore store(clock, file, &center);

    const int log = ::open(
        QFile::encodeName(logPath).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (log < 0)
        fail("cannot open the log");
    std::optional<WorkerLog::Seqs> current = WorkerLog::seqsOf(store.reminders());
    if (!current)
        fail("the loaded list is not one this worker wrote");
    writeAll(log, WorkerLog::line(0, *current));

    std::mt19937 random(seed);
    for (qint64 change = 1;; ++change) {
        const qsizetype size = current->size();
        const unsigned roll = random() % 100;
        WorkerLog::Seqs expected = *current;
        if (size < 20 || (size <= 120 && roll < 55)) {
            const qint64 added = seq++;
            expected.append(added);
            writeAll(log, WorkerLog::line(change, expected));
            store.add(WorkerLog::text(added), WorkerLog::date(added));
        } else if (size > 120 || roll < 90) {
            const qsizetype index = qsizetype(random() % size_t(size));
            expected.removeAt(index);
            writeAll(log, WorkerLog::line(change, expected));
            store.remove(store.reminders().at(index));
        } else {
            const TimePoint now = WorkerLog::kStart + double(random() % 1000);
            expected.removeIf([now](qint64 s) { return WorkerLog::date(s) <= now; });
            writeAll(log, WorkerLog::line(change, expected));
            clock->set(now);
            store.tick();
            store.clearSent();
            clock->set(WorkerLog::kStart);
        }
        current = WorkerLog::seqsOf(store.reminders());
        // Element-wise: QList's own comparison passes a null pointer to memcmp when one of two
        // empty lists never had storage, which the sanitizer build rejects.
        if (!current
            || !std::equal(current->cbegin(), current->cend(), expected.cbegin(), expected.cend()))
            fail("the store's list differs from the intended one");
    }
}

int shell(const QString &file)
{
    auto clock = std::make_shared<FakeClock>(WorkerLog::kStart);
    InMemoryNotificationCenter center;
    center.setSynchronous(true);
    ReminderStore store(clock, file, &center);

    std::string command;
    while (std::cin >> command) {
        std::string rest;
        std::getline(std::cin, rest);
        const QByteArray argument = QByteArray::fromStdString(rest).trimmed();
        if (command == "add") {
            const qsizetype space = argument.indexOf(' ');
            const double ahead = argument.left(space).toDouble();
            const QString text
                = QString::fromUtf8(QByteArray::fromPercentEncoding(argument.mid(space + 1)));
            store.add(text, WorkerLog::kStart + ahead);
        } else if (command == "remove") {
            const qsizetype index = argument.toLongLong();
            if (index >= 0 && index < store.reminders().size())
                store.remove(store.reminders().at(index));
        } else if (command == "clear") {
            store.clearSent();
        } else if (command == "list") {
            const std::optional<QByteArray> bytes = ReminderWriter::encode(store.reminders());
            std::cout << "list " << (bytes ? bytes->toBase64().toStdString() : std::string("-"))
                      << std::endl;
            continue;
        } else if (command == "quit") {
            return 0;
        } else {
            std::cout << "unknown " << command << std::endl;
            continue;
        }
        std::cout << "ok " << store.reminders().size() << std::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("churn"))
        return churn(args[2], args[3], args[4].toLongLong(), args[5].toUInt());
    if (args.size() == 3 && args[1] == QLatin1String("shell"))
        return shell(args[2]);
    std::fprintf(stderr,
        "usage: store_worker churn <file> <log> <first seq> <seed>\n"
        "       store_worker shell <file>\n");
    return 2;
}
