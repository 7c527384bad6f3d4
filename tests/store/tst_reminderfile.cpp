/*
 * Tests the reminder file format and the file helpers around it. ReminderWriter::encode must
 * produce exact compact bytes, and ReminderReader::decode must accept valid JSON in any layout
 * while refusing the whole document on any defect. ReminderReader::recover must salvage the whole,
 * valid entries from damaged or cut bytes. The ReminderFile and PrivateFile helpers cover the
 * default path, creating a private folder, classifying load failures, keeping a bad file aside
 * under a unique name, and deleting stale save temporaries. Inputs are built by concatenating byte
 * fragments, because exact bytes are what is being checked.
 */
#include "store/PrivateFile.h"
#include "store/ReminderFile.h"
#include "store/ReminderWriter.h"
#include "time/TimePoint.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <bit>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The fixed id for single-entry rows. The writer emits it in this upper-case form, so expected
// bytes can embed it verbatim.
const QUuid kId = QUuid::fromString(u"6F9619FF-8B86-D011-B42D-00C04FC964FF"_s);

// Wraps one encoded object in brackets, turning it into a one-element list document.
QByteArray one(const QByteArray &object)
{
    return '[' + object + ']';
}

// Eleven reminders whose texts hold what a scan for the entries' ends must see through: commas,
// brackets and braces, escaped quotes and backslashes, line breaks, text beyond ASCII; one
// repeats.
ReminderList elevenGood()
{
    const QStringList texts { u"plain"_s, u"a, b ] } [ {"_s, u"\"quoted\" \\ back\\"_s,
        u"ends in a backslash \\"_s, u"line\nbreak"_s, u"Grüße ✓ 🎉"_s, u"{\"id\":\"x\"},"_s, u"]"_s,
        u"\\\""_s, u"tab\there"_s, u"last"_s };
    ReminderList list;
    for (int i = 0; i < texts.size(); ++i) {
        // The last two hex digits are i in decimal, so the eleven ids differ and sort in list
        // order.
        const QUuid id = QUuid::fromString(
            u"6F9619FF-8B86-D011-B42D-00C04FC964%1"_s.arg(i, 2, 10, QLatin1Char('0')));
        // Entry 4 also carries a rule and a zone, and its date has no fraction. Every other date
        // ends in .25, so the writer must emit fraction digits for those.
        if (i == 4)
            list.append(
                Reminder(id, texts.at(i), 800000000.0 + i, u"FREQ=DAILY"_s, "Europe/Berlin"));
        else
            list.append(Reminder(id, texts.at(i), 800000000.0 + i + 0.25));
    }
    return list;
}

// Each reminder of `list` as the writer writes it, without the list's brackets.
QList<QByteArray> entries(const ReminderList &list)
{
    QList<QByteArray> result;
    for (const Reminder &reminder : list)
        result.append(ReminderWriter::encode({ reminder })->sliced(1).chopped(1));
    return result;
}

} // namespace

class TestReminderFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodesExactly_data();
    void encodesExactly();
    void encodesEmptyAndSeveral();
    void refusesNonFiniteDates();
    void readsEveryValidForm_data();
    void readsEveryValidForm();
    void readsTheAcknowledgement_data();
    void readsTheAcknowledgement();
    void readsEveryLayout_data();
    void readsEveryLayout();
    void normalisesOnNextWrite();
    void alertsAhead_data();
    void alertsAhead();
    void ringUntilResponse_data();
    void ringUntilResponse();
    void rejectsBadDocuments_data();
    void rejectsBadDocuments();
    void roundTripsLargeLists();
    void recoversWholeEntries_data();
    void recoversWholeEntries();
    void recoversEveryEntryBeforeAnyCut();
    void survivesDeepNesting();
    void defaultPathFollowsXdgDataHome();
    void ensureFolderCreatesPrivateFolder();
    void loadTellsMissingFromUndecodable();
    void keepAsideNeverReplacesAKeptFile();
    void removesOnlyLeftoversOfInterruptedSaves();
};

// Each row is one reminder: its exact bytes on disk, and that those bytes read back to it.
void TestReminderFile::encodesExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("date");
    QTest::addColumn<QByteArray>("json");

    const QByteArray id = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    // Expected bytes follow the writer's member order of id, text and date, with no whitespace
    // anywhere.
    auto row = [&](const char *name, const QString &text, double date, const QByteArray &textJson,
                   const QByteArray &dateJson) {
        QTest::newRow(name) << text << date
                            << one(R"({"id":")" + id + R"(","text":")" + textJson + R"(","date":)"
                                   + dateJson + '}');
    };
    row("plain", u"Call mum"_s, 787000000, "Call mum", "787000000");
    // The date is written with the shortest digits that read back to the same double: 787000000.7,
    // not a longer expansion.
    row("fraction", u"x"_s, 787000000.7, "x", "787000000.7");
    row("fine fraction", u"x"_s, 787000000.123456, "x", "787000000.123456");
    row("before reference", u"x"_s, -1.5, "x", "-1.5");
    // A whole number is written without a decimal point, so 0 rather than 0.0.
    row("zero", u"x"_s, 0, "x", "0");
    // The smallest positive subnormal still round-trips through its short form.
    row("tiny", u"x"_s, 5e-324, "x", "5e-324");
    // A large exponent is written with an explicit plus sign.
    row("far future", u"x"_s, 1e300, "x", "1e+300");
    // The writer escapes the solidus, although the reader also accepts it raw (see the unescaped
    // solidus row).
    row("solidus", u"a/b"_s, 1, R"(a\/b)", "1");
    row("quote and backslash", uR"(say "hi" \ bye)"_s, 1, R"(say \"hi\" \\ bye)", "1");
    row("short escapes", u"\b\f\n\r\t"_s, 1, R"(\b\f\n\r\t)", "1");
    row("other controls", QString(QChar(0)) + QChar(0x01) + QChar(0x1F), 1, R"(\u0000\u0001\u001f)",
        "1");
    row("delete is not a control", QString(QChar(0x7F)), 1, "\x7F", "1");
    row("latin", u"Grüße, café"_s, 1,
        "Gr\xC3\xBC\xC3\x9F"
        "e, caf\xC3\xA9",
        "1");
    row("cjk", u"会議"_s, 1, "\xE4\xBC\x9A\xE8\xAD\xB0", "1");
    row("emoji", u"🎉"_s, 1, "\xF0\x9F\x8E\x89", "1");
    // Only controls below 0x20 are escaped, so this separator character is written as its raw
    // UTF-8 bytes.
    row("line separator raw", QString(QChar(0x2028)), 1, "\xE2\x80\xA8", "1");
    // A leading byte-order-mark character inside the text is kept as raw bytes, not stripped or
    // escaped.
    row("zero-width no-break space first", u"\uFEFFcall"_s, 1,
        "\xEF\xBB\xBF"
        "call",
        "1");
    row("zero-width no-break space after escape", u"a\"\uFEFFb"_s, 1,
        "a\\\"\xEF\xBB\xBF"
        "b",
        "1");
    row("lone surrogate", QString(QChar(0xD800)) + u'x', 1, R"(\ud800x)", "1");
    // A null QString writes an empty string, and the reader gives back an equal text.
    row("empty text", QString(), 1, "", "1");
}

void TestReminderFile::encodesExactly()
{
    QFETCH(QString, text);
    QFETCH(double, date);
    QFETCH(QByteArray, json);

    const ReminderList list { Reminder(kId, text, date) };
    const std::optional<QByteArray> bytes = ReminderWriter::encode(list);
    QVERIFY(bytes);
    QCOMPARE(*bytes, json);

    const std::optional<ReminderList> back = ReminderReader::decode(json);
    QVERIFY(back);
    QCOMPARE(back->size(), 1);
    QCOMPARE(back->first().text(), text);
    // Compared as bits, so -0 against 0 or a rounding in the last digit would show.
    QCOMPARE(std::bit_cast<quint64>(back->first().date()), std::bit_cast<quint64>(date));
    QCOMPARE(back->first().id(), kId);
}

// Checks that the empty list encodes as a bare pair of brackets, and that several entries come out
// with no spaces and no trailing newline.
void TestReminderFile::encodesEmptyAndSeveral()
{
    QCOMPARE(*ReminderWriter::encode({}), QByteArray("[]"));

    ReminderList list;
    for (int i = 0; i < 5; ++i)
        list.append(Reminder(u"r%1"_s.arg(i), 1000.25 - i));
    const QByteArray bytes = *ReminderWriter::encode(list);
    QVERIFY(!bytes.contains(' '));
    QVERIFY(!bytes.endsWith('\n'));
    QCOMPARE(*ReminderReader::decode(bytes), list);
}

// Any non-finite date fails the whole encode, even when an earlier entry is fine, so a bad list
// never produces partial bytes.
void TestReminderFile::refusesNonFiniteDates()
{
    for (double date : { std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() }) {
        QVERIFY(!ReminderWriter::encode({ Reminder(u"ok"_s, 1), Reminder(u"x"_s, date) }));
    }
}

// Rows of valid JSON that the writer would never produce. Each must still decode to one reminder
// with kId, the given text, and the exact date bits.
void TestReminderFile::readsEveryValidForm_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("date");

    const QByteArray id = R"("id":"6F9619FF-8B86-D011-B42D-00C04FC964FF")";
    QTest::newRow("members reordered")
        << one(R"({"date":5,"text":"t",)" + id + '}') << u"t"_s << 5.0;
    QTest::newRow("whitespace between tokens")
        << " [ {\n\t" + id + " , \"text\" : \"t\" ,\"date\" :5 } ]\r\n"
        << u"t"_s << 5.0;
    // The id is matched without regard to letter case, so lower-case hex reads as kId.
    QTest::newRow("lower-case id")
        << one(R"({"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","text":"t","date":5})") << u"t"_s
        << 5.0;
    // Unknown members of any JSON type are parsed and then ignored.
    QTest::newRow("extra members of every kind") << one("{" + id
        + R"(,"text":"t","date":5,"note":{"a":[1,true,null,"x",{}]},"n":-0.5e-3,"f":false})")
                                                 << u"t"_s << 5.0;
    QTest::newRow("exponent") << one("{" + id + R"(,"text":"t","date":1.5E+2})") << u"t"_s << 150.0;
    QTest::newRow("negative exponent")
        << one("{" + id + R"(,"text":"t","date":25e-1})") << u"t"_s << 2.5;
    // The sign of zero survives reading; the bit comparison in readsEveryValidForm would catch a
    // loss.
    QTest::newRow("negative zero") << one("{" + id + R"(,"text":"t","date":-0})") << u"t"_s << -0.0;
    QTest::newRow("unicode escape")
        << one("{" + id + R"(,"text":"caf\u00E9","date":1})") << u"café"_s << 1.0;
    QTest::newRow("escaped surrogate pair")
        << one("{" + id + R"(,"text":"\ud83c\udf89","date":1})") << u"🎉"_s << 1.0;
    QTest::newRow("unescaped solidus")
        << one("{" + id + R"(,"text":"a/b","date":1})") << u"a/b"_s << 1.0;
    // Member names are compared after unescaping, so an escaped name counts as the plain one.
    QTest::newRow("escaped member name")
        << one(R"({"\u0069d":"6F9619FF-8B86-D011-B42D-00C04FC964FF","text":"t","date":1})")
        << u"t"_s << 1.0;
    QTest::newRow("four-byte UTF-8 raw")
        << one("{" + id + ",\"text\":\"\xF0\x9F\x8E\x89\",\"date\":1}") << u"🎉"_s << 1.0;
    // Escaped lone surrogates are accepted into the text as they are, unpaired.
    QTest::newRow("escaped lone surrogate")
        << one("{" + id + R"(,"text":"\udc00x\ud800","date":1})")
        << QString(QChar(0xDC00)) + u'x' + QChar(0xD800) << 1.0;
    // One byte order mark at the very start is skipped. The rejection rows show that two marks, or
    // one after a space, are refused.
    QTest::newRow("byte order mark")
        << "\xEF\xBB\xBF" + one("{" + id + R"(,"text":"t","date":1})") << u"t"_s << 1.0;
    // An underflowing date reads as zero with its sign kept. The rejection rows show that an
    // overflowing one is refused instead.
    QTest::newRow("date too small for a double reads as zero")
        << one("{" + id + R"(,"text":"t","date":1e-400})") << u"t"_s << 0.0;
    QTest::newRow("negative date too small for a double")
        << one("{" + id + R"(,"text":"t","date":-1e-400})") << u"t"_s << -0.0;
    // An integer too long for exact storage is rounded to the nearest double rather than refused.
    QTest::newRow("date as a huge integer")
        << one("{" + id + R"(,"text":"t","date":123456789012345678901234567890})") << u"t"_s
        << 1.2345678901234568e29;
    QTest::newRow("date with more digits than a double holds")
        << one("{" + id + R"(,"text":"t","date":0.5666666666666666666666666E+3})") << u"t"_s
        << 566.66666666666663;
    // Repeats of an unknown member are tolerated. The rejection rows show that repeats of id, text
    // or date refuse the document.
    QTest::newRow("repeated extra member")
        << one("{" + id + R"(,"text":"t","date":1,"x":1,"x":[2]})") << u"t"_s << 1.0;
    // Numbers beyond a double and repeated names nested inside unknown members do not matter,
    // since only well-formedness is checked there.
    QTest::newRow("extra members beyond a double, repeated names inside") << one("{" + id
        + R"(,"text":"t","date":1,"big":123456789012345678901234567890,)"
          R"("huge":1e400,"tiny":-1e-400,"o":{"a":1,"a":{"b":[1,1E+999]}}})")
                                                                          << u"t"_s << 1.0;
    QTest::newRow("lone surrogate in an extra member's name")
        << one("{" + id + R"(,"text":"t","date":1,"\ud800":2})") << u"t"_s << 1.0;
}

namespace {

// Three reminders, as other programs and editors lay them out.
const ReminderList kThree {
    Reminder(kId, u"Call mum"_s, 787000000.7),
    Reminder(QUuid::fromString(u"00000000-0000-4000-8000-00000000000A"_s), u"café / \"forms\" 🎉"_s,
        -1.5),
    Reminder(QUuid::fromString(u"6F9619FF-8B86-D011-B42D-00C04FC964FE"_s), u"x"_s, 1e300),
};

// What Python's json.dumps() writes for kThree with its default separators.
const QByteArray kPythonDefault
    = R"([{"id": "6F9619FF-8B86-D011-B42D-00C04FC964FF", "text": "Call mum", "date": 787000000.7}, )"
      R"({"id": "00000000-0000-4000-8000-00000000000a", "text": "caf\u00e9 / \"forms\" \ud83c\udf89", )"
      R"("date": -1.5}, {"id": "6f9619ff-8b86-d011-b42d-00c04fc964fe", "text": "x", "date": 1e+300}])";

// json.dumps(indent=2).
const QByteArray kPythonIndented
    = "[\n  {\n    \"id\": \"6F9619FF-8B86-D011-B42D-00C04FC964FF\",\n"
      "    \"text\": \"Call mum\",\n    \"date\": 787000000.7\n  },\n  {\n"
      "    \"id\": \"00000000-0000-4000-8000-00000000000a\",\n"
      "    \"text\": \"caf\\u00e9 / \\\"forms\\\" \\ud83c\\udf89\",\n"
      "    \"date\": -1.5\n  },\n  {\n"
      "    \"id\": \"6f9619ff-8b86-d011-b42d-00c04fc964fe\",\n"
      "    \"text\": \"x\",\n    \"date\": 1e+300\n  }\n]";

} // namespace

// Layouts are derived by text replacement, from the writer's compact output or from the indented
// form.
void TestReminderFile::readsEveryLayout_data()
{
    QTest::addColumn<QByteArray>("json");

    const QByteArray compact = *ReminderWriter::encode(kThree);
    QByteArray spaced = compact;
    spaced.replace("},{", "}, {");
    QByteArray lines = compact;
    lines.replace("},{", "},\n{");
    QByteArray crlf = kPythonIndented;
    crlf.replace("\n", "\r\n");
    QByteArray tabs = kPythonIndented;
    // Each two-space indent step becomes one tab, so every nesting level changes.
    tabs.replace("  ", "\t");
    // Built through QJsonDocument, so a third writer's number and escape forms are read too.
    QJsonArray array;
    for (const Reminder &reminder : kThree)
        array.append(QJsonObject { { u"id"_s, reminder.idText() }, { u"text"_s, reminder.text() },
            { u"date"_s, reminder.date() } });

    QTest::newRow("our own, compact") << compact;
    QTest::newRow("space between elements") << spaced;
    QTest::newRow("one element per line, trailing newline") << lines + '\n';
    QTest::newRow("json.dumps, default separators") << kPythonDefault;
    QTest::newRow("json.dumps, indent=2") << kPythonIndented;
    QTest::newRow("indented with tabs") << tabs;
    QTest::newRow("CRLF line ends") << crlf + "\r\n";
    QTest::newRow("QJsonDocument, indented")
        << QJsonDocument(array).toJson(QJsonDocument::Indented);
    QTest::newRow("byte order mark, then indented") << "\xEF\xBB\xBF" + kPythonIndented;
}

// Every layout must decode to exactly kThree. Whitespace, escapes, id case and the byte order mark
// change nothing.
void TestReminderFile::readsEveryLayout()
{
    QFETCH(QByteArray, json);
    const std::optional<ReminderList> list = ReminderReader::decode(json);
    QVERIFY(list);
    QCOMPARE(*list, kThree);
}

void TestReminderFile::readsEveryValidForm()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, text);
    QFETCH(double, date);

    const std::optional<ReminderList> list = ReminderReader::decode(json);
    QVERIFY(list);
    QCOMPARE(list->size(), 1);
    QCOMPARE(list->first().id(), kId);
    QCOMPARE(list->first().text(), text);
    QCOMPARE(std::bit_cast<quint64>(list->first().date()), std::bit_cast<quint64>(date));
}

// Columns give the expected value read, whether the reminder repeats, and whether writing it again
// must reproduce the input bytes exactly.
void TestReminderFile::readsTheAcknowledgement_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<std::optional<double>>("acknowledged");
    QTest::addColumn<bool>("repeats");
    QTest::addColumn<bool>("writtenAsRead");

    const QByteArray head = R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","text":"x","date":100)";
    const QByteArray repeat = R"(,"repeat":"FREQ=DAILY","zone":"UTC")";
    // Written back right after the date, so the round trip is byte for byte.
    QTest::newRow("one-shot") << one(head + R"(,"acknowledged":160.5})") << std::optional(160.5)
                              << false << true;
    QTest::newRow("after the repeat")
        << one(head + repeat + R"(,"acknowledged":160})") << std::optional(160.0) << true << true;
    // Read even before the date, but the writer moves it after the date, so the bytes differ.
    QTest::newRow("before the date, escaped name")
        << one(R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","text":"x","acknowledged":7,)"
               R"("date":100})")
        << std::optional(7.0) << false << false;
    QTest::newRow("absent") << one(head + "}") << std::optional<double>() << false << true;
    // Unreadable, the member is left out and the reminder loads.
    QTest::newRow("a string") << one(head + R"(,"acknowledged":"160"})") << std::optional<double>()
                              << false << false;
    QTest::newRow("null") << one(head + R"(,"acknowledged":null})") << std::optional<double>()
                          << false << false;
    QTest::newRow("beyond a double")
        << one(head + R"(,"acknowledged":1e400})") << std::optional<double>() << false << false;
    // A repeated acknowledgement drops the value but still loads the reminder. A repeated date, by
    // contrast, refuses the document.
    QTest::newRow("twice") << one(head + R"(,"acknowledged":160,"acknowledged":170})")
                           << std::optional<double>() << false << false;
}

void TestReminderFile::readsTheAcknowledgement()
{
    QFETCH(QByteArray, json);
    QFETCH(std::optional<double>, acknowledged);
    QFETCH(bool, repeats);
    QFETCH(bool, writtenAsRead);

    const std::optional<ReminderList> list = ReminderReader::decode(json);
    QVERIFY(list);
    QCOMPARE(list->size(), 1);
    QCOMPARE(list->first().acknowledged(), acknowledged);
    QCOMPARE(list->first().repeats(), repeats);
    QCOMPARE(list->first().date(), 100.0);
    const std::optional<QByteArray> written = ReminderWriter::encode(*list);
    QVERIFY(written);
    if (writtenAsRead)
        QCOMPARE(*written, json);
    // Whatever was read or dropped, the written bytes must decode to the same list.
    QCOMPARE(ReminderReader::decode(*written), list);
}

// Reading a hand-edited file and writing it again restores id, text, date order and upper-case
// ids, drops unknown members, and writes 1.0 as 1.
void TestReminderFile::normalisesOnNextWrite()
{
    const QByteArray edited
        = R"([ {"date":2,"extra":[1,2],"text":"b","id":"6f9619ff-8b86-d011-b42d-00c04fc964ff"},)"
          R"({"id":"00000000-0000-4000-8000-00000000000A","text":"a","date":1.0}])";
    const std::optional<ReminderList> list = ReminderReader::decode(edited);
    QVERIFY(list);
    QCOMPARE(*ReminderWriter::encode(*list),
        QByteArray(R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","text":"b","date":2},)"
                   R"({"id":"00000000-0000-4000-8000-00000000000A","text":"a","date":1}])"));
}

// Each row inserts one member after the date. It gives the alerts expected, or nullopt where the
// whole file is refused, and the member the writer emits.
void TestReminderFile::alertsAhead_data()
{
    QTest::addColumn<QByteArray>("member");
    // Null where the file is rejected.
    QTest::addColumn<std::optional<QList<int>>>("alerts");
    QTest::addColumn<QByteArray>("written");

    const QByteArray none;
    const auto row
        = [](const char *name, const QByteArray &member, std::optional<QList<int>> alerts,
              const QByteArray &written) { QTest::newRow(name) << member << alerts << written; };
    row("absent: written as ever", none, QList<int> {}, none);
    row("empty: not written", R"(,"alerts":[])", QList<int> {}, none);
    // Values are sorted ascending and duplicates removed. For example, [86400,900,300,900,3600]
    // becomes [300,900,3600,86400].
    row("sorted, once each", R"(,"alerts":[86400,900,300,900,3600])",
        QList<int> { 300, 900, 3600, 86400 }, R"(,"alerts":[300,900,3600,86400])");
    row("other offsets from another client", R"(,"alerts":[7200, 1])", QList<int> { 1, 7200 },
        R"(,"alerts":[1,7200])");
    // Out-of-range values are dropped one by one: 0 and 604801 go, and 604800 stays.
    row("zero and beyond a week dropped", R"(,"alerts":[0,604801,604800])", QList<int> { 604800 },
        R"(,"alerts":[604800])");
    // A value that is not a plain integer within int range clears the whole list, rather than
    // being dropped alone.
    row("a negative leaves none", R"(,"alerts":[-300,900])", QList<int> {}, none);
    row("a fraction leaves none", R"(,"alerts":[900.5,300])", QList<int> {}, none);
    row("an exponent leaves none", R"(,"alerts":[9e2])", QList<int> {}, none);
    row("beyond an int leaves none", R"(,"alerts":[99999999999])", QList<int> {}, none);
    row("a string leaves none", R"(,"alerts":["900"])", QList<int> {}, none);
    row("not an array", R"(,"alerts":900)", QList<int> {}, none);
    row("repeated member leaves none", R"(,"alerts":[900],"alerts":[300])", QList<int> {}, none);
    row("escaped name", R"(,"\u0061lerts":[900])", QList<int> { 900 }, R"(,"alerts":[900])");
    // Malformed JSON inside the member refuses the whole file, unlike a merely unusable value.
    row("not JSON inside rejects the file", R"(,"alerts":[900,])", std::nullopt, none);
    row("nesting inside is checked", R"(,"alerts":[[{"a":}]])", std::nullopt, none);
}

// Checks the alerts read, the bytes written back, and that with a rule present the alerts come
// after repeat and zone and still round-trip.
void TestReminderFile::alertsAhead()
{
    QFETCH(QByteArray, member);
    QFETCH(std::optional<QList<int>>, alerts);
    QFETCH(QByteArray, written);

    const QByteArray head = R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","text":"t","date":5)";
    const std::optional<ReminderList> list = ReminderReader::decode(one(head + member + '}'));
    QCOMPARE(list.has_value(), alerts.has_value());
    if (!alerts)
        return;
    QCOMPARE(list->size(), 1);
    QCOMPARE(list->first().alerts(), *alerts);
    QCOMPARE(*ReminderWriter::encode(*list), one(head + written + '}'));
    // A repeat's members come first, as before.
    const Reminder repeating = Reminder(kId, u"t"_s, 5, u"FREQ=DAILY"_s, "UTC").withAlerts(*alerts);
    QCOMPARE(*ReminderWriter::encode({ repeating }),
        one(head + R"(,"repeat":"FREQ=DAILY","zone":"UTC")" + written + '}'));
    QCOMPARE(*ReminderReader::decode(*ReminderWriter::encode({ repeating })),
        ReminderList { repeating });
}

// Only a literal true, given once, makes the reminder ring. A string or a repeated member reads as
// false.
void TestReminderFile::ringUntilResponse_data()
{
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<bool>("rings");
    QTest::newRow("absent") << QByteArray() << false;
    QTest::newRow("true") << QByteArray(R"(,"ringUntilResponse":true)") << true;
    QTest::newRow("false") << QByteArray(R"(,"ringUntilResponse":false)") << false;
    QTest::newRow("a string") << QByteArray(R"(,"ringUntilResponse":"true")") << false;
    QTest::newRow("repeated") << QByteArray(R"(,"ringUntilResponse":true,"ringUntilResponse":true)")
                              << false;
}

void TestReminderFile::ringUntilResponse()
{
    QFETCH(QByteArray, member);
    QFETCH(bool, rings);
    const QByteArray head = R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","text":"t","date":5)";
    const std::optional<ReminderList> list = ReminderReader::decode(one(head + member + '}'));
    QVERIFY(list);
    QCOMPARE(list->first().ringsUntilResponse(), rings);
    // Written only where it rings, after the alerts.
    QCOMPARE(*ReminderWriter::encode({ list->first().withAlerts({ 60 }) }),
        one(head + R"(,"alerts":[60])" + (rings ? R"(,"ringUntilResponse":true)" : "") + '}'));
}

// Each row breaks one rule. decode must return no list at all, never a partial one.
void TestReminderFile::rejectsBadDocuments_data()
{
    QTest::addColumn<QByteArray>("json");

    const QByteArray id = R"("id":"6F9619FF-8B86-D011-B42D-00C04FC964FF")";
    const QByteArray good = "{" + id + R"(,"text":"t","date":1})";
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("only whitespace") << QByteArray(" \n");
    QTest::newRow("not JSON") << QByteArray("hello");
    QTest::newRow("object at top") << good;
    QTest::newRow("null at top") << QByteArray("null");
    // Cut after 30 bytes, which ends inside the id string.
    QTest::newRow("truncated mid-object") << QByteArray("[" + good.left(30));
    QTest::newRow("truncated after element") << QByteArray("[" + good + ",");
    QTest::newRow("unterminated array") << QByteArray("[" + good);
    QTest::newRow("trailing comma") << QByteArray("[" + good + ",]");
    QTest::newRow("trailing bytes") << QByteArray("[" + good + "]x");
    QTest::newRow("two documents") << QByteArray("[][]");
    QTest::newRow("byte order mark twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[]");
    QTest::newRow("byte order mark after a space") << QByteArray(" \xEF\xBB\xBF[]");
    QTest::newRow("element not an object") << QByteArray("[" + good + ",1]");
    QTest::newRow("empty object") << QByteArray("[{}]");
    QTest::newRow("id missing") << one(R"({"text":"t","date":1})");
    QTest::newRow("text missing") << one("{" + id + R"(,"date":1})");
    // One bad element refuses the document even when the others are fine. Salvaging is left to
    // recover().
    QTest::newRow("date missing, other elements fine")
        << "[" + good + ",{" + id + R"(,"text":"t"}])";
    QTest::newRow("text null") << one("{" + id + R"(,"text":null,"date":1})");
    QTest::newRow("text a number") << one("{" + id + R"(,"text":5,"date":1})");
    QTest::newRow("date null") << one("{" + id + R"(,"text":"t","date":null})");
    QTest::newRow("date as string") << "[" + good + ",{" + id + R"(,"text":"t","date":"1"}])";
    QTest::newRow("date NaN") << one("{" + id + R"(,"text":"t","date":NaN})");
    QTest::newRow("date Infinity") << one("{" + id + R"(,"text":"t","date":Infinity})");
    QTest::newRow("date overflows double") << one("{" + id + R"(,"text":"t","date":1e400})");
    QTest::newRow("date with plus sign") << one("{" + id + R"(,"text":"t","date":+1})");
    QTest::newRow("date leading zero") << one("{" + id + R"(,"text":"t","date":01})");
    QTest::newRow("date bare fraction") << one("{" + id + R"(,"text":"t","date":.5})");
    QTest::newRow("date trailing dot") << one("{" + id + R"(,"text":"t","date":1.})");
    QTest::newRow("id null") << one(R"({"id":null,"text":"t","date":1})");
    // The braced form is refused here, even though QUuid::fromString itself accepts braces.
    QTest::newRow("id braced") << one(
        R"({"id":"{6F9619FF-8B86-D011-B42D-00C04FC964FF}","text":"t","date":1})");
    QTest::newRow("id without hyphens")
        << one(R"({"id":"6F9619FF8B86D011B42D00C04FC964FF","text":"t","date":1})");
    QTest::newRow("id hyphen misplaced")
        << one(R"({"id":"6F9619F-F8B86-D011-B42D-00C04FC964FF","text":"t","date":1})");
    QTest::newRow("id non-hex") << one(
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FG","text":"t","date":1})");
    QTest::newRow("id too short") << one(
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964F","text":"t","date":1})");
    // Known members may appear only once, including when one copy is written with an escaped name
    // or a value of another type.
    QTest::newRow("duplicate id") << one("{" + id + "," + id + R"(,"text":"t","date":1})");
    QTest::newRow("duplicate text") << one("{" + id + R"(,"text":"a","text":"b","date":1})");
    QTest::newRow("duplicate date") << one("{" + id + R"(,"text":"t","date":1,"date":2})");
    QTest::newRow("duplicate id, once escaped") << one(
        "{" + id + R"(,"text":"t","date":1,"\u0069d":"6F9619FF-8B86-D011-B42D-00C04FC964FF"})");
    QTest::newRow("duplicate date of another type")
        << one("{" + id + R"(,"text":"t","date":"1","date":1})");
    // A 1 followed by 400 zeros overflows a double just as 1e400 does.
    QTest::newRow("date beyond a double, written out")
        << one("{" + id + R"(,"text":"t","date":1)" + QByteArray(400, '0') + "}");
    QTest::newRow("extra member not JSON: atom")
        << one("{" + id + R"(,"text":"t","date":1,"x":tru})");
    QTest::newRow("extra member not JSON: number")
        << one("{" + id + R"(,"text":"t","date":1,"x":[1.]})");
    QTest::newRow("extra member not JSON: escape")
        << one("{" + id + R"(,"text":"t","date":1,"x":"\x"})");
    QTest::newRow("extra member not JSON: name")
        << one("{" + id + R"(,"text":"t","date":1,"\u12":0})");
    QTest::newRow("extra member not JSON: nested")
        << one("{" + id + R"(,"text":"t","date":1,"x":{"a":[1 2]}})");
    // JSON forbids raw control characters inside strings, so a raw tab or line feed refuses the
    // document.
    QTest::newRow("raw tab in text") << one("{" + id + ",\"text\":\"a\tb\",\"date\":1}");
    QTest::newRow("missing comma between elements") << QByteArray("[" + good + " " + good + "]");
    QTest::newRow("raw control in text") << one("{" + id + ",\"text\":\"a\nb\",\"date\":1}");
    QTest::newRow("unknown escape") << one("{" + id + R"(,"text":"\q","date":1})");
    QTest::newRow("short unicode escape") << one("{" + id + R"(,"text":"\u12","date":1})");
    QTest::newRow("single quotes")
        << one(R"({'id':'6F9619FF-8B86-D011-B42D-00C04FC964FF','text':'t','date':1})");
    QTest::newRow("comment") << QByteArray("[/* none */]");
    // Invalid UTF-8 is refused wherever it appears, including inside an unknown member.
    QTest::newRow("UTF-8 overlong") << one("{" + id + ",\"text\":\"\xC0\xAF\",\"date\":1}");
    QTest::newRow("UTF-8 surrogate") << one("{" + id + ",\"text\":\"\xED\xA0\x80\",\"date\":1}");
    QTest::newRow("UTF-8 beyond U+10FFFF")
        << one("{" + id + ",\"text\":\"\xF4\x90\x80\x80\",\"date\":1}");
    QTest::newRow("UTF-8 truncated sequence")
        << one("{" + id + ",\"text\":\"\xE2\x82\",\"date\":1}");
    QTest::newRow("UTF-8 lone continuation") << one("{" + id + ",\"text\":\"\x80\",\"date\":1}");
    QTest::newRow("Latin-1 byte") << one("{" + id + ",\"text\":\"caf\xE9\",\"date\":1}");
    QTest::newRow("invalid UTF-8 in extra member")
        << one("{" + id + ",\"text\":\"t\",\"date\":1,\"x\":\"\xFF\"}");
    // A NUL byte is not JSON whitespace, so it refuses the document.
    QTest::newRow("NUL between tokens") << QByteArray("[\0]", 3);
}

void TestReminderFile::rejectsBadDocuments()
{
    QFETCH(QByteArray, json);
    QVERIFY(!ReminderReader::decode(json));
}

void TestReminderFile::recoversWholeEntries_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ReminderList>("expected");

    const ReminderList good = elevenGood();
    const QList<QByteArray> parts = entries(good);
    const QByteArray whole = '[' + parts.join(',') + ']';
    // Precondition: the eleven joined entries form a document the strict reader accepts.
    QVERIFY(ReminderReader::decode(whole));
    // `bad` in the middle of the eleven, which all come back.
    const auto among = [&](const char *name, const QByteArray &bad) {
        QList<QByteArray> withBad = parts;
        withBad.insert(6, bad);
        QTest::newRow(name) << '[' + withBad.join(',') + ']' << good;
    };
    // The first `count` entries, then `tail` bytes of the next one.
    const auto cut = [&](const char *name, qsizetype count, qsizetype tail) {
        QByteArray bytes = '[' + parts.first(count).join(',');
        // A comma is added only between a whole entry and a partial one. With a zero tail, the
        // bytes end right after the previous entry's brace.
        if (count > 0 && tail > 0)
            bytes += ',';
        bytes += parts.at(count).first(tail);
        QTest::newRow(name) << bytes << good.first(count);
    };
    // Position of the escaped quote in entry 2. Cutting one byte past it leaves the cut between
    // the backslash and the quote.
    const qsizetype escape = parts.at(2).indexOf("\\\"");

    QTest::newRow("a file the reader reads: the same list") << whole << good;
    cut("cut after the opening bracket", 0, 0);
    cut("cut inside the first entry", 0, 20);
    cut("cut inside an id", 5, 10);
    cut("cut inside a text, in an escape", 2, escape + 1);
    // Cuts just after the bracket inside entry 7's text. A scanner that took that bracket for the
    // list's end would go wrong here.
    cut("cut inside a text with a closing bracket", 7, parts.at(7).indexOf(']') + 1);
    // Dropping the last three bytes of entry 9 cuts inside its fractional date.
    cut("cut inside a date", 9, parts.at(9).size() - 3);
    cut("cut inside a repeat rule", 4, parts.at(4).indexOf("DAILY"));
    QTest::newRow("cut just after an entry") << '[' + parts.first(6).join(',') << good.first(6);
    QTest::newRow("cut just after a comma")
        << '[' + parts.first(6).join(',') + ',' << good.first(6);
    // Only the closing bracket is missing, so all eleven entries come back.
    QTest::newRow("cut before the closing bracket") << whole.chopped(1) << good;
    // A crash can leave the file's length with zeros in place of what was never written.
    QTest::newRow("zeros where the end was")
        << '[' + parts.first(5).join(',') + ',' + parts.at(5).first(10) + QByteArray(4096, '\0')
        << good.first(5);

    // Each row places one bad entry among the eleven. recover skips it and returns all eleven good
    // ones.
    among("date of a wrong type, no id", R"({"text":"bad date","date":"tomorrow"})");
    among("id of a wrong type", R"({"id":7,"text":"a","date":1})");
    among("date beyond a double",
        R"({"id":"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B","text":"a","date":1e400})");
    among("invalid UTF-8 in a text",
        "{\"id\":\"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B\",\"text\":\"\xC3\x28\",\"date\":1}");
    among("raw line break in a text",
        "{\"id\":\"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B\",\"text\":\"a\nb\",\"date\":1}");
    among("member repeated in one entry",
        R"({"id":"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B","text":"a","text":"b","date":1})");
    among("an entry nested too deep",
        R"({"id":"0C4A1C2E-5B3D-4E8F-9A7B-6C5D4E3F2A1B","text":"a","date":1,"x":)"
            + QByteArray(2000, '[') + QByteArray(2000, ']') + '}');
    among("null", "null");
    among("an array", "[1,2]");
    among("not JSON", "reminders: none");
    // The two glued entries form one bad element and are dropped together. Their originals still
    // come back from positions 0 and 1.
    among("two entries without a comma", parts.at(0) + parts.at(1));

    // The reader keeps both of two entries with one id; so does the recovery.
    QList<QByteArray> twice = parts;
    // Entry 8 is copied to position 3, and a null is appended as the bad entry.
    twice.insert(3, parts.at(8));
    twice.append("null");
    ReminderList twiceList = good;
    twiceList.insert(3, good.at(8));
    QTest::newRow("one id twice, beside a bad entry") << '[' + twice.join(',') + ']' << twiceList;

    // A byte order mark, spaces around commas, and a trailing non-object are tolerated. The three
    // objects are kept.
    QTest::newRow("a byte order mark and spaces")
        << "\xEF\xBB\xBF \n[ " + parts.first(3).join(" ,\n ") + " , 7 ]" << good.first(3);
    // Reading stops at the array's closing bracket, so an entry after it is not recovered.
    QTest::newRow("what follows the array is no entry")
        << '[' + parts.first(2).join(',') + "]," + parts.at(2) + ']' << good.first(2);
    QTest::newRow("two documents") << whole + whole << good;

    // Input with no array of objects gives an empty list rather than a failure.
    QTest::newRow("empty") << QByteArray() << ReminderList();
    QTest::newRow("empty list, cut") << QByteArray("[ ") << ReminderList();
    QTest::newRow("garbage") << QByteArray("\x00\xFF\x13\x37\x80\x00\x01", 7).repeated(50)
                             << ReminderList();
    QTest::newRow("an object at the top") << "{\"reminders\":" + whole + '}' << ReminderList();
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE[\0]\0", 6) << ReminderList();
}

void TestReminderFile::recoversWholeEntries()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ReminderList, expected);
    QCOMPARE(ReminderReader::recover(bytes), expected);
}

// For every prefix length of the whole document, recover must return exactly the entries whose
// closing brace lies inside that prefix.
void TestReminderFile::recoversEveryEntryBeforeAnyCut()
{
    const ReminderList good = elevenGood();
    const QList<QByteArray> parts = entries(good);
    const QByteArray whole = '[' + parts.join(',') + ']';
    // Where each entry's closing brace ends.
    QList<qsizetype> ends;
    // Entry k starts after the opening bracket and k commas. For a first entry of size s, its
    // brace ends at 1 + s, and the next entry starts one byte later.
    qsizetype at = 1;
    for (const QByteArray &part : parts) {
        ends.append(at + part.size());
        at += part.size() + 1;
    }
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        const auto wholeEntries = std::count_if(
            ends.cbegin(), ends.cend(), [cut](qsizetype end) { return end <= cut; });
        QVERIFY2(ReminderReader::recover(whole.first(cut)) == good.first(wholeEntries),
            qPrintable(u"cut at byte %1"_s.arg(cut)));
    }
}

// A hundred thousand entries with dates stepping by 0.1, so most need fraction digits. Then one
// text of at least 2^20 UTF-16 units, where every seventh chunk mixes escapes, non-ASCII and a
// pair of surrogates.
void TestReminderFile::roundTripsLargeLists()
{
    ReminderList many;
    many.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        many.append(Reminder(u"Reminder number %1 / ✓"_s.arg(i), 787000000.0 + i * 0.1));
    const QByteArray bytes = *ReminderWriter::encode(many);
    QCOMPARE(*ReminderReader::decode(bytes), many);

    QString big;
    big.reserve(1 << 20);
    for (int i = 0; big.size() < (1 << 20); ++i)
        big += (i % 7 == 0) ? u"\"é/\\\n🎉"_s : u"abcdefghij"_s;
    const ReminderList one { Reminder(big, 1) };
    QCOMPARE(*ReminderReader::decode(*ReminderWriter::encode(one)), one);
}

void TestReminderFile::survivesDeepNesting()
{
    const QByteArray head
        = R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","text":"t","date":1,"x":)";
    auto nested
        = [&](int depth) { return head + QByteArray(depth, '[') + QByteArray(depth, ']') + "}]"; };
    // 1024 arrays and objects in all, the list and its element included, as Qt's reader allows.
    QVERIFY(ReminderReader::decode(nested(1022)));
    QCOMPARE(std::get<ReminderReader::Rejection>(ReminderReader::parse(nested(1023))).reason,
        ReminderReader::Rejection::Reason::TooDeep);
    // Deep enough to overflow the stack of a naive recursive reader.
    QVERIFY(!ReminderReader::decode(nested(1000000)));
    // An unclosed million brackets must also fail without exhausting the stack.
    QVERIFY(!ReminderReader::decode(head + QByteArray(1000000, '[')));
}

// Sets and clears the environment variable to check both the variable's use and the fallback under
// the home folder, then restores a value that was set before.
void TestReminderFile::defaultPathFollowsXdgDataHome()
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/somewhere");
    QCOMPARE(ReminderFile::defaultPath(), u"/tmp/somewhere/Tollo/reminders.json"_s);
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(
        ReminderFile::defaultPath(), QDir::homePath() + u"/.local/share/Tollo/reminders.json"_s);
    if (!saved.isNull())
        qputenv("XDG_DATA_HOME", saved);
}

void TestReminderFile::ensureFolderCreatesPrivateFolder()
{
    QTemporaryDir dir;
    const QString path = dir.path() + u"/a/b/Tollo/reminders.json"_s;
    QVERIFY(ReminderFile::ensureFolder(path));
    // Masked to owner, user, group and other bits, only the owner's and user's read, write and
    // execute flags may be set, so no group or other access is allowed.
    QCOMPARE(QFile::permissions(dir.path() + u"/a/b/Tollo"_s) & 0x7777,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    QVERIFY(!QFile::exists(path));
    // Calling it again on the existing folder still succeeds, and no file has been created by
    // either call.
    QVERIFY(ReminderFile::ensureFolder(path));
}

// Load must tell apart three failures: a missing path, a path that cannot be read as a regular
// file, and a file whose contents do not decode.
void TestReminderFile::loadTellsMissingFromUndecodable()
{
    QTemporaryDir dir;
    const QString path = dir.path() + u"/reminders.json"_s;
    auto load = [&] { return ReminderFile::load(path); };

    QCOMPARE(std::get<ReminderFile::LoadError>(load()), ReminderFile::LoadError::Missing);
    QVERIFY(QDir().mkdir(path));
    QCOMPARE(std::get<ReminderFile::LoadError>(load()), ReminderFile::LoadError::Unreadable);
    QVERIFY(QDir().rmdir(path));
    // Neither may block or read forever.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QCOMPARE(std::get<ReminderFile::LoadError>(load()), ReminderFile::LoadError::Unreadable);
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::link(u"/dev/zero"_s, path));
    QCOMPARE(std::get<ReminderFile::LoadError>(load()), ReminderFile::LoadError::Unreadable);
    QVERIFY(QFile::remove(path));

    // [1] is valid JSON but holds no reminder objects, so it counts as undecodable rather than
    // unreadable.
    QVERIFY(ReminderFile::write(path, "[1]"));
    QCOMPARE(std::get<ReminderFile::LoadError>(load()), ReminderFile::LoadError::Undecodable);
    QVERIFY(ReminderFile::write(path, "[]"));
    QVERIFY(std::get<ReminderList>(load()).isEmpty());
}

void TestReminderFile::keepAsideNeverReplacesAKeptFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + u"/reminders.json"_s;
    const double when = 1781649900.9; // 2026-06-16 22:45:00.9 UTC

    // A missing file gives an empty name, which differs from failure because the result is an
    // engaged optional.
    QCOMPARE(PrivateFile::keepAside(path, when), QString()); // nothing there, nothing to do

    QStringList kept;
    // Each round writes a new bad file and keeps it aside with the same instant, so names collide
    // on every round after the first.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(ReminderFile::write(path, "bad " + QByteArray::number(i)));
        const std::optional<QString> name = PrivateFile::keepAside(path, when);
        QVERIFY(name);
        kept.append(*name);
        QVERIFY(!QFile::exists(path));
    }
    // The suffix is the instant in UTC to the whole second. Later collisions get -2 and then -3,
    // so no kept file is overwritten.
    QCOMPARE(kept,
        QStringList(
            { path + u".unreadable-20260616T224500Z"_s, path + u".unreadable-20260616T224500Z-2"_s,
                path + u".unreadable-20260616T224500Z-3"_s }));
    // Each kept file still holds the bytes it had when moved.
    for (int i = 0; i < 3; ++i) {
        QFile file(kept[i]);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), "bad " + QByteArray::number(i));
    }
}

// Only aged regular files matching the temporary-name pattern may be deleted. Every name in kept
// differs from that pattern in one way, and a link, a folder and a fresh file with
// matching-looking names must also survive.
void TestReminderFile::removesOnlyLeftoversOfInterruptedSaves()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/Tollo"_s;
    // mkpath creates the parent folder as well as a folder whose name looks like a leftover.
    QVERIFY(QDir().mkpath(folder + u"/reminders.json.FoLder"_s));
    const QString path = folder + u"/reminders.json"_s;
    const auto plant = [&](const QString &name) {
        QFile file(folder + u'/' + name);
        return file.open(QIODevice::WriteOnly) && file.write("[]") == 2;
    };
    const auto age = [&](const QString &name) {
        // An hour ago; a fresh one may belong to a save under way in another process.
        const QByteArray native = QFile::encodeName(folder + u'/' + name);
        const struct timespec times[2]
            = { { ::time(nullptr) - 3600, 0 }, { ::time(nullptr) - 3600, 0 } };
        // AT_SYMLINK_NOFOLLOW ages the link itself rather than its target, so the link is an old
        // match and still must not be removed.
        return ::utimensat(AT_FDCWD, native.constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
    };

    // Names QSaveFile gave its temporaries in a run of saves.
    const QStringList leftovers { u"reminders.json.vjvgjX"_s, u"reminders.json.KwWveX"_s,
        u"reminders.json.AEWcpc"_s, u"reminders.json.zzzzzZ"_s };
    const QStringList kept {
        u"reminders.json"_s,
        u"reminders.json.unreadable-20260616T224500Z"_s,
        u"reminders.json.backup"_s, // reads as a word: perhaps the user's
        u"reminders.json.BACKUP"_s,
        u"reminders.json.Before"_s,
        u"reminders.json.abc12X"_s, // QSaveFile uses letters only
        u"reminders.json.abcdX"_s,
        u"reminders.json.abcdeXY"_s,
        u"reminders.json.abcdé"_s,
        u"reminders.jsonXabcdeX"_s,
        u".reminders.json.abcdeX"_s,
        u"other.json.abcdeX"_s,
        u"reminders.json.abcdeX.tmp"_s,
    };
    for (const QString &name : leftovers + kept) {
        QVERIFY2(plant(name), qPrintable(name));
        QVERIFY(age(name));
    }
    // A link with a matching name (and the file it points to), a folder, a fresh leftover.
    QVERIFY(plant(u"target"_s));
    QVERIFY(QFile::link(folder + u"/target"_s, folder + u"/reminders.json.LinkeD"_s));
    QVERIFY(age(u"reminders.json.LinkeD"_s));
    QVERIFY(age(u"reminders.json.FoLder"_s));
    QVERIFY(plant(u"reminders.json.FreshX"_s));

    // Returns the names it removed. Both lists are sorted because no removal order is given.
    QStringList removed = ReminderFile::removeLeftovers(path);
    removed.sort();
    QStringList expected = leftovers;
    expected.sort();
    QCOMPARE(removed, expected);
    QStringList remaining = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QStringList expectedRemaining = kept
        + QStringList { u"target"_s, u"reminders.json.LinkeD"_s, u"reminders.json.FoLder"_s,
              u"reminders.json.FreshX"_s };
    expectedRemaining.sort();
    QCOMPARE(remaining, expectedRemaining);
    // The link is left as a link and not replaced or followed.
    QVERIFY(QFileInfo(folder + u"/reminders.json.LinkeD"_s).isSymLink());

    // Nothing to do in a folder that does not exist.
    QVERIFY(ReminderFile::removeLeftovers(dir.path() + u"/none/reminders.json"_s).isEmpty());
}

QTEST_GUILESS_MAIN(TestReminderFile)
#include "tst_reminderfile.moc"
