#pragma once

#include <QWidget>

/// Speaks a short message through the screen reader: an invisible notification in the window
/// whose "showing" state is announced with the message as its name. Qt 6.4's AT-SPI bridge
/// drops QAccessible::Alert, but passes a shown object, and Orca reads out a notification that
/// shows.
class Announcer : public QWidget
{
    Q_OBJECT
public:
    /// Says `message` for the window of `widget`; nothing where no assistive technology listens
    /// (the event still reaches AccessibleEvents' observer).
    static void say(QWidget *widget, const QString &message);

    /// The window's announcer, made on first use.
    static Announcer *of(QWidget *widget);

private:
    explicit Announcer(QWidget *window);
};
