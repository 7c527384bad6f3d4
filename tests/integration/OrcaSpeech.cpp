#include "integration/OrcaSpeech.h"

#include "support/ProcessEnd.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

OrcaSpeech::~OrcaSpeech()
{
    stop();
}

std::optional<QString> OrcaSpeech::unavailableReason()
{
    if (QStandardPaths::findExecutable(u"orca"_s).isEmpty())
        return u"orca is not installed"_s;
    return std::nullopt;
}

std::optional<QString> OrcaSpeech::takeTurn()
{
    if (m_turn < 0) {
        // Shared by every build tree and clone on the machine; closed on exec, so no child
        // keeps it.
        const QByteArray path = QDir::tempPath().toLocal8Bit() + "/tollo-orca.lock";
        m_turn = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_turn < 0)
            m_turn = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (m_turn >= 0) {
            while (::flock(m_turn, LOCK_EX) != 0 && errno == EINTR) { }
        }
    }
    // Orca itself refuses to start beside another of the same user, whatever its session.
    QProcess pgrep;
    pgrep.start(u"pgrep"_s, { u"-u"_s, QString::number(::getuid()), u"-x"_s, u"orca"_s });
    if (!pgrep.waitForFinished(30000))
        return u"pgrep did not answer"_s;
    if (pgrep.exitCode() == 0)
        return u"another Orca of this user is running, and Orca runs once per user"_s;
    return std::nullopt;
}

bool OrcaSpeech::start(const QProcessEnvironment &env, const QString &folder)
{
    m_log = folder + u"/orca-debug.log"_s;
    // Orca runs its preferences folder's customizations at start: there the log is made to
    // reach the file line by line (Python buffers it otherwise) and the key echo is turned off.
    QFile customizations(folder + u"/orca-customizations.py"_s);
    if (!customizations.open(QIODevice::WriteOnly))
        return false;
    customizations.write("from orca import debug, settings\n"
                         "settings.enableKeyEcho = False\n"
                         "if debug.debugFile:\n"
                         "    debug.debugFile.reconfigure(line_buffering=True)\n");
    customizations.close();
    m_orca.setProcessEnvironment(env);
    m_orca.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_orca.setStandardOutputFile(folder + u"/orca.out"_s);
    // No speech server and no braille display: the log holds every utterance all the same.
    m_orca.start(u"orca"_s,
        { u"--disable"_s, u"speech"_s, u"--disable"_s, u"braille"_s, u"--user-prefs"_s, folder,
            u"--debug-file"_s, m_log });
    return m_orca.waitForStarted(10000);
}

void OrcaSpeech::stop()
{
    endProcess(m_orca);
    if (m_turn >= 0) {
        ::close(m_turn);
        m_turn = -1;
    }
}

QStringList OrcaSpeech::utterances() const
{
    QFile file(m_log);
    if (m_log.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    // 01:14:07.184018 - SPEECH OUTPUT: 'Reminder time 12/18/2026, 1:29 AM spin button.'{...}
    static const QRegularExpression line(u"SPEECH OUTPUT: '(.*)' ?\\{"_s);
    QStringList said;
    const QString text = QString::fromUtf8(file.readAll());
    auto matches = line.globalMatch(text);
    while (matches.hasNext()) {
        // Times carry a narrow no-break space before AM and PM.
        said.append(matches.next().captured(1).replace(QChar(0x202F), u' '));
    }
    return said;
}

bool OrcaSpeech::waitFor(const QRegularExpression &pattern, qsizetype from, int timeoutMs) const
{
    return QTest::qWaitFor(
        [&] {
            const QStringList said = since(from);
            return std::any_of(said.cbegin(), said.cend(),
                [&](const QString &s) { return pattern.match(s).hasMatch(); });
        },
        timeoutMs);
}

bool OrcaSpeech::waitForAny(qsizetype from, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return mark() > from; }, timeoutMs);
}
