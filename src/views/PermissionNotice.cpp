#include "views/PermissionNotice.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/EyebrowLabel.h"
#include "store/ReminderStore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

PermissionNotice::PermissionNotice(ReminderStore &store, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_dot(new QWidget(this))
    , m_message(new QLabel(tr("Notifications are off, so reminders can't reach you."), this))
    , m_button(new QPushButton(this))
    , m_buttonLabel(new EyebrowLabel(tr("Settings"), Corvane::alert, 8, m_button))
{
    setObjectName(QStringLiteral("permissionNotice"));
    // Holds the dot's place in the row; the dot itself is painted by this view.
    m_dot->setObjectName(QStringLiteral("permissionDot"));
    m_dot->setFixedSize(dotSize, dotSize);
    m_message->setObjectName(QStringLiteral("permissionMessage"));
    m_button->setObjectName(QStringLiteral("permissionSettings"));

    QFont font = m_message->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    m_message->setFont(font);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    applyInk();

    // A plain button: no bezel of its own, only the eyebrow label; the label is what is seen,
    // the button gives keyboard focus and activation.
    m_button->setFlat(true);
    m_button->setAccessibleName(tr("Settings"));
    m_button->setCursor(Qt::PointingHandCursor);
    m_buttonLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSize labelSize = m_buttonLabel->sizeHint();
    m_button->setFixedSize(labelSize);
    m_buttonLabel->setGeometry(QRect(QPoint(0, 0), labelSize));
    connect(m_button, &QPushButton::clicked, this, [this] { m_store.openNotificationSettings(); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(spacing);
    row->addWidget(m_dot, 0, Qt::AlignVCenter);
    row->addWidget(m_message, 1);
    row->addWidget(m_button, 0, Qt::AlignVCenter);

    connect(
        &AppearanceState::instance(), &AppearanceState::changed, this, &PermissionNotice::applyInk);
}

QRect PermissionNotice::dotRect() const
{
    return m_dot->geometry();
}

void PermissionNotice::applyInk()
{
    QPalette palette = m_message->palette();
    const QColor ink = Corvane::ink.resolve(AppearanceState::instance().appearanceFor(this));
    palette.setColor(QPalette::WindowText, ink);
    palette.setColor(QPalette::Text, ink);
    m_message->setPalette(palette);
}

void PermissionNotice::changeEvent(QEvent *event)
{
    // Moving into another window may change the appearance the notice is drawn in.
    if (event->type() == QEvent::ParentChange)
        applyInk();
    QWidget::changeEvent(event);
}

void PermissionNotice::paintEvent(QPaintEvent *)
{
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Corvane::alert.resolve(appearance));
    painter.drawEllipse(QRectF(dotRect()));

    // A 1-point stroke inside the bounds: the path runs half a point in from each edge.
    QColor outline = Corvane::alert.resolve(appearance);
    outline.setAlphaF(outline.alphaF() * outlineOpacity);
    QPen pen(outline, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
}
