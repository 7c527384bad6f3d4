/*
 * Picks a test's seed: a fixed constant by default, a fresh random value for the word random, or
 * the given number, aborting on anything else.
 */
#include "support/TestSeed.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace {

constexpr quint32 kFixedSeed = 20261217;

} // namespace

namespace TestSeed {

quint32 fromEnvironment()
{
    const QByteArray given = qgetenv("TOLLO_CRASH_SEED");
    quint32 seed = kFixedSeed;
    if (given == "random") {
        seed = QRandomGenerator::global()->generate();
    } else if (!given.isEmpty()) {
        bool ok = false;
        seed = given.toUInt(&ok);
        if (!ok)
            qFatal("TOLLO_CRASH_SEED is neither a number nor \"random\": %s", given.constData());
    }
    // The seed is printed every time, so a failing run can be repeated exactly.
    qInfo("seed %u (TOLLO_CRASH_SEED=%u repeats this run)", seed, seed);
    return seed;
}

} // namespace TestSeed
