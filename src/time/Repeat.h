#pragma once

#include "time/RepeatChoice.h"

/// A repeat: the shape of one of the composer's choices, taken every `interval`-th time ("every
/// other day" is Daily every 2nd).
struct Repeat
{
    RepeatChoice choice = RepeatChoice::Never;
    /// 1 for the menu's choices; more only for Daily and Weekly, which a typed phrase gives.
    int interval = 1;

    friend bool operator==(const Repeat &, const Repeat &) = default;
};
