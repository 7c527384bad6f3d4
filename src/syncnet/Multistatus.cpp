/*
 * Turns a WebDAV multistatus body into a Multistatus by recursive descent over QXmlStreamReader
 * tokens. document finds the root, multistatus gathers responses and a report-level token,
 * response and propstat merge properties into one DavResponse, and prop reads each known property.
 * Every step pulls tokens through next, which also counts depth and refuses DTDs and entity
 * references, so all steps share one reader, one depth and one recorded failure. Each step returns
 * false on failure, the false propagates up without reading further, and parse hands back the
 * failure text.
 */
#include "syncnet/Multistatus.h"

#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// Real answers nest six elements deep (multistatus, response, propstat, prop, a component set,
// comp); far deeper is an attack on the reader's stack, or no CalDAV answer.
constexpr int kMaxDepth = 64;

// Compared against namespaceUri in is, so `D:`, `d:` or a default namespace all match the same
// element.
constexpr QStringView kDav = u"DAV:";
constexpr QStringView kCalDav = u"urn:ietf:params:xml:ns:caldav";

// "HTTP/1.1 404 Not Found" gives 404; 0 for anything else.
int statusCode(QStringView line)
{
    line = line.trimmed();
    const qsizetype space = line.indexOf(u' ');
    if (space < 0)
        return 0;
    // After the first space, at most four characters are taken and trimmed: "HTTP/1.1 207
    // Multi-Status" gives "207 ", then "207"; "HTTP/1.1 2070" gives "2070", which is four long and
    // so yields 0.
    const QStringView code = line.mid(space + 1).left(4).trimmed();
    if (code.size() != 3)
        return 0;
    bool ok = false;
    const int value = code.toInt(&ok);
    return ok && value >= 100 && value <= 599 ? value : 0;
}

bool isSuccess(int status)
{
    return status >= 200 && status < 300;
}

// The properties of one propstat, applied to the response only where its status is a success.
struct Properties
{
    // Each optional stays empty unless its element appeared, so apply overwrites only what this
    // propstat named and cannot blank a value an earlier successful propstat set.
    std::optional<QByteArray> etag;
    std::optional<QByteArray> calendarData;
    std::optional<QString> displayName;
    bool isCalendar = false;
    std::optional<bool> supportsTasks;
    std::optional<QString> principal;
    std::optional<QString> calendarHome;
    std::optional<QString> syncToken;
};

class Reader
{
public:
    explicit Reader(const QByteArray &xml)
        : m_xml(xml)
    { }

    std::optional<Multistatus> parse(QString *error)
    {
        Multistatus result;
        const bool ok = document(result);
        if (!ok) {
            if (error)
                *error = m_failure;
            return std::nullopt;
        }
        // A PROPFIND asks for the token as a property of the collection.
        if (result.syncToken.isEmpty()) {
            // Runs only when no report-level token was read, so that token always wins; otherwise
            // the first response carrying one is used.
            for (const DavResponse &response : std::as_const(result.responses)) {
                if (!response.syncToken.isEmpty()) {
                    result.syncToken = response.syncToken;
                    break;
                }
            }
        }
        return result;
    }

private:
    bool fail(const QString &why)
    {
        // Only the first failure is kept. The false returns while unwinding, and the trailing
        // checks in children, text and document, leave it unchanged, so the message names the line
        // where parsing first went wrong.
        if (m_failure.isEmpty())
            m_failure = u"line %1: %2"_s.arg(m_xml.lineNumber()).arg(why);
        return false;
    }

    // The next token; false at a refusal, an error or the end.
    bool next()
    {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::DTD:
            // Entity declarations (billion laughs, external entities) come with a DTD: none is
            // read at all.
            return fail(u"a document type declaration is refused"_s);
        case QXmlStreamReader::EntityReference:
            return fail(u"an entity reference is refused"_s);
        case QXmlStreamReader::StartElement:
            // Depth rises at each start and falls at each end, so a 65th nested element fails here
            // before any step sees it.
            if (++m_depth > kMaxDepth)
                return fail(u"elements nested too deep"_s);
            return true;
        case QXmlStreamReader::EndElement:
            --m_depth;
            return true;
        case QXmlStreamReader::Invalid:
            return fail(m_xml.errorString());
        // Returns false without setting a failure, so callers tell a clean end from an error by
        // whether m_failure is empty.
        case QXmlStreamReader::EndDocument:
            return false;
        default:
            return true;
        }
    }

    bool is(QStringView ns, QStringView name) const
    {
        return m_xml.namespaceUri() == ns && m_xml.name() == name;
    }

    // Runs `child` for each child element of the current one, until its end.
    template <typename Child> bool children(Child child)
    {
        // Called with the current token on a start element. Each nested start is handed to child,
        // which must consume through its own end (by skip, text or children), so the first end
        // element seen here is the parent's own.
        while (next()) {
            if (m_xml.isEndElement())
                return true;
            if (m_xml.isStartElement() && !child())
                return false;
        }
        // The stream stopped before the parent's end: an existing failure is kept, otherwise the
        // body is reported as cut short.
        return m_failure.isEmpty() ? fail(u"the body ends inside an element"_s) : false;
    }

    bool skip()
    {
        // The recursion is bounded, since next fails once depth passes kMaxDepth.
        return children([this] { return skip(); });
    }

    // The text of the current element; child elements (which none of ours has) are skipped.
    bool text(QString *out)
    {
        // Character pieces are concatenated, and nested elements are skipped without contributing
        // text: `<a>x<b>y</b>z</a>` gives "xz".
        QString collected;
        while (next()) {
            if (m_xml.isEndElement()) {
                *out = std::move(collected);
                return true;
            }
            if (m_xml.isCharacters())
                collected += m_xml.text();
            else if (m_xml.isStartElement() && !skip())
                return false;
        }
        return m_failure.isEmpty() ? fail(u"the body ends inside an element"_s) : false;
    }

    // The first DAV:href inside the current element.
    bool href(std::optional<QString> *out)
    {
        return children([this, out] {
            // Only the first href is read and trimmed; later ones and other children are skipped,
            // and with none the output stays empty.
            if (!is(kDav, u"href") || out->has_value())
                return skip();
            QString value;
            if (!text(&value))
                return false;
            *out = value.trimmed();
            return true;
        });
    }

    bool document(Multistatus &result)
    {
        while (next()) {
            // Tokens before the root, such as whitespace, comments or processing instructions, are
            // passed over.
            if (!m_xml.isStartElement())
                continue;
            if (!is(kDav, u"multistatus"))
                return fail(u"the root is not a DAV multistatus"_s);
            if (!multistatus(result))
                return false;
            // Whatever follows the root must still be well-formed.
            while (next()) { }
            // A failure in trailing content still rejects the body, even though result is already
            // complete.
            return m_failure.isEmpty();
        }
        return m_failure.isEmpty() ? fail(u"no root element"_s) : false;
    }

    bool multistatus(Multistatus &result)
    {
        return children([this, &result] {
            // Unknown children, such as a response description, fall through to skip.
            if (is(kDav, u"response")) {
                DavResponse response;
                if (!this->response(response))
                    return false;
                result.responses.append(std::move(response));
                return true;
            }
            // The report-level token, as a sync-collection report sends it, outside any response.
            if (is(kDav, u"sync-token")) {
                QString token;
                if (!text(&token))
                    return false;
                result.syncToken = token.trimmed();
                return true;
            }
            return skip();
        });
    }

    bool response(DavResponse &response)
    {
        // Where the collection names no component set, it takes every component.
        response.supportsTasks = true;
        std::optional<QString> href;
        // Set from the response's own status line, which a response without propstats carries (a
        // 404 for a removed member in a sync report).
        int ownStatus = 0;
        int firstSuccess = 0;
        int firstPropstat = 0;
        const bool ok = children([&] {
            if (is(kDav, u"href")) {
                QString value;
                if (!text(&value))
                    return false;
                // A second href in the same response is read but dropped.
                if (!href)
                    href = value.trimmed();
                return true;
            }
            if (is(kDav, u"status")) {
                QString line;
                if (!text(&line))
                    return false;
                ownStatus = statusCode(line);
                return true;
            }
            if (is(kDav, u"propstat")) {
                int status = 0;
                if (!propstat(response, &status))
                    return false;
                // A status line statusCode cannot read gives 0, which leaves these unset so a
                // later propstat can still fill them.
                if (!firstPropstat)
                    firstPropstat = status;
                if (!firstSuccess && isSuccess(status))
                    firstSuccess = status;
                return true;
            }
            return skip();
        });
        if (!ok)
            return false;
        response.href = href.value_or(QString());
        // Precedence is own status, then first successful propstat, then first propstat. With
        // propstats 404 then 200 and no own status the result is 200; with only a 404 propstat it
        // is 404; with none it is 0.
        response.status = ownStatus ? ownStatus : (firstSuccess ? firstSuccess : firstPropstat);
        return true;
    }

    bool propstat(DavResponse &response, int *status)
    {
        Properties properties;
        std::optional<int> given;
        const bool ok = children([&] {
            if (is(kDav, u"prop"))
                return prop(properties);
            if (is(kDav, u"status")) {
                QString line;
                if (!text(&line))
                    return false;
                given = statusCode(line);
                return true;
            }
            return skip();
        });
        if (!ok)
            return false;
        // A propstat must name its status; one that does not is taken as found.
        *status = given.value_or(200);
        // Properties of a failed propstat are dropped whole, so a 404 for displayname leaves the
        // response's name as it was.
        if (isSuccess(*status))
            apply(properties, response);
        return true;
    }

    void apply(const Properties &properties, DavResponse &response)
    {
        if (properties.etag)
            response.etag = *properties.etag;
        if (properties.calendarData)
            response.calendarData = *properties.calendarData;
        if (properties.displayName)
            response.displayName = *properties.displayName;
        // Combined with OR, so any successful propstat naming the calendar type marks the
        // response; a later one cannot clear it.
        response.isCalendar = response.isCalendar || properties.isCalendar;
        if (properties.supportsTasks)
            response.supportsTasks = *properties.supportsTasks;
        if (properties.principal)
            response.principal = *properties.principal;
        if (properties.calendarHome)
            response.calendarHome = *properties.calendarHome;
        if (properties.syncToken)
            response.syncToken = *properties.syncToken;
    }

    bool prop(Properties &properties)
    {
        return children([&] {
            QString value;
            if (is(kDav, u"getetag")) {
                if (!text(&value))
                    return false;
                // Trimmed of surrounding whitespace but otherwise kept as written, quotes and any
                // weak prefix included.
                properties.etag = value.trimmed().toUtf8();
                return true;
            }
            if (is(kCalDav, u"calendar-data")) {
                if (!text(&value))
                    return false;
                // Not trimmed, unlike the other text values, so the iCalendar text reaches the
                // caller unchanged apart from UTF-8 encoding.
                properties.calendarData = value.toUtf8();
                return true;
            }
            if (is(kDav, u"displayname")) {
                if (!text(&value))
                    return false;
                properties.displayName = value.trimmed();
                return true;
            }
            if (is(kDav, u"sync-token")) {
                if (!text(&value))
                    return false;
                properties.syncToken = value.trimmed();
                return true;
            }
            if (is(kDav, u"resourcetype")) {
                // Any CalDAV calendar child marks the resource; other types such as DAV:collection
                // are skipped.
                return children([&] {
                    if (is(kCalDav, u"calendar"))
                        properties.isCalendar = true;
                    return skip();
                });
            }
            if (is(kDav, u"current-user-principal"))
                return href(&properties.principal);
            if (is(kCalDav, u"calendar-home-set"))
                return href(&properties.calendarHome);
            if (is(kCalDav, u"supported-calendar-component-set")) {
                // Once a set is present, tasks count as supported only if some comp names VTODO in
                // any case: a set with only VEVENT gives false. Without the set the true from
                // response stays.
                properties.supportsTasks = false;
                return children([&] {
                    if (is(kCalDav, u"comp")
                        && m_xml.attributes().value(u"name"_s).trimmed().compare(
                               u"VTODO", Qt::CaseInsensitive)
                            == 0)
                        properties.supportsTasks = true;
                    return skip();
                });
            }
            return skip();
        });
    }

    // Reads directly from the body given to the constructor.
    QXmlStreamReader m_xml;
    int m_depth = 0;
    QString m_failure;
};

} // namespace

std::optional<Multistatus> parseMultistatus(const QByteArray &xml, QString *error)
{
    // Each call builds a fresh Reader, so no depth, failure or token carries over between bodies.
    return Reader(xml).parse(error);
}
