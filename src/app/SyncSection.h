#pragma once

#include "sync/SyncService.h"

#include <QList>
#include <QTimer>
#include <QWidget>

class Clock;
class EyebrowButton;
class EyebrowLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;

/// The settings window's "Sync" section. It only draws where sync stands and forwards the
/// user's actions to the service: the account form, then the picker of the account's task
/// lists, then the connected account with its status line, "Sync Now" and "Disconnect".
class SyncSection : public QWidget
{
    Q_OBJECT

public:
    enum class Page { Form, Lists, Connected };

    /// `clock` gives the time for "Synced 2 min ago"; both must outlive the section.
    SyncSection(SyncService &service, const Clock &clock, QWidget *parent = nullptr);
    /// Cancels an attempt to connect that is still running.
    ~SyncSection() override;

    Page page() const { return m_page; }
    /// Whether the address is plain HTTP to a host other than this computer, which the user
    /// must confirm before anything is sent.
    static bool needsPlainHttpConfirmation(const QUrl &server);
    /// The server address as typed, with https:// where no scheme was given; invalid where it is
    /// no http or https address.
    static QUrl serverUrl(const QString &typed);

    /// Cancels the attempt to connect (discovering the account, making its list) where one
    /// runs, as its Cancel button does, and answers whether one ran. The form is open again.
    bool cancelAttempt();

    /// Redraws the status line for the clock's time (what the live timer does).
    void refreshStatus();
    /// The status line's text, as shown.
    QString statusText() const;
    /// When the live timer next redraws the status line (inactive: nothing moves).
    const QTimer &liveTimer() const { return m_live; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildForm();
    QWidget *buildLists();
    QWidget *buildConnected();
    void showPage(Page page);
    void connectClicked();
    void startDiscovery(bool allowPlainHttp);
    void useListClicked();
    /// Drops the discovered account, or the attempt to discover it, and opens the form again.
    void backToForm();
    /// Takes up a list chosen by selecting its item in the picker's item view, as assistive
    /// technology does.
    void listItemSelected();
    /// Selects the chosen list in the picker's item view, where assistive technology reads it.
    void selectChosenList();
    void showLists(const QList<SyncService::TaskList> &lists);
    void showDiscoveryFailure(const SyncStatus &why);
    void followAccount();
    void updateFormButtons();
    /// Shows `text` in `label`, announcing it where it is a problem that was not shown before.
    void setLine(QLabel *label, const QString &text, bool problem);
    void applyInk();
    void scheduleLive();

    SyncService &m_service;
    const Clock &m_clock;
    Page m_page = Page::Form;
    bool m_busy = false;
    QList<SyncService::TaskList> m_lists;
    QTimer m_live;

    EyebrowLabel *m_heading;
    QWidget *m_form;
    QLineEdit *m_server;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QWidget *m_confirm;
    QLabel *m_confirmText;
    EyebrowButton *m_connectAnyway;
    EyebrowButton *m_cancelConfirm;
    QLabel *m_formStatus;
    EyebrowButton *m_cancelConnect;
    EyebrowButton *m_connect;

    QWidget *m_listsPage;
    QComboBox *m_listPicker;
    QLabel *m_listsStatus;
    EyebrowButton *m_useList;
    EyebrowButton *m_cancelLists;

    QWidget *m_connected;
    QLabel *m_account;
    QLabel *m_list;
    QWidget *m_dot;
    QLabel *m_status;
    QProgressBar *m_progress;
    QWidget *m_passwordRow;
    QLineEdit *m_runPassword;
    EyebrowButton *m_usePassword;
    EyebrowButton *m_syncNow;
    EyebrowButton *m_disconnect;
};
