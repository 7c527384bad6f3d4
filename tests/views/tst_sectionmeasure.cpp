#include "ViewChecks.h"
#include "design/CorvaneFont.h"
#include "design/Resources.h"
#include "support/StoreFixture.h"
#include "views/ReminderSection.h"

#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// A long list handed over before the window shows measures only the rows a screen can hold;
// the rest are measured right after the first frame and end where measuring all at once puts
// them.
class SectionMeasureTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(CorvaneFont::registerBundled(Resources::directory()) > 0); }

    void farRowsMeasuredAfterTheFirstFrame()
    {
        StoreFixture f(utc(2026, 3, 10, 9, 0, 0));
        // Every third text takes two lines in a 400-point column.
        const QString longText = u"Call the plumber about the leaking tap in the upstairs bathroom "
                                 u"and ask for a quote for the boiler"_s;
        for (int i = 0; i < 1000; ++i)
            f.store->add(i % 3 == 2 ? longText : u"Tea %1"_s.arg(i), f.store->now() + 600 + 60 * i);

        QWidget host;
        host.resize(400, 700);
        auto *layout = new QVBoxLayout(&host);
        auto *section = ReminderSection::upcoming(*f.store, &host);
        layout->addWidget(section);
        section->resize(400, section->heightForWidth(400));

        // Only the first screenful has been measured.
        QVERIFY(!section->allRowsMeasured());

        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTRY_VERIFY(section->allRowsMeasured());
        // Every row sits where measuring all texts at once puts it.
        const ReminderRow &painter = section->rowPainter();
        int y = section->rowRect(0).top();
        for (int i = 0; i < 1000; ++i) {
            const QString text = i % 3 == 2 ? longText : u"Tea %1"_s.arg(i);
            const int lines
                = painter.lineCount(painter.textAdvance(text), false, section->width(), i == 0);
            const QRect row = section->rowRect(i);
            QCOMPARE(row.top(), y);
            QCOMPARE(row.height(), painter.height(lines));
            y += row.height();
        }
        QTRY_COMPARE(section->height(), section->heightForWidth(section->width()));
    }
};

QTEST_MAIN(SectionMeasureTest)
#include "tst_sectionmeasure.moc"
