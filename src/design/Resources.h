#pragma once

#include <QString>

/// Locates the application's resource folder.
namespace Resources {

/// `<exe dir>/../share/tollo` when it exists (installed layout), else the source tree's
/// `resources` folder (runs from the build tree); empty when neither exists.
QString directory();

} // namespace Resources
