#include "views/PermissionNotice.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/WrappingLabel.h"
#include "store/ReminderStore.h"
#include "views/EyebrowButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

EyebrowButton::Look buttonLook()
{
    EyebrowButton::Look look;
    look.size = 8;
    look.text = Corvane::alert;
    look.disabledText = Corvane::alert;
    return look;
}

} // namespace

PermissionNotice::PermissionNotice(ReminderStore &store, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_dot(new QWidget(this))
    , m_message(new WrappingLabel(QString(), this))
    //: A small button beside the notice, in capitals: it opens the desktop's notification
    //: settings.
    , m_button(new EyebrowButton(tr("Settings"), buttonLook(), this))
{
    setObjectName(QStringLiteral("permissionNotice"));
    // Holds the dot's place in the row; the dot itself is painted by this view.
    m_dot->setObjectName(QStringLiteral("permissionDot"));
    m_dot->setFixedSize(dotSize, dotSize);
    m_message->setObjectName(QStringLiteral("permissionMessage"));
    m_button->setObjectName(QStringLiteral("permissionSettings"));
    m_button->setAccessibleName(tr("Notification settings"));

    QFont font = m_message->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    m_message->setFont(font);
    applyInk();

    // A plain button like Keep and Clear: the label alone, reached with Tab, and a click leaves
    // the focus in the composer.
    m_button->setFixedSize(m_button->sizeHint());
    connect(
        m_button, &QAbstractButton::clicked, this, [this] { m_store.openNotificationSettings(); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(spacing);
    row->addWidget(m_dot, 0, Qt::AlignVCenter);
    row->addWidget(m_message);
    // The flexible spacer: the text keeps its own width where it fits on one line, and wraps
    // before the spacer's spacing where it does not.
    row->addStretch(1);
    // A box layout puts its spacing between widgets only; the stack this follows has it on
    // both sides of the spacer.
    row->addSpacing(spacing);
    row->addWidget(m_button, 0, Qt::AlignVCenter);

    connect(
        &AppearanceState::instance(), &AppearanceState::changed, this, &PermissionNotice::applyInk);
    connect(&m_store, &ReminderStore::notificationsAllowedChanged, this,
        &PermissionNotice::updateMessage);
    connect(
        &m_store, &ReminderStore::unscheduledChanged, this, &PermissionNotice::updateMessage);
    updateMessage();
}

void PermissionNotice::updateMessage()
{
    const bool denied = !m_store.notificationsAllowed();
    m_message->setText(denied
            ? tr("Notifications are off, so reminders can't reach you.")
            : tr("Some reminders could not be scheduled, so they reach you only while Tollo "
                 "is open."));
    m_button->setVisible(denied);
    // A screen reader reaching the button reads why it is there, and the notice reads as its
    // message.
    setAccessibleName(m_message->text());
    m_button->setAccessibleDescription(m_message->text());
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
