// Renders every token, text style and control in both appearances: two windows side by side,
// the left following the desktop (light), the right the forced "dark" setting.
// Usage: design_sheet [--high-contrast] [--save <prefix>]
//        (--save writes <prefix>-light.png and <prefix>-dark.png; --high-contrast draws both as
//        where the desktop asks for high contrast)
#include "design/AppearanceState.h"
#include "design/Chip.h"
#include "design/Corvane.h"
#include "design/CorvaneFont.h"
#include "design/DisplayLabel.h"
#include "design/Eyebrow.h"
#include "design/EyebrowLabel.h"
#include "design/Hairline.h"
#include "design/IconButton.h"
#include "design/Symbol.h"
#include "design/WindowChrome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Every painter below asks the shared AppearanceState for this widget's appearance, so one process
// can draw one sheet light and the other dark.
Appearance appearanceOf(const QWidget *w)
{
    return AppearanceState::instance().appearanceFor(w);
}

class Ground : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Fills the whole sheet with the canvas token resolved for this window's appearance.
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Corvane::canvas.resolve(appearanceOf(this)));
    }
};

class Swatch : public QWidget
{
public:
    // A fixed 190x22 row with a 40x18 sample on the left and the token's name in eyebrow text
    // beside it.
    Swatch(const char *name, const DynamicColor &token)
        : m_name(QString::fromLatin1(name))
        , m_token(token)
    {
        setFixedSize(190, 22);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Appearance a = appearanceOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // canvasSoft is painted first, so a translucent token shows composited over a known ground
        // rather than over whatever lies behind it.
        p.fillRect(QRect(0, 2, 40, 18), Corvane::canvasSoft.resolve(a));
        p.fillRect(QRect(0, 2, 40, 18), m_token.resolve(a));
        p.setPen(Corvane::line.resolve(a));
        // The 0.5 offsets put the one-pixel frame on pixel centres, so it stays crisp with
        // antialiasing on.
        p.drawRect(QRectF(0.5, 2.5, 39, 17));
        Eyebrow::draw(p, QRectF(50, 0, 140, 22), m_name, 8, Corvane::inkMute.resolve(a),
            Qt::AlignLeft | Qt::AlignVCenter);
    }

private:
    QString m_name;
    DynamicColor m_token;
};

class RuledBox : public QWidget
{
public:
    // Draws only the edges it is given, so the sheet can show a bottom rule, top and bottom rules,
    // or left and right rules.
    explicit RuledBox(Qt::Edges edges)
        : m_edges(edges)
    {
        setFixedSize(120, 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Appearance a = appearanceOf(this);
        QPainter p(this);
        p.fillRect(rect(), Corvane::surface.resolve(a));
        Eyebrow::draw(p, rect(), QStringLiteral("hairline"), 7, Corvane::inkWhisper.resolve(a));
        Hairline::draw(p, rect(), m_edges, Corvane::line.resolve(a));
    }

private:
    Qt::Edges m_edges;
};

class BellLine : public QWidget
{
public:
    // Pairs a 12-pixel bell symbol with 9-point label text on one 24-pixel row.
    BellLine() { setFixedSize(150, 24); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Appearance a = appearanceOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Symbol::draw(p, QRectF(0, 6, 12, 12), QStringLiteral("bell"), Corvane::inkMute.resolve(a));
        QFont f = CorvaneFont::font(CorvaneFont::labelFace, 9);
        p.setFont(f);
        p.setPen(Corvane::ink.resolve(a));
        p.drawText(QRectF(20, 0, 130, 24), Qt::AlignVCenter, QStringLiteral("Remind me"));
    }
};

// Sends a synthetic enter event at the widget's centre, so hover styling shows without a real
// pointer.
void hover(QWidget *w)
{
    const QPointF c(w->width() / 2.0, w->height() / 2.0);
    QEnterEvent e(c, c, w->mapToGlobal(c));
    QApplication::sendEvent(w, &e);
}

// Builds one frameless window with a chrome bar, a column of colour swatches, a column of text
// styles and rules, and a grid of chips and icon buttons. The caller decides which appearance it
// follows.
QWidget *buildSheet(const QString &title)
{
    auto *sheet = new Ground;
    sheet->setWindowFlag(Qt::FramelessWindowHint);
    sheet->setWindowTitle(title);
    auto *outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(0, 0, 0, 16);
    outer->setSpacing(10);

    auto *bar = new QWidget;
    bar->setFixedHeight(WindowChrome::barHeight);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(20, 0, 20, 0);
    barRow->setSpacing(10);
    // The chrome is a child of the bar but is not in the row layout. It keeps its own sizeHint at
    // the bar's corner while the stretch pushes the titles to the right.
    auto *chrome = new WindowChrome(bar);
    chrome->resize(chrome->sizeHint());
    barRow->addStretch();
    barRow->addWidget(new EyebrowLabel(title, Corvane::ink, 10));
    barRow->addWidget(new EyebrowLabel(QStringLiteral("03"), Corvane::inkWhisper, 9));
    outer->addWidget(bar);
    outer->addWidget(new RuledBox(Qt::BottomEdge), 0, Qt::AlignHCenter);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(20, 0, 20, 0);
    body->setSpacing(24);
    outer->addLayout(body);

    auto *tokens = new QVBoxLayout;
    tokens->setSpacing(2);
    // The swatch column follows the order of this array.
    const std::pair<const char *, DynamicColor> all[]
        = { { "canvas", Corvane::canvas }, { "canvasSoft", Corvane::canvasSoft },
              { "surface", Corvane::surface }, { "surfaceHover", Corvane::surfaceHover },
              { "line", Corvane::line }, { "ink", Corvane::ink }, { "inkMute", Corvane::inkMute },
              { "inkWhisper", Corvane::inkWhisper }, { "inkInverse", Corvane::inkInverse },
              { "alert", Corvane::alert } };
    for (const auto &[name, token] : all)
        tokens->addWidget(new Swatch(name, token));
    tokens->addStretch();
    body->addLayout(tokens);

    auto *styles = new QVBoxLayout;
    styles->setSpacing(6);
    styles->addWidget(new EyebrowLabel(QStringLiteral("Eyebrow 10 ink"), Corvane::ink, 10));
    styles->addWidget(
        new EyebrowLabel(QStringLiteral("Eyebrow 9 whisper"), Corvane::inkWhisper, 9));
    styles->addWidget(new EyebrowLabel(QStringLiteral("Notifications are off"), Corvane::alert, 8));
    styles->addWidget(new EyebrowLabel(QStringLiteral("Eyebrow 7 mute"), Corvane::inkMute, 7));
    auto *centred = new EyebrowLabel(QStringLiteral("Centred"), Corvane::inkMute, 8);
    centred->setAlignment(Qt::AlignCenter);
    centred->setMinimumWidth(180);
    styles->addWidget(centred);
    styles->addWidget(new BellLine);
    auto *clock = new DisplayLabel(
        QStringLiteral("10:08"), CorvaneFont::displayFace, 76, Corvane::ink, true);
    styles->addWidget(clock);
    styles->addWidget(new DisplayLabel(
        QStringLiteral("11:11"), CorvaneFont::displayFace, 76, Corvane::ink, true));
    styles->addWidget(new DisplayLabel(
        QStringLiteral("in 14:59"), CorvaneFont::displayFace, 30, Corvane::inkMute, true));
    styles->addWidget(new DisplayLabel(
        QStringLiteral("Sent"), CorvaneFont::displayFace, 26, Corvane::inkWhisper, false));
    styles->addWidget(new RuledBox(Qt::TopEdge | Qt::BottomEdge));
    styles->addWidget(new RuledBox(Qt::LeftEdge | Qt::RightEdge));
    styles->addStretch();
    body->addLayout(styles);

    auto *controls = new QGridLayout;
    controls->setContentsMargins(20, 0, 20, 0);
    controls->setHorizontalSpacing(8);
    controls->setVerticalSpacing(8);
    const char *titles[] = { "+5 min", "+15 min", "+1 hr", "9:00 tmrw" };
    QList<Chip *> chips;
    for (int i = 0; i < 4; ++i) {
        // Only the second chip gets true for its flag. The empty lambdas make every control inert.
        chips.append(new Chip(QString::fromLatin1(titles[i]), i == 1, [] {}));
        controls->addWidget(chips.last(), 0, i);
    }
    auto *idle = new IconButton(QStringLiteral("xmark"), QStringLiteral("Cancel"), [] {});
    // The two buttons are identical, so the sheet shows one at rest and one hovered side by side.
    auto *hovered = new IconButton(QStringLiteral("xmark"), QStringLiteral("Cancel"), [] {});
    controls->addWidget(idle, 1, 0, Qt::AlignLeft);
    controls->addWidget(hovered, 1, 1, Qt::AlignLeft);
    outer->addLayout(controls);

    // Hover states are shown once the sheet is laid out.
    QTimer::singleShot(0, sheet, [chips, hovered, chrome] {
        hover(chips[2]);
        hover(chips[1]);
        hover(hovered);
        QAbstractButton *zoom = chrome->button(WindowChrome::Zoom);
        QHoverEvent enter(
            QEvent::HoverEnter, QPointF(7, 7), zoom->mapToGlobal(QPointF(7, 7)), QPointF(-1, -1));
        QApplication::sendEvent(zoom, &enter);
    });
    // 520x720 also fixes where the dark sheet goes, because main places it at the light sheet's
    // width.
    sheet->resize(520, 720);
    return sheet;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Bundled fonts are registered before any sheet is built, so labels measure with the right
    // faces.
    CorvaneFont::registerBundled();
    AppearanceState &state = AppearanceState::instance();
    // The system appearance is pinned to light and the app mode to dark. The light sheet then opts
    // into following the system, while the dark sheet keeps the forced mode.
    state.setSystemAppearance(Appearance::Light);
    state.setMode(QStringLiteral("dark"));
    if (app.arguments().contains(QStringLiteral("--high-contrast"))) {
        ContrastPreference contrast;
        // This runs before the sheets are built, and the contrast goes into the shared state, so
        // both sheets draw with it.
        contrast.setPortalContrast(1);
        state.setContrast(contrast);
    }

    QWidget *light = buildSheet(QStringLiteral("Light"));
    AppearanceState::setFollowsSystem(light);
    QWidget *dark = buildSheet(QStringLiteral("Dark"));
    light->move(0, 0);
    dark->move(light->width(), 0);
    light->show();
    dark->show();

    const QStringList args = app.arguments();
    const qsizetype save = args.indexOf(QStringLiteral("--save"));
    // --save needs a prefix after it. Without one, the windows simply stay open.
    if (save >= 0 && save + 1 < args.size()) {
        // 400 ms lets the zero-delay hover timers and the first paints run before the grab. Each
        // file is named from the prefix, and the application quits afterwards.
        QTimer::singleShot(400, &app, [light, dark, prefix = args.at(save + 1)] {
            light->grab().save(prefix + QStringLiteral("-light.png"));
            dark->grab().save(prefix + QStringLiteral("-dark.png"));
            QApplication::quit();
        });
    }
    return app.exec();
}
