#include "store/ReminderFile.h"

#include "store/StoreLogging.h"
#include "store/TimePoint.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Extra members may hold nested values; deeper nesting than this is rejected rather than
// risking the stack on a hostile file.
constexpr int kMaxDepth = 256;

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const unsigned char *p, const unsigned char *end)
{
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        } else {
            return false;
        }
        if (end - p < length)
            return false;
        if (p[1] < lo || p[1] > hi)
            return false;
        for (int i = 2; i < length; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        }
        p += length;
    }
    return true;
}

// Already validated UTF-8 to UTF-16. QString::fromUtf8 would drop a U+FEFF at the start of its
// input as a byte order mark, but inside a text it is a character like any other.
QString decodeUtf8(const char *chars, qsizetype length)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(chars, length));
}

std::optional<QUuid> parseUuid(QByteArrayView text)
{
    if (text.size() != 36)
        return std::nullopt;
    std::array<char, 16> bytes {};
    int nibble = 0;
    for (qsizetype i = 0; i < 36; ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return std::nullopt;
            continue;
        }
        const int v = hexValue(c);
        if (v < 0)
            return std::nullopt;
        bytes[static_cast<size_t>(nibble / 2)] = static_cast<char>(
            bytes[static_cast<size_t>(nibble / 2)] | (nibble % 2 == 0 ? v << 4 : v));
        ++nibble;
    }
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), 16));
}

// A strict JSON reader for exactly the store document; faster than building a QJsonDocument
// and able to reject what QJsonDocument quietly accepts (duplicate members).
class Reader
{
public:
    explicit Reader(QByteArrayView bytes)
        : m_p(reinterpret_cast<const unsigned char *>(bytes.data()))
        , m_end(m_p + bytes.size())
    { }

    std::optional<ReminderList> document()
    {
        ReminderList list;
        skipSpace();
        if (!take('['))
            return std::nullopt;
        skipSpace();
        if (!take(']')) {
            for (;;) {
                std::optional<Reminder> reminder = object();
                if (!reminder)
                    return std::nullopt;
                list.append(std::move(*reminder));
                skipSpace();
                if (take(','))
                    continue;
                if (take(']'))
                    break;
                return std::nullopt;
            }
        }
        skipSpace();
        if (m_p != m_end)
            return std::nullopt;
        return list;
    }

private:
    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    bool take(char c)
    {
        if (m_p < m_end && *m_p == static_cast<unsigned char>(c)) {
            ++m_p;
            return true;
        }
        return false;
    }

    bool takeWord(const char *word)
    {
        const size_t n = std::strlen(word);
        if (static_cast<size_t>(m_end - m_p) < n || std::memcmp(m_p, word, n) != 0)
            return false;
        m_p += n;
        return true;
    }

    // One reminder object; whitespace before it is already skipped.
    std::optional<Reminder> object()
    {
        if (!take('{'))
            return std::nullopt;
        std::optional<QUuid> id;
        std::optional<QString> text;
        std::optional<double> date;
        QVarLengthArray<QString, 2> otherNames;
        skipSpace();
        if (take('}'))
            return std::nullopt;
        for (;;) {
            skipSpace();
            QString name;
            if (!string(&name))
                return std::nullopt;
            skipSpace();
            if (!take(':'))
                return std::nullopt;
            skipSpace();
            if (name == "id"_L1) {
                QString value;
                if (id || !string(&value))
                    return std::nullopt;
                // Characters outside Latin-1 become '?', which is no hexadecimal digit.
                id = parseUuid(value.toLatin1());
                if (!id)
                    return std::nullopt;
            } else if (name == "text"_L1) {
                QString value;
                if (text || !string(&value))
                    return std::nullopt;
                text = std::move(value);
            } else if (name == "date"_L1) {
                if (date)
                    return std::nullopt;
                date = number();
                if (!date)
                    return std::nullopt;
            } else {
                if (otherNames.contains(name))
                    return std::nullopt;
                otherNames.append(std::move(name));
                if (!skipValue(1))
                    return std::nullopt;
            }
            skipSpace();
            if (take(','))
                continue;
            if (take('}'))
                break;
            return std::nullopt;
        }
        if (!id || !text || !date)
            return std::nullopt;
        return Reminder(*id, std::move(*text), *date);
    }

    // A string token, decoded into `out`.
    bool string(QString *out)
    {
        if (!take('"'))
            return false;
        const unsigned char *segment = m_p;
        bool nonAscii = false;
        bool escaped = false;
        QString result;
        auto flush = [&]() {
            if (nonAscii && !isValidUtf8(segment, m_p))
                return false;
            const auto *chars = reinterpret_cast<const char *>(segment);
            if (nonAscii)
                result.append(decodeUtf8(chars, m_p - segment));
            else
                result.append(QLatin1StringView(chars, m_p - segment));
            nonAscii = false;
            return true;
        };
        for (;;) {
            if (m_p >= m_end)
                return false;
            const unsigned char c = *m_p;
            if (c == '"') {
                if (!escaped) {
                    if (nonAscii && !isValidUtf8(segment, m_p))
                        return false;
                    const auto *chars = reinterpret_cast<const char *>(segment);
                    const qsizetype length = m_p - segment;
                    *out = nonAscii ? decodeUtf8(chars, length)
                                    : QString::fromLatin1(chars, length);
                } else {
                    if (!flush())
                        return false;
                    *out = std::move(result);
                }
                ++m_p;
                return true;
            }
            if (c == '\\') {
                if (!flush())
                    return false;
                escaped = true;
                ++m_p;
                if (m_p >= m_end)
                    return false;
                const unsigned char e = *m_p++;
                switch (e) {
                case '"':
                    result.append(u'"');
                    break;
                case '\\':
                    result.append(u'\\');
                    break;
                case '/':
                    result.append(u'/');
                    break;
                case 'b':
                    result.append(u'\b');
                    break;
                case 'f':
                    result.append(u'\f');
                    break;
                case 'n':
                    result.append(u'\n');
                    break;
                case 'r':
                    result.append(u'\r');
                    break;
                case 't':
                    result.append(u'\t');
                    break;
                case 'u': {
                    if (m_end - m_p < 4)
                        return false;
                    int value = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int v = hexValue(static_cast<char>(m_p[i]));
                        if (v < 0)
                            return false;
                        value = value * 16 + v;
                    }
                    m_p += 4;
                    // UTF-16 code units are kept as they are: an escaped pair forms its
                    // character, and a lone surrogate survives to be written escaped again.
                    result.append(QChar(static_cast<char16_t>(value)));
                    break;
                }
                default:
                    return false;
                }
                segment = m_p;
                continue;
            }
            if (c < 0x20)
                return false;
            if (c >= 0x80)
                nonAscii = true;
            ++m_p;
        }
    }

    // Validates the JSON number grammar, then converts; rejects what a double cannot hold.
    std::optional<double> number()
    {
        const unsigned char *start = m_p;
        take('-');
        if (take('0')) {
        } else if (m_p < m_end && *m_p >= '1' && *m_p <= '9') {
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
        } else {
            return std::nullopt;
        }
        if (take('.')) {
            if (!digits())
                return std::nullopt;
        }
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            if (!digits())
                return std::nullopt;
        }
        double value = 0;
        const auto *first = reinterpret_cast<const char *>(start);
        const auto *last = reinterpret_cast<const char *>(m_p);
        const auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || ptr != last || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

    bool digits()
    {
        const unsigned char *start = m_p;
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
            ++m_p;
        return m_p != start;
    }

    // Any JSON value of an ignored member; whitespace before it is already skipped.
    bool skipValue(int depth)
    {
        if (m_p >= m_end)
            return false;
        switch (*m_p) {
        case '"': {
            QString ignored;
            return string(&ignored);
        }
        case 't':
            return takeWord("true");
        case 'f':
            return takeWord("false");
        case 'n':
            return takeWord("null");
        case '[': {
            if (depth >= kMaxDepth)
                return false;
            ++m_p;
            skipSpace();
            if (take(']'))
                return true;
            for (;;) {
                skipSpace();
                if (!skipValue(depth + 1))
                    return false;
                skipSpace();
                if (take(','))
                    continue;
                return take(']');
            }
        }
        case '{': {
            if (depth >= kMaxDepth)
                return false;
            ++m_p;
            skipSpace();
            if (take('}'))
                return true;
            QVarLengthArray<QString, 4> names;
            for (;;) {
                skipSpace();
                QString name;
                if (!string(&name) || names.contains(name))
                    return false;
                names.append(std::move(name));
                skipSpace();
                if (!take(':'))
                    return false;
                skipSpace();
                if (!skipValue(depth + 1))
                    return false;
                skipSpace();
                if (take(','))
                    continue;
                return take('}');
            }
        }
        default:
            return number().has_value();
        }
    }

    const unsigned char *m_p;
    const unsigned char *m_end;
};

void appendHex(char *&w, quint64 value, int digitCount)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    for (int shift = (digitCount - 1) * 4; shift >= 0; shift -= 4)
        *w++ = digits[(value >> shift) & 0xF];
}

void appendUuid(char *&w, const QUuid &id)
{
    appendHex(w, id.data1, 8);
    *w++ = '-';
    appendHex(w, id.data2, 4);
    *w++ = '-';
    appendHex(w, id.data3, 4);
    *w++ = '-';
    appendHex(w, static_cast<quint64>(id.data4[0]) << 8 | id.data4[1], 4);
    *w++ = '-';
    quint64 node = 0;
    for (int i = 2; i < 8; ++i)
        node = node << 8 | id.data4[i];
    appendHex(w, node, 12);
}

void appendEscapedUnit(char *&w, char16_t u)
{
    static constexpr char digits[] = "0123456789abcdef";
    *w++ = '\\';
    *w++ = 'u';
    *w++ = digits[(u >> 12) & 0xF];
    *w++ = digits[(u >> 8) & 0xF];
    *w++ = digits[(u >> 4) & 0xF];
    *w++ = digits[u & 0xF];
}

// Bytes appendText() writes for a UTF-16 unit below 0x80: 1 for most, 2 or 6 for escapes.
constexpr std::array<unsigned char, 128> kAsciiWidth = [] {
    std::array<unsigned char, 128> width {};
    for (int c = 0; c < 128; ++c)
        width[c] = c < 0x20 ? 6 : 1;
    width['"'] = width['\\'] = width['/'] = 2;
    width['\b'] = width['\f'] = width['\n'] = width['\r'] = width['\t'] = 2;
    return width;
}();

#ifdef __SSE2__
// Copies the leading run of characters that need no escape, eight UTF-16 units at a time.
void copyPlainRun(char *&w, const char16_t *&p, const char16_t *end)
{
    const __m128i space = _mm_set1_epi16(0x20);
    const __m128i del = _mm_set1_epi16(0x7F);
    const __m128i quote = _mm_set1_epi16('"');
    const __m128i backslash = _mm_set1_epi16('\\');
    const __m128i solidus = _mm_set1_epi16('/');
    while (end - p >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // Signed compares: units from 0x8000 count as negative, so "below space" catches them.
        __m128i special = _mm_or_si128(_mm_cmplt_epi16(v, space), _mm_cmpgt_epi16(v, del));
        special = _mm_or_si128(special, _mm_cmpeq_epi16(v, quote));
        special = _mm_or_si128(special, _mm_cmpeq_epi16(v, backslash));
        special = _mm_or_si128(special, _mm_cmpeq_epi16(v, solidus));
        if (_mm_movemask_epi8(special) != 0)
            return;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(w), _mm_packus_epi16(v, v));
        w += 8;
        p += 8;
    }
}
#endif

void appendText(char *&w, QStringView text)
{
    const char16_t *p = text.utf16();
    const char16_t *end = p + text.size();
    while (p < end) {
#ifdef __SSE2__
        copyPlainRun(w, p, end);
        if (p == end)
            break;
#endif
        const char16_t c = *p++;
        if (c < 0x80 && kAsciiWidth[c] == 1) {
            *w++ = static_cast<char>(c);
        } else if (c < 0x80) {
            switch (c) {
            case u'"':
                *w++ = '\\';
                *w++ = '"';
                break;
            case u'\\':
                *w++ = '\\';
                *w++ = '\\';
                break;
            case u'/':
                *w++ = '\\';
                *w++ = '/';
                break;
            case u'\b':
                *w++ = '\\';
                *w++ = 'b';
                break;
            case u'\f':
                *w++ = '\\';
                *w++ = 'f';
                break;
            case u'\n':
                *w++ = '\\';
                *w++ = 'n';
                break;
            case u'\r':
                *w++ = '\\';
                *w++ = 'r';
                break;
            case u'\t':
                *w++ = '\\';
                *w++ = 't';
                break;
            default:
                appendEscapedUnit(w, c);
            }
        } else if (c < 0x800) {
            *w++ = static_cast<char>(0xC0 | (c >> 6));
            *w++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
            const char32_t cp = QChar::surrogateToUcs4(c, *p++);
            *w++ = static_cast<char>(0xF0 | (cp >> 18));
            *w++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *w++ = static_cast<char>(0x80 | (cp & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            // A lone surrogate has no UTF-8 form; the escape keeps it exactly.
            appendEscapedUnit(w, c);
        } else {
            *w++ = static_cast<char>(0xE0 | (c >> 12));
            *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *w++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

// Shortest digits that read back to the same double; plain decimals for every calendar date,
// exponent form only where that would take hundreds of digits.
void appendNumber(char *&w, double value)
{
    constexpr int room = 32;
    const double magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    const auto result = std::to_chars(
        w, w + room, value, plain ? std::chars_format::fixed : std::chars_format::scientific);
    w = result.ptr;
}

// Moves whatever is at `from` (a file, a folder, a pipe, a link itself) without ever replacing
// something at `to`, and without QFile::rename's copying fallback, which would read a pipe or
// an endless device.
bool renameWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE)
        == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without RENAME_NOREPLACE: checked, then renamed.
    struct stat status
    {
    };
    if (::lstat(target.constData(), &status) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), target.constData()) == 0;
}

} // namespace

QString ReminderFile::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + u"/Tollo/reminders.json"_s;
}

bool ReminderFile::ensureFolder(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    QDir dir;
    if (dir.exists(folder))
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    if (!dir.mkpath(parent)) {
        qCDebug(lcStore) << "cannot create folder" << parent;
        return false;
    }
    if (!dir.mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        && !dir.exists(folder)) {
        qCDebug(lcStore) << "cannot create folder" << folder;
        return false;
    }
    return true;
}

std::optional<ReminderList> ReminderFile::decode(QByteArrayView bytes)
{
    return Reader(bytes).document();
}

std::optional<QByteArray> ReminderFile::encode(const ReminderList &reminders)
{
    qsizetype worst = 2;
    for (const Reminder &reminder : reminders) {
        if (!std::isfinite(reminder.date()))
            return std::nullopt;
        // Members and punctuation (28), the id (36), at most 32 digits for the date, and six
        // bytes per UTF-16 unit of text (\uXXXX). Pages of the excess are never touched.
        worst += 96 + reminder.text().size() * 6;
    }
    QByteArray out;
    out.resize(worst);
    char *w = out.data();
    *w++ = '[';
    bool first = true;
    for (const Reminder &reminder : reminders) {
        if (!first)
            *w++ = ',';
        first = false;
        constexpr char idKey[] = R"({"id":")";
        constexpr char textKey[] = R"(","text":")";
        constexpr char dateKey[] = R"(","date":)";
        w = std::copy(idKey, idKey + sizeof idKey - 1, w);
        appendUuid(w, reminder.id());
        w = std::copy(textKey, textKey + sizeof textKey - 1, w);
        appendText(w, reminder.text());
        w = std::copy(dateKey, dateKey + sizeof dateKey - 1, w);
        appendNumber(w, reminder.date());
        *w++ = '}';
    }
    *w++ = ']';
    out.truncate(w - out.data());
    return out;
}

std::variant<ReminderList, ReminderFile::LoadError> ReminderFile::load(const QString &path)
{
    // Opened without blocking and checked before reading: a named pipe in its place would hold
    // the start forever, and a link to a device such as /dev/zero would never end.
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return LoadError::Missing;
        qCDebug(lcStore) << "cannot read" << path << qt_error_string(errno);
        return LoadError::Unreadable;
    }
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        qCDebug(lcStore) << "not a regular file" << path;
        return LoadError::Unreadable;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        qCDebug(lcStore) << "cannot read" << path << file.errorString();
        return LoadError::Unreadable;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qCDebug(lcStore) << "cannot read" << path << file.errorString();
        return LoadError::Unreadable;
    }
    std::optional<ReminderList> list = decode(bytes);
    if (!list) {
        qCDebug(lcStore) << "cannot decode" << path;
        return LoadError::Undecodable;
    }
    return std::move(*list);
}

bool ReminderFile::write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCDebug(lcStore) << "cannot write" << path << file.errorString();
        return false;
    }
    // QSaveFile would give a new file the umask's mode and keep an old file's mode; the store
    // is private either way.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The bytes sit in QFile's buffer until the flush, and commit() ignores a failed flush: on a
    // full disk it would put an empty or truncated file in place of the store.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        qCDebug(lcStore) << "cannot write" << path << file.errorString();
        return false;
    }
    return true;
}

std::optional<QString> ReminderFile::keepAside(const QString &path, double unixSeconds)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return QString();
    const QDateTime when = QDateTime::fromSecsSinceEpoch(
        TimePoints::saturatingTruncate(std::floor(unixSeconds)), Qt::UTC);
    const QString stamp = when.isValid() ? when.toString(u"yyyyMMdd'T'HHmmss'Z'"_s) : u"unknown"_s;
    const QString base = path + u".unreadable-"_s + stamp;
    for (int n = 1; n < 1000; ++n) {
        const QString target = n == 1 ? base : base + u'-' + QString::number(n);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        if (renameWithoutReplacing(path, target))
            return target;
        if (errno != EEXIST) {
            qCDebug(lcStore) << "cannot keep" << path << "aside as" << target
                             << qt_error_string(errno);
            return std::nullopt;
        }
    }
    return std::nullopt;
}
