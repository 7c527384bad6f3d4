/*
 * Implements the commands that the bus adaptor and the command line run on a store. add checks the
 * text, the time and the rule before it touches the store, then finds what was kept by comparing
 * ids. cancel reuses find's prefix match. import skips ids already held and hands the rest to the
 * store in one applyRemote.
 */
#include "cli/ReminderCommands.h"

#include "cli/CommandText.h"
#include "store/ReminderStore.h"
#include "time/Recurrence.h"

#include <QSet>
#include <cmath>

std::variant<Reminder, ReminderCommands::AddError> ReminderCommands::add(ReminderStore &store,
    const QString &text, TimePoint at, const QString &repeat, const QByteArray &zone)
{
    if (text.trimmed().isEmpty())
        return AddError::EmptyText;
    if (CommandText::hasControlCharacters(text))
        return AddError::ControlCharacters;
    // A NaN fails every comparison, so the negated test refuses it along with any time at or
    // before now.
    if (!std::isfinite(at) || !(at > store.clock().now()))
        return AddError::Passed;
    if (!repeat.isEmpty() && Recurrence::check(repeat, zone))
        return AddError::BadRule;
    // The new reminder is found as the one whose id was absent before the add.
    QSet<QUuid> before;
    for (const Reminder &reminder : store.reminders())
        before.insert(reminder.id());
    store.add(text, at, repeat, zone);
    for (const Reminder &reminder : store.reminders())
        if (!before.contains(reminder.id()))
            return reminder;
    // The store keeps nothing for a rule without an occurrence ahead.
    return AddError::BadRule;
}

std::variant<Reminder, ReminderCommands::FindError> ReminderCommands::find(
    const ReminderList &reminders, const QString &prefix)
{
    // Normalised to match idText, which is upper-case and without braces: " {ab12" becomes "AB12".
    QString wanted = prefix.trimmed().toUpper();
    if (wanted.startsWith(u'{'))
        wanted.remove(0, 1);
    if (wanted.endsWith(u'}'))
        wanted.chop(1);
    // A blank prefix, or a bare "{}", would match every id, so it is treated as unknown.
    if (wanted.isEmpty())
        return FindError::Unknown;
    const Reminder *found = nullptr;
    for (const Reminder &reminder : reminders) {
        if (!reminder.idText().startsWith(wanted))
            continue;
        // The store never holds two reminders with one id.
        if (found && found->id() != reminder.id())
            return FindError::Ambiguous;
        found = &reminder;
    }
    if (!found)
        return FindError::Unknown;
    return *found;
}

std::variant<Reminder, ReminderCommands::FindError> ReminderCommands::cancel(
    ReminderStore &store, const QString &prefix)
{
    auto found = find(store.reminders(), prefix);
    if (const Reminder *reminder = std::get_if<Reminder>(&found))
        store.remove(*reminder);
    return found;
}

ReminderCommands::Imported ReminderCommands::import(
    ReminderStore &store, const ReminderList &reminders)
{
    QSet<QUuid> held;
    for (const Reminder &reminder : store.reminders())
        held.insert(reminder.id());
    Imported imported;
    ReminderList fresh;
    for (const Reminder &reminder : reminders) {
        if (held.contains(reminder.id())) {
            ++imported.present;
            continue;
        }
        // This also catches duplicate ids within the imported list: only the first is added, and
        // later ones count as present.
        held.insert(reminder.id());
        fresh.append(reminder);
    }
    if (!fresh.isEmpty())
        store.applyRemote(fresh, {});
    imported.added = fresh.size();
    return imported;
}
