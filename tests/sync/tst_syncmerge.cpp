/*
 * Drives SyncMerge::merge through a table of three-way cases for one reminder: a base copy, the
 * local and remote copies each with an optional modification time, and the expected merged copy
 * with whether the merge must write it here or to the server. merges_data builds the rows and
 * merges fetches each one, comparing the result field by field, with dates and acknowledgements
 * compared only to the whole Unix second. seriesTimesAgreeAcrossOccurrences calls
 * SyncMerge::sameFields directly on recurring copies. It then checks that merging two occurrences
 * of one series reports no change on either side.
 */
#include "store/Reminder.h"
#include "sync/SyncMerge.h"
#include "time/TimePoint.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every copy in the table shares this id, so merges can check that the merged reminder keeps it.
const QUuid kId = QUuid::fromString(u"6F1C2A34-0000-4000-8000-000000000001"_s);
const QString kDaily = u"FREQ=DAILY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s;
const QByteArray kBerlin = "Europe/Berlin"_ba;
// Friday 18 December 2026, 09:00 in Berlin (08:00 UTC).
const TimePoint kNine = TimePoints::fromUnixSeconds(1797580800);
// One hour after kNine; rows use it as the moved time when a side changes the date.
const TimePoint kTen = kNine + 3600;
// Seconds in a day; the series test adds multiples of it to step a daily rule by whole
// occurrences.
constexpr double kDay = 86400;

using Copy = std::optional<Reminder>;

// Gives a zone only with a repeat rule, so one-shot copies carry an empty zone, which merges
// compares like any other field.
Reminder copy(const QString &text, TimePoint date, const QString &repeat = {})
{
    return Reminder(kId, text, date, repeat, repeat.isEmpty() ? QByteArray() : kBerlin);
}

} // namespace

class SyncMergeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void merges_data();
    void merges();
    void seriesTimesAgreeAcrossOccurrences();
};

void SyncMergeTest::merges_data()
{
    QTest::addColumn<Copy>("base");
    QTest::addColumn<Copy>("local");
    // The times are optional: none marks a side whose modification time is unknown, which the
    // same-field conflict rows below depend on.
    QTest::addColumn<std::optional<TimePoint>>("localModified");
    QTest::addColumn<Copy>("remote");
    QTest::addColumn<std::optional<TimePoint>>("remoteModified");
    QTest::addColumn<Copy>("merged");
    // changesLocal means the result must be stored here, changesRemote that it must be sent to the
    // server; both false means the sides already agree.
    QTest::addColumn<bool>("changesLocal");
    QTest::addColumn<bool>("changesRemote");

    const Copy base = copy(u"Call Ana"_s, kNine);
    const std::optional<TimePoint> none;
    // early and late only matter in order, 10 and 1 minutes before kNine, so a row pairing them
    // names the side that changed last.
    const std::optional<TimePoint> early = kNine - 600;
    const std::optional<TimePoint> late = kNine - 60;

    QTest::newRow("nothing changed")
        << base << base << none << base << none << base << false << false;
    QTest::newRow("changed here only")
        << base << Copy(copy(u"Call Ana back"_s, kNine)) << early << base << none
        << Copy(copy(u"Call Ana back"_s, kNine)) << false << true;
    QTest::newRow("changed there only")
        << base << base << none << Copy(copy(u"Call Ana"_s, kTen)) << early
        << Copy(copy(u"Call Ana"_s, kTen)) << true << false;
    QTest::newRow("both, to the same copy")
        << base << Copy(copy(u"Call Bo"_s, kNine)) << late << Copy(copy(u"Call Bo"_s, kNine))
        << early << Copy(copy(u"Call Bo"_s, kNine)) << false << false;
    // Text changed here, time there: each side's changed field is kept, so both sides receive the
    // combined copy.
    QTest::newRow("both, different fields: each side's field")
        << base << Copy(copy(u"Call Bo"_s, kNine)) << early << Copy(copy(u"Call Ana"_s, kTen))
        << late << Copy(copy(u"Call Bo"_s, kTen)) << true << true;
    QTest::newRow("both, same field, here later")
        << base << Copy(copy(u"Here"_s, kNine)) << late << Copy(copy(u"There"_s, kNine)) << early
        << Copy(copy(u"Here"_s, kNine)) << false << true;
    QTest::newRow("both, same field, there later")
        << base << Copy(copy(u"Here"_s, kNine)) << early << Copy(copy(u"There"_s, kNine)) << late
        << Copy(copy(u"There"_s, kNine)) << true << false;
    // With equal modification times the remote copy wins, so only the local store changes.
    QTest::newRow("both, same field, a tie goes to the server")
        << base << Copy(copy(u"Here"_s, kNine)) << late << Copy(copy(u"There"_s, kNine)) << late
        << Copy(copy(u"There"_s, kNine)) << true << false;
    QTest::newRow("both, same field, the server's time unknown")
        << base << Copy(copy(u"Here"_s, kNine)) << early << Copy(copy(u"There"_s, kNine)) << none
        << Copy(copy(u"Here"_s, kNine)) << false << true;
    QTest::newRow("both, mixed: text both (there later), time here only")
        << base << Copy(copy(u"Here"_s, kTen)) << early << Copy(copy(u"There"_s, kNine)) << late
        << Copy(copy(u"There"_s, kTen)) << true << true;
    QTest::newRow("repeat made here, text changed there")
        << base << Copy(copy(u"Call Ana"_s, kNine, kDaily)) << early
        << Copy(copy(u"Ring Ana"_s, kNine)) << late << Copy(copy(u"Ring Ana"_s, kNine, kDaily))
        << true << true;
    // Alerts ahead and ringing are fields of their own: changed on one side only, they are kept
    // beside the other side's change, and a change of them alone is sent.
    const Reminder alerted = copy(u"Call Ana"_s, kNine).withAlerts({ 900 });
    QTest::newRow("alerts added here, text changed there")
        << base << Copy(alerted) << early << Copy(copy(u"Ring Ana"_s, kNine)) << late
        << Copy(copy(u"Ring Ana"_s, kNine).withAlerts({ 900 })) << true << true;
    QTest::newRow("alerts added there only")
        << base << base << none << Copy(alerted) << early << Copy(alerted) << true << false;
    QTest::newRow("ringing chosen here only")
        << base << Copy(copy(u"Call Ana"_s, kNine).withRingingUntilResponse(true)) << early << base
        << none << Copy(copy(u"Call Ana"_s, kNine).withRingingUntilResponse(true)) << false << true;
    QTest::newRow("deleted here, unchanged there")
        << base << Copy() << early << base << none << Copy() << false << true;
    QTest::newRow("deleted there, unchanged here")
        << base << base << none << Copy() << none << Copy() << true << false;
    QTest::newRow("deleted on both")
        << base << Copy() << early << Copy() << none << Copy() << false << false;
    // An edit beats a deletion on the other side: the edited copy survives and goes back to the
    // side that deleted it.
    QTest::newRow("edited here, deleted there: the edit comes back there")
        << base << Copy(copy(u"Call Ana today"_s, kNine)) << late << Copy() << none
        << Copy(copy(u"Call Ana today"_s, kNine)) << false << true;
    QTest::newRow("deleted here, edited there: the edit comes back here")
        << base << Copy() << late << Copy(copy(u"Call Ana today"_s, kNine)) << early
        << Copy(copy(u"Call Ana today"_s, kNine)) << true << false;
    // No base means the reminder is new; a copy present on one side only is created on the other.
    QTest::newRow("new here") << Copy() << base << early << Copy() << none << base << false << true;
    QTest::newRow("new there") << Copy() << Copy() << none << base << early << base << true
                               << false;
    // Both sides created the same id with no base: each differing field comes from the later side,
    // here the remote one, so only the local store changes.
    QTest::newRow("new on both with one UID, different: the later per field")
        << Copy() << Copy(copy(u"Here"_s, kNine)) << early << Copy(copy(u"There"_s, kTen)) << late
        << Copy(copy(u"There"_s, kTen)) << true << false;
    // The user acted on the notification on one side, or on both.
    const auto acked = [](const Copy &c, TimePoint at) { return Copy(c->acknowledgedAt(at)); };
    QTest::newRow("acknowledged here") << base << acked(base, kNine + 30) << early << base << none
                                       << acked(base, kNine + 30) << false << true;
    QTest::newRow("acknowledged there") << base << base << none << acked(base, kNine + 30) << early
                                        << acked(base, kNine + 30) << true << false;
    // The later acknowledgement wins by its own instant: kNine+90 from here is kept although the
    // remote copy was modified later.
    QTest::newRow("acknowledged on both: the later, whichever changed last")
        << base << acked(base, kNine + 90) << early << acked(base, kNine + 30) << late
        << acked(base, kNine + 90) << false << true;
    // Local moved the date to kNine+600 and acknowledged at kNine+5; the remote acknowledgement at
    // kNine+30 is later, so the merged copy has the local date with the remote acknowledgement,
    // and both sides change.
    QTest::newRow("acknowledged there, moved here (a snooze): both")
        << base << acked(copy(u"Call Ana"_s, kNine + 600), kNine + 5) << late
        << acked(base, kNine + 30) << early << acked(copy(u"Call Ana"_s, kNine + 600), kNine + 30)
        << true << true;
    QTest::newRow("acknowledged here, renamed there: both")
        << base << acked(base, kNine + 30) << early << Copy(copy(u"Ring Ana"_s, kNine)) << late
        << acked(copy(u"Ring Ana"_s, kNine), kNine + 30) << true << true;
    // kNine+30 and kNine+30.6 count as one second, so the local copy is unchanged and nothing is
    // written.
    QTest::newRow("the same second is the same acknowledgement")
        << acked(base, kNine + 30) << acked(base, kNine + 30.6) << early << acked(base, kNine + 30)
        << none << acked(base, kNine + 30) << false << false;
    QTest::newRow("the same second is the same time")
        << base << Copy(copy(u"Call Ana"_s, kNine + 0.4)) << early << base << none << base << false
        << false;
}

void SyncMergeTest::merges()
{
    QFETCH(Copy, base);
    QFETCH(Copy, local);
    QFETCH(std::optional<TimePoint>, localModified);
    QFETCH(Copy, remote);
    QFETCH(std::optional<TimePoint>, remoteModified);
    QFETCH(Copy, merged);
    QFETCH(bool, changesLocal);
    QFETCH(bool, changesRemote);

    // Each side goes in as its copy paired with its modification time; the base carries no time.
    const SyncMerge::Outcome outcome
        = SyncMerge::merge(base, { local, localModified }, { remote, remoteModified });
    // An empty optional here means the reminder ends deleted, so presence must match before fields
    // are compared.
    QCOMPARE(outcome.merged.has_value(), merged.has_value());
    if (merged) {
        QCOMPARE(outcome.merged->id(), kId);
        QCOMPARE(outcome.merged->text(), merged->text());
        QCOMPARE(TimePoints::wholeUnixSecond(outcome.merged->date()),
            TimePoints::wholeUnixSecond(merged->date()));
        QCOMPARE(outcome.merged->repeat(), merged->repeat());
        QCOMPARE(outcome.merged->zone(), merged->zone());
        // Maps an optional acknowledgement to its whole second, so a missing one equals only a
        // missing one.
        const auto second = [](const std::optional<TimePoint> &t) {
            return t ? std::optional(TimePoints::wholeUnixSecond(*t)) : std::nullopt;
        };
        QCOMPARE(second(outcome.merged->acknowledged()), second(merged->acknowledged()));
    }
    QCOMPARE(outcome.changesLocal, changesLocal);
    QCOMPARE(outcome.changesRemote, changesRemote);
}

void SyncMergeTest::seriesTimesAgreeAcrossOccurrences()
{
    // Each side keeps its own next occurrence of a series: that is no change of its time.
    const Reminder agreed = copy(u"Pills"_s, kNine, kDaily);
    // Three days later at the same 09:00, another occurrence of the daily rule.
    const Reminder movedOn = copy(u"Pills"_s, kNine + 3 * kDay, kDaily);
    // Checked in both argument orders, so neither side's copy is favoured as the first argument.
    QVERIFY(SyncMerge::sameFields(agreed, movedOn));
    QVERIFY(SyncMerge::sameFields(movedOn, agreed));
    // Not an occurrence of the rule: moved.
    QVERIFY(!SyncMerge::sameFields(agreed, copy(u"Pills"_s, kTen + kDay, kDaily)));
    // The same rule with its parts in another order (as the server may give it back).
    QVERIFY(SyncMerge::sameFields(
        agreed, copy(u"Pills"_s, kNine, u"FREQ=DAILY;BYSECOND=0;BYMINUTE=0;BYHOUR=9"_s)));
    // The same parts under another frequency are a different rule.
    QVERIFY(!SyncMerge::sameFields(
        agreed, copy(u"Pills"_s, kNine, u"FREQ=WEEKLY;BYHOUR=9;BYMINUTE=0;BYSECOND=0"_s)));
    // A one-shot reminder at another day is moved, whatever the days.
    QVERIFY(!SyncMerge::sameFields(copy(u"Pills"_s, kNine), copy(u"Pills"_s, kNine + kDay)));

    // Local holds the later occurrence with a modification time, remote the base copy with none;
    // neither side may be reported as changed.
    const SyncMerge::Outcome outcome = SyncMerge::merge(agreed, { movedOn, kNine }, { agreed, {} });
    QVERIFY(!outcome.changesLocal);
    QVERIFY(!outcome.changesRemote);
}

QTEST_GUILESS_MAIN(SyncMergeTest)
#include "tst_syncmerge.moc"
