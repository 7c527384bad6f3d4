#include "delivery/CanberraSoundPlayer.h"

#include "base/DBusNames.h"
#include "delivery/CentersLogging.h"

#include <QMetaObject>
#include <QPointer>
#include <canberra.h>

#include <utility>

namespace {

QString reasonOf(int error)
{
    return QString::fromUtf8(ca_strerror(error));
}

} // namespace

CanberraSoundPlayer::CanberraSoundPlayer(QObject *parent)
    : SoundPlayer(parent)
{ }

CanberraSoundPlayer::~CanberraSoundPlayer()
{
    // Stops what still plays; the library may report it from here, which finish() then ignores.
    m_waiting.clear();
    if (m_context)
        ca_context_destroy(m_context);
}

void CanberraSoundPlayer::play(
    const QString &eventId, std::function<void(std::optional<QString>)> done)
{
    const auto fail = [this, &done](int error) {
        qCDebug(lcCenters) << "cannot play a sound:" << reasonOf(error);
        QMetaObject::invokeMethod(
            this, [done = std::move(done), error] { done(reasonOf(error)); }, Qt::QueuedConnection);
    };
    if (!m_context) {
        if (const int error = ca_context_create(&m_context); error != CA_SUCCESS) {
            m_context = nullptr;
            return fail(error);
        }
        ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Tollo",
            CA_PROP_APPLICATION_ID, DBusNames::kAppId.data(), CA_PROP_APPLICATION_ICON_NAME,
            DBusNames::kAppId.data(), nullptr);
    }

    ca_proplist *properties = nullptr;
    if (const int error = ca_proplist_create(&properties); error != CA_SUCCESS)
        return fail(error);
    ca_proplist_sets(properties, CA_PROP_EVENT_ID, eventId.toUtf8().constData());
    ca_proplist_sets(properties, CA_PROP_EVENT_DESCRIPTION, "Reminder");
    // A reminder's sound is rare: keep no copy of it in the sound server.
    ca_proplist_sets(properties, CA_PROP_CANBERRA_CACHE_CONTROL, "volatile");

    const uint32_t id = m_nextId++;
    m_waiting.insert(id, std::move(done));
    const int error
        = ca_context_play_full(m_context, id, properties, &CanberraSoundPlayer::finished, this);
    ca_proplist_destroy(properties);
    if (error != CA_SUCCESS) {
        // No callback follows a refused start.
        done = m_waiting.take(id);
        fail(error);
    }
}

void CanberraSoundPlayer::finished(ca_context *, uint32_t id, int error, void *userdata)
{
    // Runs on the library's own thread: hand the answer to the player's thread.
    auto *player = static_cast<CanberraSoundPlayer *>(userdata);
    QMetaObject::invokeMethod(
        player, [player, id, error] { player->finish(id, error); }, Qt::QueuedConnection);
}

void CanberraSoundPlayer::finish(uint32_t id, int error)
{
    const auto done = m_waiting.take(id);
    if (!done)
        return;
    if (m_waiting.isEmpty()) {
        // Sounds are rare and a delivery may wait for hours afterwards: close the connection to
        // the sound server and its thread until the next one.
        ca_context_destroy(std::exchange(m_context, nullptr));
    }
    if (error != CA_SUCCESS) {
        qCDebug(lcCenters) << "sound ended with:" << reasonOf(error);
        return done(reasonOf(error));
    }
    done(std::nullopt);
}
