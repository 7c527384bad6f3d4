#include "views/Composer.h"

#include "design/AppearanceState.h"
#include "design/Chip.h"
#include "design/Corvane.h"
#include "design/EyebrowLabel.h"
#include "design/Symbol.h"
#include "design/TextScale.h"
#include "store/ReminderStore.h"
#include "store/ShownText.h"
#include "time/DateFieldFormat.h"
#include "time/PhraseWords.h"
#include "time/ReminderTime.h"
#include "time/RepeatRule.h"
#include "time/TimeContext.h"
#include "time/TimeFormat.h"
#include "time/TimePhraseParser.h"
#include "views/AlertsButton.h"
#include "views/Announcer.h"
#include "views/ComposerDateField.h"
#include "views/ComposerField.h"
#include "views/EyebrowButton.h"
#include "views/ReminderSpeech.h"
#include "views/RepeatButton.h"
#include "views/TimeRowLayout.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <QtMath>
#include <cmath>
#include <utility>

namespace {

QDateTime toDateTime(TimePoint t)
{
    const double ms = std::floor(TimePoints::toUnixSeconds(t) * 1000.0);
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::LocalTime);
}

TimePoint fromDateTime(const QDateTime &dateTime)
{
    return TimePoints::fromUnixSeconds(double(dateTime.toMSecsSinceEpoch()) / 1000.0);
}

void strokeInside(QPainter &painter, const QRectF &rect, const QColor &color)
{
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
}

void fillRounded(QPainter &painter, const QRectF &rect, const QColor &color)
{
    QPainterPath path;
    path.addRoundedRect(rect, 3, 3);
    painter.fillPath(path, color);
}

} // namespace

Composer::Composer(ReminderStore &store, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_date(freshDefault())
{
    setObjectName(QStringLiteral("composer"));
    auto *panel = new QVBoxLayout(this);
    panel->setContentsMargins(16, 16, 16, 16);
    panel->setSpacing(12);

    m_inputRow = new QWidget(this);
    m_inputRow->setFixedHeight(qCeil(TextScale::pixels(38)));
    auto *input = new QHBoxLayout(m_inputRow);
    input->setContentsMargins(14, 0, 14, 0);
    input->setSpacing(10);
    m_bell = new QWidget(m_inputRow);
    m_bell->setFixedSize(12, 12);
    m_bell->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_field = new ComposerField(m_inputRow);
    m_field->setObjectName(QStringLiteral("composerField"));
    input->addWidget(m_bell, 0, Qt::AlignVCenter);
    input->addWidget(m_field, 1, Qt::AlignVCenter);
    panel->addWidget(m_inputRow);

    m_chipRow = new QWidget(this);
    auto *chips = new QHBoxLayout(m_chipRow);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(0);
    //: A chip: four share a row about 90 points each, drawn in capitals; keep it very short.
    addChip(chips, tr("+5 min"), QStringLiteral("chipFive"), &Composer::plus5, Qt::ALT | Qt::Key_1);
    //: A chip: four share a row about 90 points each, drawn in capitals; keep it very short.
    addChip(chips, tr("+15 min"), QStringLiteral("chipFifteen"), &Composer::plus15,
        Qt::ALT | Qt::Key_2);
    //: A chip: four share a row about 90 points each, drawn in capitals; keep it very short.
    addChip(
        chips, tr("+1 hr"), QStringLiteral("chipHour"), &Composer::plusHour, Qt::ALT | Qt::Key_3);
    //: A chip: nine in the morning tomorrow, written as the language writes times; four chips
    //: share a row about 90 points each, drawn in capitals; keep it very short.
    addChip(chips, tr("9:00 tmrw"), QStringLiteral("chipTomorrow"), &Composer::tomorrow,
        Qt::ALT | Qt::Key_4);
    panel->addWidget(m_chipRow);

    //: Before the reminder's date and time field, in capitals.
    m_atLabel = new EyebrowLabel(tr("At"), Corvane::inkWhisper, 9, this);
    m_atLabel->setObjectName(QStringLiteral("atLabel"));
    m_dateField = new ComposerDateField(this);
    m_dateField->setObjectName(QStringLiteral("composerDate"));
    m_dateField->setAccessibleName(tr("Reminder time"));
    m_dateField->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_dateField->setCalendarPopup(false);
    // Qt reverses the sections of a right-to-left field, which puts the minutes before the
    // hour once the text's own direction is applied; the locale's pattern already orders it.
    m_dateField->setLayoutDirection(Qt::LeftToRight);
    m_dateField->setDisplayFormat(DateFieldFormat::forTimeContext(TimeContext::system()));
    m_dateField->setCurrentSection(QDateTimeEdit::HourSection);
    m_dateField->installEventFilter(this);
    EyebrowButton::Look repeatLook;
    repeatLook.size = 9;
    repeatLook.text = Corvane::inkMute;
    repeatLook.disabledText = Corvane::inkWhisper;
    repeatLook.symbol = QStringLiteral("repeat");
    m_repeatButton = new RepeatButton(repeatLook, this);
    m_repeatButton->setObjectName(QStringLiteral("repeatButton"));
    connect(m_repeatButton, &RepeatButton::repeatChanged, this, [this] {
        fitTimeRow();
        if (!m_settingRepeat)
            pickedByHand();
    });
    EyebrowButton::Look alertsLook = repeatLook;
    alertsLook.symbol = QStringLiteral("bell");
    m_alertsButton = new AlertsButton(alertsLook, this);
    m_alertsButton->setObjectName(QStringLiteral("alertsButton"));
    connect(m_alertsButton, &AlertsButton::alertsChanged, this, &Composer::fitTimeRow);
    EyebrowButton::Look keepLook = EyebrowButton::primaryLook();
    // The button grows with its label.
    keepLook.fixedSize = QSize(qCeil(TextScale::pixels(84)), qCeil(TextScale::pixels(30)));
    //: A button 84 points wide, drawn in capitals.
    m_keepButton = new EyebrowButton(tr("Keep"), keepLook, this);
    m_keepButton->setObjectName(QStringLiteral("keepButton"));
    //: The keys by the names this language's keyboards print on them.
    m_keepButton->setToolTip(tr("Keep (Ctrl+Return)"));
    // Where the window is narrow the repeat choice keeps its word whole: the "At" label gives
    // way first, then the choice moves under the date field; the date field and Keep stay.
    m_timeRow
        = new TimeRowLayout(m_atLabel, m_dateField, m_repeatButton, m_keepButton, m_alertsButton);
    panel->addLayout(m_timeRow);

    // The field's minimum follows the clock; it is brought up to the second before the user
    // acts on the field, also through its inner line edit (see followClock()).
    if (auto *edit = m_dateField->findChild<QLineEdit *>())
        edit->installEventFilter(this);

    setTabOrder(m_field, m_dateField);
    setTabOrder(m_dateField, m_repeatButton);
    setTabOrder(m_repeatButton, m_alertsButton);
    setTabOrder(m_alertsButton, m_keepButton);

    connect(m_field, &QLineEdit::returnPressed, this, &Composer::keep);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString &text) {
        // A new text starts with recognition on again.
        if (text.isEmpty())
            m_recognising = true;
        recognisePhrase();
        updateKeep();
    });
    connect(m_field, &ComposerField::markDismissed, this, &Composer::dismissPhrase);
    connect(m_field, &ComposerField::focusChanged, this, [this](bool focused) {
        m_fieldFocused = focused;
        update(m_inputRow->geometry());
    });
    connect(m_dateField, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &value) {
        pickedByHand();
        m_date = fromDateTime(value);
        updateKeep();
    });
    connect(m_keepButton, &QAbstractButton::clicked, this, &Composer::keep);
    for (const QKeySequence &keys :
        { QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter) }) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &Composer::keep);
    }
    connect(&m_store, &ReminderStore::nowChanged, this, &Composer::followClock);
    connect(&AppearanceState::instance(), &AppearanceState::changed, this, &Composer::applyColors);

    applyColors();
    followClock();
    setDate(m_date);
}

Composer::~Composer()
{
    // The children outlive this part of the object; their focus-out on destruction must not
    // reach it.
    m_field->disconnect(this);
    m_dateField->disconnect(this);
    m_dateField->removeEventFilter(this);
}

QString Composer::text() const
{
    return m_field->text();
}

void Composer::setDate(TimePoint date)
{
    m_date = date;
    {
        // The field shows the minute; m_date keeps the seconds and fractions the chips give.
        const QSignalBlocker blocker(m_dateField);
        m_dateField->setDateTime(toDateTime(date));
    }
    updateKeep();
}

bool Composer::canKeep() const
{
    return ReminderTime::canKeep(keptText(), m_date, m_store.now());
}

QString Composer::keptText() const
{
    return m_phrase ? m_phrase->remaining : m_field->text();
}

void Composer::keep()
{
    // A typed time the field refused is still on screen: show the time that would be kept
    // first, so what is kept is what was shown.
    if (!m_dateField->hasAcceptableInput()) {
        setDate(m_date);
        return;
    }
    // A phrase means what it means now ("in 20 min" counts from the keep).
    if (m_phrase)
        recognisePhrase();
    if (!canKeep())
        return;
    // The zone the reminder is made in is the one it repeats in, wherever the user goes later.
    const QByteArray zone = TimeContext::system().timeZoneId;
    const Repeat repeat = m_repeatButton->repeat();
    QString rule = RepeatRule::forRepeat(repeat, m_date, zone);
    QByteArray ruleZone = repeat.choice == RepeatChoice::Never ? QByteArray() : zone;
    if (m_edited) {
        // Neither the repeat nor the time touched: the rule stays as it came, also one that the
        // repeat choice cannot show, and so does its zone.
        if (repeat == m_editedRepeat && m_date == m_editedDate) {
            rule = m_edited->repeat();
            ruleZone = m_edited->zone();
        }
        const QUuid id = m_edited->id();
        const auto &all = m_store.reminders();
        const bool held = std::any_of(
            all.cbegin(), all.cend(), [&id](const Reminder &r) { return r.id() == id; });
        // Removed meanwhile (here or by a sync): what was typed is kept as a new reminder.
        if (!held)
            m_store.add(keptText(), m_date, rule, ruleZone, m_alertsButton->alerts(),
                m_alertsButton->ringsUntilResponse());
        else if (!m_store.edit(id, keptText(), m_date, rule, ruleZone, m_alertsButton->alerts(),
                     m_alertsButton->ringsUntilResponse()))
            return;
        endEdit();
        return;
    }
    const QString text = keptText();
    m_store.add(text, m_date, rule, ruleZone, m_alertsButton->alerts(),
        m_alertsButton->ringsUntilResponse());
    m_alertsButton->setAlerts({});
    m_alertsButton->setRingsUntilResponse(false);
    //: Said by the screen reader when a reminder is kept: its text, then when ("today 9:41 AM").
    Announcer::say(this,
        tr("Kept: %1, %2")
            .arg(ShownText::of(text),
                ReminderSpeech::when(m_date, m_store.clock().now(), TimeContext::system())));
    forgetPhrase(false);
    m_field->clear();
    m_recognising = true;
    setRepeatQuietly(Repeat {});
    setDate(freshDefault());
}

void Composer::edit(const Reminder &reminder)
{
    // A new reminder half written waits for the edit to end.
    if (!m_edited && !m_field->text().isEmpty())
        m_draft = Draft { m_field->text(), m_date, m_repeatButton->repeat(),
            m_alertsButton->alerts(), m_alertsButton->ringsUntilResponse() };
    forgetPhrase(false);
    m_edited = reminder;
    // Its own text is what the user typed before, not a phrase to read again ("Meet at 5 Guys").
    m_recognising = false;
    {
        const QSignalBlocker blocker(m_field);
        m_field->setText(reminder.text());
    }
    m_editedRepeat = reminder.repeats()
        ? RepeatRule::repeatOf(reminder.repeat()).value_or(Repeat {})
        : Repeat {};
    setRepeatQuietly(m_editedRepeat);
    m_alertsButton->setAlerts(reminder.alerts());
    m_alertsButton->setRingsUntilResponse(reminder.ringsUntilResponse());
    refreshEarliest();
    setDate(reminder.date() > m_store.now() ? reminder.date() : freshDefault());
    m_editedDate = m_date;
    //: The text field's description for screen readers while a kept reminder is open in it;
    //: %1 is its text.
    m_field->setAccessibleDescription(
        tr("Editing “%1”. Keep saves it, Escape leaves it as it was").arg(reminder.text()));
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->selectAll();
}

void Composer::cancelEdit()
{
    if (!m_edited)
        return;
    endEdit();
}

void Composer::endEdit()
{
    const QUuid id = m_edited->id();
    m_edited.reset();
    m_field->setAccessibleDescription({});
    forgetPhrase(false);
    m_recognising = true;
    const std::optional<Draft> draft = std::exchange(m_draft, std::nullopt);
    setRepeatQuietly(draft ? draft->repeat : Repeat {});
    m_alertsButton->setAlerts(draft ? draft->alerts : QList<int>());
    m_alertsButton->setRingsUntilResponse(draft && draft->ringsUntilResponse);
    setDate(draft && draft->date > m_store.now() ? draft->date : freshDefault());
    // The text last: a time phrase in it is read again and sets its time.
    m_field->setText(draft ? draft->text : QString());
    Q_EMIT editEnded(id);
}

QUuid Composer::editedId() const
{
    return m_edited ? m_edited->id() : QUuid();
}

void Composer::keyPressEvent(QKeyEvent *event)
{
    // What the field, the date field or the repeat choice leave of Escape: a marked phrase takes
    // it first.
    if (m_edited && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancelEdit();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Composer::recognisePhrase()
{
    std::optional<TimePhrase> found;
    const QString text = m_field->text();
    if (m_recognising && !text.trimmed().isEmpty()) {
        const TimeContext context = TimeContext::system();
        if (!m_phraseParser || m_phraseParser->context().timeZoneId != context.timeZoneId
            || m_phraseParser->context().localeName != context.localeName) {
            m_phraseParser = std::make_unique<TimePhraseParser>(context, PhraseWords::installed());
        }
        found = m_phraseParser->recognise(text, m_store.clock().now());
        if (found && !found->repeat.isEmpty() && !takeRepeat(found->repeat))
            found.reset();
    }
    if (!found) {
        forgetPhrase(true);
        return;
    }
    if (!m_phrase)
        m_dateBeforePhrase = m_date;
    m_phrase = std::move(found);
    m_field->setMark(m_phrase->start, m_phrase->length);
    setDate(m_phrase->when);
    updateDateFieldName();
}

void Composer::pickedByHand()
{
    m_recognising = false;
    forgetPhrase(false);
}

void Composer::dismissPhrase()
{
    m_recognising = false;
    forgetPhrase(true);
}

void Composer::forgetPhrase(bool restoreDate)
{
    if (!m_phrase)
        return;
    const bool hadRepeat = !m_phrase->repeat.isEmpty();
    m_phrase.reset();
    m_field->setMark(0, 0);
    if (restoreDate) {
        setDate(m_dateBeforePhrase);
        if (hadRepeat)
            setRepeatQuietly(m_repeatBeforePhrase);
    }
    updateDateFieldName();
}

void Composer::updateDateFieldName()
{
    if (!m_phrase) {
        m_dateField->setAccessibleName(tr("Reminder time"));
        return;
    }
    const TimeContext &context = m_phraseParser->context();
    const QString when = TimeFormat::completeDate(m_phrase->when, context) + u' '
        + TimeFormat::timeOfDay(m_phrase->when, context);
    //: The date field's name for screen readers once a time phrase was read from the text.
    //: %1 is the date and time, %2 the phrase as typed.
    m_dateField->setAccessibleName(
        tr("Reminder time %1, understood from “%2”")
            .arg(when, m_field->text().mid(m_phrase->start, m_phrase->length)));
}

bool Composer::takeRepeat(const QString &rule)
{
    const std::optional<Repeat> repeat = RepeatRule::repeatOf(rule);
    if (!repeat)
        return false;
    if (!m_phrase)
        m_repeatBeforePhrase = m_repeatButton->repeat();
    setRepeatQuietly(*repeat);
    return true;
}

void Composer::setRepeatQuietly(Repeat repeat)
{
    // Only a choice the user makes wins over a phrase; the composer's own settings do not.
    m_settingRepeat = true;
    m_repeatButton->setRepeat(repeat);
    m_settingRepeat = false;
}

int Composer::wholeLabelsWidth() const
{
    const QList<Chip *> chips = m_chipRow->findChildren<Chip *>(Qt::FindDirectChildrenOnly);
    int widest = 0;
    for (const Chip *chip : chips)
        widest = std::max(widest, chip->narrowestWidth());
    const QMargins margins = layout()->contentsMargins();
    const int chipRow = int(chips.size()) * widest + margins.left() + margins.right();
    return std::max(chipRow, layout()->minimumSize().width());
}

void Composer::addChip(QHBoxLayout *row, const QString &title, const QString &objectName,
    TimePoint (Composer::*time)() const, QKeyCombination key)
{
    auto *chip = new Chip(
        title, false,
        [this, time] {
            pickedByHand();
            setDate((this->*time)());
        },
        m_chipRow);
    chip->setObjectName(objectName);
    chip->setAccessibleName(title);
    // The chips take no focus (a click leaves it in the field), so each has a key of its own.
    const QKeySequence keys(key);
    chip->setShortcut(keys);
    const QString keyText = keys.toString(QKeySequence::NativeText);
    chip->setToolTip(tr("%1 (%2)", "chip title, its key").arg(title, keyText));
    chip->setAccessibleDescription(tr("Sets the time; key %1").arg(keyText));
    // Equal shares of the row whatever the labels' widths.
    chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(chip, 1);
}

TimePoint Composer::plus5() const
{
    return m_store.now() + 300;
}

TimePoint Composer::plus15() const
{
    return m_store.now() + 900;
}

TimePoint Composer::plusHour() const
{
    return m_store.now() + 3600;
}

TimePoint Composer::tomorrow() const
{
    return ReminderTime::tomorrowMorning(m_store.clock().now(), TimeContext::system());
}

TimePoint Composer::freshDefault() const
{
    return ReminderTime::defaultDate(m_store.clock().now(), TimeContext::system());
}

void Composer::followClock()
{
    // A new minimum repaints the field and asks the window for a new layout, yet the field shows
    // minutes only: within a minute nothing it shows can change. So the minimum moves once a
    // minute, and to the second whenever the user is about to act on the field.
    const auto minute = static_cast<qint64>(std::floor(m_store.now() / 60.0));
    if (minute != m_minimumMinute)
        refreshEarliest();
    // A phrase follows the clock: "in 20 min" moves on, a clock time alone moves to its next
    // turn, a time on a day that has passed lets go.
    if (m_phrase)
        recognisePhrase();
    updateKeep();
}

void Composer::refreshEarliest()
{
    // Half-typed text is left alone; the earliest time is checked again at the next key.
    if (!m_dateField->hasAcceptableInput())
        return;
    m_minimumMinute = static_cast<qint64>(std::floor(m_store.now() / 60.0));
    const QDateTime earliest = toDateTime(m_store.clock().now());
    if (m_dateField->minimumDateTime() == earliest)
        return;
    // A value the new minimum clamps is only shown clamped: the chosen time stays as it was, so
    // Keep stays off until the user picks a time again.
    const QSignalBlocker blocker(m_dateField);
    m_dateField->setMinimumDateTime(earliest);
}

bool Composer::eventFilter(QObject *watched, QEvent *event)
{
    // The earliest time is the wall clock at the moment the user acts on the field, which runs
    // ahead of the store's tick.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::FocusIn:
    case QEvent::InputMethod:
    case QEvent::ShortcutOverride:
        if (watched == m_dateField || watched->parent() == m_dateField)
            refreshEarliest();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Composer::updateKeep()
{
    m_keepButton->setEnabled(canKeep());
}

void Composer::applyColors()
{
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    m_field->applyColors();
    QPalette palette = m_dateField->palette();
    palette.setColor(QPalette::Base, Corvane::canvas.resolve(appearance));
    palette.setColor(QPalette::Text, Corvane::ink.resolve(appearance));
    palette.setColor(QPalette::Window, Corvane::canvasSoft.resolve(appearance));
    palette.setColor(QPalette::WindowText, Corvane::ink.resolve(appearance));
    palette.setColor(QPalette::Highlight, Corvane::ink.resolve(appearance));
    palette.setColor(QPalette::HighlightedText, Corvane::inkInverse.resolve(appearance));
    m_dateField->setPalette(palette);
    update();
}

void Composer::paintEvent(QPaintEvent *)
{
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    fillRounded(painter, rect(), Corvane::canvasSoft.resolve(appearance));
    strokeInside(painter, rect(), Corvane::line.resolve(appearance));

    const QRectF input = m_inputRow->geometry();
    fillRounded(painter, input, Corvane::canvas.resolve(appearance));
    strokeInside(
        painter, input, (m_fieldFocused ? Corvane::ink : Corvane::line).resolve(appearance));

    // Under the chips: their hover fill is translucent, so the rule still shows through it.
    strokeInside(painter, m_chipRow->geometry(), Corvane::line.resolve(appearance));

    Symbol::draw(painter, m_bell->geometry().translated(m_inputRow->pos()), QStringLiteral("bell"),
        Corvane::inkWhisper.resolve(appearance));
}

void Composer::fitTimeRow()
{
    // The row spans the panel inside its padding.
    const int rowWidth = contentsRect().marginsRemoved(layout()->contentsMargins()).width();
    const bool room = m_timeRow->arrangementFor(rowWidth) == TimeRowLayout::Arrangement::OneLine;
    if (m_atLabel->isHidden() == room)
        m_atLabel->setVisible(room);
}

void Composer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitTimeRow();
}

void Composer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_field->setFocus(Qt::OtherFocusReason);
}
