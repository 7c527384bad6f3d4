#include "views/ReminderSection.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/Eyebrow.h"
#include "design/IconButton.h"
#include "design/Motion.h"
#include "design/ReducedMotion.h"
#include "store/ReminderStore.h"
#include "store/ShownText.h"
#include "time/TimeContext.h"
#include "views/AccessibleEvents.h"
#include "views/Announcer.h"
#include "views/EyebrowButton.h"
#include "views/ReminderRowMenu.h"
#include "views/ReminderSpeech.h"
#include "views/RowHoverButton.h"
#include "views/SectionAccessibility.h"
#include "views/SectionAccessible.h"
#include "views/SectionPainter.h"
#include "views/SectionRows.h"

#include <QAbstractScrollArea>
#include <QAccessibleEvent>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Row texts measured per turn of the event loop once the first frame is out.
constexpr int measuredPerChunk = 200;

} // namespace

ReminderSection::ReminderSection(
    ReminderStore &store, qint64 index, const QString &title, bool sent, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_index(index)
    , m_title(title)
    , m_sent(sent)
    , m_rows(new SectionRows(m_row, sent, this))
    , m_hover(new RowHoverButton(
          this, *m_rows, m_row, sent ? tr("Remove") : tr("Cancel reminder"), this))
    , m_leave(new QVariantAnimation(this))
    , m_accessibility(std::make_unique<SectionAccessibility>(*this))
{
    SectionAccessible::install();
    setMouseTracking(true);
    setAccessibleName(title);
    // Reached with Tab while it has rows; a click leaves the focus in the composer.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(m_hover, &RowHoverButton::activated, this,
        [this](const Reminder &reminder) { m_store.remove(reminder); });
    if (sent) {
        auto *half = new QGraphicsOpacityEffect(m_hover->button());
        half->setOpacity(0.5);
        m_hover->button()->setGraphicsEffect(half);

        EyebrowButton::Look look;
        look.size = SectionPainter::headerSize;
        look.text = Corvane::inkMute;
        look.disabledText = Corvane::inkMute;
        //: A small button at the end of the section's header, in capitals.
        m_clearButton = new EyebrowButton(tr("Clear"), look, this);
        m_clearButton->setObjectName(QStringLiteral("clearButton"));
        connect(m_clearButton, &QAbstractButton::clicked, this, [this] { m_store.clearSent(); });
    }

    qreal textHeight = QFontMetricsF(Eyebrow::font(SectionPainter::headerSize)).height();
    if (m_clearButton)
        textHeight = std::max<qreal>(textHeight, m_clearButton->sizeHint().height());
    m_headerTextHeight = int(std::ceil(textHeight));
    m_headerHeight = m_headerTextHeight + headerPadding;
    m_rows->setMetrics(m_headerHeight, 2 * emptyPadding + SectionPainter::emptyTextHeight());

    connect(m_rows, &SectionRows::stepped, this, &ReminderSection::onAnimationStep);
    m_measureTimer.setInterval(0);
    connect(&m_measureTimer, &QTimer::timeout, this, &ReminderSection::measureSomeRows);
    connect(m_rows, &SectionRows::finished, this, [this] {
        updateGeometry();
        update();
        m_hover->refresh();
    });

    m_leave->setStartValue(0.0);
    m_leave->setEndValue(1.0);
    m_leave->setDuration(animationMs);
    m_leave->setEasingCurve(Motion::easeOut());
    connect(m_leave, &QVariantAnimation::valueChanged, this, [this] {
        if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect()))
            fade->setOpacity(leftShown());
        updateGeometry();
        Q_EMIT leaveStepped(leftShown());
    });
    connect(m_leave, &QVariantAnimation::finished, this, [this] {
        stopLeaving();
        // Gone: the list it showed is empty now, and it is no longer shown.
        m_rows->setItems({}, width(), false);
        hide();
        updateGeometry();
        Q_EMIT leaveStepped(0);
    });

    // Countdowns follow the store's clock; day labels follow the wall clock, which only
    // matters at midnight, so sent rows refresh on the same tick.
    connect(&m_store, &ReminderStore::nowChanged, this, &ReminderSection::refreshVisibleRows);
    connect(&m_store, &ReminderStore::nowChanged, this, [this] { m_accessibility->clockTicked(); });
}

ReminderSection::~ReminderSection()
{
    // The children are deleted after this part of the object; none of them may call back.
    m_rows->disconnect(this);
    m_hover->disconnect(this);
    m_leave->disconnect(this);
}

ReminderSection *ReminderSection::upcoming(ReminderStore &store, QWidget *parent)
{
    auto *section = new ReminderSection(store, 1,
        //: A section title, in capitals beside its number.
        tr("Upcoming"), false, parent);
    section->setObjectName(QStringLiteral("upcomingSection"));
    section->follow(&ReminderStore::upcoming);
    return section;
}

ReminderSection *ReminderSection::sent(ReminderStore &store, QWidget *parent)
{
    auto *section = new ReminderSection(store, 2,
        //: A section title, in capitals beside its number.
        tr("Sent"), true, parent);
    section->setObjectName(QStringLiteral("sentSection"));
    section->setLeavesWhenEmpty(true);
    section->follow(&ReminderStore::sent);
    return section;
}

void ReminderSection::follow(Source source)
{
    m_source = source;
    connect(&m_store, &ReminderStore::remindersChanged, this, &ReminderSection::refreshFromStore);
    connect(&m_store, &ReminderStore::nowChanged, this, [this] {
        // The lists stay as they are while the clock is inside [m_floor, m_boundary); a wall
        // clock set back can leave it on either side.
        const TimePoint now = m_store.now();
        if (now >= m_boundary || now < m_floor)
            refreshFromStore();
    });
    refreshFromStore();
}

void ReminderSection::refreshFromStore()
{
    const TimePoint now = m_store.now();
    m_boundary = std::numeric_limits<TimePoint>::infinity();
    m_floor = -std::numeric_limits<TimePoint>::infinity();
    for (const Reminder &reminder : m_store.reminders()) {
        if (reminder.date() > now)
            m_boundary = std::min(m_boundary, reminder.date());
        else
            m_floor = std::max(m_floor, reminder.date());
    }
    setItems((m_store.*m_source)());
}

void ReminderSection::setItems(const ReminderList &items)
{
    const bool shown = m_everShown && isVisible() && !ReducedMotion::instance().isActive();
    if (m_leavesWhenEmpty && items.isEmpty()) {
        // Leaving: the last rows stay as they were while the section fades and closes up.
        if (shown && !m_rows->isEmpty()) {
            if (hasFocus())
                Q_EMIT keyboardFocusLeft();
            if (!isLeaving())
                startLeaving();
            return;
        }
    } else if (isLeaving()) {
        // Something arrived while leaving: stay, and change the rows as usual.
        stopLeaving();
        updateGeometry();
        Q_EMIT leaveStepped(1);
    }
    const int current = currentRow();
    const int currentBefore = m_current.isNull() ? -1 : m_rows->indexOf(m_current);
    if (!m_rows->setItems(items, width(), shown))
        return;
    // The whole section repaints for the change; rows gone from the list need no memory.
    m_textWatch.clear();
    m_hover->forgetRemoved();
    // A focused row that left the list hands its place to the row that took it.
    if (!m_current.isNull() && m_rows->indexOf(m_current) < 0)
        m_current = rowId(std::min(std::max(currentBefore, current), rowCount() - 1));
    setFocusPolicy(m_rows->isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    m_accessibility->listChanged();
    QAccessibleEvent description(this, QAccessible::DescriptionChanged);
    AccessibleEvents::send(&description);
    if (hasFocus()) {
        if (m_rows->isEmpty())
            Q_EMIT keyboardFocusLeft();
        else
            m_accessibility->focusMoved(currentRow());
    }
    updateGeometry();
    update();
}

const ReminderList &ReminderSection::items() const
{
    // A leaving section still shows its last rows, but the list it was given is empty.
    static const ReminderList none;
    return isLeaving() ? none : m_rows->items();
}

QStringList ReminderSection::headerTexts() const
{
    return { QString::asprintf("%02lld", static_cast<long long>(m_index)), m_title,
        //: The number of reminders after a section's title; keep the dot.
        tr("· %n", nullptr, int(m_rows->items().size())) };
}

QRect ReminderSection::emptyTextRect() const
{
    if (!m_rows->isEmpty())
        return {};
    return QRect(0, m_headerHeight + emptyPadding, width(), SectionPainter::emptyTextHeight());
}

QRect ReminderSection::rowRect(int index) const
{
    if (index < 0 || index >= m_rows->rows().size())
        return {};
    const SectionRows::Row &row = m_rows->rows().at(index);
    return QRect(0, row.y, width(), row.height);
}

int ReminderSection::hoveredRow() const
{
    return m_hover->hoveredRow();
}

bool ReminderSection::isAnimating() const
{
    return m_rows->isAnimating() || isLeaving();
}

bool ReminderSection::isLeaving() const
{
    return m_leave->state() == QAbstractAnimation::Running;
}

qreal ReminderSection::leftShown() const
{
    return isLeaving() ? 1 - m_leave->currentValue().toReal() : 1;
}

void ReminderSection::startLeaving()
{
    m_leaveFromHeight = height();
    m_hover->pointerLeft();
    // The clear and remove buttons are children: an effect fades them with the rows.
    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(1);
    setGraphicsEffect(fade);
    m_leave->start();
}

void ReminderSection::stopLeaving()
{
    m_leave->stop();
    setGraphicsEffect(nullptr);
}

IconButton *ReminderSection::removeButton() const
{
    return m_hover->button();
}

bool ReminderSection::hasHeightForWidth() const
{
    return true;
}

int ReminderSection::heightForWidth(int width) const
{
    if (isLeaving())
        return int(std::lround(m_leaveFromHeight * leftShown()));
    return m_rows->heightForWidth(width);
}

QSize ReminderSection::sizeHint() const
{
    const int w = width() > 0 ? width() : 360;
    return QSize(360, heightForWidth(w));
}

QSize ReminderSection::minimumSizeHint() const
{
    return QSize(200, m_headerHeight);
}

template <typename Visit> void ReminderSection::forRowsIn(const QRect &area, Visit visit) const
{
    const auto &rows = m_rows->rows();
    // Settled rows are in y order: start at the first one reaching into the area.
    auto first = std::upper_bound(rows.cbegin(), rows.cend(), area.top(),
        [](int y, const SectionRows::Row &row) { return y < row.y + row.height; });
    for (auto it = first; it != rows.cend() && it->y <= area.bottom(); ++it)
        visit(int(std::distance(rows.cbegin(), it)), *it);
}

void ReminderSection::refreshVisibleRows()
{
    if (!isVisible() || m_rows->isEmpty())
        return;
    const QRect rows(0, m_rows->top(), width(), m_rows->rowsHeight());
    const QRect visible = visibleRegion().boundingRect() & rows;
    if (visible.isEmpty())
        return;
    if (isAnimating()) {
        update(visible);
        return;
    }
    // Only the rows whose countdown or day label the tick changed are repainted.
    const TimeContext context = TimeContext::system();
    const TimePoint now = m_store.now();
    const TimePoint wallNow = m_store.clock().now();
    forRowsIn(visible, [&](int index, const SectionRows::Row &row) {
        if (m_textWatch.changed(row.reminder.id(),
                RowTextWatch::textsOf(row.reminder, m_sent, now, wallNow, context)))
            update(m_rows->shownRowRect(index, width()) & visible);
    });
}

void ReminderSection::onAnimationStep()
{
    updateGeometry();
    update();
    m_hover->place();
}

bool ReminderSection::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        m_everShown = true;
        m_hover->followScrolling();
    }
    return QWidget::event(event);
}

void ReminderSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (width() != m_rows->layoutWidth()) {
        const int before = m_rows->targetHeight();
        m_rows->layout(width());
        if (m_rows->targetHeight() != before)
            updateGeometry();
    }
    if (m_clearButton) {
        const QSize size = m_clearButton->sizeHint();
        m_clearButton->setGeometry(QStyle::visualRect(layoutDirection(), rect(),
            QRect(width() - size.width(), (m_headerTextHeight - size.height()) / 2, size.width(),
                size.height())));
    }
    m_hover->place();
}

void ReminderSection::mouseMoveEvent(QMouseEvent *event)
{
    m_hover->pointerMoved(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void ReminderSection::leaveEvent(QEvent *event)
{
    m_hover->pointerLeft();
    QWidget::leaveEvent(event);
}

void ReminderSection::paintEvent(QPaintEvent *event)
{
    SectionPainter::Frame frame;
    frame.headerTexts = headerTexts();
    frame.headerTextHeight = m_headerTextHeight;
    frame.headerHeight = m_headerHeight;
    frame.width = width();
    frame.sent = m_sent;
    frame.hoverId = m_hover->hoveredId();
    frame.now = m_store.now();
    frame.wallNow = m_store.clock().now();
    QPainter painter(this);
    SectionPainter::paint(painter, event->rect(), frame, *m_rows, m_row,
        AppearanceState::instance().appearanceFor(this));
    paintFocusRing(painter);
    if (!isAnimating()) {
        // What each painted row shows now, so the next tick can tell whether it changed.
        const TimeContext context = TimeContext::system();
        forRowsIn(event->rect(), [&](int, const SectionRows::Row &row) {
            m_textWatch.changed(row.reminder.id(),
                RowTextWatch::textsOf(row.reminder, m_sent, frame.now, frame.wallNow, context));
        });
    }
    if (!m_rows->allMeasured() && !m_measureTimer.isActive())
        m_measureTimer.start();
}

int ReminderSection::rowCount() const
{
    return int(m_rows->rows().size());
}

QUuid ReminderSection::rowId(int index) const
{
    if (index < 0 || index >= rowCount())
        return {};
    return m_rows->rows().at(index).reminder.id();
}

const Reminder &ReminderSection::rowReminder(int index) const
{
    return m_rows->rows().at(index).reminder;
}

int ReminderSection::rowIndex(const QUuid &id) const
{
    return m_rows->indexOf(id);
}

int ReminderSection::rowAt(const QPoint &pos) const
{
    return m_rows->rowAt(pos, width());
}

QRect ReminderSection::shownRowRect(int index) const
{
    if (index < 0 || index >= rowCount())
        return {};
    return m_rows->shownRowRect(index, width());
}

QRect ReminderSection::rowsArea() const
{
    return QRect(0, m_rows->top(), width(), m_rows->rowsHeight());
}

QString ReminderSection::rowName(int index) const
{
    if (index < 0 || index >= rowCount())
        return {};
    ReminderSpeech::Row row;
    row.reminder = &rowReminder(index);
    row.sent = m_sent;
    row.next = m_rows->isNext(index);
    row.now = storeNow();
    row.wallNow = wallNow();
    return ReminderSpeech::name(row, TimeContext::system());
}

TimePoint ReminderSection::storeNow() const
{
    return m_store.now();
}

TimePoint ReminderSection::wallNow() const
{
    return m_store.clock().now();
}

int ReminderSection::currentRow() const
{
    const int index = m_rows->indexOf(m_current);
    return index >= 0 ? index : (rowCount() > 0 ? 0 : -1);
}

void ReminderSection::setCurrentRow(int index)
{
    if (index < 0 || index >= rowCount())
        return;
    const int before = currentRow();
    m_current = rowId(index);
    if (before == index && m_rows->indexOf(m_current) == index && !hasFocus())
        return;
    updateRow(before);
    updateRow(index);
    if (hasFocus()) {
        scrollToRow(index);
        m_accessibility->focusMoved(index);
    }
}

void ReminderSection::updateRow(int index)
{
    if (index >= 0 && index < rowCount())
        update(shownRowRect(index));
}

void ReminderSection::scrollToRow(int index)
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(w);
        if (!area || !area->widget())
            continue;
        const QRect row = rowRect(index);
        const QPoint centre = mapTo(area->widget(), row.center());
        area->ensureVisible(centre.x(), centre.y(), 0, row.height() / 2 + 8);
        return;
    }
}

void ReminderSection::removeRow(const QUuid &id)
{
    const int index = m_rows->indexOf(id);
    if (index < 0)
        return;
    // Copied: the store's change replaces the rows it refers to.
    const Reminder reminder = rowReminder(index);
    m_store.remove(reminder);
    //: Said by the screen reader when a sent reminder is removed; %1 is its text.
    const QString removed = tr("Removed: %1");
    //: Said by the screen reader when an upcoming reminder is cancelled; %1 is its text.
    const QString cancelled = tr("Cancelled: %1");
    Announcer::say(this, (m_sent ? removed : cancelled).arg(ShownText::of(reminder.text())));
}

void ReminderSection::editRow(const QUuid &id)
{
    const int index = m_rows->indexOf(id);
    if (index < 0)
        return;
    m_current = id;
    // Copied: the edit replaces the rows it refers to.
    const Reminder reminder = rowReminder(index);
    Q_EMIT editRequested(reminder);
}

void ReminderSection::showRowMenu(const QUuid &id, const QPoint &pos)
{
    const int index = m_rows->indexOf(id);
    if (index < 0)
        return;
    const Reminder reminder = rowReminder(index);
    const QPointer<ReminderSection> self(this);
    const ReminderRowMenu::Choice choice
        = ReminderRowMenu::exec(this, m_store, reminder, m_sent, mapToGlobal(pos));
    if (!self)
        return;
    if (choice == ReminderRowMenu::Choice::Edit)
        editRow(id);
    else if (choice == ReminderRowMenu::Choice::Remove)
        removeRow(id);
}

void ReminderSection::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int index = rowAt(event->position().toPoint());
    if (index < 0 || event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    editRow(rowId(index));
    event->accept();
}

void ReminderSection::contextMenuEvent(QContextMenuEvent *event)
{
    // From the keyboard (the Menu key, Shift+F10) the menu is the focused row's, under it.
    int index = currentRow();
    QPoint pos;
    if (event->reason() == QContextMenuEvent::Mouse) {
        index = rowAt(event->pos());
        pos = event->pos();
    } else if (index >= 0) {
        pos = shownRowRect(index).bottomLeft();
    }
    if (index < 0) {
        QWidget::contextMenuEvent(event);
        return;
    }
    showRowMenu(rowId(index), pos);
    event->accept();
}

void ReminderSection::keyPressEvent(QKeyEvent *event)
{
    const int count = rowCount();
    const int current = currentRow();
    if (count > 0 && event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        showRowMenu(rowId(current), shownRowRect(current).bottomLeft());
        event->accept();
        return;
    }
    if (count == 0 || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        setCurrentRow(std::max(0, current - 1));
        break;
    case Qt::Key_Down:
        setCurrentRow(std::min(count - 1, current + 1));
        break;
    case Qt::Key_Home:
        setCurrentRow(0);
        break;
    case Qt::Key_End:
        setCurrentRow(count - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        editRow(rowId(current));
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
        // The focus goes to the row that follows, else to the one before.
        const QUuid after = current + 1 < count ? rowId(current + 1) : rowId(current - 1);
        const QUuid removed = rowId(current);
        m_current = after;
        removeRow(removed);
        break;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ReminderSection::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    const int index = currentRow();
    if (index < 0)
        return;
    m_current = rowId(index);
    updateRow(index);
    scrollToRow(index);
    // Qt tells of the section's own focus after this handler: the item's comes after that, so
    // that the reminder, not the section around it, is what a screen reader last hears of.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                m_accessibility->focusMoved(currentRow());
        },
        Qt::QueuedConnection);
}

void ReminderSection::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    updateRow(currentRow());
}

void ReminderSection::paintFocusRing(QPainter &painter)
{
    const int index = currentRow();
    // Only a focus that came from the keyboard shows, as on the other controls.
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange) || index < 0)
        return;
    // Two points of ink inside the row's edges: at least 3:1 against the ground in both
    // appearances, and clear of the neighbouring rows.
    const QRectF ring = QRectF(shownRowRect(index)).adjusted(1, 1, -1, -1);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(
        Corvane::ink.resolve(AppearanceState::instance().appearanceFor(this)), focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring, 3, 3);
    painter.restore();
}

bool ReminderSection::allRowsMeasured() const
{
    return m_rows->allMeasured();
}

void ReminderSection::measureSomeRows()
{
    const int before = m_rows->targetHeight();
    if (m_rows->measureSome(measuredPerChunk))
        return;
    m_measureTimer.stop();
    if (m_rows->targetHeight() != before) {
        updateGeometry();
        update();
    }
}
