/*
 * Checks how deliveryProgram picks the program that timers launch. A helper placed beside the
 * application, or under libexec next to a bin folder, is chosen only when it is an executable
 * file. In every other case the application path itself is returned.
 */
#include "delivery/SessionCenter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class DeliveryProgramTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Timers run the small program beside the application where it is there and executable;
    // otherwise the application itself.
    void besideTheApplicationElseItself_data()
    {
        QTest::addColumn<QString>("besideIt");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("beside") << u"executable"_s << true;
        QTest::newRow("installed in libexec") << u"libexec"_s << true;
        QTest::newRow("missing") << u"none"_s << false;
        QTest::newRow("not executable") << u"plain file"_s << false;
        QTest::newRow("a folder of that name") << u"folder"_s << false;
    }

    void besideTheApplicationElseItself()
    {
        QFETCH(QString, besideIt);
        QFETCH(bool, chosen);
        QTemporaryDir dir;
        const QString app = dir.filePath(u"tollo"_s);
        QString deliver = dir.filePath(u"tollo-deliver"_s);
        // For an application inside bin, the helper is looked for in the sibling libexec folder;
        // bin only has to exist, not the application file.
        if (besideIt == u"libexec"_s) {
            QVERIFY(QDir(dir.path()).mkpath(u"bin"_s));
            QVERIFY(QDir(dir.path()).mkpath(u"libexec/tollo"_s));
            deliver = dir.filePath(u"libexec/tollo/tollo-deliver"_s);
            QFile file(deliver);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.setPermissions(file.permissions() | QFile::ExeOwner);
            QCOMPARE(deliveryProgram(dir.filePath(u"bin/tollo"_s)), deliver);
            return;
        }
        if (besideIt == u"folder"_s) {
            // A folder carries execute permission as well, so this row shows the helper has to be
            // a file, not just executable.
            QVERIFY(QDir(dir.path()).mkdir(u"tollo-deliver"_s));
        } else if (besideIt != u"none"_s) {
            QFile file(deliver);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (besideIt == u"executable"_s)
                file.setPermissions(file.permissions() | QFile::ExeOwner);
        }
        // The application file is never created, so only the helper's presence and kind decide the
        // result.
        QCOMPARE(deliveryProgram(app), chosen ? deliver : app);
    }
};

QTEST_GUILESS_MAIN(DeliveryProgramTest)
#include "tst_deliveryprogram.moc"
