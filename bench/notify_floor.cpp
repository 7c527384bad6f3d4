// Reference for delivery_bench: the least a program can do to post Tollo's notification. Linked
// to QtCore and QtDBus only; makes the same Notify call as Tollo's delivery and waits for the
// answer, as a timer unit's service would.
//
//   notify_floor --deliver [<id>] <title>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>
#include <cstring>

int main(int argc, char *argv[])
{
    // The timers pass the reminder's id before its title; only the title is shown.
    if ((argc != 3 && argc != 4) || std::strcmp(argv[1], "--deliver") != 0)
        return 2;
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    QDBusMessage message
        = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("app.tollo.Tollo"));
    hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
    message << QStringLiteral("Tollo") << uint(0) << QString() << QString::fromUtf8(argv[argc - 1])
            << QString() << QStringList() << hints << int(-1);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(message);
    return reply.type() == QDBusMessage::ReplyMessage ? 0 : 1;
}
