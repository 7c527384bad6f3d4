#include "app/InfoModes.h"
#include "app/TolloApp.h"
#include "cli/CliModes.h"
#include "deliver/HeadlessModes.h"

int main(int argc, char *argv[])
{
    // Delivery and resync run without any widget; decide before a GUI application exists.
    if (const auto code = runHeadlessMode(argc, argv))
        return *code;
    // Neither do the command line's modes (add, list, cancel, export, import).
    if (const auto code = runCliMode(argc, argv))
        return *code;
    // Help and version need no display either.
    if (const auto code = runInfoMode(argc, argv))
        return *code;
    return TolloApp::run(argc, argv);
}
