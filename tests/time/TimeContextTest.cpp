/*
 * Tests that TimeContext::system() reads the time zone from TZ and the locale from LC_ALL, LC_TIME
 * and LANG on every call, and that TimeFormat output follows those values. ScopedEnv sets or
 * clears one variable and puts back its earlier state when it goes out of scope. That way each
 * data row and each inner block sees only the environment it sets, and the machine's own settings
 * are restored afterwards. The data-driven tests check how a single variable maps to a zone id or
 * locale name. The "next call" tests change a variable between calls in one function and check
 * that the change shows.
 */
#include "time/TimeContext.h"

#include "IsoTime.h"
#include "time/TimeFormat.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Sets or clears one environment variable for the lifetime of the object.
class ScopedEnv
{
public:
    // A null value unsets the variable, while an empty but non-null one such as ""_ba sets it to
    // the empty string; the data rows rely on this to tell "unset" from "empty".
    ScopedEnv(const char *name, const QByteArray &value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // The old value is put back only if the variable existed before, using m_wasSet rather than
    // m_old. This is because qgetenv returns an empty array both for an unset variable and for an
    // empty one.
    ~ScopedEnv()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // Copying is forbidden because two copies would each restore the variable in their
    // destructors, and the second restore could undo a later change.
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    // Only the pointer is kept, so the name must live at least as long as this object; every
    // caller here passes a string literal.
    const char *m_name;
    // Recorded before the constructor body changes anything, so it reflects the environment as the
    // test found it.
    bool m_wasSet;
    QByteArray m_old;
};

} // namespace

class TimeContextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheTimeZone_data();
    void followsTheTimeZone();
    void changedTimeZoneShowsOnTheNextCall();
    void localeFromTheEnvironment_data();
    void localeFromTheEnvironment();
    void changedLocaleShowsOnTheNextCall();
};

void TimeContextTest::followsTheTimeZone_data()
{
    QTest::addColumn<QByteArray>("tz");
    // The expected id is not always the raw TZ text: a leading colon is dropped and an empty TZ
    // gives "UTC".
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("Berlin") << "Europe/Berlin"_ba
                            << "Europe/Berlin"_ba;
    QTest::newRow("New York") << "America/New_York"_ba
                              << "America/New_York"_ba;
    QTest::newRow("leading colon") << ":Asia/Tokyo"_ba
                                   << "Asia/Tokyo"_ba;
    QTest::newRow("UTC") << "UTC"_ba
                         << "UTC"_ba;
    QTest::newRow("empty means UTC") << ""_ba
                                     << "UTC"_ba;
}

void TimeContextTest::followsTheTimeZone()
{
    QFETCH(QByteArray, tz);
    QFETCH(QByteArray, expected);
    // The ScopedEnv is declared before the call and destroyed after QCOMPARE, so TZ is restored
    // even when the comparison fails and returns early.
    const ScopedEnv zone("TZ", tz);
    QCOMPARE(TimeContext::system().timeZoneId, expected);
}

void TimeContextTest::changedTimeZoneShowsOnTheNextCall()
{
    // LC_ALL is pinned so that the 12-hour "AM/PM" form below comes from en_US and not from the
    // machine's locale.
    const ScopedEnv locale("LC_ALL", "en_US.UTF-8"_ba);
    // 12:05 UTC is 13:05 in Berlin (UTC+1 in December) and 07:05 in New York (UTC−5). This is
    // where the two expected strings come from.
    const TimePoint t = IsoTime::at(u"2026-12-15T12:05:00Z"_s);
    {
        const ScopedEnv zone("TZ", "Europe/Berlin"_ba);
        QCOMPARE(TimeFormat::timeOfDay(t, TimeContext::system()), u"1:05\u202FPM"_s);
    }
    {
        const ScopedEnv zone("TZ", "America/New_York"_ba);
        QCOMPARE(TimeFormat::timeOfDay(t, TimeContext::system()), u"7:05\u202FAM"_s);
    }
    {
        // After New York, the third block switches back to Berlin, so system() can hold neither
        // the first zone nor the last one seen.
        const ScopedEnv zone("TZ", "Europe/Berlin"_ba);
        QCOMPARE(TimeContext::system().timeZoneId, "Europe/Berlin"_ba);
    }
}

void TimeContextTest::localeFromTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcTime");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QByteArray>("expected");

    // A default-constructed QByteArray is null, so ScopedEnv unsets the variable for these cells;
    // ""_ba in the "empty LC_ALL" row sets it to empty instead.
    const QByteArray unset;
    // The rows encode the lookup order LC_ALL, then LC_TIME, then LANG. They also show that the
    // codeset and "@euro" are dropped, "@latin" becomes a script part, and C, C.UTF-8, POSIX or
    // nothing at all gives en_US_POSIX.
    QTest::newRow("LANG with codeset") << unset << unset << "en_US.UTF-8"_ba
                                       << "en_US"_ba;
    QTest::newRow("LC_TIME before LANG") << unset << "en_GB.UTF-8"_ba
                                         << "de_DE.UTF-8"_ba
                                         << "en_GB"_ba;
    QTest::newRow("LC_ALL before all") << "fr_FR.UTF-8"_ba
                                       << "en_GB.UTF-8"_ba
                                       << "de_DE.UTF-8"_ba
                                       << "fr_FR"_ba;
    QTest::newRow("empty LC_ALL is skipped") << ""_ba << unset << "de_DE.UTF-8"_ba
                                             << "de_DE"_ba;
    QTest::newRow("language only") << unset << unset << "de"_ba
                                   << "de"_ba;
    QTest::newRow("euro modifier dropped") << unset << unset << "de_DE@euro"_ba
                                           << "de_DE"_ba;
    QTest::newRow("script modifier") << unset << unset << "sr_RS.UTF-8@latin"_ba
                                     << "sr_Latn_RS"_ba;
    QTest::newRow("C") << unset << unset << "C"_ba
                       << "en_US_POSIX"_ba;
    QTest::newRow("C.UTF-8") << unset << unset << "C.UTF-8"_ba
                             << "en_US_POSIX"_ba;
    QTest::newRow("POSIX") << unset << unset << "POSIX"_ba
                           << "en_US_POSIX"_ba;
    QTest::newRow("nothing set") << unset << unset << unset << "en_US_POSIX"_ba;
}

void TimeContextTest::localeFromTheEnvironment()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcTime);
    QFETCH(QByteArray, lang);
    QFETCH(QByteArray, expected);
    // All three variables are set or cleared on every row, so values from the machine cannot leak
    // in and win the precedence.
    const ScopedEnv all("LC_ALL", lcAll);
    const ScopedEnv time("LC_TIME", lcTime);
    const ScopedEnv language("LANG", lang);
    QCOMPARE(TimeContext::system().localeName, expected);
}

void TimeContextTest::changedLocaleShowsOnTheNextCall()
{
    // With TZ at UTC, 21:05Z is also the wall time. LC_ALL and LC_TIME are cleared so that LANG
    // alone decides the locale in each block.
    const ScopedEnv zone("TZ", "UTC"_ba);
    const ScopedEnv all("LC_ALL", QByteArray());
    const ScopedEnv time("LC_TIME", QByteArray());
    const TimePoint t = IsoTime::at(u"2026-12-15T21:05:00Z"_s);
    {
        const ScopedEnv language("LANG", "en_US.UTF-8"_ba);
        // en_US writes a 12-hour time with a narrow no-break space before "PM", while de_DE below
        // writes 24-hour "21:05".
        QCOMPARE(TimeFormat::timeOfDay(t, TimeContext::system()), u"9:05\u202FPM"_s);
    }
    {
        const ScopedEnv language("LANG", "de_DE.UTF-8"_ba);
        QCOMPARE(TimeFormat::timeOfDay(t, TimeContext::system()), u"21:05"_s);
    }
}

QTEST_GUILESS_MAIN(TimeContextTest)
#include "TimeContextTest.moc"
