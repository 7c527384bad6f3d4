#include "views/ContentView.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "store/ReminderStore.h"
#include "views/ClockHeader.h"
#include "views/Composer.h"
#include "views/PermissionNotice.h"
#include "views/ReminderSection.h"
#include "views/TopBar.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

ContentView::ContentView(ReminderStore &store, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_topBar(new TopBar(store, this))
    , m_scroll(new QScrollArea(this))
    , m_column(new QWidget)
    , m_columnLayout(new QVBoxLayout(m_column))
    , m_clock(new ClockHeader(store, {}, m_column))
{
    setObjectName(QStringLiteral("contentView"));
    m_scroll->setObjectName(QStringLiteral("contentScroll"));
    m_column->setObjectName(QStringLiteral("contentColumn"));

    m_composer = new Composer(store, m_column);
    m_upcoming = ReminderSection::upcoming(store, m_column);
    m_sent = ReminderSection::sent(store, m_column);

    m_columnLayout->setContentsMargins(sideInset, verticalInset, sideInset, verticalInset);
    m_columnLayout->setSpacing(itemSpacing);
    m_columnLayout->addWidget(m_clock);
    // The notice is built when it is first shown: most sessions never need it.
    m_columnLayout->addWidget(m_composer);
    m_columnLayout->addWidget(m_upcoming);
    m_columnLayout->addWidget(m_sent);
    // Short columns keep their items at the top; hidden items leave no gap in a box layout.
    m_columnLayout->addStretch(1);

    // A click on a row or its remove control must leave the keyboard focus in the composer.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The ground is painted by this view alone; the scroll area and column stay transparent.
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidget(m_column);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_column->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(m_topBar);
    stack->addWidget(m_scroll, 1);

    connect(m_topBar, &TopBar::settingsRequested, this, &ContentView::settingsRequested);
    connect(m_topBar, &TopBar::quitRequested, this, &ContentView::quitRequested);
    connect(&m_store, &ReminderStore::notificationsAllowedChanged, this, &ContentView::updateItems);
    connect(&m_store, &ReminderStore::remindersChanged, this, &ContentView::updateItems);
    connect(&m_store, &ReminderStore::nowChanged, this, &ContentView::updateItems);
    connect(&AppearanceState::instance(), &AppearanceState::changed, this,
        &ContentView::styleScrollBar);
    styleScrollBar();
    updateItems();
}

void ContentView::updateItems()
{
    // Only the visibility of the optional items is decided here; each item keeps itself current.
    const bool noticeShown = !m_store.notificationsAllowed();
    if (noticeShown && !m_notice) {
        m_notice = new PermissionNotice(m_store, m_column);
        m_columnLayout->insertWidget(m_columnLayout->indexOf(m_clock) + 1, m_notice);
    }
    if (m_notice && m_notice->isVisibleTo(this) != noticeShown)
        m_notice->setVisible(noticeShown);

    const TimePoint now = m_store.now();
    const auto &reminders = m_store.reminders();
    const bool anySent = std::any_of(
        reminders.cbegin(), reminders.cend(), [now](const Reminder &r) { return r.date() <= now; });
    if (m_sent->isVisibleTo(this) != anySent)
        m_sent->setVisible(anySent);
}

void ContentView::styleScrollBar()
{
    // A thin indicator in the palette's ink instead of the desktop style's trough and arrows.
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    const QColor handle = Corvane::inkWhisper.resolve(appearance);
    m_scroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 8px; margin: 2px; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 2px;"
                       " min-height: 24px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical"
                       " { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical"
                       " { background: transparent; }")
            .arg(QStringLiteral("rgba(%1, %2, %3, %4)")
                     .arg(handle.red())
                     .arg(handle.green())
                     .arg(handle.blue())
                     .arg(handle.alpha())));
}

void ContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(
        rect(), Corvane::canvas.resolve(AppearanceState::instance().appearanceFor(this)));
}
