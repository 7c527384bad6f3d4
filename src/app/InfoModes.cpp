#include "app/InfoModes.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char *help = "Usage: tollo [mode]\n"
                             "A small reminder application.\n"
                             "\n"
                             "Modes:\n"
                             "  (none)                  Open the main window, or raise the "
                             "running one.\n"
                             "  --settings              Open the settings window.\n"
                             "  --deliver <id> <title>  Show reminder <id> titled <title> unless "
                             "it was shown before (run by a reminder's timer).\n"
                             "  --resync                Show the reminders missed meanwhile and "
                             "register the upcoming ones with the system again (run at login).\n"
                             "  --sync                  Sync the reminders with the connected "
                             "CalDAV account once, through the running Tollo where one runs "
                             "(run by the background sync timer).\n"
                             "  --deliver-and-wait, --play-sound, --gapplication-service\n"
                             "                          Internal modes, run by Tollo's own "
                             "timers and by the session bus.\n"
                             "  --version, -v           Print the version and exit.\n"
                             "  --help, -h              Print this help and exit.\n";

bool is(const char *argument, const char *longName, const char *shortName)
{
    return std::strcmp(argument, longName) == 0 || std::strcmp(argument, shortName) == 0;
}

} // namespace

std::optional<int> runInfoMode(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (is(argv[i], "--help", "-h")) {
            std::fputs(help, stdout);
            return 0;
        }
        if (is(argv[i], "--version", "-v")) {
            std::printf("tollo %s\n", TOLLO_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}
