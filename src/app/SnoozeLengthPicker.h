#pragma once

#include "store/SnoozeSetting.h"

#include <QWidget>

class QComboBox;

/// The settings row "Snooze length": how long a snooze lasts, from the notification's button and
/// the window alike. Writes the setting at once; shows 10 minutes until the user chooses.
class SnoozeLengthPicker : public QWidget
{
    Q_OBJECT

public:
    explicit SnoozeLengthPicker(SnoozeSetting setting, QWidget *parent = nullptr);

    QComboBox *picker() const { return m_picker; }
    /// The text of the length `minutes` in the list.
    static QString lengthText(int minutes);

private:
    SnoozeSetting m_setting;
    QComboBox *m_picker;
};
