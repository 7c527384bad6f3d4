#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

class QVariant;

/// Stops the text caret blinking after a spell without input, as GNOME's text fields do, and
/// lets it blink again on the next key press, click or focus change. The spell is the desktop's
/// `cursor-blink-timeout` where the settings portal gives one, else 10 s. While the caret rests
/// it is shown steadily and nothing repaints for it.
class CaretBlinkLimit : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultTimeout { 10000 };

    /// Watches the whole application's input from now on.
    explicit CaretBlinkLimit(QObject *parent = nullptr);
    ~CaretBlinkLimit() override;

    /// Asks the desktop's settings portal for its timeout, without waiting for the answer.
    void followDesktop();
    void setTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds timeout() const;
    bool resting() const { return m_resting; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rest();
    void wake();
    void applyPortalValue(const QVariant &value);

    QTimer m_timer;
    bool m_resting = false;
    /// The blink period in force before the caret came to rest.
    int m_flashTime = 0;
};
