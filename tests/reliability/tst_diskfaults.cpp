#include "StoreShell.h"
#include "store/ReminderFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

// A data folder that fills up or turns read-only under a running store: the changes keep working
// in memory, the file keeps its last complete list, nothing is left behind, and the first change
// after the fault writes the whole list.
class TestDiskFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changesSurviveAFaultyFolder_data();
    void changesSurviveAFaultyFolder();
};

namespace {

enum class Fault { Full, ReadOnly };

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString addCommand(double ahead, const QString &text)
{
    return u"add %1 %2"_s.arg(ahead).arg(QString::fromLatin1(text.toUtf8().toPercentEncoding()));
}

QStringList texts(const ReminderList &list)
{
    QStringList result;
    for (const Reminder &reminder : list)
        result.append(reminder.text());
    return result;
}

} // namespace

void TestDiskFaults::changesSurviveAFaultyFolder_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("savedBefore");
    QTest::newRow("full, file saved before") << Fault::Full << 3;
    QTest::newRow("full before the first save") << Fault::Full << 0;
    QTest::newRow("read-only, file saved before") << Fault::ReadOnly << 3;
    QTest::newRow("read-only before the first save") << Fault::ReadOnly << 0;
}

void TestDiskFaults::changesSurviveAFaultyFolder()
{
    QFETCH(Fault, fault);
    QFETCH(int, savedBefore);
    if (const auto why = StoreShell::namespaceUnavailableReason(); why && fault == Fault::Full)
        QSKIP(qPrintable(*why));

    StoreShell shell;
    // 64 KiB: a few hundred long reminders would not fit; the test's few always do.
    if (const auto error = shell.start(64))
        QFAIL(qPrintable(*error));

    QStringList expected;
    for (int i = 0; i < savedBefore; ++i) {
        const QString text = u"before %1: \"quoted\" / Grüße 🔔"_s.arg(i);
        QCOMPARE(shell.command(addCommand(100 + i, text)), u"ok %1"_s.arg(i + 1));
        expected.append(text);
    }
    const bool hadFile = QFileInfo::exists(shell.file());
    QCOMPARE(hadFile, savedBefore > 0);
    const QByteArray before = readAll(shell.file());

    if (fault == Fault::Full)
        QVERIFY(shell.fill());
    else
        QVERIFY(shell.setReadOnly(true));

    // Every kind of change, each answered from memory.
    QCOMPARE(shell.command(addCommand(10, u"during one"_s)), u"ok %1"_s.arg(savedBefore + 1));
    QCOMPARE(shell.command(addCommand(20, u"during two, a longer text "_s.repeated(40))),
        u"ok %1"_s.arg(savedBefore + 2));
    QCOMPARE(shell.command(u"remove 0"_s), u"ok %1"_s.arg(savedBefore + 1));
    QCOMPARE(shell.command(u"clear"_s), u"ok %1"_s.arg(savedBefore + 1));
    expected.append(u"during one"_s);
    expected.append(u"during two, a longer text "_s.repeated(40).trimmed());
    expected.removeFirst();
    const std::optional<ReminderList> inMemory = shell.list();
    QVERIFY(inMemory);
    QCOMPARE(texts(*inMemory), expected);

    // The old file is untouched and nothing half-written lies beside it.
    QCOMPARE(QFileInfo::exists(shell.file()), hadFile);
    QCOMPARE(readAll(shell.file()), before);
    const QStringList expectedEntries
        = hadFile ? QStringList { u"reminders.json"_s } : QStringList();
    QCOMPARE(QDir(shell.folder())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        expectedEntries);

    if (fault == Fault::Full)
        shell.unfill();
    else
        QVERIFY(shell.setReadOnly(false));

    // The next change writes the whole list, not only itself.
    QCOMPARE(shell.command(addCommand(30, u"after"_s)), u"ok %1"_s.arg(savedBefore + 2));
    expected.append(u"after"_s);
    const std::optional<ReminderList> saved = ReminderReader::decode(readAll(shell.file()));
    QVERIFY(saved);
    QCOMPARE(texts(*saved), expected);
    QCOMPARE(shell.list(), saved);
    QCOMPARE(shell.quit(), 0);
}

QTEST_GUILESS_MAIN(TestDiskFaults)
#include "tst_diskfaults.moc"
