/*
 * A button that shows the current repeat in short form; a click, Return, Enter or Down opens a
 * menu to change it. The menu holds the six fixed choices, then a hidden separator and an entry
 * shown only for repeats whose interval is above 1, all in one action group. setRepeat() is where
 * state changes: it sets the button's text, accessible name and tooltip, shows or hides the
 * interval entry and checks the matching action. It emits repeatChanged only when the value
 * differs. Picking a fixed choice sets it with interval 1; the interval entry has no triggered
 * handler, so picking it keeps the repeat.
 */
#include "views/RepeatButton.h"

#include "views/RepeatText.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>

namespace {

// This order is the menu's order; each action stores its choice as an int in its data.
constexpr RepeatChoice kChoices[] = { RepeatChoice::Never, RepeatChoice::Daily,
    RepeatChoice::Weekdays, RepeatChoice::Weekly, RepeatChoice::Monthly, RepeatChoice::Yearly };

const char *objectNameOf(RepeatChoice choice)
{
    switch (choice) {
    case RepeatChoice::Never:
        return "repeatNever";
    case RepeatChoice::Daily:
        return "repeatDaily";
    case RepeatChoice::Weekdays:
        return "repeatWeekdays";
    case RepeatChoice::Weekly:
        return "repeatWeekly";
    case RepeatChoice::Monthly:
        return "repeatMonthly";
    case RepeatChoice::Yearly:
        return "repeatYearly";
    }
    // Reached only for a value outside the listed choices.
    return "";
}

} // namespace

RepeatButton::RepeatButton(const Look &look, QWidget *parent)
    : EyebrowButton(RepeatText::shortForChoice(RepeatChoice::Never), look, parent)
    , m_menu(new QMenu(this))
    , m_intervalAction(nullptr)
{
    m_menu->setObjectName(QStringLiteral("repeatMenu"));
    // The group keeps at most one entry checked and is owned by the menu.
    auto *group = new QActionGroup(m_menu);
    for (const RepeatChoice choice : kChoices) {
        QAction *action = m_menu->addAction(RepeatText::forChoice(choice));
        action->setObjectName(QString::fromLatin1(objectNameOf(choice)));
        action->setCheckable(true);
        action->setData(static_cast<int>(choice));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, choice] { setChoice(choice); });
    }
    // After the choices, so that they keep their places; choosing it keeps the repeat.
    m_menu->addSeparator()->setVisible(false);
    m_intervalAction = m_menu->addAction(QString());
    m_intervalAction->setObjectName(QStringLiteral("repeatInterval"));
    m_intervalAction->setCheckable(true);
    m_intervalAction->setData(-1);
    group->addAction(m_intervalAction);
    connect(this, &QAbstractButton::clicked, this, &RepeatButton::openMenu);
    setRepeat(Repeat {});
}

void RepeatButton::setChoice(RepeatChoice choice)
{
    // Interval 1 is the plain choice, so picking Daily from a repeat with a longer interval drops
    // that interval.
    setRepeat(Repeat { choice, 1 });
}

void RepeatButton::setRepeat(Repeat repeat)
{
    // Taken before the assignment: an equal repeat still refreshes every text and check but emits
    // nothing.
    const bool changed = repeat != m_repeat;
    m_repeat = repeat;
    setText(RepeatText::shortForRepeat(repeat));
    const QString words = RepeatText::forRepeat(repeat);
    setAccessibleName(tr("Repeat: %1").arg(words));
    setToolTip(tr("Repeat: %1").arg(words));
    // sizeHint() follows the text, which just changed.
    updateGeometry();
    const bool interval = repeat.interval > 1;
    const QList<QAction *> actions = m_menu->actions();
    // The separator before the interval's entry shows with it.
    actions.at(actions.indexOf(m_intervalAction) - 1)->setVisible(interval);
    m_intervalAction->setVisible(interval);
    m_intervalAction->setText(interval ? words : QString());
    for (QAction *action : actions) {
        // Skips the separators, which are not checkable.
        if (action->isCheckable())
            action->setChecked(interval
                    ? action == m_intervalAction
                    : action->data().toInt() == static_cast<int>(repeat.choice));
    }
    update();
    if (changed)
        Q_EMIT repeatChanged(repeat);
}

void RepeatButton::openMenu()
{
    QAction *current = nullptr;
    for (QAction *action : m_menu->actions()) {
        if (action->isChecked())
            current = action;
    }
    // Highlights the checked entry, and popup() places that entry at the point under the button,
    // so the menu opens on the current value.
    m_menu->setActiveAction(current);
    // Not exec(): the composer keeps running (its clock, its tests) while the menu is open.
    m_menu->popup(mapToGlobal(QPoint(0, height())), current);
}

QSize RepeatButton::sizeHint() const
{
    return contentSize(text());
}

QSize RepeatButton::minimumSizeHint() const
{
    // The width may shrink to symbolSize while the height stays that of the full text.
    return QSize(symbolSize, sizeHint().height());
}

void RepeatButton::keyPressEvent(QKeyEvent *event)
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
