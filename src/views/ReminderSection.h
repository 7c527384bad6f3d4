#pragma once

#include "store/Reminder.h"
#include "views/ReminderRow.h"
#include "views/RowTextWatch.h"
#include "views/SectionPainter.h"
#include "views/SectionRows.h"

#include <QTimer>
#include <QUuid>
#include <QWidget>
#include <memory>

class EyebrowButton;
class IconButton;
class ReminderStore;
class QPainter;
class QVariantAnimation;
class RowHoverButton;
class SectionAccessibility;

/// One titled list of reminders: the "01 UPCOMING · 3" header with its rule, then the
/// empty-state line or the rows. Rows are laid out as data and only those in view are painted,
/// so a tick costs the same with ten reminders as with ten thousand. Changes of the list move,
/// fade in and fade out the rows over 0.2 s, ease-out (at once where the desktop asks for no
/// animations). Tab reaches the rows as a list: Up, Down, Home and End move between them and
/// Delete or Backspace cancels the focused one; assistive technology reads one item per row.
class ReminderSection : public QWidget
{
    Q_OBJECT

public:
    static constexpr int animationMs = SectionRows::animationMs;
    static constexpr int headerPadding = 8;
    static constexpr int emptyPadding = SectionPainter::emptyPadding;
    static constexpr qreal focusRingWidth = 2;

    ReminderSection(ReminderStore &store, qint64 index, const QString &title, bool sent,
        QWidget *parent = nullptr);
    ~ReminderSection() override;

    /// Section 1, "Upcoming", kept current with the store's upcoming list.
    static ReminderSection *upcoming(ReminderStore &store, QWidget *parent = nullptr);
    /// Section 2, "Sent", kept current with the store's sent list.
    static ReminderSection *sent(ReminderStore &store, QWidget *parent = nullptr);

    /// The reminders to show, already filtered and ordered. An equal list changes nothing; a
    /// different one animates, unless the section is not shown yet. A section that leaves when
    /// empty keeps showing its last rows while it leaves.
    void setItems(const ReminderList &items);
    /// Whether an empty list makes the section leave (fade and close up over 0.2 s, then hide)
    /// instead of showing its empty-state line. The sent section does.
    void setLeavesWhenEmpty(bool leaves) { m_leavesWhenEmpty = leaves; }
    /// True while the section is leaving.
    bool isLeaving() const;
    const ReminderList &items() const;
    bool isSent() const { return m_sent; }

    /// "01", "UPCOMING"-to-be and "· 3": the header's three texts as given (not upper-cased).
    QStringList headerTexts() const;
    /// Height of the header including its padding; its rule is the last line of it.
    int headerHeight() const { return m_headerHeight; }
    /// Where the empty-state line's text sits (empty rectangle while there are rows).
    QRect emptyTextRect() const;
    /// Where row `index` ends up once any animation has finished.
    QRect rowRect(int index) const;
    /// The row under the pointer, or -1.
    int hoveredRow() const;
    bool isAnimating() const;
    IconButton *removeButton() const;
    EyebrowButton *clearButton() const { return m_clearButton; }
    const ReminderRow &rowPainter() const { return m_row; }
    /// False while rows of a list given before the section was shown wait to have their texts
    /// measured (right after the first frame).
    bool allRowsMeasured() const;

    /// The rows as the list shows them now (no leaving ones), for the keyboard and assistive
    /// technology.
    int rowCount() const;
    QUuid rowId(int index) const;
    /// Row `index`'s reminder; `index` must be in range.
    const Reminder &rowReminder(int index) const;
    int rowIndex(const QUuid &id) const;
    /// The row under `pos`, or -1.
    int rowAt(const QPoint &pos) const;
    /// Where row `index` is shown now.
    QRect shownRowRect(int index) const;
    /// The band the rows take.
    QRect rowsArea() const;
    /// What assistive technology reads for row `index`.
    QString rowName(int index) const;
    /// The row the keyboard is on, or -1; shown with a ring while the section has the focus.
    int currentRow() const;
    void setCurrentRow(int index);
    /// Cancels (upcoming) or removes (sent) the reminder of the row `id`, as its control does.
    void removeRow(const QUuid &id);
    /// Asks for the reminder of the row `id` to be opened for editing (Return, a double click,
    /// the row's menu, the item's Edit action).
    void editRow(const QUuid &id);
    /// Shows the row's menu for the row `id` at `pos` (in this section's coordinates).
    void showRowMenu(const QUuid &id, const QPoint &pos);
    SectionAccessibility &accessibility() const { return *m_accessibility; }
    TimePoint storeNow() const;
    TimePoint wallNow() const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// A frame of leaving: `shown` goes from 1 to 0; the section hides itself after 0.
    void leaveStepped(qreal shown);
    /// The keyboard removed the last row the focus could go to: the focus should move on.
    void keyboardFocusLeft();
    /// The user asked to edit `reminder`.
    void editRequested(const Reminder &reminder);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    using Source = ReminderList (ReminderStore::*)() const;
    void follow(Source source);
    void refreshFromStore();
    void refreshVisibleRows();
    /// Calls `visit(index, row)` for each settled row reaching into `area`, top to bottom.
    template <typename Visit> void forRowsIn(const QRect &area, Visit visit) const;
    void measureSomeRows();
    void onAnimationStep();
    void startLeaving();
    void stopLeaving();
    qreal leftShown() const;
    void paintFocusRing(QPainter &painter);
    void scrollToRow(int index);
    void updateRow(int index);

    ReminderStore &m_store;
    qint64 m_index;
    QString m_title;
    bool m_sent;
    ReminderRow m_row;
    SectionRows *m_rows;
    RowTextWatch m_textWatch;
    /// Measures, after the first paint, the texts of rows that a list given before the section
    /// was shown left unmeasured.
    QTimer m_measureTimer;
    RowHoverButton *m_hover;
    int m_headerHeight = 0;
    int m_headerTextHeight = 0;
    bool m_everShown = false;
    Source m_source = nullptr;
    // The first reminder time after the store's clock at the last refresh, and the last one at
    // or before it: while the clock stays between them, a tick cannot move a reminder between
    // the lists.
    TimePoint m_boundary = 0;
    TimePoint m_floor = 0;
    EyebrowButton *m_clearButton = nullptr;
    bool m_leavesWhenEmpty = false;
    QVariantAnimation *m_leave;
    int m_leaveFromHeight = 0;
    QUuid m_current;
    std::unique_ptr<SectionAccessibility> m_accessibility;
};
