#pragma once

#include <QLayout>
#include <QList>

/// The composer's time row: a label, a field, a choice and an action, centred on one line with
/// the action at the trailing edge. Where the line is too narrow for the choice at its size
/// hint, the label gives way first; where that is not enough either, the choice takes a line of
/// its own under the field. The field and the action keep their size hints.
///
/// The row leaves the label out but does not hide it: showing a widget lays its parents out at
/// once, which from inside a layout pass would leave that pass's later placements stale. The
/// owner hides the label where `arrangementFor` leaves it out, outside a layout pass.
class TimeRowLayout : public QLayout
{
public:
    enum class Arrangement {
        OneLine,
        WithoutLabel,
        TwoLines,
    };

    /// `aside` (optional) stands right after the choice, on the choice's line, and moves with it.
    TimeRowLayout(
        QWidget *label, QWidget *field, QWidget *choice, QWidget *action, QWidget *aside = nullptr);
    ~TimeRowLayout() override;

    /// What a row `width` wide shows; the choice's size hint decides it.
    Arrangement arrangementFor(int width) const;

    static constexpr int itemSpacing = 12;
    /// Between the field's line and the choice's own line.
    static constexpr int lineGap = 6;
    /// Between the choice and what stands aside it.
    static constexpr int asideGap = 6;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

private:
    enum Role { Label, Field, Choice, Action, Aside, RoleCount };

    QWidget *widgetOf(Role role) const;
    /// The widget's size hint, also while it is hidden.
    QSize hintOf(Role role) const;
    int firstLineHeight(Arrangement arrangement) const;
    /// The choice and what stands aside it, at their size hints.
    QSize choiceGroupHint() const;
    /// Places the choice and what stands aside it from `x`, `y`, `height` high.
    void placeChoiceGroup(int x, int y, int height, const QRect &row);
    Qt::LayoutDirection directionOfRow() const;
    /// Places `role` in `logical` (left to right), mirrored for a right-to-left row.
    void place(Role role, const QRect &logical, const QRect &row);

    QList<QLayoutItem *> m_items;
};
