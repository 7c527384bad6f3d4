#include "time/TimeContext.h"

#include <memory>
#include <string>
#include <sys/stat.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>
#include <unistd.h>

namespace {

// Everything the host zone is detected from: TZ, and the link or file /etc/localtime.
QByteArray hostZoneSource()
{
    QByteArray source = qEnvironmentVariableIsSet("TZ") ? "TZ=" + qgetenv("TZ") : "no TZ";
    char target[4096];
    const ssize_t length = ::readlink("/etc/localtime", target, sizeof target);
    if (length > 0)
        source += "\nlink " + QByteArray(target, length);
    struct stat info;
    if (::stat("/etc/localtime", &info) == 0) {
        source += "\nfile " + QByteArray::number(info.st_dev) + ' '
            + QByteArray::number(info.st_ino) + ' ' + QByteArray::number(info.st_size) + ' '
            + QByteArray::number(info.st_mtim.tv_sec) + '.'
            + QByteArray::number(info.st_mtim.tv_nsec);
    }
    return source;
}

QByteArray detectHostTimeZoneId()
{
    // detectHostTimeZone() looks at TZ and /etc/localtime again on every call, unlike
    // TimeZone::createDefault(), which keeps the zone it found first.
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    if (zone)
        zone->getID(id);
    std::string utf8;
    id.toUTF8String(utf8);
    // An empty TZ means UTC to the C library; ICU reports it as unknown.
    if (utf8.empty() || utf8 == "Etc/Unknown")
        return QByteArrayLiteral("UTC");
    return QByteArray::fromStdString(utf8);
}

// Where /etc/localtime is a copy rather than a link, ICU finds the zone by comparing it with
// every file under /usr/share/zoneinfo, which takes milliseconds; the context is asked for on
// every tick, so the answer is kept until TZ or that file changes.
QByteArray hostTimeZoneId()
{
    thread_local QByteArray lastSource;
    thread_local QByteArray lastId;
    QByteArray source = hostZoneSource();
    if (lastId.isEmpty() || source != lastSource) {
        lastId = detectHostTimeZoneId();
        lastSource = std::move(source);
    }
    return lastId;
}

// The POSIX precedence for the category LC_TIME.
QByteArray posixTimeLocale()
{
    for (const char *variable : { "LC_ALL", "LC_TIME", "LANG" }) {
        QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

// "de_DE.UTF-8" → "de_DE", "sr_RS@latin" → "sr_Latn_RS", "C" and "POSIX" → "en_US_POSIX".
QByteArray icuLocaleName(const QByteArray &posix)
{
    QByteArray name = posix;
    QByteArray modifier;
    if (const qsizetype at = name.indexOf('@'); at >= 0) {
        modifier = name.mid(at + 1).toLower();
        name.truncate(at);
    }
    if (const qsizetype dot = name.indexOf('.'); dot >= 0)
        name.truncate(dot);
    if (name.isEmpty() || name == "C" || name == "POSIX")
        return QByteArrayLiteral("en_US_POSIX");

    const char *script = modifier == "latin" ? "Latn"
        : modifier == "cyrillic"             ? "Cyrl"
        : modifier == "devanagari"           ? "Deva"
                                             : nullptr;
    if (script) {
        const qsizetype underscore = name.indexOf('_');
        const QByteArray language = underscore < 0 ? name : name.left(underscore);
        const QByteArray region = underscore < 0 ? QByteArray() : name.mid(underscore);
        name = language + '_' + script + region;
    }

    const icu::Locale locale = icu::Locale::createCanonical(name.constData());
    if (locale.isBogus())
        return QByteArrayLiteral("en_US_POSIX");
    return QByteArray(locale.getName());
}

} // namespace

TimeContext TimeContext::system()
{
    return TimeContext { hostTimeZoneId(), icuLocaleName(posixTimeLocale()) };
}
