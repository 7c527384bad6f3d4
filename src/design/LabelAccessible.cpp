/*
 * Supplies accessibility interfaces for EyebrowLabel and DisplayLabel, which paint their own text.
 * A factory registered once with QAccessible returns a StaticText interface. Its Name falls back
 * to the label's text unless an explicit accessible name is set. textChanged sends NameChanged
 * only when that fallback is in use.
 */
#include "design/LabelAccessible.h"

#include "design/DisplayLabel.h"
#include "design/EyebrowLabel.h"

#include <QAccessibleEvent>

namespace {

QAccessibleInterface *labelFactory(const QString &className, QObject *object)
{
    // Any other class gets nullptr, which leaves the object to Qt's other factories.
    if ((className == QLatin1String("EyebrowLabel") || className == QLatin1String("DisplayLabel"))
        && object && object->isWidgetType())
        return new LabelAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

LabelAccessible::LabelAccessible(QWidget *label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{ }

void LabelAccessible::install()
{
    // The static initialiser runs only on the first call, so the factory is never registered
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(labelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void LabelAccessible::textChanged(QWidget *label)
{
    // With an explicit name the announced name does not follow the text, so no event is sent.
    if (!label->accessibleName().isEmpty())
        return;
    QAccessibleEvent event(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString LabelAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    if (const auto *eyebrow = qobject_cast<const EyebrowLabel *>(widget()))
        return eyebrow->text();
    if (const auto *display = qobject_cast<const DisplayLabel *>(widget()))
        return display->text();
    return {};
}
