/*
 * Carries one reminder's notification through its whole life. start takes a sleep lock and asks
 * the server for its capabilities; post then chooses the actions, subscribes to the server's
 * signals and posts, either through the ReminderDelivery journal or directly with Notify. onPosted
 * records the server's id, releases the lock, plays the sound where the server plays none and,
 * where the notification waits, starts the wait timer and the ring timer. Signals that arrive
 * while the post is still out are queued by heldBack and replayed once the id is known. Actions
 * and closes are forwarded to the application or acknowledged, and finishIfDone runs the finished
 * callback once posting, waiting, sound and forwarding have all ended.
 */
#include "delivery/NotificationDelivery.h"

#include "base/DBusCall.h"
#include "base/DBusNames.h"
#include "delivery/SoundPlayer.h"
#include "delivery/CentersLogging.h"
#include "delivery/NotificationPoster.h"
#include "delivery/OwnScope.h"
#include "delivery/ReminderDelivery.h"
#include "delivery/SnoozeText.h"
#include "delivery/SleepInhibitor.h"

#include <QCoreApplication>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QProcess>
#include <QVariantList>
#include <QVariantMap>

namespace {

constexpr auto kServer = DBusNames::kNotifications;
constexpr auto kServerPath = DBusNames::kNotificationsPath;
constexpr auto kApplication = DBusNames::kAppId;
constexpr auto kApplicationPath = DBusNames::kAppPath;
constexpr auto kApplicationInterface = DBusNames::kApplicationInterface;

// Bounds only the direct Notify call; when it runs out, the reply is invalid and the post counts
// as failed with the bus's error text.
constexpr int kNotifyTimeoutMs = 25000;
// Long enough for the bus to start Tollo for the call and for Tollo to load its store.
constexpr int kForwardTimeoutMs = 30000;
// NotificationClosed's reason for a notification the user dismissed.
constexpr uint kDismissedByUser = 2;

} // namespace

NotificationDelivery::NotificationDelivery(QDBusConnection connection, SoundPlayer *player,
    QString identifier, QString title, QObject *parent)
    : QObject(parent)
    , m_connection(std::move(connection))
    , m_player(player)
    , m_identifier(std::move(identifier))
    , m_title(std::move(title))
{
    // The ring timer is not single-shot, so it fires every m_ringInterval until stopRinging or
    // endWait stops it.
    connect(&m_ringTimer, &QTimer::timeout, this, &NotificationDelivery::ring);
    m_waitTimer.setSingleShot(true);
    // Running out of time ends the wait like an unanswered close: nothing is acknowledged or
    // forwarded.
    connect(&m_waitTimer, &QTimer::timeout, this, [this] {
        qCDebug(lcCenters) << "stopped waiting for notification" << m_notificationId;
        endWait();
    });
}

NotificationDelivery::~NotificationDelivery()
{
    // m_subscribed is true only when post connected both ActionInvoked and NotificationClosed.
    if (m_subscribed) {
        const QString interface = kServer;
        m_connection.disconnect(kServer, kServerPath, interface, QStringLiteral("ActionInvoked"),
            this, SLOT(onActionInvoked(uint, QString)));
        m_connection.disconnect(kServer, kServerPath, interface,
            QStringLiteral("NotificationClosed"), this, SLOT(onNotificationClosed(uint, uint)));
        m_connection.disconnect(kServer, kServerPath, interface, QStringLiteral("ActivationToken"),
            this, SLOT(onActivationToken(uint, QString)));
    }
}

QStringList NotificationDelivery::actionsFor(
    const QStringList &capabilities, const QString &identifier)
{
    // With no identifier or no "actions" capability nothing is offered. Otherwise the list holds
    // flat key and label pairs: the default key with "Open Tollo", then the snooze key with its
    // label, four entries in all.
    if (identifier.isEmpty() || !capabilities.contains(QStringLiteral("actions")))
        return {};
    return { kDefaultAction, QCoreApplication::translate("Notification", "Open Tollo"),
        kSnoozeAction, SnoozeText::action() };
}

std::optional<QDBusMessage> NotificationDelivery::applicationCall(
    const QString &action, const QString &identifier, const QString &activationToken)
{
    // The token lets the window take the focus on Wayland (and X11 startup notification).
    QVariantMap platformData;
    // An empty token adds neither key, so the platform data goes out as an empty map.
    if (!activationToken.isEmpty()) {
        platformData.insert(QStringLiteral("activation-token"), activationToken);
        platformData.insert(QStringLiteral("desktop-startup-id"), activationToken);
    }
    // Activate takes only the platform data; ActivateAction takes the action name, its parameter
    // list and the platform data, as org.freedesktop.Application defines them.
    if (action == kDefaultAction) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kApplication, kApplicationPath, kApplicationInterface, QStringLiteral("Activate"));
        call << platformData;
        return call;
    }
    // A snooze needs the identifier as its parameter; any other key, or a snooze without an
    // identifier, yields nullopt, and the caller then ignores the action.
    if (action == kSnoozeAction && !identifier.isEmpty()) {
        QDBusMessage call = QDBusMessage::createMethodCall(kApplication, kApplicationPath,
            kApplicationInterface, QStringLiteral("ActivateAction"));
        call << kSnoozeAction << QVariantList { identifier } << platformData;
        return call;
    }
    return std::nullopt;
}

void NotificationDelivery::start(
    std::function<void(std::optional<QString>)> posted, std::function<void()> finished)
{
    m_posted = std::move(posted);
    m_finished = std::move(finished);
    // A machine that woke for this reminder must not sleep again before it is shown.
    SleepInhibitor::take(m_systemBus, this, [this](QDBusUnixFileDescriptor lock) {
        // The lock stays held through the capabilities query and the post, until onPosted or the
        // already-delivered path clears it.
        m_sleepLock = std::move(lock);
        NotificationPoster(m_connection)
            .capabilities(this, [this](const QStringList &capabilities) { post(capabilities); });
    });
}

void NotificationDelivery::post(const QStringList &capabilities)
{
    QStringList actions = actionsFor(capabilities, m_identifier);
    // The list holds pairs, so removing two entries at the key drops both the key and its label.
    // For example, [default, "Open Tollo", snooze, label] has the snooze key at 2, and remove(2,
    // 2) leaves only the default pair.
    if (const qsizetype snooze = actions.indexOf(kSnoozeAction); !m_offersSnooze && snooze >= 0)
        actions.remove(snooze, 2);
    // ring reads this flag once the ring limit is reached: without actions there is nothing left
    // to wait for.
    m_waitsForAction = !actions.isEmpty();
    // Ringing until the user responds needs to hear the close also without actions.
    if (!actions.isEmpty() || m_rings) {
        // Before posting, so that no answer of the user can pass unheard.
        const QString interface = kServer;
        // The && short-circuits, so NotificationClosed is not connected when ActionInvoked failed.
        // A false m_subscribed then keeps the delivery from waiting. The ActivationToken
        // connection is made apart from this and does not count.
        m_subscribed
            = m_connection.connect(kServer, kServerPath, interface, QStringLiteral("ActionInvoked"),
                  this, SLOT(onActionInvoked(uint, QString)))
            && m_connection.connect(kServer, kServerPath, interface,
                QStringLiteral("NotificationClosed"), this, SLOT(onNotificationClosed(uint, uint)));
        m_connection.connect(kServer, kServerPath, interface, QStringLiteral("ActivationToken"),
            this, SLOT(onActivationToken(uint, QString)));
    }
    const bool serverPlaysSound = capabilities.contains(QStringLiteral("sound"));

    // Waiting needs the subscription; without it the delivery ends as soon as posting and the
    // sound are done.
    const bool waits = (!actions.isEmpty() || m_rings) && m_subscribed;
    // While m_posting is true, heldBack queues every incoming signal, because no id is known yet
    // to match it against.
    m_posting = waits;
    NotificationPoster::Notice notice { m_title, {}, !actions.isEmpty(), false };
    // Offered only if the snooze pair survived the removal above.
    notice.snoozeAction = actions.contains(kSnoozeAction);
    notice.critical = m_rings;
    // Resident only where the server keeps notifications; a ringing notification is critical
    // either way.
    notice.resident = m_rings && capabilities.contains(QStringLiteral("persistence"));
    // The journal posts and records the notification. It reports no failure text, so a missing id
    // gets the fixed reason below.
    if (m_reminderDelivery && !m_identifier.isEmpty()) {
        m_reminderDelivery->deliverPosted(m_identifier, notice,
            [this, serverPlaysSound, waits](
                ReminderDelivery::Result result, std::optional<uint> id) {
                // Mirrors the failure path of onPosted but reports success. m_waiting and
                // m_soundPlaying stay false, and queued signals are dropped, so finishIfDone can
                // end the delivery at once.
                if (result == ReminderDelivery::Result::AlreadyDelivered) {
                    // Shown before (a resync or another delivery got there first): nothing to do.
                    qCDebug(lcCenters) << "already delivered:" << m_identifier;
                    m_done = true;
                    m_posting = false;
                    m_early.clear();
                    m_sleepLock = {};
                    m_posted(std::nullopt);
                    return finishIfDone();
                }
                onPosted(
                    id, QStringLiteral("the server did not accept it"), serverPlaysSound, waits);
            });
        return;
    }
    // Without a bus, onPosted runs at once, inside this call.
    if (!m_connection.isConnected())
        return onPosted(std::nullopt, QStringLiteral("no session bus"), serverPlaysSound, waits);
    DBusCall::async(
        m_connection, NotificationPoster::notifyMessage(notice), this,
        [this, serverPlaysSound, waits](const QDBusMessage &message) {
            // The reply converts to an invalid QDBusReply on an error message or a wrong reply
            // type.
            const QDBusReply<uint> reply = message;
            if (!reply.isValid()) {
                QString reason = reply.error().message();
                if (reason.isEmpty())
                    reason = QStringLiteral("no answer from the notification server");
                return onPosted(std::nullopt, reason, serverPlaysSound, waits);
            }
            onPosted(reply.value(), {}, serverPlaysSound, waits);
        },
        kNotifyTimeoutMs);
}

void NotificationDelivery::onPosted(
    std::optional<uint> id, const QString &failure, bool serverPlaysSound, bool waits)
{
    // m_done is set first on both outcomes, so finishIfDone can end the delivery. m_posting is
    // cleared before the replay, so replayed handlers are not queued again.
    m_done = true;
    m_posting = false;
    const auto early = std::exchange(m_early, {});
    // A failed post gets no sound and no wait; posted receives the reason.
    if (!id) {
        qCDebug(lcCenters) << "Notify failed:" << failure;
        m_sleepLock = {};
        m_posted(failure);
        return finishIfDone();
    }
    m_notificationId = *id;
    m_posted(std::nullopt);
    // The sound is played here only when the server lacks the "sound" capability and a player is
    // set. finishIfDone waits for m_soundPlaying to clear.
    if (!serverPlaysSound && m_player) {
        m_soundPlaying = true;
        m_player->play(kSoundEvent, [this](const std::optional<QString> &) {
            m_soundPlaying = false;
            finishIfDone();
        });
    }
    // Shown, and its sound started (by the server, or just now): sleep may come.
    m_sleepLock = {};
    // The wait is bounded by m_waitLimit (12 hours by default). Ringing also needs the player,
    // since ring plays through it.
    if (waits) {
        m_waiting = true;
        m_waitTimer.start(m_waitLimit);
        if (m_rings && m_player) {
            m_ringing.start();
            m_ringTimer.start(m_ringInterval);
        }
    }
    // In the order they came; the handlers look at the id themselves.
    for (const auto &[earlyId, handle] : early) {
        // Only signals for our notification are replayed; those for other notifications are
        // discarded here.
        if (earlyId == m_notificationId)
            handle();
    }
    finishIfDone();
}

bool NotificationDelivery::heldBack(uint id, std::function<void()> handle)
{
    // Signals are queued only while the post is out; afterwards every handler runs directly.
    if (!m_posting)
        return false;
    // Other applications' notifications send these signals too: keep only a handful.
    constexpr qsizetype kMaxEarly = 32;
    // Past 32 queued signals, further ones are dropped, yet true is still returned, so they are
    // not handled now either.
    if (m_early.size() < kMaxEarly)
        m_early.append({ id, std::move(handle) });
    return true;
}

void NotificationDelivery::onActionInvoked(uint id, const QString &action)
{
    if (heldBack(id, [this, id, action] { onActionInvoked(id, action); }))
        return;
    // Ignored after the wait ended, and for any other notification, including other applications'
    // ones.
    if (!m_waiting || id != m_notificationId)
        return;
    // A snooze key arriving when no snooze was offered gives no call, even though applicationCall
    // would build one.
    const auto call = action == kSnoozeAction && !m_offersSnooze
        ? std::nullopt
        : applicationCall(action, m_identifier, m_activationToken);
    if (!call) {
        qCDebug(lcCenters) << "ignored an action Tollo did not offer:" << action;
        return;
    }
    // m_forwarding keeps finishIfDone from ending the delivery when endWait runs below, until the
    // call or the local handler answers.
    m_forwarding = true;
    if (action == kDefaultAction) {
        // Opening Tollo from it answers it (a snooze acknowledges in the store itself).
        acknowledge([this, call = *call, action] { forward(call, action); });
    } else if (action == kSnoozeAction && m_snoozeHere) {
        // A locally applied snooze finishes here; otherwise the snooze goes on to the application.
        m_snoozeHere(m_identifier, [this, call = *call, action](bool applied) {
            if (!applied)
                return forward(call, action);
            m_forwarding = false;
            finishIfDone();
        });
    } else {
        forward(*call, action);
    }
    // Any accepted action ends the wait and the ringing.
    endWait();
}

void NotificationDelivery::forward(const QDBusMessage &call, const QString &action)
{
    DBusCall::async(
        m_connection, call, this,
        [this, action](const QDBusMessage &reply) {
            // An error reply or a timeout is logged. For the default action, startWindowProgram
            // takes over and clears m_forwarding itself; every other case just ends the
            // forwarding.
            if (reply.type() != QDBusMessage::ReplyMessage) {
                qCWarning(lcCenters) << "Tollo did not take the action" << action << ':'
                                     << reply.errorName() << reply.errorMessage();
                // Nobody the bus could start for it: no D-Bus service file (a run from the
                // build tree) or one that failed. The window is started directly.
                if (action == kDefaultAction && !m_windowProgram.isEmpty())
                    return startWindowProgram();
            }
            m_forwarding = false;
            finishIfDone();
        },
        kForwardTimeoutMs);
}

void NotificationDelivery::acknowledge(std::function<void()> then)
{
    // Without an identifier there is nothing to acknowledge, and then runs synchronously.
    if (m_identifier.isEmpty())
        return then();
    m_forwarding = true;
    const auto toTollo = [this, then] {
        QDBusMessage call = QDBusMessage::createMethodCall(kApplication, kApplicationPath,
            kApplicationInterface, QStringLiteral("ActivateAction"));
        // The acknowledge action takes the identifier as its parameter and no platform data.
        call << kAcknowledgeAction << QVariantList { m_identifier } << QVariantMap();
        DBusCall::async(
            m_connection, call, this,
            [then](const QDBusMessage &reply) {
                // then runs whether or not the application took the acknowledgement, so a failure
                // never holds back the delivery's end.
                if (reply.type() != QDBusMessage::ReplyMessage)
                    qCWarning(lcCenters)
                        << "Tollo did not take the acknowledgement:" << reply.errorName()
                        << reply.errorMessage();
                then();
            },
            kForwardTimeoutMs);
    };
    // A local handler is tried first; when it did not apply the acknowledgement, the call goes to
    // the application.
    if (!m_acknowledgeHere)
        return toTollo();
    m_acknowledgeHere(m_identifier, [toTollo, then](bool applied) {
        if (applied)
            return then();
        toTollo();
    });
}

void NotificationDelivery::startWindowProgram()
{
    const auto forwarded = [this] {
        m_forwarding = false;
        finishIfDone();
    };
    // startDetached runs the program on its own, so it outlives this local QProcess.
    QProcess process;
    process.setProgram(m_windowProgram);
    if (!m_activationToken.isEmpty()) {
        // How a started program learns the token on Wayland and X11.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), m_activationToken);
        environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), m_activationToken);
        process.setProcessEnvironment(environment);
    }
    qint64 pid = 0;
    // On success, pid receives the started process's id, which is needed for the adoption below.
    if (!process.startDetached(&pid)) {
        qCWarning(lcCenters) << "cannot start" << m_windowProgram;
        return forwarded();
    }
    // Started from a reminder's service, the window would end with it; this process stays until
    // the window is out of it.
    if (!OwnScope::insideUnit())
        return forwarded();
    // Moves the started window into its own scope. A failure is only logged, and the forwarding
    // ends either way.
    OwnScope::adopt(m_connection, pid, DBusNames::kAppId, this,
        [forwarded](const std::optional<QString> &failure) {
            if (failure)
                qCWarning(lcCenters) << "the window stays in the reminder's service and ends with "
                                        "it:"
                                     << *failure;
            forwarded();
        });
}

void NotificationDelivery::onNotificationClosed(uint id, uint reason)
{
    if (heldBack(id, [this, id, reason] { onNotificationClosed(id, reason); }))
        return;
    // Closes of other notifications, or any close after the wait ended, are ignored.
    if (!m_waiting || id != m_notificationId)
        return;
    // Closed by the user: seen and answered. Expired, or closed by a program: not.
    if (reason == kDismissedByUser)
        acknowledge([this] {
            // Clears the flag that acknowledge set; where acknowledge ran then directly, the flag
            // was already false.
            m_forwarding = false;
            finishIfDone();
        });
    // Every close ends the wait, whatever its reason; only a user dismissal acknowledges.
    endWait();
}

void NotificationDelivery::onActivationToken(uint id, const QString &token)
{
    // Queued like the others, so a token sent before our id was known is not lost.
    if (heldBack(id, [this, id, token] { onActivationToken(id, token); }))
        return;
    // Sent just before ActionInvoked by servers that support it.
    if (id == m_notificationId)
        m_activationToken = token;
}

void NotificationDelivery::ring()
{
    // The withdrawal check comes before the limit check. The CloseNotification call is sent
    // without waiting for a reply.
    if (m_stillWaiting && !m_stillWaiting()) {
        qCDebug(lcCenters) << "no longer waited for, withdrawn:" << m_identifier;
        stopRinging();
        QDBusMessage close = QDBusMessage::createMethodCall(
            kServer, kServerPath, kServer, QStringLiteral("CloseNotification"));
        close << m_notificationId;
        m_connection.call(close, QDBus::NoBlock);
        return endWait();
    }
    // m_ringing has been running since onPosted. Once the limit passes, ringing stops, but a
    // notification with actions keeps waiting until it is answered or the wait timer runs out.
    if (m_ringing.elapsed() >= m_ringLimit.count()) {
        stopRinging();
        // Nothing else to wait for where the notification offers no action.
        if (!m_waitsForAction)
            endWait();
        return;
    }
    // A sound still playing is not started again on top of itself.
    if (m_soundPlaying)
        return;
    // The callback clears the flag whether the sound played or failed, and gives the delivery a
    // chance to finish.
    m_soundPlaying = true;
    m_player->play(kSoundEvent, [this](const std::optional<QString> &) {
        m_soundPlaying = false;
        finishIfDone();
    });
}

void NotificationDelivery::stopRinging()
{
    // Only further rings stop; a sound already playing runs to its end.
    m_ringTimer.stop();
}

void NotificationDelivery::endWait()
{
    // Stops both timers, then lets the delivery finish if nothing else is pending.
    stopRinging();
    m_waiting = false;
    m_waitTimer.stop();
    finishIfDone();
}

void NotificationDelivery::finishIfDone()
{
    // Every condition must hold. A missing m_finished also covers the case where finished has
    // already run.
    if (!m_done || m_waiting || m_soundPlaying || m_forwarding || !m_finished)
        return;
    // The callback is emptied before it is called, so it runs at most once even if finishIfDone is
    // called again.
    const auto finished = std::exchange(m_finished, {});
    finished();
}
