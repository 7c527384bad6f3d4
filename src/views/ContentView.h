#pragma once

#include <QUuid>
#include <QWidget>

class ClockHeader;
class PermissionNotice;
class QScrollArea;
class QSpacerItem;
class QVBoxLayout;
class ReminderSection;
class ReminderStore;
class TopBar;

// The main window's root: the fixed top bar over one scrolling column of the clock, the
// notifications-off notice, the composer and the reminder sections, on the canvas ground.
class ContentView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int itemSpacing = 24;
    static constexpr int sideInset = 24;
    static constexpr int verticalInset = 20;

    explicit ContentView(ReminderStore &store, QWidget *parent = nullptr);

    TopBar *topBar() const { return m_topBar; }
    QScrollArea *scrollArea() const { return m_scroll; }
    /// The column inside the scroll area.
    QWidget *column() const { return m_column; }
    /// The narrowest the view can be without cutting a label: what the composer needs inside
    /// the column's insets.
    int minimumContentWidth() const;
    /// Puts `line` (a notice from a layer above the views) between the top bar and the column;
    /// `focusable`, its control, is reached with Tab just before the composer's field.
    void addLineUnderTopBar(QWidget *line, QWidget *focusable);

Q_SIGNALS:
    void settingsRequested();
    /// An item that came in may need more width than the column had.
    void minimumContentWidthChanged();
    void quitRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateItems();
    void setSentGap(qreal shown);
    void focusEditedRow(const QUuid &id);

    ReminderStore &m_store;
    TopBar *m_topBar;
    QVBoxLayout *m_stack;
    QScrollArea *m_scroll;
    QWidget *m_column;
    QVBoxLayout *m_columnLayout;
    // The gaps before the two items that come and go, so each can close with its item.
    QSpacerItem *m_noticeGap;
    QSpacerItem *m_sentGap;
    ClockHeader *m_clock;
    PermissionNotice *m_notice = nullptr;
    QWidget *m_composer = nullptr;
    QWidget *m_upcoming = nullptr;
    ReminderSection *m_sent = nullptr;
    /// The edit under way began from a list's row, which takes the focus back at its end.
    bool m_editFromList = false;
};
