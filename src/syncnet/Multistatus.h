#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

/// One `DAV:response` of a WebDAV multistatus body (RFC 4918), with the properties the CalDAV
/// client asks for. Hrefs are kept as the server wrote them (percent-encoded paths or URLs).
struct DavResponse
{
    QString href;
    /// The HTTP status of the response or of its successful propstat (200, 404, ...); 0 when
    /// none was given.
    int status = 0;
    QByteArray etag;
    /// `C:calendar-data`, as bytes.
    QByteArray calendarData;
    QString displayName;
    /// `D:resourcetype` holds `C:calendar`.
    bool isCalendar = false;
    /// `C:supported-calendar-component-set` names VTODO (true also where the set is absent).
    bool supportsTasks = false;
    /// `D:current-user-principal/D:href`.
    QString principal;
    /// `C:calendar-home-set/D:href`.
    QString calendarHome;
    /// `D:sync-token` asked for as a property (of a collection, in a PROPFIND).
    QString syncToken;
};

struct Multistatus
{
    QList<DavResponse> responses;
    /// `D:sync-token` of a sync-collection report, else the first response's `syncToken`; empty if
    /// none.
    QString syncToken;
};

/// Parses a multistatus body with QXmlStreamReader: namespaces by URI, never by prefix; a DTD,
/// an entity declaration or an external entity refuses the whole body, as does nesting deeper
/// than 64 elements. A property inside a propstat whose status is not 2xx (404 for a property the
/// resource lacks) counts as absent. Nothing (and `error` set) for malformed or refused XML or a
/// root other than `D:multistatus`.
std::optional<Multistatus> parseMultistatus(const QByteArray &xml, QString *error = nullptr);
