#include "views/PermissionNotice.h"

#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/TextScale.h"
#include "design/WrappingLabel.h"
#include "store/ReminderStore.h"
#include "views/EyebrowButton.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <climits>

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
    //: A small button beside the notice that the reminders file could not be read, in
    //: capitals: it closes the notice.
    , m_dismiss(new EyebrowButton(tr("Dismiss"), buttonLook(), this))
{
    setObjectName(QStringLiteral("permissionNotice"));
    // Holds the dot's place in the row; the dot itself is painted by this view.
    m_dot->setObjectName(QStringLiteral("permissionDot"));
    m_dot->setFixedSize(dotSize, dotSize);
    m_message->setObjectName(QStringLiteral("permissionMessage"));
    m_button->setObjectName(QStringLiteral("permissionSettings"));
    m_button->setAccessibleName(tr("Notification settings"));
    m_dismiss->setObjectName(QStringLiteral("permissionDismiss"));

    QFont font = m_message->font();
    font.setPixelSize(TextScale::wholePixels(12));
    font.setWeight(QFont::Normal);
    m_message->setFont(font);
    applyInk();

    // A plain button like Keep and Clear: the label alone, reached with Tab, and a click leaves
    // the focus in the composer.
    m_button->setFixedSize(m_button->sizeHint());
    m_dismiss->setFixedSize(m_dismiss->sizeHint());
    connect(
        m_button, &QAbstractButton::clicked, this, [this] { m_store.openNotificationSettings(); });
    connect(m_dismiss, &QAbstractButton::clicked, this, [this] { m_store.dismissRecovery(); });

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
    row->addWidget(m_dismiss, 0, Qt::AlignVCenter);
    setTabOrder(m_dismiss, m_button);

    connect(
        &AppearanceState::instance(), &AppearanceState::changed, this, &PermissionNotice::applyInk);
    connect(&m_store, &ReminderStore::notificationsAllowedChanged, this,
        &PermissionNotice::updateMessage);
    connect(
        &m_store, &ReminderStore::unscheduledChanged, this, &PermissionNotice::updateMessage);
    connect(&m_store, &ReminderStore::recoveryChanged, this, &PermissionNotice::updateMessage);
    updateMessage();
}

namespace {

// A path as the user reads it: the home folder as "~".
QString shownPath(const QString &path)
{
    const QString home = QDir::homePath();
    QString shown = path;
    if (!home.isEmpty() && home != u'/' && path.startsWith(home + u'/'))
        shown = u'~' + path.sliced(home.size());
    return QDir::toNativeSeparators(shown);
}

} // namespace

QString PermissionNotice::recoveryText(
    const ReminderStore::Recovery &recovery, const QString &storePath)
{
    const int count = int(std::min<qsizetype>(recovery.broughtBack, INT_MAX));
    if (recovery.keptAs.isEmpty())
        //: %1 is the path of the reminders file, left where it was.
        return tr("Tollo could not read its reminders file %1, nor move it aside, so it was "
                  "left untouched. %n reminder(s) in it were brought back.",
            nullptr, count)
            .arg(shownPath(storePath));
    if (count == 0)
        //: %1 is the path the unreadable reminders file was moved to.
        return tr("Tollo could not read its reminders file. It was moved to %1, but no reminder "
                  "in it could be brought back.")
            .arg(shownPath(recovery.keptAs));
    //: %1 is the path the unreadable reminders file was moved to.
    return tr("Tollo could not read its reminders file. It was moved to %1, and %n reminder(s) "
              "in it were brought back.",
        nullptr, count)
        .arg(shownPath(recovery.keptAs));
}

void PermissionNotice::updateMessage()
{
    const std::optional<ReminderStore::Recovery> &recovery = m_store.recovery();
    const bool denied = !m_store.notificationsAllowed();
    if (recovery)
        m_message->setText(recoveryText(*recovery, m_store.fileURL()));
    else
        m_message->setText(denied
                ? tr("Notifications are off, so reminders can't reach you.")
                : tr("Some reminders could not be scheduled, so they reach you only while "
                     "Tollo is open."));
    m_button->setVisible(!recovery && denied);
    m_dismiss->setVisible(recovery.has_value());
    // A screen reader reaching a button reads why it is there, and the notice reads as its
    // message.
    setAccessibleName(m_message->text());
    m_button->setAccessibleDescription(m_message->text());
    m_dismiss->setAccessibleDescription(m_message->text());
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
