#pragma once

#include "store/ReminderStore.h"

#include <QWidget>

class EyebrowButton;
class QLabel;

// The outlined warning shown while notifications are not allowed, with a button to the
// desktop's notification settings; in its place, while notifications are allowed, the warning
// that some reminders could not be scheduled with the system. Before either, once, what the load
// did with a store file it could not read, with a button that dismisses it.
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
    EyebrowButton *dismissButton() const { return m_dismiss; }
    QLabel *messageLabel() const { return m_message; }

    /// What the notice says of `recovery`; `storePath` is the store file's path.
    static QString recoveryText(const ReminderStore::Recovery &recovery, const QString &storePath);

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
    EyebrowButton *m_dismiss;
};
