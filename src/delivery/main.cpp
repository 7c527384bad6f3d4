#include "store/centers/HeadlessModes.h"

#include <cstdio>

// The headless modes alone, linked to the core only: a delivery that waits hours for the user
// should not carry the widget libraries in its memory.
int main(int argc, char *argv[])
{
    if (const auto code = runHeadlessMode(argc, argv))
        return *code;
    std::fputs("usage: tollo-delivery --deliver-and-wait <id> <title> | --deliver [<id>] <title> | "
               "--play-sound <event id> | --resync\n",
        stderr);
    return 2;
}
