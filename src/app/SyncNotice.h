#pragma once

#include <QWidget>

class EyebrowButton;
class QLabel;
class SyncService;

/// The main window's one quiet line under the top bar while sync needs the user (a wrong
/// password, an untrusted certificate, a password to give for this session), with a button to
/// the settings.
class SyncNotice : public QWidget
{
    Q_OBJECT

public:
    static constexpr int inset = 24;
    static constexpr int spacing = 10;
    static constexpr int dotSize = 6;

    explicit SyncNotice(SyncService &service, QWidget *parent = nullptr);

    QLabel *messageLabel() const { return m_message; }
    EyebrowButton *settingsButton() const { return m_button; }

Q_SIGNALS:
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void follow();
    void applyInk();

    SyncService &m_service;
    QWidget *m_dot;
    QLabel *m_message;
    EyebrowButton *m_button;
};
