// tollo-deliver: what a reminder's timer runs. The same headless modes as `tollo`, in a program
// linked to the core alone, so posting a notification loads no GUI library.
#include "deliver/HeadlessModes.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (const auto code = runHeadlessMode(argc, argv))
        return *code;
    std::fputs("usage: tollo-deliver --deliver <id> <title> | --deliver-and-wait <id> <title> | "
               "--play-sound <event id> | --resync | --sync\n",
        stderr);
    return 2;
}
