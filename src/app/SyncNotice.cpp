/*
 * Shows a one-line sync alert, made of a coloured dot, the status text and a Settings button, and
 * hides it while the status needs nothing from the user. follow() runs on each status change and
 * applyInk() on each appearance change or reparenting, and paintEvent draws the dot and a bottom
 * hairline.
 */
#include "app/SyncNotice.h"

#include "app/SyncStatusText.h"
#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/Hairline.h"
#include "design/TextScale.h"
#include "design/WrappingLabel.h"
#include "sync/SyncService.h"
#include "views/AccessibleEvents.h"
#include "views/EyebrowButton.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

SyncNotice::SyncNotice(SyncService &service, QWidget *parent)
    : QWidget(parent)
    , m_service(service)
    , m_dot(new QWidget(this))
    , m_message(new WrappingLabel(QString(), this))
{
    setObjectName(QStringLiteral("syncNotice"));
    EyebrowButton::Look look;
    look.size = 8;
    look.text = Corvane::alert;
    look.disabledText = Corvane::alert;
    //: A small button at the end of the main window's sync line, in capitals: it opens Tollo's
    //: settings.
    m_button = new EyebrowButton(tr("Settings"), look, this);
    m_button->setObjectName(QStringLiteral("syncNoticeSettings"));
    m_button->setAccessibleName(tr("Sync settings"));
    // Fixed at its hint, so the wrapping message, stretched with factor 1, takes all the width
    // that is left.
    m_button->setFixedSize(m_button->sizeHint());
    m_dot->setObjectName(QStringLiteral("syncNoticeDot"));
    // m_dot only reserves space in the layout; paintEvent fills an ellipse over its geometry.
    m_dot->setFixedSize(dotSize, dotSize);
    m_message->setObjectName(QStringLiteral("syncNoticeMessage"));
    QFont font = m_message->font();
    font.setPixelSize(TextScale::wholePixels(12));
    m_message->setFont(font);

    auto *row = new QHBoxLayout(this);
    // One line between the top bar and the column, its text at the column's inset; the hairline
    // below closes it off like the top bar's.
    row->setContentsMargins(inset, 8, inset, 9);
    row->setSpacing(spacing);
    row->addWidget(m_dot, 0, Qt::AlignVCenter);
    row->addWidget(m_message, 1);
    row->addWidget(m_button, 0, Qt::AlignVCenter);

    connect(m_button, &QAbstractButton::clicked, this, &SyncNotice::settingsRequested);
    connect(&m_service, &SyncService::statusChanged, this, &SyncNotice::follow);
    connect(&AppearanceState::instance(), &AppearanceState::changed, this, &SyncNotice::applyInk);
    applyInk();
    follow();
}

void SyncNotice::follow()
{
    const QString text = SyncStatusText::needsUserLine(m_service.status());
    // Read before setVisible, so the alert goes out only when the notice turns from hidden to
    // shown.
    const bool wasShown = isVisibleTo(parentWidget());
    // The texts are set only when they change, so a repeated status leaves the accessible names as
    // they are.
    if (text != m_message->text()) {
        m_message->setText(text);
        setAccessibleName(text);
        m_button->setAccessibleDescription(text);
    }
    // An empty line, meaning the status needs nothing from the user, hides the whole notice.
    setVisible(!text.isEmpty());
    // Said aloud once when it appears; the window's other focus stays where it is.
    if (!text.isEmpty() && !wasShown) {
        QAccessibleEvent alert(m_message, QAccessible::Alert);
        AccessibleEvents::send(&alert);
    }
}

void SyncNotice::applyInk()
{
    QPalette palette = m_message->palette();
    const QColor ink = Corvane::inkMute.resolve(AppearanceState::instance().appearanceFor(this));
    palette.setColor(QPalette::WindowText, ink);
    m_message->setPalette(palette);
    update();
}

void SyncNotice::changeEvent(QEvent *event)
{
    // Reparenting resolves the ink again through appearanceFor(this) for the widget's new place.
    if (event->type() == QEvent::ParentChange)
        applyInk();
    QWidget::changeEvent(event);
}

void SyncNotice::paintEvent(QPaintEvent *)
{
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Corvane::alert.resolve(appearance));
    painter.drawEllipse(QRectF(m_dot->geometry()));
    // Only the dot is antialiased; the hairline is drawn with antialiasing off.
    painter.setRenderHint(QPainter::Antialiasing, false);
    Hairline::draw(painter, rect(), Qt::BottomEdge, Corvane::line.resolve(appearance));
}
