#include "app/SnoozeLengthPicker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

QString SnoozeLengthPicker::lengthText(int minutes)
{
    // Whole texts: each language words an hour its own way.
    switch (minutes) {
    case 5:
        //: A snooze length in the settings' list.
        return tr("5 minutes");
    case 15:
        //: A snooze length in the settings' list.
        return tr("15 minutes");
    case 30:
        //: A snooze length in the settings' list.
        return tr("30 minutes");
    case 60:
        //: A snooze length in the settings' list.
        return tr("1 hour");
    default:
        //: A snooze length in the settings' list.
        return tr("10 minutes");
    }
}

SnoozeLengthPicker::SnoozeLengthPicker(SnoozeSetting setting, QWidget *parent)
    : QWidget(parent)
    , m_setting(std::move(setting))
    , m_picker(new QComboBox(this))
{
    setObjectName(QStringLiteral("snoozeLength"));
    m_picker->setObjectName(QStringLiteral("snoozeLengthPicker"));
    for (const int minutes : SnoozeSetting::choices())
        m_picker->addItem(lengthText(minutes), minutes);
    m_picker->setCurrentIndex(m_picker->findData(m_setting.minutes()));
    m_picker->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    //: A settings row's title: how long "Snooze" waits before the reminder comes again.
    auto *title = new QLabel(tr("Snooze length"), this);
    title->setBuddy(m_picker);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(m_picker);
    // Only a choice by the user writes.
    connect(m_picker, &QComboBox::activated, this,
        [this](int index) { m_setting.setMinutes(m_picker->itemData(index).toInt()); });
}
