/*
 * Builds the main window's top strip: a row pushed to the trailing end that holds the name, a
 * placeholder widget for the dot and the count, with the window chrome placed by hand at the
 * leading corner. The count follows the store: updateCount runs once in the constructor and again
 * whenever the reminders or the store's current time change, counting reminders dated after now.
 * paintEvent draws the dot inside the placeholder's geometry and a hairline along the bottom, in
 * the colours of the current appearance. The context menu emits settingsRequested or
 * quitRequested.
 */
#include "views/TopBar.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/EyebrowLabel.h"
#include "design/Hairline.h"
#include "design/WindowChrome.h"
#include "store/ReminderStore.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <algorithm>

TopBar::TopBar(ReminderStore &store, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_chrome(new WindowChrome(this))
    //: The application's name, in capitals in the top bar; usually kept as it is.
    , m_name(new EyebrowLabel(tr("Tollo"), Corvane::ink, 10, this))
    , m_count(new EyebrowLabel(countText(0), Corvane::inkWhisper, 9, this))
    , m_dot(new QWidget(this))
{
    setObjectName(QStringLiteral("topBar"));
    // Holds the dot's place in the row; the dot itself is painted by this view.
    m_dot->setObjectName(QStringLiteral("topBarDot"));
    m_dot->setFixedSize(dotSize, dotSize);
    m_name->setObjectName(QStringLiteral("topBarName"));
    m_count->setObjectName(QStringLiteral("topBarCount"));
    setFixedHeight(height);

    // The chrome sits behind the bar's items at its leading corner, outside the layout.
    m_chrome->resize(m_chrome->sizeHint());

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(inset, 0, inset, 0);
    row->setSpacing(spacing);
    // The stretch before the items pushes them to the trailing end of the row.
    row->addStretch(1);
    row->addWidget(m_name, 0, Qt::AlignVCenter);
    row->addWidget(m_dot, 0, Qt::AlignVCenter);
    row->addWidget(m_count, 0, Qt::AlignVCenter);

    connect(&m_store, &ReminderStore::remindersChanged, this, &TopBar::updateCount);
    connect(&m_store, &ReminderStore::nowChanged, this, &TopBar::updateCount);
    // Replaces the "00" set at construction with the real count.
    updateCount();
}

QString TopBar::countText(qsizetype count)
{
    // At least two digits, zero-padded: 7 gives "07" and 123 gives "123".
    return QString::asprintf("%02lld", static_cast<long long>(count));
}

QString TopBar::nameText() const
{
    return m_name->text();
}

QString TopBar::shownCount() const
{
    return m_count->text();
}

QRect TopBar::dotRect() const
{
    return m_dot->geometry();
}

void TopBar::updateCount()
{
    // Counting in place: the sorted upcoming list is not needed for its length.
    const TimePoint now = m_store.now();
    const auto &reminders = m_store.reminders();
    const auto count = std::count_if(
        reminders.cbegin(), reminders.cend(), [now](const Reminder &r) { return r.date() > now; });
    const QString text = countText(count);
    // The text is set only when it changes, so a time tick that leaves the count as it is does not
    // touch the label.
    if (text != m_count->text())
        m_count->setText(text);
}

void TopBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The chrome is outside the layout, so it is mirrored to the other corner by hand for a
    // right-to-left bar.
    m_chrome->setGeometry(
        QStyle::visualRect(layoutDirection(), rect(), QRect(QPoint(0, 0), m_chrome->size())));
}

void TopBar::paintEvent(QPaintEvent *)
{
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Corvane::alert.resolve(appearance));
    // The dot takes the placeholder's geometry, which the layout keeps in place.
    painter.drawEllipse(QRectF(dotRect()));
    Hairline::draw(painter, QRectF(rect()), Qt::BottomEdge, Corvane::line.resolve(appearance));
}

void TopBar::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(tr("Settings…"), this, &TopBar::settingsRequested);
    menu.addSeparator();
    menu.addAction(tr("Quit Tollo"), this, &TopBar::quitRequested);
    menu.exec(event->globalPos());
}
