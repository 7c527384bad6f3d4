#pragma once

#include <QtGlobal>

/// The seed of a test that tries random moments or inputs: a fixed one, so the same tree gives
/// the same run; `TOLLO_CRASH_SEED=<number>` repeats a printed run and `TOLLO_CRASH_SEED=random`
/// explores a new one. The seed in use is printed.
namespace TestSeed {

quint32 fromEnvironment();

} // namespace TestSeed
