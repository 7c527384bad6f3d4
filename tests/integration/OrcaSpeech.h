#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

/// Orca, the desktop's screen reader, reading one test's desktop: started with its speech and
/// braille output off and its debug log on, which records each utterance as "SPEECH OUTPUT:
/// '...'" whether or not a speech server speaks it. What it says is read back from that log.
class OrcaSpeech
{
public:
    OrcaSpeech() = default;
    ~OrcaSpeech();
    OrcaSpeech(const OrcaSpeech &) = delete;
    OrcaSpeech &operator=(const OrcaSpeech &) = delete;

    /// Why this machine cannot run Orca, if it cannot.
    static std::optional<QString> unavailableReason();

    /// Orca runs once per user: waits for the turn of this test run among all that share the
    /// machine, then answers why Orca cannot start here, if another Orca of this user (not a
    /// test's) still runs. The turn is held until stop().
    std::optional<QString> takeTurn();
    /// Starts Orca in `env` (a desktop with the accessibility bus), its preferences and log in
    /// `folder`. False where it did not start.
    bool start(const QProcessEnvironment &env, const QString &folder);
    void stop();

    /// Every utterance so far, in order.
    QStringList utterances() const;
    /// The number of utterances so far: a mark to read what follows with since().
    qsizetype mark() const { return utterances().size(); }
    QStringList since(qsizetype mark) const { return utterances().mid(mark); }
    /// Waits until an utterance after `mark` matches `pattern`; true if one did in time.
    bool waitFor(const QRegularExpression &pattern, qsizetype from, int timeoutMs = 30000) const;
    /// Waits until something is said after `from`.
    bool waitForAny(qsizetype from, int timeoutMs = 30000) const;

private:
    QProcess m_orca;
    QString m_log;
    /// The shared lock held while this test may run Orca, or -1.
    int m_turn = -1;
};
