#pragma once

#include <QFont>
#include <QString>

/// The bundled display faces, keyed by PostScript name.
namespace CorvaneFont {

inline const QString labelFace = QStringLiteral("ZenDots-Regular");
inline const QString displayFace = QStringLiteral("AlumniSansPinstripe-Regular");

/// Registers every `*.ttf` (exact, case-sensitive extension) directly inside
/// `Resources::directory()/Fonts`. Failures are silent.
void registerBundled();
/// Same, for `<resourceDir>/Fonts` (nothing for an empty path). Returns the number of files
/// that registered.
int registerBundled(const QString &resourceDir);

/// The family Qt knows the registered face `postScriptName` by; empty if it did not register.
QString family(const QString &postScriptName);

/// The face `postScriptName` at `size` points (= logical pixels, the em size) times the text
/// factor (TextScale); the toolkit's
/// default face at that size when the face did not register.
QFont font(const QString &postScriptName, qreal size);

} // namespace CorvaneFont
