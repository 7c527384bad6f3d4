#include "store/ReminderWriter.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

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
        const int mask = _mm_movemask_epi8(special);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(w), _mm_packus_epi16(v, v));
        if (mask != 0) {
            // Keeps the units before the first special one; the bytes stored after them are
            // written over next (the buffer has room for the worst case).
            const int plain = std::countr_zero(static_cast<unsigned>(mask)) / 2;
            w += plain;
            p += plain;
            return;
        }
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

} // namespace

std::optional<QByteArray> ReminderWriter::encode(const ReminderList &reminders)
{
    qsizetype worst = 2;
    for (const Reminder &reminder : reminders) {
        if (!std::isfinite(reminder.date()))
            return std::nullopt;
        // Members and punctuation (28), the id (36), at most 32 digits for the date, and six
        // bytes per UTF-16 unit of text (\uXXXX). Pages of the excess are never touched.
        worst += 96 + reminder.text().size() * 6;
        // The repeat members' names and punctuation (22), their texts as the text's.
        if (reminder.repeats())
            worst += 22 + (reminder.repeat().size() + reminder.zone().size()) * 6;
        // The acknowledgement's name and punctuation (16) and its number, as the date's.
        if (reminder.acknowledged())
            worst += 16 + 32;
        // The alerts' name and brackets (12), each at most 11 digits and sign and a comma.
        worst += 12 + reminder.alerts().size() * 12;
        // `,"ringUntilResponse":true`.
        worst += 25;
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
        // Only a repeating reminder has them: a one-shot one is written as ever.
        if (reminder.repeats()) {
            constexpr char repeatKey[] = R"(,"repeat":")";
            constexpr char zoneKey[] = R"(","zone":")";
            w = std::copy(repeatKey, repeatKey + sizeof repeatKey - 1, w);
            appendText(w, reminder.repeat());
            w = std::copy(zoneKey, zoneKey + sizeof zoneKey - 1, w);
            appendText(w, QString::fromUtf8(reminder.zone()));
            *w++ = '"';
        }
        // Only once its notification was acted on.
        if (reminder.acknowledged() && std::isfinite(*reminder.acknowledged())) {
            constexpr char acknowledgedKey[] = R"(,"acknowledged":)";
            w = std::copy(acknowledgedKey, acknowledgedKey + sizeof acknowledgedKey - 1, w);
            appendNumber(w, *reminder.acknowledged());
        }
        // Likewise only a reminder with alerts ahead.
        if (!reminder.alerts().isEmpty()) {
            constexpr char alertsKey[] = R"(,"alerts":[)";
            w = std::copy(alertsKey, alertsKey + sizeof alertsKey - 1, w);
            bool firstAlert = true;
            for (const int seconds : reminder.alerts()) {
                if (!firstAlert)
                    *w++ = ',';
                firstAlert = false;
                w = std::to_chars(w, w + 12, seconds).ptr;
            }
            *w++ = ']';
        }
        if (reminder.ringsUntilResponse()) {
            constexpr char ringKey[] = R"(,"ringUntilResponse":true)";
            w = std::copy(ringKey, ringKey + sizeof ringKey - 1, w);
        }
        *w++ = '}';
    }
    *w++ = ']';
    out.truncate(w - out.data());
    return out;
}
