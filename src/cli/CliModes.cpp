/*
 * Runs the command-line modes add, list, cancel, export and import, and tells the caller through a
 * null result when the first argument names none of them. `runCliMode` builds a QCoreApplication
 * that sees only the program name, answers --help before parsing, parses the rest into
 * `Arguments`, and dispatches. Changing modes build a D-Bus call and go through `change`: a
 * running Tollo's reply is read by one callback, or the default store file is opened with
 * `LocalStore` and changed by another through `ReminderCommands`. `list` and `export` read through
 * `fetch` in the same way. Output goes to stdout, errors to stderr with a "tollo: " prefix, and
 * every path returns a `CliExit` code.
 */
#include "cli/CliModes.h"

#include "base/DBusNames.h"
#include "cli/CalendarExport.h"
#include "cli/CalendarImport.h"
#include "cli/CommandText.h"
#include "cli/LocalStore.h"
#include "cli/ReminderCommands.h"
#include "cli/ReminderInterface.h"
#include "cli/WhenReader.h"
#include "store/ReminderFile.h"
#include "store/ReminderStore.h"
#include "time/Clock.h"
#include "time/PhraseWords.h"
#include "time/TimeContext.h"
#include "time/TimeFormat.h"
#include "time/Translations.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>
#include <QTimeZone>
#include <cstring>
#include <variant>

namespace {

// Long enough for a busy Tollo to answer.
constexpr int kCallTimeoutMs = 30000;

QString translated(const char *text)
{
    // The context "Cli" matches the one each QT_TRANSLATE_NOOP below marks its text with, so the
    // marked strings are found here.
    return QCoreApplication::translate("Cli", text);
}

void say(const QString &text)
{
    // A fresh stream each call is flushed when it is destroyed, so each message is out before the
    // next step runs.
    QTextStream(stdout) << text << '\n';
}

void complain(const QString &text)
{
    QTextStream(stderr) << "tollo: " << text << '\n';
}

QString quoted(const QString &text)
{
    return CommandText::printable(text);
}

// What the command line asked for.
struct Arguments
{
    // argv[1] as given; the mode is known to be valid only once `isMode` has passed.
    QString mode;
    // Every word that is not an option, in order: the text for add, the id for cancel, the file or
    // files for export and import.
    QStringList words;
    // The value of --at, accepted for add only; empty when not given.
    QString at;
    QString repeat;
    // Set by --json, accepted for list only.
    bool json = false;
};

const char *usageOf(const QString &mode)
{
    // Import is the fall-through, since only modes accepted by `isMode` reach here.
    if (mode == u"add")
        return "usage: tollo add TEXT [--at WHEN] [--repeat RULE]";
    if (mode == u"list")
        return "usage: tollo list [--json]";
    if (mode == u"cancel")
        return "usage: tollo cancel ID";
    if (mode == u"export")
        return "usage: tollo export [FILE]";
    return "usage: tollo import FILE...";
}

// Options may come anywhere; `--` ends them, so a text may begin with a dash.
std::optional<Arguments> parse(int argc, char *argv[])
{
    Arguments arguments;
    // argv[1] exists because `runCliMode` checked argc >= 2 before calling.
    arguments.mode = QString::fromUtf8(argv[1]);
    bool options = true;
    for (int i = 2; i < argc; ++i) {
        const QString word = QString::fromUtf8(argv[i]);
        if (options && word == u"--") {
            options = false;
            continue;
        }
        // A lone "-" is a word, not an option, so "tollo export -" names stdout.
        if (options && word.startsWith(u'-') && word.size() > 1) {
            // Both "--at=VALUE" and "--at VALUE" are read. Example: "--at=in 20 min" gives name
            // "--at" and value "in 20 min". "--at" as the last argument, or a blank value, makes
            // the whole command a usage error.
            const qsizetype equals = word.indexOf(u'=');
            const QString name = equals < 0 ? word : word.left(equals);
            QString *value = nullptr;
            if (arguments.mode == u"add" && name == u"--at")
                value = &arguments.at;
            else if (arguments.mode == u"add" && name == u"--repeat")
                value = &arguments.repeat;
            if (value) {
                if (equals >= 0)
                    *value = word.mid(equals + 1);
                else if (++i < argc)
                    *value = QString::fromUtf8(argv[i]);
                else
                    return std::nullopt;
                if (value->trimmed().isEmpty())
                    return std::nullopt;
                continue;
            }
            // Compared with the whole word, so "--json=1" is refused. Any other word that looks
            // like an option also falls through to the refusal below.
            if (arguments.mode == u"list" && word == u"--json") {
                arguments.json = true;
                continue;
            }
            return std::nullopt;
        }
        arguments.words.append(word);
    }
    const qsizetype count = arguments.words.size();
    // Word counts per mode; the last branch is import, which needs at least one file. Example:
    // "tollo cancel" with no id gives zero words and prints the usage.
    const bool fits = arguments.mode == u"add" ? count >= 1
        : arguments.mode == u"list"            ? count == 0
        : arguments.mode == u"cancel"          ? count == 1
        : arguments.mode == u"export"          ? count <= 1
                                               : count >= 1;
    if (!fits)
        return std::nullopt;
    return arguments;
}

QDBusMessage callOf(const QString &method)
{
    // Addressed to the app's bus name and object path on the reminder interface; `method` is the
    // interface method to call.
    QDBusMessage call = QDBusMessage::createMethodCall(
        DBusNames::kAppId, DBusNames::kAppPath, ReminderInterface::kName, method);
    // Only a running Tollo is asked: where none runs, the store file is changed here.
    call.setAutoStartService(false);
    return call;
}

enum class Asked { Answered, NotRunning, Failed };

// Asks the running Tollo; `reply` holds its answer or error.
Asked ask(const QDBusConnection &bus, const QDBusMessage &call, QDBusMessage &reply)
{
    // Without a session bus there is no one to ask, so the store file is used as if no Tollo ran.
    if (!bus.isConnected())
        return Asked::NotRunning;
    // Blocks for at most `kCallTimeoutMs`; a timeout comes back as an error reply and ends as
    // Failed below.
    reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Asked::Answered;
    const QString error = reply.errorName();
    // With autostart off, these errors mean nothing owns the name, that is, Tollo is not running.
    if (error == u"org.freedesktop.DBus.Error.ServiceUnknown"
        || error == u"org.freedesktop.DBus.Error.NameHasNoOwner")
        return Asked::NotRunning;
    // Errors in the interface's own ".Error." namespace are Tollo's answers to the request, such
    // as a passed time or an ambiguous id. They go to the `answered` callback, which reads
    // `errorName`.
    if (error.startsWith(QString(ReminderInterface::kName) + QStringLiteral(".Error.")))
        return Asked::Answered;
    complain(translated(
        QT_TRANSLATE_NOOP("Cli", "The running Tollo did not answer (%1); nothing was changed."))
                 .arg(reply.errorMessage()));
    return Asked::Failed;
}

void sayRefusal(LocalStore::Refusal refusal, const QDBusConnection &bus)
{
    switch (refusal) {
    case LocalStore::Refusal::TolloRuns:
        // Told apart because, without a bus, Tollo could not be asked at all.
        if (!bus.isConnected())
            return complain(translated(QT_TRANSLATE_NOOP("Cli",
                "No session bus: Tollo cannot tell whether it runs; nothing "
                "was changed.")));
        return complain(translated(
            QT_TRANSLATE_NOOP("Cli", "The running Tollo did not answer; nothing was changed.")));
    case LocalStore::Refusal::LockTaken:
        return complain(translated(QT_TRANSLATE_NOOP("Cli",
            "Another program keeps the reminders file locked; nothing was "
            "changed. Try again.")));
    case LocalStore::Refusal::Unreadable:
        return complain(translated(QT_TRANSLATE_NOOP("Cli",
            "The reminders file cannot be read; nothing was changed. Open "
            "Tollo, which keeps it aside and brings back what it can.")));
    }
}

// One change: by the running Tollo where one runs (`answered` reads its reply), else here on
// the store file (`here`), whose timers are registered before this returns.
int change(const QDBusConnection &bus, const QDBusMessage &call,
    const std::function<int(const QDBusMessage &)> &answered,
    const std::function<int(ReminderStore &)> &here)
{
    // A Tollo that starts between the look and the lock is asked in a second round.
    for (int round = 0; round < 2; ++round) {
        // Round 0 asks; if no Tollo answers, it opens the file. A TolloRuns refusal on a connected
        // bus sends it round again to ask the Tollo that has just started. In round 1 any refusal
        // is reported.
        QDBusMessage reply;
        const Asked asked = ask(bus, call, reply);
        if (asked == Asked::Answered)
            return answered(reply);
        if (asked == Asked::Failed)
            return CliExit::kFailed;
        LocalStore local(ReminderFile::defaultPath(), bus);
        const auto refusal = local.open();
        if (!refusal) {
            // The exit code comes from `here`. `close` is then given a callback: if it ran before
            // `close` returned, `idle` is set and no event loop starts. Otherwise `exec` runs
            // until the callback quits it, so the process does not end before closing has
            // finished.
            const int code = here(local.store());
            bool idle = false;
            local.close([&idle] {
                idle = true;
                QCoreApplication::exit(0);
            });
            if (!idle)
                QCoreApplication::exec();
            return code;
        }
        if (*refusal != LocalStore::Refusal::TolloRuns || !bus.isConnected() || round == 1) {
            sayRefusal(*refusal, bus);
            return CliExit::kFailed;
        }
    }
    return CliExit::kFailed;
}

QString localTime(TimePoint t)
{
    // Date and time in the system's zone, joined through a translatable "%1, %2" so a locale can
    // reorder or re-punctuate them.
    const TimeContext context = TimeContext::system();
    return translated(QT_TRANSLATE_NOOP("Cli", "%1, %2"))
        .arg(TimeFormat::completeDate(t, context), TimeFormat::timeOfDay(t, context));
}

int addErrorCode(ReminderCommands::AddError error, const QString &rule)
{
    using Error = ReminderCommands::AddError;
    // All of these return the usage code, not kFailed. `rule` is shown only for BadRule.
    switch (error) {
    case Error::EmptyText:
        complain(translated(QT_TRANSLATE_NOOP(
            "Cli", "The text is empty: say what to be reminded of. Nothing was kept.")));
        break;
    case Error::ControlCharacters:
        complain(translated(
            QT_TRANSLATE_NOOP("Cli", "The text holds control characters. Nothing was kept.")));
        break;
    case Error::Passed:
        complain(translated(
            QT_TRANSLATE_NOOP("Cli", "That time has passed: give one ahead. Nothing was kept.")));
        break;
    case Error::BadRule:
        complain(translated(
            QT_TRANSLATE_NOOP("Cli",
                "“%1” is not a repeat rule Tollo can follow: give an RFC 5545 rule "
                "(FREQ=WEEKLY;BYDAY=MO) or a phrase (“every weekday”). Nothing was kept."))
                     .arg(quoted(rule)));
        break;
    }
    return CliExit::kUsage;
}

int add(const Arguments &arguments, const QDBusConnection &bus)
{
    const WhenReader reader(TimeContext::system(), PhraseWords::installed());
    // The words are joined with single spaces into one text. It is read together with --at,
    // --repeat and the current time, once, so the same request goes to either path below.
    const auto read = reader.read(
        arguments.words.join(u' '), arguments.at, arguments.repeat, SystemClock().now());
    if (const auto *error = std::get_if<WhenReader::Error>(&read)) {
        using Error = WhenReader::Error;
        switch (*error) {
        case Error::EmptyText:
            return addErrorCode(ReminderCommands::AddError::EmptyText, {});
        case Error::ControlCharacters:
            return addErrorCode(ReminderCommands::AddError::ControlCharacters, {});
        case Error::Passed:
            return addErrorCode(ReminderCommands::AddError::Passed, {});
        case Error::BadRule:
            return addErrorCode(ReminderCommands::AddError::BadRule, arguments.repeat);
        case Error::NoTime:
            complain(translated(QT_TRANSLATE_NOOP("Cli",
                "No time given: end the text with one (“Call mum tomorrow 9”) or give "
                "--at (--at \"in 20 min\", --at 2027-01-05T08:30). Nothing was kept.")));
            return CliExit::kUsage;
        case Error::BadTime:
            complain(translated(
                QT_TRANSLATE_NOOP("Cli",
                    "“%1” is not a time: give an ISO 8601 date and time (2027-01-05 08:30) "
                    "or a phrase (“in 20 min”). Nothing was kept."))
                         .arg(quoted(arguments.at)));
            return CliExit::kUsage;
        }
    }
    // Every error case above returns, so the variant holds a Request here.
    const auto request = std::get<WhenReader::Request>(read);
    const auto kept = [&request](TimePoint at) {
        say(translated(QT_TRANSLATE_NOOP("Cli", "Kept “%1” for %2."))
                .arg(quoted(request.text), localTime(at)));
        return CliExit::kDone;
    };
    QDBusMessage call = callOf(QStringLiteral("Add"));
    // Sent as text, due time in whole Unix seconds, repeat rule and zone name, in the order the
    // Add method reads them.
    call << request.text << TimePoints::wholeUnixSecond(request.at) << request.repeat
         << QString::fromUtf8(request.zone);
    return change(
        bus, call,
        [&](const QDBusMessage &reply) {
            // The second reply argument is the time the running Tollo kept, in Unix seconds, so
            // the message shows Tollo's time, not the one asked for.
            if (reply.type() == QDBusMessage::ReplyMessage)
                return kept(
                    TimePoints::fromUnixSeconds(double(reply.arguments().value(1).toLongLong())));
            // Tollo's errors are mapped to the same messages and codes as the local path.
            if (reply.errorName() == ReminderInterface::kTimePassed)
                return addErrorCode(ReminderCommands::AddError::Passed, {});
            if (reply.errorName() == ReminderInterface::kBadRule)
                return addErrorCode(ReminderCommands::AddError::BadRule, request.repeat);
            complain(reply.errorMessage());
            return CliExit::kUsage;
        },
        [&](ReminderStore &store) {
            // The same command on the local store, with the values sent to Tollo above; `kept`
            // shows the stored reminder's date.
            const auto added = ReminderCommands::add(
                store, request.text, request.at, request.repeat, request.zone);
            if (const auto *error = std::get_if<ReminderCommands::AddError>(&added))
                return addErrorCode(*error, request.repeat);
            return kept(std::get<Reminder>(added).date());
        });
}

int cancelFailed(ReminderCommands::FindError error, const QString &id)
{
    // Any error but Ambiguous is reported as an unknown id. Both end with kNoSuchReminder.
    if (error == ReminderCommands::FindError::Ambiguous)
        complain(translated(QT_TRANSLATE_NOOP("Cli",
                                "More than one reminder's id begins with “%1”; give more of it."))
                     .arg(quoted(id)));
    else
        complain(translated(
            QT_TRANSLATE_NOOP("Cli", "No reminder's id begins with “%1”; “tollo list” shows them."))
                     .arg(quoted(id)));
    return CliExit::kNoSuchReminder;
}

int cancel(const Arguments &arguments, const QDBusConnection &bus)
{
    // `parse` guarantees exactly one word for cancel. Per the messages below, it may be a leading
    // part of an id.
    const QString id = arguments.words.constFirst();
    QDBusMessage call = callOf(QStringLiteral("Cancel"));
    call << id;
    // The text is for the message; the running Tollo answers with the id alone.
    QString text;
    return change(
        bus, call,
        [&](const QDBusMessage &reply) {
            if (reply.type() == QDBusMessage::ReplyMessage) {
                say(translated(QT_TRANSLATE_NOOP("Cli", "Cancelled %1."))
                        .arg(reply.arguments().value(0).toString()));
                return CliExit::kDone;
            }
            // Any error name other than `kAmbiguousId` is taken as an unknown id.
            return cancelFailed(reply.errorName() == ReminderInterface::kAmbiguousId
                    ? ReminderCommands::FindError::Ambiguous
                    : ReminderCommands::FindError::Unknown,
                id);
        },
        [&](ReminderStore &store) {
            const auto cancelled = ReminderCommands::cancel(store, id);
            if (const auto *error = std::get_if<ReminderCommands::FindError>(&cancelled))
                return cancelFailed(*error, id);
            // Locally the full id text of the cancelled reminder is printed; the running Tollo's
            // path prints the id it returned.
            say(translated(QT_TRANSLATE_NOOP("Cli", "Cancelled %1."))
                    .arg(std::get<Reminder>(cancelled).idText()));
            return CliExit::kDone;
        });
}

struct Listed
{
    Reminder reminder;
    // True for entries from the sent list, so `list` can print them under their own heading and in
    // JSON.
    bool sent = false;
};

// Every reminder, upcoming then sent: from the running Tollo, else from the file.
std::optional<QList<Listed>> fetch(const QDBusConnection &bus)
{
    QDBusMessage reply;
    switch (ask(bus, callOf(QStringLiteral("List")), reply)) {
    case Asked::Answered: {
        // An error answer from the interface is printed and the listing ends with no output.
        if (reply.type() != QDBusMessage::ReplyMessage) {
            complain(reply.errorMessage());
            return std::nullopt;
        }
        const auto maps = qdbus_cast<QList<QVariantMap>>(reply.arguments().value(0));
        QList<Listed> listed;
        // Maps that `fromMap` cannot turn into a reminder are dropped without notice.
        for (const QVariantMap &map : maps)
            if (const auto reminder = ReminderInterface::fromMap(map))
                listed.append({ *reminder, map.value(QStringLiteral("sent")).toBool() });
        return listed;
    }
    case Asked::Failed:
        return std::nullopt;
    case Asked::NotRunning:
        break;
    }
    const QString path = ReminderFile::defaultPath();
    const auto loaded = ReminderFile::load(path);
    // A missing file is not refused. Any other load error is reported as an unreadable file.
    if (const auto *error = std::get_if<ReminderFile::LoadError>(&loaded);
        error && *error != ReminderFile::LoadError::Missing) {
        sayRefusal(LocalStore::Refusal::Unreadable, bus);
        return std::nullopt;
    }
    // Read only: no centre, nothing registered or saved. A series that came due is shown at
    // its next occurrence, as the window would show it.
    const ReminderStore store(std::make_shared<SystemClock>(), path, nullptr);
    QList<Listed> listed;
    for (const Reminder &reminder : store.upcoming())
        listed.append({ reminder, false });
    for (const Reminder &reminder : store.sent())
        listed.append({ reminder, true });
    return listed;
}

// ISO 8601 with the offset of this machine's zone at that moment.
QString isoTime(TimePoint t)
{
    // Fractions of a second are dropped. The zone is the system's, so the offset follows daylight
    // saving at that moment.
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(
        TimePoints::wholeUnixSecond(t), QTimeZone(TimeContext::system().timeZoneId));
    const int offset = moment.offsetFromUtc();
    // Example: an offset of −16200 s gives 270 minutes and the suffix "-04:30"; 3600 s gives
    // "+01:00". Zero offset prints "+00:00", never "Z".
    const int minutes = std::abs(offset) / 60;
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? u'-' : u'+')
        + QStringLiteral("%1:%2")
              .arg(minutes / 60, 2, 10, QLatin1Char('0'))
              .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

int list(const Arguments &arguments, const QDBusConnection &bus)
{
    const auto listed = fetch(bus);
    if (!listed)
        return CliExit::kFailed;
    if (arguments.json) {
        QJsonArray array;
        for (const Listed &entry : *listed) {
            QJsonObject object {
                { QStringLiteral("id"), entry.reminder.idText() },
                { QStringLiteral("text"), entry.reminder.text() },
                { QStringLiteral("at"), isoTime(entry.reminder.date()) },
                { QStringLiteral("sent"), entry.sent },
            };
            // repeat and zone are written only for repeating reminders; other objects lack both
            // keys.
            if (entry.reminder.repeats()) {
                object.insert(QStringLiteral("repeat"), entry.reminder.repeat());
                object.insert(QStringLiteral("zone"), QString::fromUtf8(entry.reminder.zone()));
            }
            array.append(object);
        }
        QTextStream(stdout) << QJsonDocument(array).toJson(QJsonDocument::Indented);
        return CliExit::kDone;
    }
    if (listed->isEmpty()) {
        say(translated(QT_TRANSLATE_NOOP("Cli", "No reminders.")));
        return CliExit::kDone;
    }
    // Indexed by `sent` (0 upcoming, 1 sent); each heading is printed before the first entry of
    // its kind.
    bool headed[2] = { false, false };
    const QTimeZone zone(TimeContext::system().timeZoneId);
    for (const Listed &entry : *listed) {
        if (!headed[entry.sent]) {
            say(entry.sent ? translated(QT_TRANSLATE_NOOP("Cli", "Sent"))
                           : translated(QT_TRANSLATE_NOOP("Cli", "Upcoming")));
            headed[entry.sent] = true;
        }
        const QDateTime moment = QDateTime::fromSecsSinceEpoch(
            TimePoints::wholeUnixSecond(entry.reminder.date()), zone);
        // The id is cut to 8 characters and the time to minutes, and "↻" marks a repeating
        // reminder. Example: "  a1b2c3d4  2027-01-05 08:30  Call mum  ↻".
        say(QStringLiteral("  %1  %2  %3%4")
                .arg(entry.reminder.idText().left(8),
                    moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                    quoted(entry.reminder.text()),
                    entry.reminder.repeats() ? QStringLiteral("  ↻") : QString()));
    }
    return CliExit::kDone;
}

int exportTo(const Arguments &arguments, const QDBusConnection &bus)
{
    const auto listed = fetch(bus);
    if (!listed)
        return CliExit::kFailed;
    ReminderList reminders;
    // Both upcoming and sent reminders go into the file.
    for (const Listed &entry : *listed)
        reminders.append(entry.reminder);
    const QByteArray bytes = CalendarExport::write(reminders, SystemClock().now());
    const QString path = arguments.words.value(0);
    // Empty or "-" writes to stdout. The flush is checked so a write error held in the buffer is
    // still reported.
    if (path.isEmpty() || path == u"-") {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size()
            || !out.flush()) {
            complain(translated(QT_TRANSLATE_NOOP("Cli", "%1 could not be written (%2)."))
                         .arg(QStringLiteral("stdout"), out.errorString()));
            return CliExit::kFailed;
        }
        return CliExit::kDone;
    }
    // Replaced whole or not at all; private, as the store is.
    QSaveFile file(path);
    // QSaveFile writes a temporary file and replaces the target only on commit; on any failure the
    // target is left as it was. The permissions allow the owner only.
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(bytes) != bytes.size() || !file.commit()) {
        complain(translated(QT_TRANSLATE_NOOP("Cli", "%1 could not be written (%2)."))
                     .arg(quoted(path), file.errorString()));
        return CliExit::kFailed;
    }
    // %n selects the plural form from the count; the path fills %1.
    say(QCoreApplication::translate(
        "Cli", "%n reminder(s) exported to %1.", nullptr, int(reminders.size()))
            .arg(quoted(path)));
    return CliExit::kDone;
}

QString refusalText(const QString &path, const CalendarImport::Refusal &refusal)
{
    using Error = CalendarImport::FileError;
    switch (refusal.error) {
    case Error::Unreadable:
        return translated(QT_TRANSLATE_NOOP("Cli", "%1 cannot be read (%2)."))
            .arg(quoted(path), refusal.detail);
    case Error::TooLarge:
        return translated(QT_TRANSLATE_NOOP("Cli", "%1 is larger than %2 MiB."))
            .arg(quoted(path))
            .arg(CalendarImport::kMaxBytes / (1024 * 1024));
    case Error::NotCalendar:
        return translated(QT_TRANSLATE_NOOP("Cli", "%1 is not an iCalendar file."))
            .arg(quoted(path));
    case Error::Malformed:
        return translated(QT_TRANSLATE_NOOP("Cli", "%1 holds a line libical cannot read (%2)."))
            .arg(quoted(path), quoted(refusal.detail));
    case Error::ControlCharacter:
        // The path fills %1 and the line number %2, whatever their order in a translation.
        return translated(QT_TRANSLATE_NOOP("Cli", "Line %2 of %1 holds a control character."))
            .arg(quoted(path), refusal.detail);
    }
    return {};
}

QString reasonText(CalendarImport::Reason reason)
{
    using Reason = CalendarImport::Reason;
    switch (reason) {
    case Reason::Finished:
        return translated(QT_TRANSLATE_NOOP("Cli", "completed or cancelled"));
    case Reason::NoTime:
        return translated(QT_TRANSLATE_NOOP("Cli", "no due time, start or alarm"));
    case Reason::NoText:
        return translated(QT_TRANSLATE_NOOP("Cli", "no summary or description"));
    case Reason::NoUid:
        return translated(QT_TRANSLATE_NOOP("Cli", "no UID Tollo can keep"));
    case Reason::RuleNotFollowed:
        return translated(QT_TRANSLATE_NOOP("Cli", "a repeat rule Tollo cannot follow"));
    }
    return {};
}

int import(const Arguments &arguments, const QDBusConnection &bus)
{
    // Every file is read before anything is imported: one refused file imports nothing.
    ReminderList reminders;
    QList<CalendarImport::LeftOut> leftOut;
    bool refused = false;
    // Reading goes on after a refusal, so every refused file is reported before giving up.
    for (const QString &path : arguments.words) {
        const auto read = CalendarImport::readFile(path);
        if (const auto *refusal = std::get_if<CalendarImport::Refusal>(&read)) {
            complain(refusalText(path, *refusal));
            refused = true;
            continue;
        }
        const auto &entries = std::get<CalendarImport::Entries>(read);
        reminders += entries.reminders;
        leftOut += entries.leftOut;
    }
    if (refused) {
        complain(translated(QT_TRANSLATE_NOOP("Cli", "Nothing was imported.")));
        return CliExit::kFileRefused;
    }
    // Both paths print through this with their own counts of added and present, while the left-out
    // list covers every file read.
    const auto report = [&leftOut](qsizetype added, qsizetype present) {
        say(translated(QT_TRANSLATE_NOOP("Cli", "Added: %1. Already there: %2. Left out: %3."))
                .arg(added)
                .arg(present)
                .arg(leftOut.size()));
        for (const auto &entry : std::as_const(leftOut))
            say(translated(QT_TRANSLATE_NOOP("Cli", "Left out “%1”: %2."))
                    .arg(quoted(entry.what), reasonText(entry.reason)));
        return CliExit::kDone;
    };
    QList<QVariantMap> maps;
    for (const Reminder &reminder : std::as_const(reminders))
        maps.append(ReminderInterface::toMap(reminder, false));
    QDBusMessage call = callOf(QStringLiteral("Import"));
    call << QVariant::fromValue(maps);
    return change(
        bus, call,
        [&](const QDBusMessage &reply) {
            if (reply.type() != QDBusMessage::ReplyMessage) {
                complain(reply.errorMessage());
                return CliExit::kFailed;
            }
            // The first reply argument is the number added, the second the number already there.
            return report(reply.arguments().value(0).toUInt(), reply.arguments().value(1).toUInt());
        },
        [&](ReminderStore &store) {
            const auto imported = ReminderCommands::import(store, reminders);
            return report(imported.added, imported.present);
        });
}

bool isMode(const char *word)
{
    // Exact, case-sensitive match with one of the five modes.
    for (const char *mode : { "add", "list", "cancel", "export", "import" })
        if (std::strcmp(word, mode) == 0)
            return true;
    return false;
}

} // namespace

std::optional<int> runCliMode(int argc, char *argv[])
{
    // A null result means argv[1] names no mode, and the caller handles the command line itself.
    if (argc < 2 || !isMode(argv[1]))
        return std::nullopt;
    // Only the program name reaches Qt, so that no text is taken for one of Qt's options.
    int qtArgc = 1;
    char *qtArgv[] = { argv[0], nullptr };
    QCoreApplication app(qtArgc, qtArgv);
    Translations::install(QLocale::system());
    ReminderInterface::registerTypes();
    // --help or -h anywhere before "--" wins over parsing, so "tollo add --help" prints usage even
    // when other words would be refused. After "--" it is plain text.
    for (int i = 2; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            QTextStream(stdout) << usageOf(QString::fromUtf8(argv[1])) << '\n'
                                << "See tollo --help for the exit status, man tollo for more.\n";
            return CliExit::kDone;
        }
    }
    const auto arguments = parse(argc, argv);
    if (!arguments) {
        QTextStream(stderr) << usageOf(QString::fromUtf8(argv[1])) << '\n';
        return CliExit::kUsage;
    }
    // This may be unconnected; `ask` then treats Tollo as not running and the store file is used.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (arguments->mode == u"add")
        return add(*arguments, bus);
    if (arguments->mode == u"list")
        return list(*arguments, bus);
    if (arguments->mode == u"cancel")
        return cancel(*arguments, bus);
    if (arguments->mode == u"export")
        return exportTo(*arguments, bus);
    return import(*arguments, bus);
}
