#pragma once

#include "views/EyebrowButton.h"

#include <QList>

class QMenu;

/// The composer's alerts ahead: an eyebrow button with the bell symbol, beside the repeat choice
/// and in its style, that opens a menu of extra alerts (5 minutes, 15 minutes, 1 hour, 1 day
/// before) on a click, Space, Return or the Down arrow; each entry is checked on its own. The
/// button shows the symbol alone while there is none, the alert in short where there is one
/// ("15 min") and their count where there are several; its accessible name lists them in full.
/// Below them, "Keep ringing until I respond" is checked on its own too; chosen alone, the button
/// says "Rings".
class AlertsButton : public EyebrowButton
{
    Q_OBJECT

public:
    /// The alerts the menu offers, in seconds before the reminder.
    static const QList<int> kChoices;

    AlertsButton(const Look &look, QWidget *parent = nullptr);

    /// The chosen alerts, seconds before the reminder, ascending.
    QList<int> alerts() const { return m_alerts; }
    /// Shows `alerts` (only those the menu offers); emits `alertsChanged` when they differ.
    void setAlerts(QList<int> alerts);
    /// Whether the reminder keeps ringing until the user responds.
    bool ringsUntilResponse() const { return m_rings; }
    void setRingsUntilResponse(bool rings);
    QMenu *menu() const { return m_menu; }
    /// Opens the menu below the button.
    void openMenu();

    /// "15 minutes before", "1 day before": an entry of the menu.
    static QString forAlert(int secondsBefore);
    /// "15 min", "1 day": the same, short, for the button.
    static QString shortForAlert(int secondsBefore);

    QSize sizeHint() const override;

Q_SIGNALS:
    void alertsChanged(const QList<int> &alerts);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showChoice();

    QList<int> m_alerts;
    bool m_rings = false;
    QMenu *m_menu;
    QAction *m_ringAction;
};
