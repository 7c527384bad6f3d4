/*
 * Stops the caret blinking after a period without input by setting the application's cursor flash
 * time to 0, and restores the saved period on the next key press, click, input-method event or
 * focus-in. An application-wide event filter restarts a single-shot timer whose timeout calls
 * rest, and wake undoes rest. followDesktop may later replace the period with the portal's value,
 * asynchronously. Destruction wakes the caret, so the flash time is not left at 0.
 */
#include "app/CaretBlinkLimit.h"

#include "app/AppLog.h"
#include "base/DBusCall.h"
#include "base/DBusNames.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

CaretBlinkLimit::CaretBlinkLimit(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(defaultTimeout);
    connect(&m_timer, &QTimer::timeout, this, &CaretBlinkLimit::rest);
    // On the application object the filter sees input for every widget before that widget does.
    QCoreApplication::instance()->installEventFilter(this);
    m_timer.start();
}

CaretBlinkLimit::~CaretBlinkLimit()
{
    wake();
}

void CaretBlinkLimit::followDesktop()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage read
        = QDBusMessage::createMethodCall(DBusNames::kPortal, DBusNames::kPortalPath,
            DBusNames::kPortalSettings, QStringLiteral("Read"));
    read << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("cursor-blink-timeout");
    DBusCall::async(bus, read, this, [this](const QDBusMessage &message) {
        const QDBusReply<QVariant> reply = message;
        if (!reply.isValid()) {
            qCDebug(lcApp) << "no desktop caret blink timeout:" << reply.error().message();
            return;
        }
        applyPortalValue(reply.value());
    });
}

void CaretBlinkLimit::applyPortalValue(const QVariant &value)
{
    // Read answers a variant inside a variant.
    QVariant inner = value;
    // Unwraps every nested QDBusVariant layer, however deep, until a plain value remains.
    while (inner.userType() == qMetaTypeId<QDBusVariant>())
        inner = inner.value<QDBusVariant>().variant();
    bool ok = false;
    // A value that is not an integer leaves the timeout unchanged. A value of 0 or below turns the
    // limit off.
    const int seconds = inner.toInt(&ok);
    // The desktop counts whole seconds; GTK treats anything below one as "never stop".
    if (ok && seconds > 0)
        setTimeout(std::chrono::seconds(seconds));
    else if (ok)
        setTimeout(std::chrono::milliseconds::zero());
}

void CaretBlinkLimit::setTimeout(std::chrono::milliseconds timeout)
{
    // Waking first makes a caret that rests under the old period blink again. An interval of 0
    // then marks the limit as off, which eventFilter checks.
    wake();
    if (timeout <= std::chrono::milliseconds::zero()) {
        m_timer.stop();
        m_timer.setInterval(std::chrono::milliseconds::zero());
        return;
    }
    m_timer.setInterval(timeout);
    m_timer.start();
}

std::chrono::milliseconds CaretBlinkLimit::timeout() const
{
    return m_timer.intervalAsDuration();
}

bool CaretBlinkLimit::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
        // With the limit off, input neither wakes the caret nor restarts the timer.
        if (m_timer.interval() > 0) {
            wake();
            m_timer.start();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CaretBlinkLimit::rest()
{
    // The guard keeps a second rest from overwriting the saved period with 0.
    if (m_resting)
        return;
    QStyleHints *hints = QGuiApplication::styleHints();
    m_flashTime = hints->cursorFlashTime();
    m_resting = true;
    // Every text field stops its blink timer and shows its caret at once.
    hints->setCursorFlashTime(0);
}

void CaretBlinkLimit::wake()
{
    if (!m_resting)
        return;
    m_resting = false;
    QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
}
