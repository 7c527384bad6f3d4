#pragma once

/// The two colour variants a window can be drawn in. Any other value resolves as Light.
enum class Appearance { Light, Dark };
