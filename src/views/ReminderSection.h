#pragma once

#include "store/Reminder.h"
#include "views/ReminderRow.h"
#include "views/RowTextWatch.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QWidget>

class EyebrowButton;
class IconButton;
class QScrollBar;
class QVariantAnimation;
class ReminderStore;

/// One titled list of reminders: the "01 UPCOMING · 3" header with its rule, then the
/// empty-state line or the rows. Rows are laid out as data and only those in view are painted,
/// so a tick costs the same with ten reminders as with ten thousand. Changes of the list move,
/// fade in and fade out the rows over 0.2 s, ease-out.
class ReminderSection : public QWidget
{
    Q_OBJECT

public:
    static constexpr int animationMs = 200;
    static constexpr int headerPadding = 8;
    static constexpr int headerSpacing = 8;
    static constexpr int emptyPadding = 18;

    ReminderSection(ReminderStore &store, qint64 index, const QString &title, bool sent,
                    QWidget *parent = nullptr);
    ~ReminderSection() override;

    /// Section 1, "Upcoming", kept current with the store's upcoming list.
    static ReminderSection *upcoming(ReminderStore &store, QWidget *parent = nullptr);
    /// Section 2, "Sent", kept current with the store's sent list.
    static ReminderSection *sent(ReminderStore &store, QWidget *parent = nullptr);

    /// The reminders to show, already filtered and ordered. An equal list changes nothing; a
    /// different one animates, unless the section is not shown yet.
    void setItems(const ReminderList &items);
    const ReminderList &items() const { return m_items; }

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
    IconButton *removeButton() const { return m_removeButton; }
    EyebrowButton *clearButton() const { return m_clearButton; }
    const ReminderRow &rowPainter() const { return m_row; }
    /// False while rows of a list given before the first show wait to have their texts
    /// measured (right after the first frame).
    bool allRowsMeasured() const { return !m_unmeasuredRows; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Row
    {
        Reminder reminder;
        qreal advance = 0;
        bool lineBreak = false;
        int y = 0;
        int height = 0;
        // Where the row was shown when the running animation began.
        qreal fromY = 0;
        qreal fromOpacity = 1;
    };
    struct Ghost
    {
        Reminder reminder;
        qreal y = 0;
        int height = 0;
        bool next = false;
        qreal fromOpacity = 1;
    };

    using Source = ReminderList (ReminderStore::*)() const;
    void follow(Source source);
    void refreshFromStore();

    bool isNext(int index) const { return !m_sent && index == 0; }
    int layoutRows(int width);
    void measureSomeRows();
    int bodyTop() const { return m_headerHeight; }
    int emptyHeight() const;
    int targetHeight() const;
    qreal eased() const;
    qreal shownY(const Row &row) const;
    qreal shownOpacity(const Row &row) const;
    qreal shownHeight() const;
    qreal shownEmptyOpacity() const;
    int rowAt(const QPoint &pos) const;
    QRect shownRowRect(int index) const;
    void setHover(const QUuid &id);
    void placeRemoveButton();
    void removeHovered();
    void refreshVisibleRows();
    void refreshHoverFromCursor();
    void followScrolling();
    void onAnimationStep();
    void paintHeader(QPainter &painter, Appearance appearance) const;

    ReminderStore &m_store;
    qint64 m_index;
    QString m_title;
    bool m_sent;
    ReminderRow m_row;
    RowTextWatch m_textWatch;
    ReminderList m_items;
    QList<Row> m_rows;
    QList<Ghost> m_ghosts;
    int m_layoutWidth = -1;
    int m_rowsHeight = 0;
    int m_headerHeight = 0;
    int m_headerTextHeight = 0;
    qreal m_fromHeight = 0;
    qreal m_emptyFromOpacity = 1;
    bool m_everShown = false;
    Source m_source = nullptr;
    // The first reminder time after the store's clock at the last refresh: until the clock
    // reaches it, a tick cannot move a reminder between the lists.
    TimePoint m_boundary = 0;
    QUuid m_hoverId;
    QPoint m_pointer;
    QPointer<QScrollBar> m_scrollBar;
    QVariantAnimation *m_animation;
    /// Measures, after the first paint, the texts of rows that a list given before the section
    /// was shown left unmeasured (their advance is NaN and they count one line until then).
    QTimer m_measureTimer;
    bool m_unmeasuredRows = false;
    IconButton *m_removeButton;
    EyebrowButton *m_clearButton = nullptr;
};
