/*
 * Checks the command-line side of reminders: how WhenReader turns the text, `--at` and repeat
 * arguments into a request or an error, and how ReminderCommands finds, adds, cancels and imports
 * reminders. The reader cases run against a fixed clock, kNow, and a Berlin time context, so every
 * expected instant is an exact UTC value. The store cases use a StoreFixture that carries the
 * store and a notification center. They check the center's pending requests, and a fresh store
 * loaded through makeStore shows what was written to disk.
 */
#include "cli/ReminderCommands.h"
#include "cli/WhenReader.h"
#include "store/ReminderStore.h"
#include "support/StoreFixture.h"
#include "time/PhraseWords.h"

#include <QTest>

namespace {

// A Wednesday morning in Berlin (09:00 UTC+1).
const TimePoint kNow = utc(2026, 12, 16, 8, 0, 0);

// Zone and locale for every reader case. The expected UTC values are the Berlin wall times minus
// one hour in winter and minus two hours in summer.
const TimeContext kBerlin { QByteArrayLiteral("Europe/Berlin"), QByteArrayLiteral("en_US") };

// Builds a fixed id from its text form, so the find cases can pick prefixes that match one, two or
// none of the ids.
QUuid uuid(const char *text)
{
    return QUuid(QLatin1StringView(text));
}

} // namespace

// Test cases are data-driven: each `_data` slot fills rows that its matching slot reads with
// QFETCH.
class TestCliCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWhatAddIsGiven_data();
    void readsWhatAddIsGiven();
    void refusesWhatAddCannotKeep_data();
    void refusesWhatAddCannotKeep();

    void findsAnIdByItsBeginning_data();
    void findsAnIdByItsBeginning();
    void cancelWithdrawsTheRequest();
    void addKeepsAndRegistersOrRefuses();
    void importAddsEachIdOnce();
};

void TestCliCommands::readsWhatAddIsGiven_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("keptText");
    QTest::addColumn<TimePoint>("keptAt");
    QTest::addColumn<QString>("keptRepeat");

    // "tomorrow 9" from Wednesday 09:00 Berlin is Thursday 09:00 Berlin, which is 08:00 UTC. The
    // phrase is cut out of the kept text.
    QTest::newRow("phrase in the text")
        << u"Call mum tomorrow 9"_qs << QString() << QString() << u"Call mum"_qs
        << utc(2026, 12, 17, 8, 0, 0) << QString();
    // The reader is given kNow - 0.25, which is 07:59:59.75 UTC. Adding 20 minutes gives
    // 08:19:59.75, and rounding up to the next whole second gives the expected 08:20:00.
    QTest::newRow("--at a phrase, to the next whole second")
        << u"Walk the dog"_qs << u"in 20 min"_qs << QString() << u"Walk the dog"_qs
        << utc(2026, 12, 16, 8, 20, 0) << QString();
    // When `--at` is given, the text is not searched for a phrase, so "tomorrow 9" stays in it.
    QTest::newRow("--at wins: the text stays as typed")
        << u"Call mum tomorrow 9"_qs << u"2027-01-05 08:30"_qs << QString()
        << u"Call mum tomorrow 9"_qs << utc(2027, 1, 5, 7, 30, 0) << QString();
    QTest::newRow("ISO with T and offset")
        << u"Meet"_qs << u"2027-01-05T08:30:00+01:00"_qs << QString() << u"Meet"_qs
        << utc(2027, 1, 5, 7, 30, 0) << QString();
    QTest::newRow("ISO in UTC") << u"Meet"_qs << u"2027-07-05T08:30Z"_qs << QString() << u"Meet"_qs
                                << utc(2027, 7, 5, 8, 30, 0) << QString();
    // In July Berlin is at UTC+2, so a wall time of 08:30 is 06:30 UTC. In January the same wall
    // time is 07:30 UTC.
    QTest::newRow("ISO wall time in summer")
        << u"Meet"_qs << u"2027-07-05 08:30"_qs << QString() << u"Meet"_qs
        << utc(2027, 7, 5, 6, 30, 0) << QString();
    // A date without a time is read as 09:00 Berlin, which is 08:00 UTC in January.
    QTest::newRow("a day alone is 09:00") << u"Meet"_qs << u"2027-01-05"_qs << QString()
                                          << u"Meet"_qs << utc(2027, 1, 5, 8, 0, 0) << QString();
    // A raw rule is accepted in any letter case and is kept upper-cased.
    QTest::newRow("RRULE value, any case")
        << u"Pay rent"_qs << u"2027-01-01 09:00"_qs << u"freq=monthly"_qs << u"Pay rent"_qs
        << utc(2027, 1, 1, 8, 0, 0) << u"FREQ=MONTHLY"_qs;
    // The next weekday at 08:00 Berlin after Wednesday 09:00 is Thursday, which is 07:00 UTC. The
    // phrase also fills in the rule's BYHOUR, BYMINUTE and BYSECOND.
    QTest::newRow("repeat phrase brings the time")
        << u"Standup"_qs << QString() << u"every weekday at 8"_qs << u"Standup"_qs
        << utc(2026, 12, 17, 7, 0, 0)
        << u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=8;BYMINUTE=0;BYSECOND=0"_qs;
    QTest::newRow("repeat phrase in the text")
        << u"Standup every weekday at 8"_qs << QString() << QString() << u"Standup"_qs
        << utc(2026, 12, 17, 7, 0, 0)
        << u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYHOUR=8;BYMINUTE=0;BYSECOND=0"_qs;
}

void TestCliCommands::readsWhatAddIsGiven()
{
    QFETCH(QString, text);
    QFETCH(QString, at);
    QFETCH(QString, repeat);
    QFETCH(QString, keptText);
    QFETCH(TimePoint, keptAt);
    QFETCH(QString, keptRepeat);
    const WhenReader reader(kBerlin, PhraseWords::english());
    // A fraction of a second past the minute: "in 20 min" rounds up to the whole second.
    const auto read = reader.read(text, at, repeat, kNow - 0.25);
    // An error is reported by its enum number, so a refused row fails with a readable reason
    // instead of a crash on the get.
    const auto *request = std::get_if<WhenReader::Request>(&read);
    if (!request)
        QFAIL(
            qPrintable(u"refused: "_qs + QString::number(int(std::get<WhenReader::Error>(read)))));
    QCOMPARE(request->text, keptText);
    QCOMPARE(request->at, keptAt);
    QCOMPARE(request->repeat, keptRepeat);
    // A zone is kept only when there is a repeat rule, and then it is the context's zone. A
    // one-off reminder carries an empty zone.
    QCOMPARE(request->zone, keptRepeat.isEmpty() ? QByteArray() : kBerlin.timeZoneId);
}

void TestCliCommands::refusesWhatAddCannotKeep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<WhenReader::Error>("error");

    using Error = WhenReader::Error;
    QTest::newRow("no time") << u"Call mum"_qs << QString() << QString() << Error::NoTime;
    // Once the phrase is taken out, no text is left, and this is reported as a missing time, not
    // as empty text.
    QTest::newRow("a phrase that is the whole text")
        << u"in 20 min"_qs << QString() << QString() << Error::NoTime;
    // Text made only of whitespace counts as empty.
    QTest::newRow("no text") << u"  "_qs << u"in 20 min"_qs << QString() << Error::EmptyText;
    QTest::newRow("escape sequence")
        << u"Pay \x1b[31mnow"_qs << u"in 20 min"_qs << QString() << Error::ControlCharacters;
    QTest::newRow("line break") << u"two\nlines"_qs << u"in 20 min"_qs << QString()
                                << Error::ControlCharacters;
    QTest::newRow("not a time") << u"Call mum"_qs << u"whenever"_qs << QString() << Error::BadTime;
    QTest::newRow("30 February") << u"Call mum"_qs << u"2027-02-30 10:00"_qs << QString()
                                 << Error::BadTime;
    // In Berlin, clocks jump from 02:00 to 03:00 on 2027-03-28, so 02:30 never exists on that day
    // and is refused rather than shifted.
    QTest::newRow("inside the spring gap")
        << u"Call mum"_qs << u"2027-03-28 02:30"_qs << QString() << Error::BadTime;
    // 08:00 Berlin on the same day is 07:00 UTC, an hour before kNow.
    QTest::newRow("an hour ago") << u"Call mum"_qs << u"2026-12-16 08:00"_qs << QString()
                                 << Error::Passed;
    // A time equal to kNow counts as passed, so a reminder time must be strictly later than now.
    QTest::newRow("this very second")
        << u"Call mum"_qs << u"2026-12-16T08:00:00Z"_qs << QString() << Error::Passed;
    // Besides a rule that fires every second, a rule with a count and text that is not a rule are
    // refused.
    QTest::newRow("every second") << u"Tick"_qs << u"in 20 min"_qs << u"FREQ=SECONDLY"_qs
                                  << Error::BadRule;
    QTest::newRow("a count") << u"Tick"_qs << u"in 20 min"_qs << u"FREQ=DAILY;COUNT=3"_qs
                             << Error::BadRule;
    QTest::newRow("no rule at all")
        << u"Tick"_qs << u"in 20 min"_qs << u"sometimes"_qs << Error::BadRule;
}

void TestCliCommands::refusesWhatAddCannotKeep()
{
    QFETCH(QString, text);
    QFETCH(QString, at);
    QFETCH(QString, repeat);
    QFETCH(WhenReader::Error, error);
    const WhenReader reader(kBerlin, PhraseWords::english());
    const auto read = reader.read(text, at, repeat, kNow);
    QVERIFY(std::holds_alternative<WhenReader::Error>(read));
    QCOMPARE(std::get<WhenReader::Error>(read), error);
}

void TestCliCommands::findsAnIdByItsBeginning_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("found");
    QTest::addColumn<bool>("ambiguous");

    // With the ids below, "12345" matches only the first one, while "1234" matches both the first
    // and the second.
    QTest::newRow("unique beginning") << u"12345"_qs << u"12345678"_qs << false;
    QTest::newRow("shared beginning") << u"1234"_qs << QString() << true;
    // The lower-case prefix still matches. The expected value is upper case because idText is
    // compared with startsWith.
    QTest::newRow("lower case") << u"abcdef"_qs << u"ABCDEF00"_qs << false;
    // A full id written with braces and lower-case letters is also accepted.
    QTest::newRow("whole id in braces")
        << u"{abcdef00-0000-4000-8000-000000000003}"_qs << u"ABCDEF00"_qs << false;
    QTest::newRow("unknown") << u"9"_qs << QString() << false;
    // A prefix made only of whitespace is reported as Unknown, not as Ambiguous, even though it
    // would be a beginning of every id.
    QTest::newRow("empty") << u" "_qs << QString() << false;
    // The last group has one digit too many, so this matches no id even though it starts like the
    // first one.
    QTest::newRow("longer than an id")
        << u"12345678-0000-4000-8000-0000000000011"_qs << QString() << false;
}

void TestCliCommands::findsAnIdByItsBeginning()
{
    QFETCH(QString, prefix);
    QFETCH(QString, found);
    QFETCH(bool, ambiguous);
    const ReminderList reminders {
        Reminder(uuid("12345678-0000-4000-8000-000000000001"), u"a"_qs, kNow + 60),
        Reminder(uuid("12349999-0000-4000-8000-000000000002"), u"b"_qs, kNow + 60),
        Reminder(uuid("abcdef00-0000-4000-8000-000000000003"), u"c"_qs, kNow + 60),
    };
    const auto result = ReminderCommands::find(reminders, prefix);
    // An empty `found` means the lookup must fail. `ambiguous` then decides which of the two
    // errors is expected.
    if (found.isEmpty()) {
        QVERIFY(std::holds_alternative<ReminderCommands::FindError>(result));
        QCOMPARE(std::get<ReminderCommands::FindError>(result),
            ambiguous ? ReminderCommands::FindError::Ambiguous
                      : ReminderCommands::FindError::Unknown);
    } else {
        QVERIFY(std::holds_alternative<Reminder>(result));
        QVERIFY(std::get<Reminder>(result).idText().startsWith(found));
    }
}

void TestCliCommands::cancelWithdrawsTheRequest()
{
    StoreFixture fixture(kNow);
    ReminderStore &store = *fixture.store;
    // Adding must also register a notification request, identified by the reminder's requestId.
    const auto added = ReminderCommands::add(store, u"Water the ferns"_qs, kNow + 600, {}, {});
    QVERIFY(std::holds_alternative<Reminder>(added));
    const Reminder reminder = std::get<Reminder>(added);
    QVERIFY(fixture.center.pending().contains(reminder.requestId()));

    // The cancel command is given only the first eight characters, in lower case, as a user would
    // type them.
    const auto cancelled = ReminderCommands::cancel(store, reminder.idText().left(8).toLower());
    QVERIFY(std::holds_alternative<Reminder>(cancelled));
    QCOMPARE(std::get<Reminder>(cancelled).id(), reminder.id());
    QVERIFY(store.reminders().isEmpty());
    QVERIFY(!fixture.center.pending().contains(reminder.requestId()));
    // Saved: a store that loads the file holds nothing.
    QVERIFY(fixture.makeStore()->reminders().isEmpty());
}

void TestCliCommands::addKeepsAndRegistersOrRefuses()
{
    StoreFixture fixture(kNow);
    ReminderStore &store = *fixture.store;
    using Error = ReminderCommands::AddError;
    // Returns the AddError when add refuses and nullopt when it adds. These inputs skip
    // WhenReader, so add must check them itself.
    const auto refused = [&store](const QString &text, TimePoint at, const QString &rule) {
        const auto added = ReminderCommands::add(store, text, at, rule, "Europe/Berlin");
        return std::holds_alternative<Error>(added) ? std::optional(std::get<Error>(added))
                                                    : std::nullopt;
    };
    // What another program may send over D-Bus, unchecked by the command line's reader.
    QCOMPARE(refused(u"  "_qs, kNow + 60, {}), Error::EmptyText);
    QCOMPARE(refused(u"bell \a"_qs, kNow + 60, {}), Error::ControlCharacters);
    // A time equal to kNow and an infinite time are both refused as passed.
    QCOMPARE(refused(u"late"_qs, kNow, {}), Error::Passed);
    QCOMPARE(refused(u"never"_qs, qInf(), {}), Error::Passed);
    QCOMPARE(refused(u"often"_qs, kNow + 60, u"FREQ=MINUTELY"_qs), Error::BadRule);
    // An UNTIL before kNow leaves the series with no occurrence, so the rule is refused.
    QCOMPARE(
        refused(u"over"_qs, kNow + 60, u"FREQ=DAILY;UNTIL=20261201T000000Z"_qs), Error::BadRule);
    // None of the refused calls may leave a reminder or a pending notification behind.
    QVERIFY(store.reminders().isEmpty());
    QVERIFY(fixture.center.pending().isEmpty());

    // A series is kept at its first occurrence: a weekday rule given a Saturday starts Monday.
    const auto added = ReminderCommands::add(store, u" Standup "_qs, utc(2026, 12, 19, 8, 0, 0),
        u"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"_qs, "Europe/Berlin");
    QVERIFY(std::holds_alternative<Reminder>(added));
    const Reminder series = std::get<Reminder>(added);
    // The surrounding spaces are trimmed from the kept text.
    QCOMPARE(series.text(), u"Standup"_qs);
    QCOMPARE(series.date(), utc(2026, 12, 21, 8, 0, 0));
    QCOMPARE(store.reminders(), ReminderList { series });
    QVERIFY(fixture.center.pending().contains(series.requestId()));
}

void TestCliCommands::importAddsEachIdOnce()
{
    StoreFixture fixture(kNow);
    ReminderStore &store = *fixture.store;
    const Reminder upcoming(uuid("00000000-0000-4000-8000-00000000000a"), u"ahead"_qs, kNow + 3600);
    const Reminder past(uuid("00000000-0000-4000-8000-00000000000b"), u"past"_qs, kNow - 3600);
    // Has the same id as upcoming but a different text and time. Import must count it as already
    // present, and the first copy stays.
    const Reminder twin(upcoming.id(), u"same id, other text"_qs, kNow + 7200);

    const auto first = ReminderCommands::import(store, { upcoming, past, twin });
    // upcoming and past are added; twin is counted as present.
    QCOMPARE(first.added, 2);
    QCOMPARE(first.present, 1);
    QCOMPARE(store.upcoming(), ReminderList { upcoming });
    QCOMPARE(store.sent(), ReminderList { past });
    // A time that has passed is kept among the sent ones, without a notification.
    QCOMPARE(fixture.center.pending().keys(), QStringList { upcoming.requestId() });

    // A second import of the same reminders adds nothing, and the count is confirmed both in
    // memory and in a store loaded from the saved file.
    const auto again = ReminderCommands::import(store, { upcoming, past });
    QCOMPARE(again.added, 0);
    QCOMPARE(again.present, 2);
    QCOMPARE(store.reminders().size(), 2);
    QCOMPARE(fixture.makeStore()->reminders().size(), 2);
}

QTEST_GUILESS_MAIN(TestCliCommands)
#include "tst_clicommands.moc"
