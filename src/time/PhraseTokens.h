#pragma once

#include <QString>
#include <QStringView>
#include <vector>

/// The words, numbers and punctuation marks of a text as the time phrase parser reads them.
namespace PhraseTokens {

enum class Kind : quint8 { Word, Number, Punct };

struct Token
{
    /// Where the token stands in the text, in UTF-16 units.
    qsizetype start = 0;
    qsizetype end = 0;
    Kind kind = Kind::Punct;
    /// No space between this token and the one before.
    bool glued = false;
    /// A number's digits and value (capped at kNumberCap; `tooLarge` says it was cut).
    int digits = 0;
    int value = 0;
    bool tooLarge = false;
    /// A word case-folded, with typographic apostrophes as '; a punctuation mark as it is.
    QString folded;
};

/// Numbers are read up to this value; larger ones mean nothing a phrase can use (ten years are
/// about 3.2e8 seconds).
inline constexpr int kNumberCap = 1000000000;

/// Words are letters and marks (an apostrophe between letters included: "o'clock"), numbers are
/// decimal digits of any script, each other character but spaces is a mark of its own (a
/// surrogate pair as one).
std::vector<Token> tokenize(QStringView text);

} // namespace PhraseTokens
