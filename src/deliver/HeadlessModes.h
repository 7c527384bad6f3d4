#pragma once

#include <optional>

/// Runs a headless mode of the `tollo` executable when argv asks for one ("--deliver <id>
/// <title>", "--deliver-and-wait <id> <title>", "--play-sound <event id>", "--resync",
/// "--sync"), without loading any widget, and returns its exit code. Returns nothing when argv asks
/// for no such mode, so the caller starts the application.
std::optional<int> runHeadlessMode(int argc, char *argv[]);
