/*
 * Handles the two informational options before anything else starts. runInfoMode scans the
 * arguments for a help or version flag and prints the usage text or the version, returning status
 * 0. Otherwise it returns no value, so the caller goes on with its normal start.
 */
#include "app/InfoModes.h"

#include <cstdio>
#include <cstring>

namespace {

// The usage text printed for --help. It describes every mode and command and their exit statuses,
// but only --help and --version are acted on in this file, so the text must follow changes made
// where the others are parsed.
constexpr const char *help
    = "Usage: tollo [mode]\n"
      "A small reminder application.\n"
      "\n"
      "Modes:\n"
      "  (none)                  Open the main window, or raise the running one.\n"
      "  --new                   Open the main window with the text field of a new reminder\n"
      "                          focused (the desktop file's \"New Reminder\" action).\n"
      "  --settings              Open the settings window.\n"
      "  --deliver <id> <title>  Show reminder <id> titled <title> unless it was shown before\n"
      "                          (run by a reminder's timer).\n"
      "  --resync                Show the reminders missed meanwhile and register the upcoming\n"
      "                          ones with the system again (run at login).\n"
      "  --sync                  Sync the reminders with the connected CalDAV account once,\n"
      "                          through the running Tollo where one runs (run by the\n"
      "                          background sync timer).\n"
      "  --deliver-and-wait, --play-sound, --gapplication-service\n"
      "                          Internal modes, run by Tollo's own timers and by the session\n"
      "                          bus.\n"
      "  --version, -v           Print the version and exit.\n"
      "  --help, -h              Print this help and exit.\n"
      "\n"
      "Commands (no display needed; the running Tollo makes the change where it runs):\n"
      "  add TEXT [--at WHEN] [--repeat RULE]\n"
      "                          Keep a reminder. A time phrase at the end or start of TEXT\n"
      "                          is read as the window reads it (\"Call mum tomorrow 9\").\n"
      "                          WHEN: an ISO 8601 date and time (2027-01-05 08:30,\n"
      "                          2027-01-05T08:30:00+01:00) or a phrase (\"in 20 min\").\n"
      "                          RULE: an RFC 5545 RRULE value (FREQ=WEEKLY;BYDAY=MO) or a\n"
      "                          phrase (\"every weekday at 8\"). Prints the text and time kept.\n"
      "  list [--json]           Upcoming, then sent reminders: the id's first characters, the\n"
      "                          local time and the text. --json: an array of objects with id,\n"
      "                          text, at (ISO 8601 with offset), sent, and repeat and zone\n"
      "                          for a repeating one.\n"
      "  cancel ID               Remove a reminder, given its id or a unique beginning of it.\n"
      "  export [FILE]           Every reminder as iCalendar (VTODO with DUE, VALARM, RRULE),\n"
      "                          to FILE or standard output.\n"
      "  import FILE...          Add the tasks and events of iCalendar files; an entry whose\n"
      "                          UID is already there is not added again.\n"
      "\n"
      "Exit status of the commands:\n"
      "  0  done\n"
      "  1  the store, the running Tollo or a file to write failed; nothing was changed\n"
      "  2  wrong arguments, or nothing kept: no time, a time passed, an empty text, control\n"
      "     characters, a repeat rule Tollo cannot follow\n"
      "  3  no reminder's id begins so, or more than one does\n"
      "  4  a file to import was refused (unreadable, too large, not iCalendar, a line libical\n"
      "     cannot read, a control character); nothing was imported\n";

// Matching is exact: "--help=x" or "-hv" match neither name.
bool is(const char *argument, const char *longName, const char *shortName)
{
    return std::strcmp(argument, longName) == 0 || std::strcmp(argument, shortName) == 0;
}

} // namespace

std::optional<int> runInfoMode(int argc, char *argv[])
{
    // Every argument is scanned, not only the first, so "tollo add -h" prints the help instead of
    // adding. The first help or version flag in argument order wins: "tollo -v --help" prints the
    // version.
    for (int i = 1; i < argc; ++i) {
        if (is(argv[i], "--help", "-h")) {
            std::fputs(help, stdout);
            return 0;
        }
        if (is(argv[i], "--version", "-v")) {
            // TOLLO_VERSION is expected from the build as a C string, as %s requires.
            std::printf("tollo %s\n", TOLLO_VERSION);
            return 0;
        }
    }
    // No value rather than a status, so the caller can tell "not an information mode" apart from
    // exit status 0.
    return std::nullopt;
}
