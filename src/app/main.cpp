#include "store/centers/HeadlessModes.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Delivery and resync run without any widget; decide before a GUI application exists.
    if (const auto code = runHeadlessMode(argc, argv))
        return *code;

    QCoreApplication app(argc, argv);
    QTextStream(stdout) << "Tollo: the main window is not built yet.\n";
    return 0;
}
