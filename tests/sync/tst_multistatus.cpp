// The multistatus reader on the answers servers give (recorded from Radicale, and written the way
// other servers write them), and on hostile or broken bodies, which it refuses whole.

#include "syncnet/Multistatus.h"
#include "sync/TaskMapping.h"

#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Reads a recorded body from the source tree named by TOLLO_SOURCE_DIR.
QByteArray fixture(const QString &name)
{
    QFile file(
        qEnvironmentVariable("TOLLO_SOURCE_DIR") + u"/tests/sync/data/multistatus/"_s + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// One response on one line: href, status, then what it has.
QString describe(const DavResponse &response)
{
    // Leaves out empty fields, so each expected string lists only what that response carries, in a
    // fixed order: href, status, ETag, calendar kind, name, principal, home, token, data.
    QStringList parts { response.href, QString::number(response.status) };
    if (!response.etag.isEmpty())
        parts << u"etag="_s + QString::fromUtf8(response.etag);
    // "calendar+tasks" marks a calendar that accepts tasks; a calendar without them shows only
    // "calendar".
    if (response.isCalendar)
        parts << (response.supportsTasks ? u"calendar+tasks"_s : u"calendar"_s);
    if (!response.displayName.isEmpty())
        parts << u"name="_s + response.displayName;
    if (!response.principal.isEmpty())
        parts << u"principal="_s + response.principal;
    if (!response.calendarHome.isEmpty())
        parts << u"home="_s + response.calendarHome;
    if (!response.syncToken.isEmpty())
        parts << u"token="_s + response.syncToken;
    if (!response.calendarData.isEmpty())
        parts << u"data="_s + QString::fromUtf8(response.calendarData.left(15));
    return parts.join(u' ');
}

// The tasks collection's token in the listing fixture, which is also the body-level token of the
// listing and of the first sync.
const QString kTasksToken
    = u"http://radicale.org/ns/sync/9ea080e09bceedd894137b86d12680534fd2bd683fee54ac09c4c411a78436fc"_s;

// A body written the way a PHP WebDAV server writes it: other prefixes, a 404 propstat for the
// properties the collection lacks, a full URL as href, calendar data in CDATA.
const QByteArray kOtherServer = R"(<?xml version="1.0"?>
<d:multistatus xmlns:d="DAV:" xmlns:s="http://sabredav.org/ns" xmlns:cal="urn:ietf:params:xml:ns:caldav" xmlns:cs="http://calendarserver.org/ns/" xmlns:oc="http://owncloud.org/ns">
 <d:response>
  <d:href>/remote.php/dav/calendars/alice/personal/</d:href>
  <d:propstat>
   <d:prop>
    <d:resourcetype><d:collection/><cal:calendar/></d:resourcetype>
    <d:displayname>Personal</d:displayname>
    <cs:getctag>http://sabre.io/ns/sync/12</cs:getctag>
   </d:prop>
   <d:status>HTTP/1.1 200 OK</d:status>
  </d:propstat>
  <d:propstat>
   <d:prop><d:getetag/><cal:supported-calendar-component-set/></d:prop>
   <d:status>HTTP/1.1 404 Not Found</d:status>
  </d:propstat>
 </d:response>
 <d:response>
  <d:href>https://cloud.example.com/remote.php/dav/calendars/alice/tasks%20list/task%401.ics</d:href>
  <d:propstat>
   <d:prop>
    <d:getetag>&quot;6e1f6bd4c0a5b6f7a5d1e3b0c4f3a2d1&quot;</d:getetag>
    <cal:calendar-data><![CDATA[BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Example//Phone//EN
BEGIN:VTODO
UID:task@1
SUMMARY:Water <the> plants & more
DUE:20261219T083000Z
END:VTODO
END:VCALENDAR
]]></cal:calendar-data>
   </d:prop>
   <d:status>HTTP/1.1 200 OK</d:status>
  </d:propstat>
 </d:response>
 <d:sync-token>http://sabre.io/ns/sync/13</d:sync-token>
</d:multistatus>
)"_ba;

// Builds depth nested elements inside one prop, each declaring its own namespace; the five outer
// elements come on top of them. At depth 100 the reader must refuse with "too deep".
QByteArray nested(int depth)
{
    QByteArray body = R"(<multistatus xmlns="DAV:"><response><href>/a</href><propstat><prop>)"_ba;
    for (int i = 0; i < depth; ++i)
        body += "<x:deep xmlns:x=\"urn:x\">";
    for (int i = 0; i < depth; ++i)
        body += "</x:deep>";
    return body + "</prop></propstat></response></multistatus>";
}

// Builds nine entity levels, each naming the level below ten times, so expanding &lol9; would give
// 10^9 copies of "lol". The reader must refuse at the document type and expand nothing.
QByteArray billionLaughs()
{
    QByteArray body = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        body += " <!ENTITY lol" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            body += "&lol" + (i > 1 ? QByteArray::number(i - 1) : QByteArray()) + ';';
        body += "\">\n";
    }
    return body
        + "]>\n<multistatus xmlns=\"DAV:\"><response><href>&lol9;</href></response></multistatus>";
}

} // namespace

class MultistatusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data();
    void reads();
    void calendarDataIsATask();
    void refuses_data();
    void refuses();
};

// The responses column lists the described responses in document order, and syncToken is the
// body-level token, empty when there is none.
void MultistatusTest::reads_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("responses");
    QTest::addColumn<QString>("syncToken");

    QTest::newRow("PROPFIND current-user-principal")
        << fixture(u"radicale-principal.xml"_s) << QStringList { u"/ 200 principal=/alice/"_s }
        << QString();
    QTest::newRow("PROPFIND calendar-home-set")
        << fixture(u"radicale-home.xml"_s) << QStringList { u"/alice/ 200 home=/alice/"_s }
        << QString();
    // The principal's own properties are 404: absent, so it is no calendar and has no token.
    QTest::newRow("collections with their component sets")
        << fixture(u"radicale-listing.xml"_s)
        << QStringList { u"/alice/ 200"_s,
               u"/alice/tasks/ 200 calendar+tasks name=Errands token="_s + kTasksToken,
               u"/alice/events/ 200 calendar name=Work & Life token=http://radicale.org/ns/sync/"
               "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_s }
        << kTasksToken;
    // Responses keep the server's order, here t2 before t1.
    QTest::newRow("initial sync-collection")
        << fixture(u"radicale-sync1.xml"_s)
        << QStringList { u"/alice/tasks/t2.ics 200 "
                         "etag=\"8f650fb7c43b488aadf77e3e4dfcd5b52fb95c9d7d7cd01e6bcec542715f1eb4\""_s,
               u"/alice/tasks/t1.ics 200 "
               "etag=\"9d1b32778c919da641ef8f962bfa852f2a7e6059cc04d2d6ecff98d7e6558784\""_s }
        << kTasksToken;
    // A removed member shows as a bare 404 with no ETag.
    QTest::newRow("sync-collection with a removed member")
        << fixture(u"radicale-sync2.xml"_s)
        << QStringList { u"/alice/tasks/t2.ics 404"_s,
               u"/alice/tasks/t1.ics 200 "
               "etag=\"f6075f4bb870218dc95dc244f0d4a74a4d7d1b78301286b1b8db697d1afa1f7c\""_s }
        << u"http://radicale.org/ns/sync/"
           "ff1c89dca93f7f5403034df9d19ae04199aefa3ae5724bb8264af6b79c65882d"_s;
    QTest::newRow("calendar-multiget, one member gone")
        << fixture(u"radicale-multiget.xml"_s)
        << QStringList { u"/alice/tasks/t2.ics 404"_s,
               u"/alice/tasks/t1.ics 200 "
               "etag=\"f6075f4bb870218dc95dc244f0d4a74a4d7d1b78301286b1b8db697d1afa1f7c\" "
               "data=BEGIN:VCALENDAR"_s }
        << QString();
    QTest::newRow("calendar-query")
        << fixture(u"radicale-query.xml"_s)
        << QStringList { u"/alice/tasks/t1.ics 200 "
                         "etag=\"f6075f4bb870218dc95dc244f0d4a74a4d7d1b78301286b1b8db697d1afa1f7c\""_s }
        << QString();
    // No component set given: every component, tasks too.
    QTest::newRow("other prefixes, CDATA, 404 propstat")
        << kOtherServer
        << QStringList { u"/remote.php/dav/calendars/alice/personal/ 200 calendar+tasks name=Personal"_s,
               u"https://cloud.example.com/remote.php/dav/calendars/alice/tasks%20list/"
               u"task%401.ics 200 "
               "etag=\"6e1f6bd4c0a5b6f7a5d1e3b0c4f3a2d1\" data=BEGIN:VCALENDAR"_s }
        << u"http://sabre.io/ns/sync/13"_s;
    // The href is trimmed (" /c/ " becomes "/c/"), a status line with no reason phrase still reads
    // as 200, and "vtodo" in lower case still counts as tasks.
    QTest::newRow("default namespace on an inner element, no reason phrase")
        << R"(<x:multistatus xmlns:x="DAV:"><response xmlns="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav"><href> /c/ </href><propstat><prop><resourcetype><c:calendar/></resourcetype><c:supported-calendar-component-set><c:comp name="VEVENT"/><c:comp name="vtodo"/></c:supported-calendar-component-set></prop><status>HTTP/1.1 200</status></propstat></response></x:multistatus>)"_ba
        << QStringList { u"/c/ 200 calendar+tasks"_s } << QString();
    // Of two hrefs, only the first is kept.
    QTest::newRow("events only; the first of two hrefs")
        << R"(<D:multistatus xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav"><D:response><D:href>/e/</D:href><D:href>/f/</D:href><D:propstat><D:prop><D:resourcetype><C:calendar/></D:resourcetype><C:supported-calendar-component-set><C:comp name="VEVENT"/></C:supported-calendar-component-set></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response></D:multistatus>)"_ba
        << QStringList { u"/e/ 200 calendar"_s } << QString();
    // An unauthenticated principal gives no principal at all, not an empty or partial one.
    QTest::newRow("unauthenticated principal")
        << R"(<multistatus xmlns="DAV:"><response><href>/</href><propstat><prop><current-user-principal><unauthenticated/></current-user-principal></prop><status>HTTP/1.1 200 OK</status></propstat></response></multistatus>)"_ba
        << QStringList { u"/ 200"_s } << QString();
    // A property in a CalDAV element of the wrong namespace is someone else's.
    QTest::newRow("namespaces by URI, not by name")
        << R"(<multistatus xmlns="DAV:" xmlns:C="urn:other"><response><href>/o/</href><propstat><prop><resourcetype><C:calendar/></resourcetype><getetag xmlns="urn:other">"x"</getetag></prop><status>HTTP/1.1 200 OK</status></propstat></response></multistatus>)"_ba
        << QStringList { u"/o/ 200"_s } << QString();
    // An empty multistatus is read with no responses rather than refused.
    QTest::newRow("empty multistatus")
        << R"(<multistatus xmlns="DAV:"/>)"_ba << QStringList() << QString();
}

void MultistatusTest::reads()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, responses);

    QString error;
    const std::optional<Multistatus> parsed = parseMultistatus(body, &error);
    // Shows the reader's own error message when a sound body is refused.
    QVERIFY2(parsed, qPrintable(error));
    QStringList described;
    for (const DavResponse &response : parsed->responses)
        described << describe(response);
    QCOMPARE(described, responses);
    QTEST(parsed->syncToken, "syncToken");
}

// The calendar data reaches TaskMapping::read intact whether it was escaped text in the recorded
// body or CDATA, where '<' and '&' stay literal in the summary. Index 1 is the response that holds
// data in both bodies.
void MultistatusTest::calendarDataIsATask()
{
    const std::optional<Multistatus> radicale
        = parseMultistatus(fixture(u"radicale-multiget.xml"_s));
    QVERIFY(radicale);
    const std::optional<RemoteTask> task
        = TaskMapping::read(radicale->responses.at(1).calendarData);
    QVERIFY(task);
    QCOMPARE(task->text, u"Call the plumber again"_s);

    const std::optional<Multistatus> other = parseMultistatus(kOtherServer);
    QVERIFY(other);
    const std::optional<RemoteTask> cdata = TaskMapping::read(other->responses.at(1).calendarData);
    QVERIFY(cdata);
    QCOMPARE(cdata->text, u"Water <the> plants & more"_s);
}

// The why column must appear in the error message. Rows with an empty why leave the reason open
// and only need the refusal and a non-empty error.
void MultistatusTest::refuses_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("why");

    const QByteArray multiget = fixture(u"radicale-multiget.xml"_s);
    // An error body, HTML or a multistatus in the wrong namespace or in none is refused at the
    // root element.
    QTest::newRow("an error body") << fixture(u"radicale-badtoken.xml"_s) << u"root"_s;
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("HTML") << "<html><body>Bad Gateway</body></html>"_ba << u"root"_s;
    QTest::newRow("multistatus of another namespace")
        << R"(<D:multistatus xmlns:D="urn:not-dav"/>)"_ba << u"root"_s;
    QTest::newRow("no namespace") << "<multistatus/>"_ba << u"root"_s;
    // Any document type is refused, even one that declares nothing.
    QTest::newRow("a harmless DTD")
        << "<!DOCTYPE multistatus>\n<multistatus xmlns=\"DAV:\"/>"_ba << u"document type"_s;
    QTest::newRow("billion laughs") << billionLaughs() << u"document type"_s;
    QTest::newRow("external entity")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE m [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]>\n"
           "<multistatus xmlns=\"DAV:\"><response><href>&xxe;</href></response></multistatus>"_ba
        << u"document type"_s;
    QTest::newRow("parameter entity")
        << "<!DOCTYPE m [<!ENTITY % p SYSTEM \"http://127.0.0.1:1/evil.dtd\"> %p;]>"
           "<multistatus xmlns=\"DAV:\"/>"_ba
        << u"document type"_s;
    QTest::newRow("undeclared entity")
        << "<multistatus xmlns=\"DAV:\"><response><href>&xxe;</href></response></multistatus>"_ba
        << QString();
    QTest::newRow("truncated") << multiget.left(multiget.size() * 2 / 3) << QString();
    // Every response is complete here but the root is never closed, and the body is still refused
    // whole.
    QTest::newRow("truncated after the last response")
        << multiget.left(multiget.lastIndexOf("</multistatus>")) << QString();
    // A second element after the root makes the body refused even though the multistatus itself is
    // whole.
    QTest::newRow("junk after the root") << multiget + "<more/>" << QString();
    QTest::newRow("nested too deep") << nested(100) << u"too deep"_s;
    QTest::newRow("mismatched tags")
        << "<multistatus xmlns=\"DAV:\"><response></href></multistatus>"_ba << QString();
}

void MultistatusTest::refuses()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, why);

    QString error;
    QVERIFY(!parseMultistatus(body, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(why), qPrintable(error));
    // Still reads a sound body afterwards (no state left over).
    QVERIFY(parseMultistatus(fixture(u"radicale-sync2.xml"_s)));
}

QTEST_GUILESS_MAIN(MultistatusTest)
#include "tst_multistatus.moc"
