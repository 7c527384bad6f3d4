// Reference for startup_bench: the least a frameless Qt Widgets window costs. Prints the same
// line as Tollo's start-up log when its first frame has been painted.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

class FirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [] {
                std::fputs("first frame painted\n", stderr);
                std::fflush(stderr);
            });
        }
        return false;
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.resize(440, 640);
    window.setAutoFillBackground(true);
    window.installEventFilter(new FirstPaint(&window));
    window.show();
    return app.exec();
}
