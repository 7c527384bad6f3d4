#pragma once

#include <QEasingCurve>

/// The one ease-out of the interface: every fade and list change that eases out uses it.
namespace Motion {

/// The toolkit's standard ease-out: the cubic Bézier from (0, 0) through (0.58, 1) to (1, 1).
QEasingCurve easeOut();

} // namespace Motion
