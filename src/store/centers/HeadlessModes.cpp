#include "store/centers/HeadlessModes.h"

std::optional<int> runHeadlessMode(int, char *[])
{
    // Filled in by the notification centres' work; until then every start is the application.
    return std::nullopt;
}
