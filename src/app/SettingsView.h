#pragma once

#include <QWidget>

class AppearanceSetting;
class QComboBox;

/// The settings window's content: the one "Appearance" choice, written to the setting at once.
class SettingsView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int formWidth = 320;

    explicit SettingsView(AppearanceSetting &setting, QWidget *parent = nullptr);

    QComboBox *appearancePicker() const { return m_picker; }

private:
    void showStoredValue();

    AppearanceSetting &m_setting;
    QComboBox *m_picker;
};
