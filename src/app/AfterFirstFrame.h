#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

/// Runs work once `widget` has been painted for the first time, so that work the first frame
/// does not need cannot delay it. Runs it after `latest` in any case (a window that is never
/// exposed, for instance on a hidden workspace, must not keep it waiting for ever).
class AfterFirstFrame : public QObject
{
    Q_OBJECT

public:
    static void run(QWidget *widget, std::function<void()> work, int latestMs = 1000);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AfterFirstFrame(QWidget *widget, std::function<void()> work, int latestMs);
    void finish();

    std::function<void()> m_work;
    QTimer m_latest;
};
