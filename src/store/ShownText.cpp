/*
 * Walks a copy of the text once, unit by unit, writing U+FFFD over each offending unit in place.
 */
#include "store/ShownText.h"

namespace ShownText {

QString of(const QString &text)
{
    QString shown = text;
    const qsizetype size = shown.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = shown.at(i);
        // A valid pair is skipped whole, so its low half is never taken for a lone surrogate.
        if (c.isHighSurrogate() && i + 1 < size && shown.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isNull() || c.isSurrogate())
            shown[i] = QChar(QChar::ReplacementCharacter);
    }
    return shown;
}

} // namespace ShownText
