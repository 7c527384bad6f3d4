// Reference for the window benchmarks: the least a Qt Widgets window showing text costs. A
// frameless window of Tollo's size holding a label and a line edit, so it pays for fonts and a
// text field just as Tollo does, and nothing else. Prints the same line as Tollo's start-up log
// when its first frame has been painted.
//
//   bare_window [--size=WxH] [--no-focus]
//
// --no-focus leaves the line edit without the keyboard focus, so no caret blinks.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstring>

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
    int width = 440;
    int height = 640;
    bool focus = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--size=", 7) == 0)
            std::sscanf(argv[i] + 7, "%dx%d", &width, &height);
        else if (std::strcmp(argv[i], "--no-focus") == 0)
            focus = false;
    }
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.resize(width, height);
    window.setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("12:34"), &window));
    auto *field = new QLineEdit(&window);
    field->setPlaceholderText(QStringLiteral("Remind me to\u2026"));
    layout->addWidget(field);
    layout->addStretch(1);
    if (!focus)
        field->setFocusPolicy(Qt::NoFocus);
    window.installEventFilter(new FirstPaint(&window));
    window.show();
    window.activateWindow();
    if (focus)
        field->setFocus();
    return app.exec();
}
