/*
 * Splits a text into word, number and punctuation tokens, each with its UTF-16 span and whether a
 * space came before it. Words also carry a case-folded form and numbers a capped value. Spaces
 * only separate tokens and make none of their own.
 */
#include "time/PhraseTokens.h"

#include <algorithm>

namespace {

bool isWordChar(QChar c)
{
    return c.isLetter() || c.isMark();
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

} // namespace

namespace PhraseTokens {

std::vector<Token> tokenize(QStringView text)
{
    std::vector<Token> tokens;
    const qsizetype n = text.size();
    bool gap = true;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            gap = true;
            ++i;
            continue;
        }
        Token t;
        t.start = i;
        t.glued = !gap && !tokens.empty();
        gap = false;
        if (c.isDigit()) {
            t.kind = Kind::Number;
            while (i < n && text[i].isDigit()) {
                // The sum is taken in 64 bits and the stored value is capped, so even a long run
                // of digits never overflows: "12345678901" keeps 1000000000 with tooLarge set and
                // digits at 11.
                const qint64 value = qint64(t.value) * 10 + text[i].digitValue();
                t.tooLarge = t.tooLarge || value > kNumberCap;
                t.value = int(std::min<qint64>(kNumberCap, value));
                ++t.digits;
                ++i;
            }
        } else if (isWordChar(c)) {
            t.kind = Kind::Word;
            while (i < n
                && (isWordChar(text[i])
                    || (isApostrophe(text[i]) && i + 1 < n && isWordChar(text[i + 1])))) {
                ++i;
            }
            t.folded = text.sliced(t.start, i - t.start).toString().toCaseFolded();
            t.folded.replace(u'\u2019', u'\'');
        } else {
            t.kind = Kind::Punct;
            i += (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) ? 2 : 1;
            t.folded = text.sliced(t.start, i - t.start).toString();
        }
        t.end = i;
        tokens.push_back(std::move(t));
    }
    return tokens;
}

} // namespace PhraseTokens
