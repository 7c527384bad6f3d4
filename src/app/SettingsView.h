#pragma once

#include <QWidget>
#include <optional>

class AppearanceSetting;
class Clock;
class QCheckBox;
class QComboBox;
class QLabel;
class QVBoxLayout;
class SyncSection;
class SyncService;

/// The settings window's content: the "Appearance" choice, written to the setting at once, and
/// where a sync service is given, the "Sync" section under it.
class SettingsView : public QWidget
{
    Q_OBJECT

public:
    /// The form's width at text factor 1; it grows with the text.
    static constexpr int formWidth = 320;

    explicit SettingsView(AppearanceSetting &setting, QWidget *parent = nullptr);
    /// With the sync section for `sync`; `clock` tells its status line the time. Both outlive
    /// the view.
    SettingsView(AppearanceSetting &setting, SyncService *sync, const Clock *clock,
        QWidget *parent = nullptr);

    QComboBox *appearancePicker() const { return m_picker; }
    /// The sync section, where there is one.
    SyncSection *syncSection() const { return m_sync; }
    /// "Wake the computer for reminders", written at once; off unless set.
    QCheckBox *wakeCheck() const { return m_wake; }
    /// Shows why the computer cannot be woken (the choice disabled, the reason under it), or
    /// lets the user choose where nothing is given.
    void setWakeUnavailable(const std::optional<QString> &reason);

private:
    void showStoredValue();
    void addWakeChoice(QVBoxLayout *form);

    AppearanceSetting &m_setting;
    QComboBox *m_picker;
    SyncSection *m_sync = nullptr;
    QCheckBox *m_wake;
    QLabel *m_wakeReason;
};
