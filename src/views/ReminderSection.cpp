#include "views/ReminderSection.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "design/Eyebrow.h"
#include "design/Hairline.h"
#include "design/IconButton.h"
#include "store/ReminderStore.h"
#include "views/EyebrowButton.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QScrollBar>
#include <QEasingCurve>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A list given before the section is first shown measures only this many rows at once, enough
// to fill a screen; the others are measured after the first frame, a chunk per turn of the loop.
constexpr int kRowsMeasuredAtOnce = 64;
constexpr int kRowsMeasuredPerChunk = 200;

constexpr qreal headerSize = 8;
constexpr qreal emptySize = 26;

QString emptyText()
{
    return QStringLiteral("Nothing to keep yet.");
}

QFont emptyFont()
{
    return CorvaneFont::font(CorvaneFont::displayFace, emptySize);
}

// The toolkit's ease-out: a cubic Bézier through (0.58, 1).
QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace

ReminderSection::ReminderSection(ReminderStore &store, qint64 index, const QString &title,
                                 bool sent, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_index(index)
    , m_title(title)
    , m_sent(sent)
    , m_animation(new QVariantAnimation(this))
    , m_removeButton(new IconButton(QStringLiteral("xmark"),
                                    sent ? QStringLiteral("Remove")
                                         : QStringLiteral("Cancel reminder"),
                                    [this] { removeHovered(); }, this))
{
    setMouseTracking(true);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_removeButton->setObjectName(QStringLiteral("removeButton"));
    m_removeButton->setAccessibleName(sent ? QStringLiteral("Remove")
                                           : QStringLiteral("Cancel reminder"));
    // A click must not pull the focus out of the composer, and a focused button that hides
    // would hand the focus on and scroll the column to it.
    m_removeButton->setFocusPolicy(Qt::NoFocus);
    m_removeButton->hide();
    if (sent) {
        auto *half = new QGraphicsOpacityEffect(m_removeButton);
        half->setOpacity(0.5);
        m_removeButton->setGraphicsEffect(half);

        EyebrowButton::Look look;
        look.size = headerSize;
        look.text = Corvane::inkMute;
        look.disabledText = Corvane::inkMute;
        m_clearButton = new EyebrowButton(QStringLiteral("Clear"), look, this);
        m_clearButton->setObjectName(QStringLiteral("clearButton"));
        connect(m_clearButton, &QAbstractButton::clicked, this, [this] { m_store.clearSent(); });
    }

    qreal textHeight = QFontMetricsF(Eyebrow::font(headerSize)).height();
    if (m_clearButton)
        textHeight = std::max<qreal>(textHeight, m_clearButton->sizeHint().height());
    m_headerTextHeight = int(std::ceil(textHeight));
    m_headerHeight = m_headerTextHeight + headerPadding;

    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(animationMs);
    m_measureTimer.setInterval(0);
    connect(&m_measureTimer, &QTimer::timeout, this, &ReminderSection::measureSomeRows);
    m_animation->setEasingCurve(easeOut());
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            &ReminderSection::onAnimationStep);
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_ghosts.clear();
        for (Row &row : m_rows) {
            row.fromY = row.y;
            row.fromOpacity = 1;
        }
        m_fromHeight = targetHeight();
        m_emptyFromOpacity = m_rows.isEmpty() ? 1 : 0;
        updateGeometry();
        update();
        refreshHoverFromCursor();
    });

    // Countdowns follow the store's clock; day labels follow the wall clock, which only
    // matters at midnight, so sent rows refresh on the same tick.
    connect(&m_store, &ReminderStore::nowChanged, this, &ReminderSection::refreshVisibleRows);

    m_fromHeight = targetHeight();
}

ReminderSection::~ReminderSection()
{
    // The children are deleted after this part of the object; none of them may call back.
    m_animation->disconnect(this);
}

ReminderSection *ReminderSection::upcoming(ReminderStore &store, QWidget *parent)
{
    auto *section = new ReminderSection(store, 1, QStringLiteral("Upcoming"), false, parent);
    section->setObjectName(QStringLiteral("upcomingSection"));
    section->follow(&ReminderStore::upcoming);
    return section;
}

ReminderSection *ReminderSection::sent(ReminderStore &store, QWidget *parent)
{
    auto *section = new ReminderSection(store, 2, QStringLiteral("Sent"), true, parent);
    section->setObjectName(QStringLiteral("sentSection"));
    section->follow(&ReminderStore::sent);
    return section;
}

void ReminderSection::follow(Source source)
{
    m_source = source;
    connect(&m_store, &ReminderStore::remindersChanged, this, &ReminderSection::refreshFromStore);
    connect(&m_store, &ReminderStore::nowChanged, this, [this] {
        if (m_store.now() >= m_boundary)
            refreshFromStore();
    });
    refreshFromStore();
}

void ReminderSection::refreshFromStore()
{
    const TimePoint now = m_store.now();
    m_boundary = std::numeric_limits<TimePoint>::infinity();
    for (const Reminder &reminder : m_store.reminders()) {
        if (reminder.date() > now && reminder.date() < m_boundary)
            m_boundary = reminder.date();
    }
    setItems((m_store.*m_source)());
}

void ReminderSection::setItems(const ReminderList &items)
{
    if (items == m_items)
        return;
    // The whole section repaints for the change; rows gone from the list need no memory.
    m_textWatch.clear();
    const bool animate = m_everShown && isVisible();
    const qreal e = eased();

    QHash<QUuid, qsizetype> old;
    old.reserve(m_rows.size());
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        old.insert(m_rows.at(i).reminder.id(), i);

    QList<Ghost> ghosts;
    if (animate) {
        for (const Ghost &ghost : std::as_const(m_ghosts)) {
            const qreal opacity = ghost.fromOpacity * (1 - e);
            if (opacity > 0.01)
                ghosts.append(Ghost{ghost.reminder, ghost.y, ghost.height, ghost.next, opacity});
        }
    }

    QList<Row> rows;
    rows.reserve(items.size());
    QSet<QUuid> kept;
    for (const Reminder &reminder : items) {
        const auto found = old.constFind(reminder.id());
        Row row{reminder};
        if (found != old.cend()) {
            const Row &before = m_rows.at(*found);
            kept.insert(reminder.id());
            if (before.reminder.text() == reminder.text()) {
                row.advance = before.advance;
                row.lineBreak = before.lineBreak;
            } else {
                row.advance = m_row.textAdvance(reminder.text());
                row.lineBreak = ReminderRow::hasLineBreak(reminder.text());
            }
            row.fromY = shownY(before);
            row.fromOpacity = shownOpacity(before);
        } else {
            row.advance = !m_everShown && rows.size() >= kRowsMeasuredAtOnce
                ? qQNaN()
                : m_row.textAdvance(reminder.text());
            row.lineBreak = ReminderRow::hasLineBreak(reminder.text());
            row.fromY = -1;
            row.fromOpacity = 0;
        }
        rows.append(std::move(row));
    }
    if (animate) {
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            const Row &before = m_rows.at(i);
            if (!kept.contains(before.reminder.id()))
                ghosts.append(Ghost{before.reminder, shownY(before), before.height, isNext(int(i)),
                                    shownOpacity(before)});
        }
    }

    const qreal fromHeight = shownHeight();
    const qreal emptyFrom = shownEmptyOpacity();
    m_items = items;
    m_rows = std::move(rows);
    m_unmeasuredRows = std::any_of(m_rows.cbegin(), m_rows.cend(),
                                   [](const Row &row) { return qIsNaN(row.advance); });
    m_ghosts = std::move(ghosts);
    layoutRows(width());

    if (animate) {
        for (Row &row : m_rows) {
            if (row.fromY < 0)
                row.fromY = row.y;
        }
        m_fromHeight = fromHeight;
        m_emptyFromOpacity = emptyFrom;
        m_animation->stop();
        m_animation->start();
    } else {
        m_animation->stop();
        for (Row &row : m_rows) {
            row.fromY = row.y;
            row.fromOpacity = 1;
        }
        m_fromHeight = targetHeight();
        m_emptyFromOpacity = m_rows.isEmpty() ? 1 : 0;
    }

    setAccessibleDescription(QStringLiteral("%1 reminders").arg(m_items.size()));
    if (!m_hoverId.isNull() && !kept.contains(m_hoverId))
        setHover(QUuid());
    placeRemoveButton();
    updateGeometry();
    update();
}

QStringList ReminderSection::headerTexts() const
{
    return {QString::asprintf("%02lld", static_cast<long long>(m_index)), m_title,
            QStringLiteral("\u00b7 %1").arg(m_items.size())};
}

QRect ReminderSection::emptyTextRect() const
{
    if (!m_rows.isEmpty())
        return {};
    const int height = int(std::ceil(QFontMetricsF(emptyFont()).height()));
    return QRect(0, bodyTop() + emptyPadding, width(), height);
}

QRect ReminderSection::rowRect(int index) const
{
    if (index < 0 || index >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index);
    return QRect(0, row.y, width(), row.height);
}

int ReminderSection::hoveredRow() const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).reminder.id() == m_hoverId)
            return int(i);
    }
    return -1;
}

bool ReminderSection::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

bool ReminderSection::hasHeightForWidth() const
{
    return true;
}

int ReminderSection::heightForWidth(int width) const
{
    if (width == m_layoutWidth)
        return int(std::ceil(shownHeight()));
    if (m_rows.isEmpty())
        return bodyTop() + emptyHeight();
    int height = bodyTop();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows.at(i);
        height += m_row.height(m_row.lineCount(row.advance, row.lineBreak, width, isNext(int(i))));
    }
    return height;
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

void ReminderSection::measureSomeRows()
{
    int measured = 0;
    for (Row &row : m_rows) {
        if (!qIsNaN(row.advance))
            continue;
        if (measured == kRowsMeasuredPerChunk)
            return;
        row.advance = m_row.textAdvance(row.reminder.text());
        ++measured;
    }
    m_measureTimer.stop();
    m_unmeasuredRows = false;
    if (measured == 0)
        return;
    const int before = targetHeight();
    layoutRows(width());
    if (!isAnimating()) {
        m_fromHeight = targetHeight();
        for (Row &row : m_rows)
            row.fromY = row.y;
    }
    if (targetHeight() != before) {
        updateGeometry();
        update();
        placeRemoveButton();
    }
}

int ReminderSection::layoutRows(int width)
{
    m_layoutWidth = width;
    int y = bodyTop();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        row.y = y;
        row.height
            = m_row.height(m_row.lineCount(row.advance, row.lineBreak, width, isNext(int(i))));
        y += row.height;
    }
    m_rowsHeight = y - bodyTop();
    return y;
}

int ReminderSection::emptyHeight() const
{
    return 2 * emptyPadding + int(std::ceil(QFontMetricsF(emptyFont()).height()));
}

int ReminderSection::targetHeight() const
{
    return bodyTop() + (m_rows.isEmpty() ? emptyHeight() : m_rowsHeight);
}

qreal ReminderSection::eased() const
{
    return isAnimating() ? m_animation->currentValue().toReal() : 1.0;
}

qreal ReminderSection::shownY(const Row &row) const
{
    return row.fromY + (row.y - row.fromY) * eased();
}

qreal ReminderSection::shownOpacity(const Row &row) const
{
    return row.fromOpacity + (1 - row.fromOpacity) * eased();
}

qreal ReminderSection::shownHeight() const
{
    return m_fromHeight + (targetHeight() - m_fromHeight) * eased();
}

qreal ReminderSection::shownEmptyOpacity() const
{
    const qreal target = m_rows.isEmpty() ? 1 : 0;
    return m_emptyFromOpacity + (target - m_emptyFromOpacity) * eased();
}

QRect ReminderSection::shownRowRect(int index) const
{
    const Row &row = m_rows.at(index);
    return QRect(0, int(std::lround(shownY(row))), width(), row.height);
}

int ReminderSection::rowAt(const QPoint &pos) const
{
    if (pos.y() < bodyTop() || m_rows.isEmpty())
        return -1;
    if (isAnimating()) {
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            if (shownRowRect(int(i)).contains(pos))
                return int(i);
        }
        return -1;
    }
    const auto after = std::upper_bound(m_rows.cbegin(), m_rows.cend(), pos.y(),
                                        [](int y, const Row &row) { return y < row.y; });
    if (after == m_rows.cbegin())
        return -1;
    const auto index = int(std::distance(m_rows.cbegin(), after) - 1);
    const Row &row = m_rows.at(index);
    return pos.y() < row.y + row.height ? index : -1;
}

void ReminderSection::setHover(const QUuid &id)
{
    if (id == m_hoverId)
        return;
    const int before = hoveredRow();
    m_hoverId = id;
    if (before >= 0)
        update(shownRowRect(before));
    const int now = hoveredRow();
    if (now >= 0)
        update(shownRowRect(now));
    placeRemoveButton();
}

void ReminderSection::placeRemoveButton()
{
    const int index = hoveredRow();
    if (index < 0) {
        // A click must not pull the focus out of the composer, and a focused button that hides
    // would hand the focus on and scroll the column to it.
    m_removeButton->setFocusPolicy(Qt::NoFocus);
    m_removeButton->hide();
        return;
    }
    m_removeButton->setGeometry(m_row.buttonRect(shownRowRect(index)));
    m_removeButton->show();
    m_removeButton->raise();
}

void ReminderSection::removeHovered()
{
    const int index = hoveredRow();
    if (index < 0)
        return;
    const Reminder reminder = m_rows.at(index).reminder;
    m_store.remove(reminder);
}

void ReminderSection::refreshVisibleRows()
{
    if (!isVisible() || m_rows.isEmpty())
        return;
    const QRect rows(0, bodyTop(), width(), m_rowsHeight);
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
    auto first = std::upper_bound(m_rows.cbegin(), m_rows.cend(), visible.top(),
                                  [](int y, const Row &row) { return y < row.y + row.height; });
    for (auto it = first; it != m_rows.cend() && it->y <= visible.bottom(); ++it) {
        if (m_textWatch.changed(it->reminder.id(),
                                RowTextWatch::textsOf(it->reminder, m_sent, now, wallNow, context)))
            update(shownRowRect(int(std::distance(m_rows.cbegin(), it))) & visible);
    }
}

void ReminderSection::refreshHoverFromCursor()
{
    if (!underMouse()) {
        setHover(QUuid());
        return;
    }
    const int index = rowAt(m_pointer);
    setHover(index >= 0 ? m_rows.at(index).reminder.id() : QUuid());
}

void ReminderSection::followScrolling()
{
    if (m_scrollBar)
        return;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
            m_scrollBar = area->verticalScrollBar();
            // The list moves under a still pointer, which sends no move event: find the row
            // under it again.
            connect(m_scrollBar, &QScrollBar::valueChanged, this, [this] {
                const QPoint pos = mapFromGlobal(QCursor::pos());
                if (!visibleRegion().contains(pos)) {
                    setHover(QUuid());
                    return;
                }
                m_pointer = pos;
                const int index = rowAt(pos);
                setHover(index >= 0 ? m_rows.at(index).reminder.id() : QUuid());
            });
            return;
        }
    }
}

void ReminderSection::onAnimationStep()
{
    updateGeometry();
    update();
    placeRemoveButton();
}

bool ReminderSection::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        m_everShown = true;
        followScrolling();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void ReminderSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (width() != m_layoutWidth) {
        const int before = targetHeight();
        layoutRows(width());
        if (!isAnimating())
            m_fromHeight = targetHeight();
        for (Row &row : m_rows) {
            if (!isAnimating())
                row.fromY = row.y;
        }
        if (targetHeight() != before)
            updateGeometry();
    }
    if (m_clearButton) {
        const QSize size = m_clearButton->sizeHint();
        m_clearButton->setGeometry(width() - size.width(), (m_headerTextHeight - size.height()) / 2,
                                   size.width(), size.height());
    }
    placeRemoveButton();
}

void ReminderSection::mouseMoveEvent(QMouseEvent *event)
{
    m_pointer = event->position().toPoint();
    refreshHoverFromCursor();
    QWidget::mouseMoveEvent(event);
}

void ReminderSection::leaveEvent(QEvent *event)
{
    setHover(QUuid());
    QWidget::leaveEvent(event);
}

void ReminderSection::paintHeader(QPainter &painter, Appearance appearance) const
{
    const QStringList texts = headerTexts();
    const DynamicColor colors[] = {Corvane::inkWhisper, Corvane::inkMute, Corvane::inkWhisper};
    qreal x = 0;
    for (int i = 0; i < 3; ++i) {
        const qreal w = Eyebrow::measure(texts.at(i), headerSize).width();
        Eyebrow::draw(painter, QRectF(x, 0, w + 2, m_headerTextHeight), texts.at(i), headerSize,
                      colors[i].resolve(appearance), Qt::AlignLeft | Qt::AlignVCenter);
        x += w + headerSpacing;
    }
    Hairline::draw(painter, QRectF(0, 0, width(), m_headerHeight), Qt::BottomEdge,
                   Corvane::line.resolve(appearance));
}

void ReminderSection::paintEvent(QPaintEvent *event)
{
    if (m_unmeasuredRows && !m_measureTimer.isActive())
        m_measureTimer.start();
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    const QRect clip = event->rect();
    QPainter painter(this);
    if (clip.top() < m_headerHeight)
        paintHeader(painter, appearance);

    const qreal emptyOpacity = shownEmptyOpacity();
    if (emptyOpacity > 0) {
        painter.save();
        painter.setOpacity(emptyOpacity);
        painter.setFont(emptyFont());
        painter.setPen(Corvane::inkWhisper.resolve(appearance));
        const int height = int(std::ceil(QFontMetricsF(emptyFont()).height()));
        painter.drawText(QRect(0, bodyTop() + emptyPadding, width(), height),
                         Qt::AlignLeft | Qt::AlignVCenter, emptyText());
        painter.restore();
    }

    const TimeContext context = TimeContext::system();
    ReminderRow::Content content;
    content.sent = m_sent;
    content.now = m_store.now();
    content.wallNow = m_store.clock().now();

    const qreal e = eased();
    for (const Ghost &ghost : std::as_const(m_ghosts)) {
        const QRect rect(0, int(std::lround(ghost.y)), width(), ghost.height);
        if (!rect.intersects(clip))
            continue;
        painter.setOpacity(ghost.fromOpacity * (1 - e));
        content.reminder = &ghost.reminder;
        content.next = ghost.next;
        content.hover = false;
        m_row.paint(painter, rect, content, context, appearance);
    }

    auto paintRow = [&](int index) {
        const Row &row = m_rows.at(index);
        const QRect rect = shownRowRect(index);
        if (!rect.intersects(clip))
            return;
        painter.setOpacity(shownOpacity(row));
        content.reminder = &row.reminder;
        content.next = isNext(index);
        content.hover = row.reminder.id() == m_hoverId;
        m_row.paint(painter, rect, content, context, appearance);
        // What the row shows now, so the next tick can tell whether it changed.
        m_textWatch.changed(row.reminder.id(),
                            RowTextWatch::textsOf(row.reminder, m_sent, content.now,
                                                  content.wallNow, context));
    };
    if (isAnimating()) {
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            paintRow(int(i));
        return;
    }
    // Rows are in y order once settled: start at the first one reaching into the clip.
    auto first = std::upper_bound(m_rows.cbegin(), m_rows.cend(), clip.top(),
                                  [](int y, const Row &row) { return y < row.y + row.height; });
    for (auto it = first; it != m_rows.cend() && it->y <= clip.bottom(); ++it)
        paintRow(int(std::distance(m_rows.cbegin(), it)));
}
