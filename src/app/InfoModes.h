#pragma once

#include <optional>

/// Answers `--help`/`-h` and `--version`/`-v` on standard output without a display and
/// returns the exit code; returns nothing when argv asks for neither.
std::optional<int> runInfoMode(int argc, char *argv[]);
