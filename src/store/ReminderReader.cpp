#include "store/ReminderReader.h"

#include "store/StoreLogging.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <simdjson.h>
#include <string_view>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

using namespace Qt::StringLiterals;

namespace {

namespace od = simdjson::ondemand;
using Rejection = ReminderReader::Rejection;
using Reason = ReminderReader::Rejection::Reason;

// Arrays and objects nested in one another, the top-level array included. Qt's reader has the
// same bound; deeper nesting is rejected rather than risking the stack on a hostile file.
constexpr int kMaxDepth = 1024;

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

char16_t unit(QChar c)
{
    return c.unicode();
}

char16_t unit(char c)
{
    return static_cast<unsigned char>(c);
}

// `Text` is QStringView, or std::string_view for an id written without escapes.
template <typename Text> std::optional<QUuid> parseUuid(Text text)
{
    if (text.size() != 36)
        return std::nullopt;
    std::array<char, 16> bytes {};
    int nibble = 0;
    for (size_t i = 0; i < 36; ++i) {
        const char16_t c = unit(text[i]);
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return std::nullopt;
            continue;
        }
        const int v = c < 0x80 ? hexValue(static_cast<char>(c)) : -1;
        if (v < 0)
            return std::nullopt;
        bytes[static_cast<size_t>(nibble / 2)] = static_cast<char>(
            bytes[static_cast<size_t>(nibble / 2)] | (nibble % 2 == 0 ? v << 4 : v));
        ++nibble;
    }
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), 16));
}

// The closing quote of the string whose opening quote is just before `p`, or null.
const char *closingQuote(const char *p, const char *end)
{
    for (const char *q = p;; ++q) {
        q = static_cast<const char *>(std::memchr(q, '"', size_t(end - q)));
        if (!q)
            return nullptr;
        // Escaped when an odd number of backslashes stands before it.
        const char *b = q;
        while (b > p && b[-1] == '\\')
            --b;
        if ((q - b) % 2 == 0)
            return q;
    }
}

// The string whose opening quote is just before `p`. simdjson has checked that the whole input
// is UTF-8 without raw control characters and that every string ends; the escapes are decoded
// and checked here, because simdjson decodes into UTF-8 and so refuses an escaped lone
// surrogate: valid JSON, which our writer writes for a text that holds one and Qt's reader
// keeps as it is. `utf8` is stateless and keeps an initial U+FEFF: QString::fromUtf8 would
// drop it as a byte order mark, but inside a text it is a character like any other.
std::optional<QString> decodeString(const char *p, const char *end, QStringDecoder &utf8)
{
    const char *close = closingQuote(p, end);
    if (!close)
        return std::nullopt;
    // UTF-8 never has fewer bytes than UTF-16 has units: one allocation.
    QString out(close - p, Qt::Uninitialized);
    QChar *w = out.data();
    for (;;) {
        const auto *escape = static_cast<const char *>(std::memchr(p, '\\', size_t(close - p)));
        const char *segmentEnd = escape ? escape : close;
        w = utf8.appendToBuffer(w, QByteArrayView(p, segmentEnd));
        if (!escape) {
            out.truncate(w - out.constData());
            return out;
        }
        const char e = escape[1];
        p = escape + 2;
        switch (e) {
        case '"':
        case '\\':
        case '/':
            *w++ = QLatin1Char(e);
            break;
        case 'b':
            *w++ = u'\b';
            break;
        case 'f':
            *w++ = u'\f';
            break;
        case 'n':
            *w++ = u'\n';
            break;
        case 'r':
            *w++ = u'\r';
            break;
        case 't':
            *w++ = u'\t';
            break;
        case 'u': {
            if (close - p < 4)
                return std::nullopt;
            int value = 0;
            for (int i = 0; i < 4; ++i) {
                const int v = hexValue(p[i]);
                if (v < 0)
                    return std::nullopt;
                value = value * 16 + v;
            }
            p += 4;
            // UTF-16 code units as they are: an escaped pair forms its character, and a lone
            // surrogate survives to be written escaped again.
            *w++ = QChar(static_cast<char16_t>(value));
            break;
        }
        default:
            return std::nullopt;
        }
    }
}

std::string_view trimmedToken(std::string_view token)
{
    while (!token.empty()
        && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n'
            || token.back() == '\r'))
        token.remove_suffix(1);
    return token;
}

// The JSON number grammar (RFC 8259, section 6).
bool isJsonNumber(std::string_view token)
{
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9')
            ++i;
        return i > start;
    };
    if (i < token.size() && token[i] == '-')
        ++i;
    if (i < token.size() && token[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < token.size() && token[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == token.size();
}

// For a JSON number too small or too large for a double: whether it is too small, from the
// power of ten of its first significant digit.
bool underflows(std::string_view number)
{
    qint64 integerDigits = 0;
    qint64 firstSignificant = -1;
    qint64 index = 0;
    bool point = false;
    size_t i = number.front() == '-' ? 1 : 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        if (number[i] == '.') {
            point = true;
            continue;
        }
        if (!point)
            ++integerDigits;
        if (number[i] != '0' && firstSignificant < 0)
            firstSignificant = index;
        ++index;
    }
    qint64 exponent = 0;
    if (i < number.size()) {
        const bool negative = number[++i] == '-';
        if (number[i] == '-' || number[i] == '+')
            ++i;
        // Saturates far beyond any double, and far below overflowing.
        for (; i < number.size(); ++i)
            exponent = std::min<qint64>(exponent * 10 + (number[i] - '0'), qint64(1) << 40);
        if (negative)
            exponent = -exponent;
    }
    return integerDigits - 1 - firstSignificant + exponent < 0;
}

// A date: a JSON number within a double's range; one too small for a double reads as 0.
// std::from_chars, not simdjson: the On-Demand reader of simdjson 3.0.1 (Debian 12) converts
// some numbers with more than 19 digits wrongly (0.56666666666666666666666 reads as 1.1e-6).
std::optional<double> dateValue(std::string_view token)
{
    token = trimmedToken(token);
    if (!isJsonNumber(token))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error == std::errc::result_out_of_range && underflows(token))
        return token.front() == '-' ? -0.0 : 0.0;
    if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The store document on top of simdjson's On-Demand reader, which parses only what it is asked
// for: every value, ignored ones included, is visited, so that anything that is not JSON is
// rejected wherever it stands.
class DocumentReader
{
public:
    DocumentReader(const char *begin, const char *end)
        : m_begin(begin)
        , m_end(end)
    { }

    std::variant<ReminderList, Rejection> read(od::document &document)
    {
        od::array array;
        if (const auto error = document.get_array().get(array))
            return reject(error == simdjson::INCORRECT_TYPE ? Reason::NotAnArray : Reason::NotJson);
        ReminderList list;
        for (auto element : array) {
            if (element.error())
                return reject(Reason::NotJson);
            std::optional<Rejection> rejection = reminder(element.value_unsafe(), list);
            if (rejection)
                return *rejection;
        }
        // A second value after the array.
        const char *rest = nullptr;
        if (document.current_location().get(rest) == simdjson::SUCCESS)
            return reject(Reason::NotJson);
        return list;
    }

private:
    enum class Member { Id, Text, Date, Repeat, Zone, Acknowledged, Alerts, Ring, Other };

    static Rejection reject(Reason reason, qsizetype offset = -1) { return { reason, offset }; }

    // `raw` is just after the opening quote of a member name.
    std::optional<Member> member(const char *raw)
    {
        const auto is = [&](std::string_view name) {
            return m_end - raw > qsizetype(name.size())
                && std::memcmp(raw, name.data(), name.size()) == 0 && raw[name.size()] == '"';
        };
        if (is("id"))
            return Member::Id;
        if (is("text"))
            return Member::Text;
        if (is("date"))
            return Member::Date;
        if (is("repeat"))
            return Member::Repeat;
        if (is("zone"))
            return Member::Zone;
        if (is("acknowledged"))
            return Member::Acknowledged;
        if (is("alerts"))
            return Member::Alerts;
        if (is("ringUntilResponse"))
            return Member::Ring;
        // Other names, and the three written with escapes.
        const std::optional<QString> name = decodeString(raw, m_end, m_utf8);
        if (!name)
            return std::nullopt;
        if (*name == "id"_L1)
            return Member::Id;
        if (*name == "text"_L1)
            return Member::Text;
        if (*name == "date"_L1)
            return Member::Date;
        if (*name == "repeat"_L1)
            return Member::Repeat;
        if (*name == "zone"_L1)
            return Member::Zone;
        if (*name == "acknowledged"_L1)
            return Member::Acknowledged;
        if (*name == "alerts"_L1)
            return Member::Alerts;
        if (*name == "ringUntilResponse"_L1)
            return Member::Ring;
        return Member::Other;
    }

    // A string value: its text, or why not.
    std::variant<QString, Reason> string(od::value value)
    {
        od::raw_json_string raw;
        if (const auto error = value.get_raw_json_string().get(raw))
            return error == simdjson::INCORRECT_TYPE ? Reason::WrongType : Reason::NotJson;
        std::optional<QString> text = decodeString(raw.raw(), m_end, m_utf8);
        if (!text)
            return Reason::NotJson;
        return std::move(*text);
    }

    // An id value: the UUID, or why not.
    std::variant<QUuid, Reason> uuid(od::value value)
    {
        od::raw_json_string raw;
        if (const auto error = value.get_raw_json_string().get(raw))
            return error == simdjson::INCORRECT_TYPE ? Reason::WrongType : Reason::NotJson;
        // Ids are written without escapes: read in place, without a QString.
        const std::string_view plain(raw.raw(), size_t(std::min<qsizetype>(37, m_end - raw.raw())));
        std::optional<QUuid> id;
        if (plain.size() == 37 && plain[36] == '"' && plain.find('\\') == std::string_view::npos) {
            id = parseUuid(plain.substr(0, 36));
        } else {
            const std::optional<QString> text = decodeString(raw.raw(), m_end, m_utf8);
            if (!text)
                return Reason::NotJson;
            id = parseUuid(QStringView(*text));
        }
        if (!id)
            return Reason::BadId;
        return *id;
    }

    std::optional<Rejection> reminder(od::value element, ReminderList &list)
    {
        od::object object;
        if (const auto error = element.get_object().get(object))
            return reject(
                error == simdjson::INCORRECT_TYPE ? Reason::NotAnObject : Reason::NotJson);
        std::optional<QUuid> id;
        std::optional<QString> text;
        std::optional<double> date;
        std::array<bool, 3> seen {};
        // The repeat members are optional and never reject the file: a rule that cannot be read
        // here (not a string, repeated) leaves the reminder one-shot, as an older reader sees it.
        std::optional<QString> repeat;
        std::optional<QString> zone;
        bool repeatUnreadable = false;
        // Optional too: one that is no number in a date's range, or repeated, is left out.
        std::optional<double> acknowledged;
        bool acknowledgedUnreadable = false;
        std::optional<QList<int>> alerts;
        std::optional<bool> ring;
        // A bad value of a known member rejects the file once the object has been read: a
        // repeated member is reported first, because a reader that keeps the last of repeated
        // members would see a valid reminder there.
        std::optional<Reason> bad;
        for (auto field : object) {
            if (field.error())
                return reject(Reason::NotJson);
            od::field &f = field.value_unsafe();
            const char *raw = f.key().raw();
            const std::optional<Member> which = member(raw);
            if (!which)
                return reject(Reason::NotJson);
            od::value value = f.value();
            if (*which == Member::Other) {
                if (std::optional<Reason> reason = ignored(value, 2))
                    return reject(*reason);
                continue;
            }
            if (*which == Member::Acknowledged) {
                od::json_type type;
                if (value.type().get(type))
                    return reject(Reason::NotJson);
                if (type != od::json_type::number) {
                    if (std::optional<Reason> reason = ignored(value, 2))
                        return reject(*reason);
                    acknowledgedUnreadable = true;
                    continue;
                }
                const std::string_view token = value.raw_json_token();
                if (!isJsonNumber(trimmedToken(token)))
                    return reject(Reason::NotJson);
                const std::optional<double> at = dateValue(token);
                acknowledgedUnreadable = acknowledgedUnreadable || acknowledged || !at;
                acknowledged = at;
                continue;
            }
            if (*which == Member::Ring) {
                // Optional: only `true` once makes it ring; anything else leaves it as ever.
                od::json_type type;
                if (value.type().get(type))
                    return reject(Reason::NotJson);
                bool flag = false;
                if (type == od::json_type::boolean) {
                    if (value.get_bool().get(flag))
                        return reject(Reason::NotJson);
                } else if (std::optional<Reason> reason = ignored(value, 2)) {
                    return reject(*reason);
                }
                ring = ring ? std::optional<bool>(false) : std::optional<bool>(flag);
                continue;
            }
            if (*which == Member::Alerts) {
                // Optional as the repeat: what cannot be read leaves the reminder without alerts.
                if (std::optional<Reason> reason = alertsValue(value, alerts))
                    return reject(*reason);
                continue;
            }
            if (*which == Member::Repeat || *which == Member::Zone) {
                std::optional<QString> &slot = *which == Member::Repeat ? repeat : zone;
                od::json_type type;
                if (value.type().get(type))
                    return reject(Reason::NotJson);
                if (type != od::json_type::string) {
                    if (std::optional<Reason> reason = ignored(value, 2))
                        return reject(*reason);
                    repeatUnreadable = true;
                    continue;
                }
                std::variant<QString, Reason> result = string(value);
                if (const Reason *reason = std::get_if<Reason>(&result))
                    return reject(*reason);
                if (slot)
                    repeatUnreadable = true;
                else
                    slot = std::move(std::get<QString>(result));
                continue;
            }
            bool &once = seen[static_cast<size_t>(*which)];
            if (once)
                return reject(Reason::DuplicateMember, raw - 1 - m_begin);
            once = true;
            if (*which == Member::Date) {
                od::json_type type;
                if (value.type().get(type))
                    return reject(Reason::NotJson);
                if (type != od::json_type::number) {
                    bad = bad.value_or(Reason::WrongType);
                } else if (const std::string_view token = value.raw_json_token();
                           !isJsonNumber(trimmedToken(token))) {
                    return reject(Reason::NotJson);
                } else if (!(date = dateValue(token))) {
                    bad = bad.value_or(Reason::DateOutOfRange);
                }
                continue;
            }
            if (*which == Member::Id) {
                std::variant<QUuid, Reason> result = uuid(value);
                if (const Reason *reason = std::get_if<Reason>(&result)) {
                    if (*reason == Reason::NotJson)
                        return reject(*reason);
                    bad = bad.value_or(*reason);
                } else {
                    id = std::get<QUuid>(result);
                }
                continue;
            }
            std::variant<QString, Reason> result = string(value);
            if (const Reason *reason = std::get_if<Reason>(&result)) {
                if (*reason == Reason::NotJson)
                    return reject(*reason);
                bad = bad.value_or(*reason);
            } else {
                text = std::move(std::get<QString>(result));
            }
        }
        if (bad)
            return reject(*bad);
        if (!id || !text || !date)
            return reject(Reason::MissingMember);
        if (repeat && zone && !repeat->isEmpty() && !repeatUnreadable) {
            list.append(Reminder(*id, std::move(*text), *date, std::move(*repeat), zone->toUtf8()));
        } else {
            if (repeat || zone)
                qCWarning(lcStore) << "the repeat of reminder" << uuidText(*id)
                                   << "cannot be read: it is kept once, at its date";
            list.append(Reminder(*id, std::move(*text), *date));
        }
        if (acknowledgedUnreadable)
            qCWarning(lcStore) << "the acknowledgement of reminder" << uuidText(*id)
                               << "cannot be read: it is left out";
        else if (acknowledged)
            list.last() = list.last().acknowledgedAt(*acknowledged);
        if (ring && *ring)
            list.last() = list.constLast().withRingingUntilResponse(true);
        if (alerts && !alerts->isEmpty()) {
            list.last() = list.constLast().withAlerts(*alerts);
            if (list.constLast().alerts().size() != alerts->size())
                qCWarning(lcStore) << "alerts of reminder" << uuidText(*id)
                                   << "out of range or repeated were dropped";
        }
        return std::nullopt;
    }

    // The alerts member: an array of whole seconds before the date. Anything else, or a second
    // occurrence of the member, leaves `alerts` empty with a warning; only what is not JSON
    // rejects the file.
    std::optional<Reason> alertsValue(od::value value, std::optional<QList<int>> &alerts)
    {
        const bool repeated = alerts.has_value();
        alerts = QList<int>();
        od::json_type type;
        if (value.type().get(type))
            return Reason::NotJson;
        bool readable = type == od::json_type::array && !repeated;
        if (!readable) {
            if (std::optional<Reason> reason = ignored(value, 2))
                return reason;
        } else {
            od::array array;
            if (value.get_array().get(array))
                return Reason::NotJson;
            for (auto element : array) {
                if (element.error())
                    return Reason::NotJson;
                od::value item = element.value_unsafe();
                od::json_type itemType;
                if (item.type().get(itemType))
                    return Reason::NotJson;
                if (itemType != od::json_type::number) {
                    if (std::optional<Reason> reason = ignored(item, 3))
                        return reason;
                    readable = false;
                    continue;
                }
                const std::string_view token = trimmedToken(item.raw_json_token());
                if (!isJsonNumber(token))
                    return Reason::NotJson;
                // Whole seconds only: a fraction, an exponent or a sign makes it unreadable.
                int seconds = 0;
                const auto [end, error]
                    = std::from_chars(token.data(), token.data() + token.size(), seconds);
                if (error != std::errc() || end != token.data() + token.size() || token[0] == '-')
                    readable = false;
                else
                    alerts->append(seconds);
            }
        }
        if (!readable) {
            qCWarning(lcStore) << "alerts that cannot be read were left out";
            alerts->clear();
        }
        return std::nullopt;
    }

    // Checks that an ignored value is JSON. `depth` counts the arrays and objects it is in.
    std::optional<Reason> ignored(od::value value, int depth)
    {
        od::json_type type;
        if (value.type().get(type))
            return Reason::NotJson;
        switch (type) {
        case od::json_type::array: {
            if (depth >= kMaxDepth)
                return Reason::TooDeep;
            od::array array;
            if (value.get_array().get(array))
                return Reason::NotJson;
            for (auto element : array) {
                if (element.error())
                    return Reason::NotJson;
                if (std::optional<Reason> reason = ignored(element.value_unsafe(), depth + 1))
                    return reason;
            }
            return std::nullopt;
        }
        case od::json_type::object: {
            if (depth >= kMaxDepth)
                return Reason::TooDeep;
            od::object object;
            if (value.get_object().get(object))
                return Reason::NotJson;
            for (auto field : object) {
                if (field.error())
                    return Reason::NotJson;
                od::field &f = field.value_unsafe();
                if (!decodeString(f.key().raw(), m_end, m_utf8))
                    return Reason::NotJson;
                if (std::optional<Reason> reason = ignored(f.value(), depth + 1))
                    return reason;
            }
            return std::nullopt;
        }
        case od::json_type::string:
            if (std::holds_alternative<Reason>(string(value)))
                return Reason::NotJson;
            return std::nullopt;
        case od::json_type::number:
            // Only its form: a value beyond a double in a member nobody reads is still JSON,
            // and no reason to lose the file.
            if (!isJsonNumber(trimmedToken(value.raw_json_token())))
                return Reason::NotJson;
            return std::nullopt;
        case od::json_type::boolean: {
            bool flag = false;
            if (value.get_bool().get(flag))
                return Reason::NotJson;
            return std::nullopt;
        }
        case od::json_type::null: {
            bool null = false;
            if (value.is_null().get(null) || !null)
                return Reason::NotJson;
            return std::nullopt;
        }
        }
        return Reason::NotJson;
    }

    const char *m_begin;
    const char *m_end;
    QStringDecoder m_utf8 { QStringDecoder::Utf8,
        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom };
};

// `data` holds `size` bytes and can be read up to `capacity`, which leaves simdjson its padding.
std::variant<ReminderList, Rejection> parsePadded(
    od::parser &parser, const char *data, size_t size, size_t capacity)
{
    // A byte order mark is no part of JSON, but some editors write one, and RFC 8259 lets a
    // reader ignore it.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    size_t skip = 0;
    if (size >= bom.size() && std::string_view(data, bom.size()) == bom)
        skip = bom.size();
    const simdjson::padded_string_view json(data + skip, size - skip, capacity - skip);
    od::document document;
    if (parser.iterate(json).get(document))
        return Rejection { Rejection::Reason::NotJson, -1 };
    return DocumentReader(data, data + size).read(document);
}

std::variant<ReminderList, Rejection> parsePadded(const char *data, size_t size, size_t capacity)
{
    od::parser parser;
    return parsePadded(parser, data, size, capacity);
}

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Where each element of the top-level array begins and ends, found by following only strings
// and brackets; nothing is checked here, each element is read on its own by the strict reader.
// simdjson cannot find them: it validates the whole input (UTF-8, strings, structure) before it
// gives any value, so one bad byte or a cut end would hide every entry. An element cut by the
// end of the bytes is listed too, and rejected by its reading. Nothing but an array at the top
// gives no element.
std::vector<QByteArrayView> elements(QByteArrayView bytes)
{
    std::vector<QByteArrayView> found;
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() && isJsonSpace(bytes[i]))
        ++i;
    if (i == bytes.size() || bytes[i] != '[')
        return found;
    qsizetype start = ++i;
    qsizetype depth = 0;
    bool inString = false;
    const auto take = [&](qsizetype end) {
        QByteArrayView element = bytes.sliced(start, end - start);
        while (!element.isEmpty() && isJsonSpace(element.front()))
            element = element.sliced(1);
        if (!element.isEmpty())
            found.push_back(element);
        start = end + 1;
    };
    for (; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        } else if (c == ']' && depth == 0) {
            // The end of the array: what follows it is no entry.
            take(i);
            return found;
        } else if (c == ',' && depth == 0) {
            take(i);
        }
    }
    take(bytes.size());
    return found;
}

} // namespace

std::variant<ReminderList, ReminderReader::Rejection> ReminderReader::parse(QByteArrayView bytes)
{
    const simdjson::padded_string padded(bytes.data(), static_cast<size_t>(bytes.size()));
    return parsePadded(padded.data(), padded.size(), padded.size() + simdjson::SIMDJSON_PADDING);
}

ReminderList ReminderReader::recover(QByteArrayView bytes)
{
    ReminderList list;
    od::parser parser;
    // Each element alone in an array of its own: read by the very rules of a whole document.
    QByteArray one;
    for (const QByteArrayView element : elements(bytes)) {
        one.resize(0);
        one.reserve(element.size() + 2 + qsizetype(simdjson::SIMDJSON_PADDING));
        one.append('[').append(element).append(']');
        std::variant<ReminderList, Rejection> result = parsePadded(parser, one.constData(),
            static_cast<size_t>(one.size()), static_cast<size_t>(one.capacity()));
        if (ReminderList *read = std::get_if<ReminderList>(&result))
            list.append(std::move(*read));
    }
    return list;
}

std::optional<ReminderList> ReminderReader::decode(QByteArrayView bytes)
{
    std::variant<ReminderList, Rejection> result = parse(bytes);
    if (ReminderList *list = std::get_if<ReminderList>(&result))
        return std::move(*list);
    return std::nullopt;
}

std::variant<ReminderList, ReminderReader::Rejection> ReminderReader::parseInPlace(
    QByteArray &bytes)
{
    bytes.reserve(bytes.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    return parsePadded(bytes.constData(), static_cast<size_t>(bytes.size()),
        static_cast<size_t>(bytes.capacity()));
}
