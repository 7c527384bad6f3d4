#pragma once

#include <QWidget>

class EyebrowButton;
class QLabel;
class ReminderStore;

// The outlined warning shown while notifications are not allowed, with a button to the
// desktop's notification settings; in its place, while notifications are allowed, the warning
// that some reminders could not be scheduled with the system.
class PermissionNotice : public QWidget
{
    Q_OBJECT

public:
    static constexpr int padding = 12;
    static constexpr int spacing = 10;
    static constexpr int dotSize = 6;
    static constexpr qreal outlineOpacity = 0.6;

    explicit PermissionNotice(ReminderStore &store, QWidget *parent = nullptr);

    QRect dotRect() const;
    EyebrowButton *settingsButton() const { return m_button; }
    QLabel *messageLabel() const { return m_message; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyInk();
    void updateMessage();

    ReminderStore &m_store;
    QWidget *m_dot;
    QLabel *m_message;
    EyebrowButton *m_button;
};
