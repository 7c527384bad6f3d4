/*
 * Sets up a reminder store for view tests on a fake clock, an in-memory notification centre and a
 * file in a temporary folder, with helpers for UTC time points and colour checks.
 */
#include "StoreFixture.h"

#include <QDateTime>
#include <QDir>

#include <cstdlib>

StoreFixture::StoreFixture(TimePoint start)
    : clock(std::make_shared<FakeClock>(start))
{
    center.setSynchronous(true);
    // The temporary folder is declared before the store, so it already exists when its path is
    // taken here.
    store = std::make_unique<ReminderStore>(clock, dir.filePath(QStringLiteral("reminders.json")),
                                            &center);
}

void StoreFixture::advance(double seconds)
{
    clock->advance(seconds);
    // The clock moves first so that the tick sees the new time.
    store->tick();
}

TimePoint utc(int year, int month, int day, int hour, int minute, int second, int msec)
{
    const QDateTime t(QDate(year, month, day), QTime(hour, minute, second, msec), Qt::UTC);
    return TimePoints::fromUnixSeconds(double(t.toMSecsSinceEpoch()) / 1000.0);
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor over(const QColor &top, const QColor &bottom)
{
    const double a = top.alphaF();
    // Each channel is blended linearly and rounded: alpha 0.5 with 255 over 0 gives 127.5, which
    // rounds to 128.
    auto mix = [a](int t, int b) { return int(std::lround(t * a + b * (1 - a))); };
    return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
                  mix(top.blue(), bottom.blue()));
}
