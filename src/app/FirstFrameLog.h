#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

// Notes in the log when `widget` has first been painted, for start-up measurements. Removes
// itself after that one frame; costs nothing when the category is off.
class FirstFrameLog : public QObject
{
    Q_OBJECT

public:
    static void watch(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FirstFrameLog(QWidget *widget);

    QElapsedTimer m_sinceShown;
};
