#pragma once

#include <QWidget>

class AppearanceSetting;
class SettingsView;

/// The small window holding the settings view; sized to it, closed with Escape.
class SettingsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsWindow(AppearanceSetting &setting, QWidget *parent = nullptr);

    SettingsView *view() const { return m_view; }
    void present();

private:
    SettingsView *m_view;
};
