#include "delivery/NotificationText.h"

#include "store/ShownText.h"

#include <QList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <optional>

namespace {

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;
constexpr char16_t kEllipsis = 0x2026;

bool isLineBreak(char16_t c)
{
    // LF, VT, FF, CR, NEXT LINE, LINE SEPARATOR, PARAGRAPH SEPARATOR.
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The text without control characters: each line break (CR LF counts as one) is `lineBreak`
// where one is given, else a space; each tab is a space.
QString withoutControls(const QString &text, std::optional<QChar> lineBreak)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (isLineBreak(c)) {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            result.append(lineBreak.value_or(QLatin1Char(' ')));
        } else if (c == u'\t') {
            result.append(QLatin1Char(' '));
        } else if (!isControl(c)) {
            result.append(QChar(c));
        }
    }
    return result;
}

enum class Opened { Embedding, Isolate };

// The text without the explicit direction marks that pair with nothing: embeddings and
// overrides (LRE, RLE, LRO, RLO) a PDF closes, isolates (LRI, RLI, FSI) a PDI closes, as the
// bidirectional algorithm pairs them (a PDI also ends the embeddings opened within its isolate;
// a PDF never reaches out of an isolate). What is left opens and closes within the text.
QString withPairedDirectionMarks(const QString &text)
{
    QList<std::pair<qsizetype, Opened>> open;
    QList<qsizetype> unpaired;
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (text.at(i).unicode()) {
        case 0x202A: // LRE
        case 0x202B: // RLE
        case 0x202D: // LRO
        case 0x202E: // RLO
            open.append({ i, Opened::Embedding });
            break;
        case 0x2066: // LRI
        case 0x2067: // RLI
        case 0x2068: // FSI
            open.append({ i, Opened::Isolate });
            break;
        case 0x202C: // PDF
            if (!open.isEmpty() && open.constLast().second == Opened::Embedding)
                open.removeLast();
            else
                unpaired.append(i);
            break;
        case 0x2069: { // PDI
            const auto isolate = std::find_if(open.crbegin(), open.crend(),
                [](const auto &opened) { return opened.second == Opened::Isolate; });
            if (isolate == open.crend()) {
                unpaired.append(i);
                break;
            }
            while (open.constLast().second != Opened::Isolate)
                unpaired.append(open.takeLast().first);
            open.removeLast();
            break;
        }
        default:
            break;
        }
    }
    for (const auto &opened : std::as_const(open))
        unpaired.append(opened.first);
    if (unpaired.isEmpty())
        return text;
    std::sort(unpaired.begin(), unpaired.end());
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (const qsizetype at : std::as_const(unpaired)) {
        result.append(QStringView(text).sliced(from, at - from));
        from = at + 1;
    }
    result.append(QStringView(text).sliced(from));
    return result;
}

// Where the summary's text ends: the whole text where it fits, else after
// `kMaxSummaryCharacters` - 1 characters and within `kMaxSummaryUnits` - 1 code units, leaving
// room for the ellipsis, on a character's boundary. A first character longer than that alone is
// cut between two code points.
qsizetype cutPosition(const QString &text)
{
    using NotificationText::kMaxSummaryCharacters;
    using NotificationText::kMaxSummaryUnits;
    if (text.size() <= kMaxSummaryCharacters)
        return text.size();
    // The boundaries within the bound depend only on what comes before and next to them.
    const QString head = text.left(kMaxSummaryUnits + 1);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, head);
    qsizetype cut = 0;
    int counted = 0;
    for (qsizetype next = characters.toNextBoundary(); next > 0;
         next = characters.toNextBoundary()) {
        ++counted;
        if (next == text.size() && counted <= kMaxSummaryCharacters && next <= kMaxSummaryUnits)
            return next;
        if (counted >= kMaxSummaryCharacters || next >= kMaxSummaryUnits)
            break;
        cut = next;
    }
    if (cut > 0)
        return cut;
    qsizetype units = kMaxSummaryUnits - 1;
    if (text.at(units - 1).isHighSurrogate())
        --units;
    return units;
}

} // namespace

namespace NotificationText {

QString summary(const QString &title)
{
    // NUL and lone surrogates first, as the row shows them.
    QString text = withPairedDirectionMarks(withoutControls(ShownText::of(title), std::nullopt));
    const qsizetype end = cutPosition(text);
    if (end < text.size()) {
        text.truncate(end);
        // The ellipsis follows the last word, not a space.
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        text.append(QChar(kEllipsis));
        // The cut may have left an opening mark without its closing one.
        text = withPairedDirectionMarks(text);
    }
    if (text.isEmpty())
        return text;
    return QChar(kFirstStrongIsolate) + text + QChar(kPopDirectionalIsolate);
}

QString body(const QString &text)
{
    return withPairedDirectionMarks(withoutControls(ShownText::of(text), QLatin1Char('\n')));
}

} // namespace NotificationText
