/*
 * Lays out the composer's time row as five fixed places (label, field, choice, action and an
 * optional aside) held in m_items in the order of Role, so widgetOf and hintOf reach each widget
 * by its role. arrangementFor compares the row's width with the summed size hints to choose one
 * line, one line without the label, or two lines. firstLineHeight, heightForWidth and setGeometry
 * all work from that same choice, so height and placement agree for any width. Every placement
 * goes through place, which mirrors a left-to-right rectangle for a right-to-left parent. The
 * count of places never changes: an added item is dropped and a taken one leaves an empty spacer.
 */
#include "views/TimeRowLayout.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

TimeRowLayout::TimeRowLayout(
    QWidget *label, QWidget *field, QWidget *choice, QWidget *action, QWidget *aside)
{
    setContentsMargins(0, 0, 0, 0);
    // These four take indices 0 to 3 in this order, which must match Label, Field, Choice and
    // Action in Role.
    for (QWidget *widget : { label, field, choice, action }) {
        addChildWidget(widget);
        auto *item = new QWidgetItem(widget);
        item->setAlignment(Qt::AlignVCenter);
        m_items.append(item);
    }
    if (aside) {
        addChildWidget(aside);
        auto *item = new QWidgetItem(aside);
        item->setAlignment(Qt::AlignVCenter);
        m_items.append(item);
    } else {
        // Without an aside, a fixed zero-size spacer keeps index Aside in range; its widget() is
        // null, which is how widgetOf(Aside) reports that there is no aside.
        m_items.append(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    }
}

QSize TimeRowLayout::choiceGroupHint() const
{
    const QSize choice = hintOf(Choice);
    const QSize aside = hintOf(Aside);
    if (!aside.isValid())
        return choice;
    // Example: a choice of 100×24 and an aside of 40×20 give 100 + 6 + 40 = 146 wide and 24 high.
    return { choice.width() + asideGap + aside.width(), std::max(choice.height(), aside.height()) };
}

void TimeRowLayout::placeChoiceGroup(int x, int y, int height, const QRect &row)
{
    const int width = hintOf(Choice).width();
    place(Choice, QRect(x, y, width, height), row);
    if (widgetOf(Aside))
        place(Aside, QRect(x + width + asideGap, y, hintOf(Aside).width(), height), row);
}

TimeRowLayout::~TimeRowLayout()
{
    qDeleteAll(m_items);
}

void TimeRowLayout::addItem(QLayoutItem *item)
{
    // The row's places are given at construction.
    qWarning("TimeRowLayout: the row holds its given widgets only; an added item is dropped");
    delete item;
}

int TimeRowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem *TimeRowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *TimeRowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // The place stays, empty, so the others keep their roles; an empty place gives nothing.
    QLayoutItem *item = m_items.at(index);
    // An emptied place, or the spacer standing for no aside, hands out nothing, so each widget is
    // given out at most once and count() stays the same.
    if (!item->widget())
        return nullptr;
    // The spacer keeps every later role at its own index.
    m_items[index] = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    invalidate();
    return item;
}

QWidget *TimeRowLayout::widgetOf(Role role) const
{
    return m_items.at(role)->widget();
}

QSize TimeRowLayout::hintOf(Role role) const
{
    // QWidgetItem counts a hidden widget as empty; the label's room is asked for while hidden.
    QWidget *widget = widgetOf(role);
    // A missing widget gives an invalid QSize, which is how choiceGroupHint tells that there is no
    // aside.
    return widget ? widget->sizeHint() : QSize();
}

TimeRowLayout::Arrangement TimeRowLayout::arrangementFor(int width) const
{
    // Example: field 120, choice group 146, action 80 and label 60 give 120 + 12 + 146 + 12 + 80 =
    // 370 without the label and 442 with it; a width of 450 gives OneLine, 400 gives WithoutLabel
    // and 360 gives TwoLines.
    const int withoutLabel = hintOf(Field).width() + itemSpacing + choiceGroupHint().width()
        + itemSpacing + hintOf(Action).width();
    if (hintOf(Label).width() + itemSpacing + withoutLabel <= width)
        return Arrangement::OneLine;
    if (withoutLabel <= width)
        return Arrangement::WithoutLabel;
    return Arrangement::TwoLines;
}

int TimeRowLayout::firstLineHeight(Arrangement arrangement) const
{
    // On two lines only the field and the action share the first line; the label counts only when
    // it is shown, and the choice group only when it stands on this line.
    int height = std::max(hintOf(Field).height(), hintOf(Action).height());
    if (arrangement == Arrangement::OneLine)
        height = std::max(height, hintOf(Label).height());
    if (arrangement != Arrangement::TwoLines)
        height = std::max(height, choiceGroupHint().height());
    return height;
}

QSize TimeRowLayout::sizeHint() const
{
    // Three spacings separate four items; the gap before the aside is already inside
    // choiceGroupHint.
    const int width = hintOf(Label).width() + hintOf(Field).width() + choiceGroupHint().width()
        + hintOf(Action).width() + 3 * itemSpacing;
    return { width, firstLineHeight(Arrangement::OneLine) };
}

QSize TimeRowLayout::minimumSize() const
{
    // Two lines, the choice as narrow as it can be (its symbol alone).
    QWidget *choice = widgetOf(Choice);
    const int asideWidth = widgetOf(Aside) ? asideGap + hintOf(Aside).width() : 0;
    const int choiceWidth = choice ? choice->minimumSizeHint().width() + asideWidth : 0;
    const int width
        = std::max(hintOf(Field).width() + itemSpacing + hintOf(Action).width(), choiceWidth);
    // The minimum keeps the one-line height; the extra height of two lines comes through
    // heightForWidth.
    return { width, firstLineHeight(Arrangement::OneLine) };
}

Qt::Orientations TimeRowLayout::expandingDirections() const
{
    // The room between the choice and the action takes any width the row is given.
    return Qt::Horizontal;
}

bool TimeRowLayout::hasHeightForWidth() const
{
    return true;
}

int TimeRowLayout::heightForWidth(int width) const
{
    const Arrangement arrangement = arrangementFor(width);
    const int first = firstLineHeight(arrangement);
    if (arrangement != Arrangement::TwoLines)
        return first;
    // Example: a first line of 28 and a choice group of 24 give 28 + 6 + 24 = 58.
    return first + lineGap + choiceGroupHint().height();
}

Qt::LayoutDirection TimeRowLayout::directionOfRow() const
{
    const QWidget *parent = parentWidget();
    // A row without a parent widget is laid out left to right.
    return parent ? parent->layoutDirection() : Qt::LeftToRight;
}

void TimeRowLayout::place(Role role, const QRect &logical, const QRect &row)
{
    // Example: in a right-to-left row spanning x 0 to 399, a logical rectangle at x 0 and 80 wide
    // ends up at x 320.
    m_items.at(role)->setGeometry(QStyle::visualRect(directionOfRow(), row, logical));
}

void TimeRowLayout::setGeometry(const QRect &rect)
{
    // The base class stores the rectangle before anything is placed in it.
    QLayout::setGeometry(rect);
    const Arrangement arrangement = arrangementFor(rect.width());
    // On one line the items are centred in the row's whole height.
    const int lineHeight
        = arrangement == Arrangement::TwoLines ? firstLineHeight(arrangement) : rect.height();
    int x = rect.left();
    if (arrangement == Arrangement::OneLine) {
        // Placed by hand: a hidden widget's item ignores its geometry, and the label may be
        // about to be shown.
        const QSize hint = hintOf(Label);
        const QRect logical(
            x, rect.top() + (lineHeight - hint.height()) / 2, hint.width(), hint.height());
        if (QWidget *label = widgetOf(Label))
            label->setGeometry(QStyle::visualRect(directionOfRow(), rect, logical));
        x += hint.width() + itemSpacing;
    }
    place(Field, QRect(x, rect.top(), hintOf(Field).width(), lineHeight), rect);
    x += hintOf(Field).width() + itemSpacing;
    const int actionWidth = hintOf(Action).width();
    // The action is flush with the trailing edge, so the free width falls between the choice group
    // and the action.
    place(Action,
        QRect(rect.left() + rect.width() - actionWidth, rect.top(), actionWidth, lineHeight), rect);
    if (arrangement == Arrangement::TwoLines) {
        const QSize choice = hintOf(Choice);
        const int asideWidth = widgetOf(Aside) ? asideGap + hintOf(Aside).width() : 0;
        const int y = rect.top() + lineHeight + lineGap;
        const int height = choiceGroupHint().height();
        // The choice narrows so that it and its aside fit: in a row 200 wide, a choice of 190 with
        // a 40-wide aside gets min(190, 200 − 46) = 154, and the aside starts at 160.
        place(Choice,
            QRect(rect.left(), y, std::min(choice.width(), rect.width() - asideWidth), height),
            rect);
        if (widgetOf(Aside))
            place(Aside,
                QRect(rect.left() + std::min(choice.width(), rect.width() - asideWidth) + asideGap,
                    y, hintOf(Aside).width(), height),
                rect);
    } else {
        // On one line the choice group follows the field at the running x.
        placeChoiceGroup(x, rect.top(), lineHeight, rect);
    }
}
