#include "views/AlertsButton.h"

#include <QAction>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <algorithm>

const QList<int> AlertsButton::kChoices { 5 * 60, 15 * 60, 3600, 24 * 3600 };

AlertsButton::AlertsButton(const Look &look, QWidget *parent)
    : EyebrowButton(QString(), look, parent)
    , m_menu(new QMenu(this))
{
    m_menu->setObjectName(QStringLiteral("alertsMenu"));
    for (const int seconds : kChoices) {
        QAction *action = m_menu->addAction(forAlert(seconds));
        action->setObjectName(QStringLiteral("alert%1").arg(seconds));
        action->setCheckable(true);
        action->setData(seconds);
        connect(action, &QAction::triggered, this, [this, seconds](bool checked) {
            QList<int> alerts = m_alerts;
            if (checked)
                alerts.append(seconds);
            else
                alerts.removeAll(seconds);
            setAlerts(alerts);
        });
    }
    m_menu->addSeparator();
    //: An entry of the alerts menu: the notification stays and its sound repeats.
    m_ringAction = m_menu->addAction(tr("Keep ringing until I respond"));
    m_ringAction->setObjectName(QStringLiteral("ringUntilResponse"));
    m_ringAction->setCheckable(true);
    m_ringAction->setData(0);
    connect(m_ringAction, &QAction::triggered, this, &AlertsButton::setRingsUntilResponse);
    connect(this, &QAbstractButton::clicked, this, &AlertsButton::openMenu);
    setAlerts({});
}

void AlertsButton::setRingsUntilResponse(bool rings)
{
    const bool changed = rings != m_rings;
    m_rings = rings;
    showChoice();
    if (changed)
        Q_EMIT alertsChanged(m_alerts);
}

QString AlertsButton::forAlert(int secondsBefore)
{
    switch (secondsBefore) {
    case 5 * 60:
        //: An entry of the menu of alerts ahead of a reminder.
        return tr("5 minutes before");
    case 15 * 60:
        return tr("15 minutes before");
    case 3600:
        return tr("1 hour before");
    case 24 * 3600:
        return tr("1 day before");
    default:
        return {};
    }
}

QString AlertsButton::shortForAlert(int secondsBefore)
{
    switch (secondsBefore) {
    case 5 * 60:
        //: The alerts button's short text, beside the repeat choice, drawn in capitals.
        return tr("5 min");
    case 15 * 60:
        return tr("15 min");
    case 3600:
        return tr("1 hr");
    case 24 * 3600:
        return tr("1 day");
    default:
        return {};
    }
}

void AlertsButton::setAlerts(QList<int> alerts)
{
    alerts.removeIf([](int seconds) { return !kChoices.contains(seconds); });
    std::sort(alerts.begin(), alerts.end());
    alerts.erase(std::unique(alerts.begin(), alerts.end()), alerts.end());
    const bool changed = alerts != m_alerts;
    m_alerts = alerts;
    showChoice();
    if (changed)
        Q_EMIT alertsChanged(m_alerts);
}

void AlertsButton::showChoice()
{
    const QList<int> &alerts = m_alerts;
    if (alerts.isEmpty() && m_rings)
        //: The alerts button's short text where only "Keep ringing until I respond" is chosen,
        //: drawn in capitals.
        setText(tr("Rings"));
    else if (alerts.isEmpty())
        setText(QString());
    else if (alerts.size() == 1)
        setText(shortForAlert(alerts.constFirst()));
    else
        //: The alerts button's short text where several are chosen, drawn in capitals.
        setText(tr("%n alerts", nullptr, int(alerts.size())));
    QStringList words;
    for (const int seconds : alerts)
        words.append(forAlert(seconds));
    if (m_rings)
        //: Listed with the chosen alerts to screen readers.
        words.append(tr("keeps ringing until you respond"));
    //: Names the alerts button to screen readers, with nothing chosen.
    QString name = tr("Alerts ahead: none");
    if (!words.isEmpty())
        //: %1 lists the chosen alerts: "15 minutes before and 1 day before".
        name = tr("Alerts ahead: %1").arg(QLocale().createSeparatedList(words));
    setAccessibleName(name);
    setToolTip(name);
    for (QAction *action : m_menu->actions()) {
        if (action == m_ringAction)
            action->setChecked(m_rings);
        else if (action->isCheckable())
            action->setChecked(alerts.contains(action->data().toInt()));
    }
    updateGeometry();
    update();
}

QSize AlertsButton::sizeHint() const
{
    // The symbol alone needs no gap for a label.
    const QSize content = EyebrowButton::sizeHint();
    return text().isEmpty() ? QSize(symbolSize, content.height()) : content;
}

void AlertsButton::openMenu()
{
    // Not exec(): the composer keeps running while the menu is open.
    m_menu->popup(mapToGlobal(QPoint(0, height())));
}

void AlertsButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        openMenu();
        event->accept();
        return;
    default:
        EyebrowButton::keyPressEvent(event);
    }
}
