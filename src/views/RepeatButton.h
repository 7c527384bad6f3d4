#pragma once

#include "time/RepeatChoice.h"
#include "views/EyebrowButton.h"

class QMenu;

/// The composer's repeat choice: an eyebrow button with the repeat symbol and the choice in
/// short ("Never", "Daily", …) that opens a menu of the choices on a click, Space, Return or the
/// Down arrow. Its size hint holds the symbol and the whole word, and the composer's row makes
/// that room; narrower than that it shows the symbol alone. Its accessible name always says
/// the choice in full.
class RepeatButton : public EyebrowButton
{
    Q_OBJECT

public:
    RepeatButton(const Look &look, QWidget *parent = nullptr);

    RepeatChoice choice() const { return m_choice; }
    /// Shows `choice` (and names it to screen readers); emits `choiceChanged` when it differs.
    void setChoice(RepeatChoice choice);
    QMenu *menu() const { return m_menu; }
    /// Opens the menu below the button, the current choice under the pointer's reach.
    void openMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void choiceChanged(RepeatChoice choice);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    RepeatChoice m_choice = RepeatChoice::Never;
    QMenu *m_menu;
};
