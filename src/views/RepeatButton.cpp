#include "views/RepeatButton.h"

#include "views/RepeatText.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>

namespace {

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
    return "";
}

} // namespace

RepeatButton::RepeatButton(const Look &look, QWidget *parent)
    : EyebrowButton(RepeatText::shortForChoice(RepeatChoice::Never), look, parent)
    , m_menu(new QMenu(this))
{
    m_menu->setObjectName(QStringLiteral("repeatMenu"));
    auto *group = new QActionGroup(m_menu);
    for (const RepeatChoice choice : kChoices) {
        QAction *action = m_menu->addAction(RepeatText::forChoice(choice));
        action->setObjectName(QString::fromLatin1(objectNameOf(choice)));
        action->setCheckable(true);
        action->setChecked(choice == m_choice);
        action->setData(static_cast<int>(choice));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, choice] { setChoice(choice); });
    }
    connect(this, &QAbstractButton::clicked, this, &RepeatButton::openMenu);
    setChoice(RepeatChoice::Never);
}

void RepeatButton::setChoice(RepeatChoice choice)
{
    const bool changed = choice != m_choice;
    m_choice = choice;
    setText(RepeatText::shortForChoice(choice));
    const QString words = RepeatText::forChoice(choice);
    setAccessibleName(tr("Repeat: %1").arg(words));
    setToolTip(tr("Repeat: %1").arg(words));
    updateGeometry();
    for (QAction *action : m_menu->actions())
        action->setChecked(action->data().toInt() == static_cast<int>(choice));
    update();
    if (changed)
        Q_EMIT choiceChanged(choice);
}

void RepeatButton::openMenu()
{
    QAction *current = nullptr;
    for (QAction *action : m_menu->actions()) {
        if (action->data().toInt() == static_cast<int>(m_choice))
            current = action;
    }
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
