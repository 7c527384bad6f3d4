#include "views/ContentView.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/OverlayScrollBarStyle.h"
#include "store/ReminderStore.h"
#include "views/Announcer.h"
#include "views/ClockHeader.h"
#include "views/Composer.h"
#include "views/ComposerField.h"
#include "views/EyebrowButton.h"
#include "views/PermissionNotice.h"
#include "views/ReminderSection.h"
#include "views/TopBar.h"

#include <QApplication>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

ContentView::ContentView(ReminderStore &store, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_topBar(new TopBar(store, this))
    , m_stack(new QVBoxLayout(this))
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
    // The 24 between items are spacers of their own, so the gap before an item that leaves can
    // close with it.
    m_columnLayout->setSpacing(0);
    const auto gap = [this] {
        auto *spacer = new QSpacerItem(0, itemSpacing, QSizePolicy::Minimum, QSizePolicy::Fixed);
        m_columnLayout->addSpacerItem(spacer);
        return spacer;
    };
    m_columnLayout->addWidget(m_clock);
    // The notice is built when it is first shown (most sessions never need it), between its gap
    // and the composer's.
    m_noticeGap = gap();
    gap();
    m_columnLayout->addWidget(m_composer);
    gap();
    m_columnLayout->addWidget(m_upcoming);
    m_sentGap = gap();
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
    // A thin bar in the palette's ink, laid over the column's trailing inset: it takes no width,
    // so the column does not narrow and jump when the list starts or stops overflowing.
    auto *overlay = new OverlayScrollBarStyle;
    overlay->setParent(m_scroll->verticalScrollBar());
    m_scroll->verticalScrollBar()->setStyle(overlay);
    m_scroll->verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_scroll->setWidget(m_column);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_column->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);

    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
    m_stack->addWidget(m_topBar);
    m_stack->addWidget(m_scroll, 1);

    connect(m_topBar, &TopBar::settingsRequested, this, &ContentView::settingsRequested);
    connect(m_topBar, &TopBar::quitRequested, this, &ContentView::quitRequested);
    // The sections follow the store before this view decides what is shown: connected first,
    // they are told first, so the sent section has begun to leave when updateItems() runs.
    connect(m_sent, &ReminderSection::leaveStepped, this, &ContentView::setSentGap);
    auto *composer = static_cast<Composer *>(m_composer);
    for (ReminderSection *section : { static_cast<ReminderSection *>(m_upcoming), m_sent }) {
        connect(section, &ReminderSection::keyboardFocusLeft, this,
            [composer] { composer->field()->setFocus(Qt::OtherFocusReason); });
        connect(section, &ReminderSection::editRequested, this,
            [this, composer, section](const Reminder &reminder) {
                m_editFromList = section->hasFocus();
                composer->edit(reminder);
            });
    }
    connect(composer, &Composer::editEnded, this, &ContentView::focusEditedRow);
    connect(&m_store, &ReminderStore::notificationsAllowedChanged, this, &ContentView::updateItems);
    connect(&m_store, &ReminderStore::remindersChanged, this, &ContentView::updateItems);
    connect(&m_store, &ReminderStore::unscheduledChanged, this, &ContentView::updateItems);
    connect(&m_store, &ReminderStore::recoveryChanged, this, [this, composer] {
        // Dismissed from the keyboard: the focus goes on to the composer, not to whatever
        // button the notice shows next.
        const bool focusInNotice = m_notice && m_notice->isAncestorOf(QApplication::focusWidget());
        updateItems();
        if (focusInNotice)
            composer->field()->setFocus(Qt::OtherFocusReason);
    });
    connect(&m_store, &ReminderStore::nowChanged, this, &ContentView::updateItems);
    connect(&AppearanceState::instance(), &AppearanceState::changed, m_scroll->verticalScrollBar(),
        qOverload<>(&QWidget::update));
    updateItems();
}

void ContentView::addLineUnderTopBar(QWidget *line, QWidget *focusable)
{
    m_stack->insertWidget(m_stack->indexOf(m_topBar) + 1, line);
    Q_EMIT minimumContentWidthChanged();
    // Read and reached in the order shown: the line's control comes before the column's first
    // block (the permission notice where it is shown, else the composer).
    QWidget *field = static_cast<Composer *>(m_composer)->field();
    QWidget *first = m_notice ? static_cast<QWidget *>(m_notice) : field;
    while (first->parentWidget() != m_column)
        first = first->parentWidget();
    // setTabOrder() puts its second widget after the whole of the first one's children: start
    // from the last widget before the block that is not inside it.
    QWidget *before = first->previousInFocusChain();
    while (before->isAncestorOf(first))
        before = before->previousInFocusChain();
    QWidget::setTabOrder(before, focusable);
}

void ContentView::updateItems()
{
    // Only the visibility of the optional items is decided here; each item keeps itself current.
    const bool noticeShown
        = m_store.recovery() || !m_store.notificationsAllowed() || !m_store.unscheduled().isEmpty();
    if (noticeShown && !m_notice) {
        m_notice = new PermissionNotice(m_store, m_column);
        m_columnLayout->insertWidget(m_columnLayout->indexOf(m_clock) + 2, m_notice);
        // Read and reached in the order shown: the notice's button comes before the composer.
        setTabOrder(m_notice->settingsButton(), static_cast<Composer *>(m_composer)->field());
        Q_EMIT minimumContentWidthChanged();
    }
    if (m_notice && m_notice->isVisibleTo(this) != noticeShown) {
        m_notice->setVisible(noticeShown);
        // A notice that appears while the window is open is read out at once.
        if (noticeShown && isVisible())
            Announcer::say(this, m_notice->accessibleName());
    }
    const int noticeGap = noticeShown ? itemSpacing : 0;
    if (m_noticeGap->sizeHint().height() != noticeGap) {
        m_noticeGap->changeSize(0, noticeGap, QSizePolicy::Minimum, QSizePolicy::Fixed);
        m_columnLayout->invalidate();
    }

    const TimePoint now = m_store.now();
    const auto &reminders = m_store.reminders();
    const bool anySent = std::any_of(
        reminders.cbegin(), reminders.cend(), [now](const Reminder &r) { return r.date() <= now; });
    // An emptied sent section hides itself once it has left.
    if (anySent && !m_sent->isVisibleTo(this)) {
        m_sent->show();
    } else if (!anySent && m_sent->isVisibleTo(this) && !m_sent->isLeaving()) {
        m_sent->hide();
    }
    if (!m_sent->isLeaving())
        setSentGap(m_sent->isVisibleTo(this) ? 1 : 0);
}

void ContentView::focusEditedRow(const QUuid &id)
{
    // An edit begun from a list ends there, on the reminder's row (in "Upcoming" once kept
    // again), whose item then reads with its new text.
    if (!std::exchange(m_editFromList, false))
        return;
    for (auto *section : { static_cast<ReminderSection *>(m_upcoming), m_sent }) {
        const int index = section->rowIndex(id);
        if (index < 0 || !section->isVisibleTo(this))
            continue;
        section->setCurrentRow(index);
        section->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void ContentView::setSentGap(qreal shown)
{
    const int height = int(std::lround(itemSpacing * shown));
    if (m_sentGap->sizeHint().height() == height)
        return;
    m_sentGap->changeSize(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_columnLayout->invalidate();
}

int ContentView::minimumContentWidth() const
{
    const int composer = static_cast<Composer *>(m_composer)->wholeLabelsWidth() + 2 * sideInset;
    // The column's own minimum holds the clock and the notice, the stack's the lines under the
    // top bar.
    return std::max(
        { composer, m_columnLayout->minimumSize().width(), m_stack->minimumSize().width() });
}

void ContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(
        rect(), Corvane::canvas.resolve(AppearanceState::instance().appearanceFor(this)));
}
