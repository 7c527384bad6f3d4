/*
 * Detects and masks control characters in reminder text. One range test (C0, DEL, C1) backs both
 * the check, which lets a tab pass, and the printable form.
 */
#include "cli/CommandText.h"

namespace {

bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

} // namespace

bool CommandText::hasControlCharacters(const QString &text)
{
    for (const QChar c : text)
        if (c != u'\t' && isControl(c.unicode()))
            return true;
    return false;
}

QString CommandText::printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate followed by a low one is copied as a pair; any other surrogate becomes
        // U+FFFD.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate() || isControl(c.unicode())) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
    return out;
}
