#pragma once

#include "time/Repeat.h"
#include "time/RepeatChoice.h"
#include "views/EyebrowButton.h"

class QMenu;

/// The composer's repeat choice: an eyebrow button with the repeat symbol and the choice in
/// short ("Never", "Daily", …) that opens a menu of the choices on a click, Space, Return or the
/// Down arrow. Its size hint holds the symbol and the whole word, and the composer's row makes
/// that room; narrower than that it shows the symbol alone. Its accessible name always says
/// the choice in full. A typed interval ("every 2 weeks") shows as a checked entry of its own
/// below the choices; choosing a choice replaces it.
class RepeatButton : public EyebrowButton
{
    Q_OBJECT

public:
    RepeatButton(const Look &look, QWidget *parent = nullptr);

    /// The choice whose shape the repeat has (Daily also for every 2nd day).
    RepeatChoice choice() const { return m_repeat.choice; }
    Repeat repeat() const { return m_repeat; }
    /// Sets `choice`, every time.
    void setChoice(RepeatChoice choice);
    /// Shows `repeat` (and names it to screen readers); emits `repeatChanged` when it differs.
    void setRepeat(Repeat repeat);
    QMenu *menu() const { return m_menu; }
    /// Opens the menu below the button, the current choice under the pointer's reach.
    void openMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void repeatChanged(Repeat repeat);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Repeat m_repeat;
    QMenu *m_menu;
    /// The entry for a repeat with an interval; hidden while there is none.
    QAction *m_intervalAction;
};
