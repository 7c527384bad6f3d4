#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "support/FakeClock.h"
#include "support/InMemoryNotificationCenter.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Texts that once came back changed from the fuzzer's round trip, kept as fixed cases through a
// real store: kept by one start, loaded by the next.
class TestTextRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textComesBackUnchanged_data();
    void textComesBackUnchanged();
};

void TestTextRoundTrip::textComesBackUnchanged_data()
{
    QTest::addColumn<QString>("text");
    const QChar bom(0xFEFF);
    QTest::newRow("U+FEFF first") << bom + u"call"_s;
    QTest::newRow("U+FEFF twice first") << QString(bom) + bom + u"call"_s;
    QTest::newRow("U+FEFF after an escape") << u"a\"b"_s + bom + u"c"_s;
    QTest::newRow("U+FEFF after a control") << u"a\u0019"_s + bom + u"\uFFFF"_s;
    QTest::newRow("U+FEFF after a solidus") << u"1/2"_s + bom;
    QTest::newRow("lone surrogate then U+FEFF") << u"x"_s + QChar(0xD800) + bom + u"y"_s;
}

void TestTextRoundTrip::textComesBackUnchanged()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"Tollo/reminders.json"_s);
    auto clock = std::make_shared<FakeClock>(800000000.0);
    InMemoryNotificationCenter center;
    {
        ReminderStore first(clock, file, &center);
        first.add(text, 800000060.0);
        QCOMPARE(first.reminders().size(), 1);
        QCOMPARE(first.reminders().first().text(), text);
    }
    ReminderStore next(clock, file, &center);
    QCOMPARE(next.reminders().size(), 1);
    QCOMPARE(next.reminders().first().text(), text);
}

QTEST_GUILESS_MAIN(TestTextRoundTrip)
#include "tst_textroundtrip.moc"
