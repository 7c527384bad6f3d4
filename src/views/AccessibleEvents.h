#pragma once

class QAccessibleEvent;

/// Where the views tell assistive technology of a change. Qt drops every event where no
/// platform bridge listens (the offscreen platform of the tests has none), so a test can watch
/// what would have been told.
namespace AccessibleEvents {

using Observer = void (*)(QAccessibleEvent *event);

/// Passes `event` to Qt's bridge, and to the observer if one is set. An Alert, which Qt 6.4's
/// bridge drops, is said through the window's Announcer instead.
void send(QAccessibleEvent *event);
/// Sets the observer (null: none).
void observe(Observer observer);

} // namespace AccessibleEvents
