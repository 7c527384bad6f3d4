#pragma once

#include <QString>
#include <QWidget>

class EyebrowLabel;
class QHBoxLayout;
class ReminderStore;
class WindowChrome;

// The fixed strip across the top of the main window: the window's own controls on the left,
// the name, the alert dot and the zero-padded number of upcoming reminders on the right.
class TopBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int height = 52;
    static constexpr int inset = 20;
    static constexpr int spacing = 10;
    static constexpr int dotSize = 5;

    explicit TopBar(ReminderStore &store, QWidget *parent = nullptr);

    /// "%02d" of `count`: 0 gives "00", 123 gives "123".
    static QString countText(qsizetype count);

    QString nameText() const;
    QString shownCount() const;
    QRect dotRect() const;
    WindowChrome *chrome() const { return m_chrome; }

Q_SIGNALS:
    void settingsRequested();
    void quitRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateCount();

    ReminderStore &m_store;
    WindowChrome *m_chrome;
    EyebrowLabel *m_name;
    EyebrowLabel *m_count;
    QWidget *m_dot;
};
