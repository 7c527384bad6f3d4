#include "app/SettingsView.h"

#include "app/AppearanceSetting.h"
#include "app/SnoozeLengthPicker.h"
#include "app/SyncSection.h"
#include "delivery/WakeComputer.h"
#include "design/TextScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QtMath>

SettingsView::SettingsView(AppearanceSetting &setting, QWidget *parent)
    : SettingsView(setting, nullptr, nullptr, parent)
{
}

SettingsView::SettingsView(
    AppearanceSetting &setting, SyncService *sync, const Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_setting(setting)
    , m_picker(new QComboBox(this))
{
    setObjectName(QStringLiteral("settingsView"));
    m_picker->setObjectName(QStringLiteral("appearancePicker"));
    m_picker->addItem(tr("System"), QStringLiteral("system"));
    m_picker->addItem(tr("Light"), QStringLiteral("light"));
    m_picker->addItem(tr("Dark"), QStringLiteral("dark"));

    // One row of a grouped form: the title at the leading side, the choice at its own size at
    // the trailing side.
    auto *title = new QLabel(tr("Appearance"), this);
    title->setObjectName(QStringLiteral("appearanceTitle"));
    title->setBuddy(m_picker);
    m_picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(20, 16, 20, 16);
    form->setSpacing(16);
    auto *row = new QHBoxLayout;
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(m_picker);
    form->addLayout(row);
    // Kept beside the appearance, in the same file.
    form->addWidget(new SnoozeLengthPicker(SnoozeSetting(setting.fileName()), this));
    addWakeChoice(form);
    if (sync && clock) {
        m_sync = new SyncSection(*sync, *clock, this);
        form->addWidget(m_sync);
    }
    // The form widens with larger text, so that its buttons keep their labels whole.
    setFixedWidth(qCeil(TextScale::pixels(formWidth)));

    showStoredValue();
    // Only a choice by the user writes; showing the stored value writes nothing.
    connect(m_picker, &QComboBox::activated, this,
        [this](int index) { m_setting.setValue(m_picker->itemData(index).toString()); });
    connect(&m_setting, &AppearanceSetting::changed, this, &SettingsView::showStoredValue);
}

void SettingsView::addWakeChoice(QVBoxLayout *form)
{
    //: A setting: reminders wake the computer from sleep at their time.
    m_wake = new QCheckBox(tr("Wake the computer for reminders"), this);
    m_wake->setObjectName(QStringLiteral("wakeCheck"));
    m_wake->setChecked(WakeComputer::enabled());
    connect(m_wake, &QCheckBox::toggled, this, [](bool on) { WakeComputer::setEnabled(on); });
    m_wakeReason = new QLabel(this);
    m_wakeReason->setObjectName(QStringLiteral("wakeReason"));
    m_wakeReason->setWordWrap(true);
    m_wakeReason->hide();
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(m_wake);
    column->addWidget(m_wakeReason);
    form->addLayout(column);
}

void SettingsView::setWakeUnavailable(const std::optional<QString> &reason)
{
    m_wake->setEnabled(!reason);
    m_wakeReason->setText(reason.value_or(QString()));
    m_wakeReason->setVisible(reason.has_value());
    // Read with the choice, so a screen reader says why it cannot be chosen.
    m_wake->setAccessibleDescription(reason.value_or(QString()));
}

void SettingsView::showStoredValue()
{
    // Any value other than the three behaves as "system", so it shows as "System".
    const int index = m_picker->findData(m_setting.value());
    const QSignalBlocker blocker(m_picker);
    m_picker->setCurrentIndex(index >= 0 ? index : 0);
}
