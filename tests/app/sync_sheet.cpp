// Shows the settings window's sync section in one state, with a stand-in service, to look at it
// (under Xvfb with a screenshot, or on the desktop).
// Usage: sync_sheet form|plain-http|lists|syncing|synced|wrong|unreachable|certificate|password|
//                   main-line [--dark]
#include "app/AppearanceSetting.h"
#include "app/FakeSyncService.h"
#include "app/Language.h"
#include "app/MainWindow.h"
#include "app/PluralTranslator.h"
#include "app/SettingsWindow.h"
#include "app/SyncSection.h"
#include "design/AppearanceState.h"
#include "design/CorvaneFont.h"
#include "support/StoreFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    CorvaneFont::registerBundled();
    // As the application does: English plural forms, then the session's language.
    PluralTranslator::install(app);
    Language::apply(QLocale::system());
    const QStringList args = app.arguments();
    const QString state = args.value(1, u"form"_s);
    if (args.contains(u"--dark"_s))
        AppearanceState::instance().setSystemAppearance(Appearance::Dark);

    // Now in whole seconds, the same instant the fixture's clock starts at.
    const TimePoint now = StoreFixture::at(QDateTime::currentDateTimeUtc());
    StoreFixture fixture(now);
    FakeSyncService service;
    const SyncService::Account account { QUrl(u"https://dav.example.org/dav/"_s), u"anna"_s,
        { QUrl(u"https://dav.example.org/dav/anna/tasks/"_s), u"Tasks"_s } };
    SyncStatus status;
    QTemporaryDir dir;
    AppearanceSetting setting(dir.filePath(u"Tollo.ini"_s));
    // Both windows share the one service, so a status or account set below reaches either of them.
    SettingsWindow settings(setting, &service, fixture.clock.get());
    MainWindow main(*fixture.store, &service);

    // Fixed example values: last synced 130 s ago, next try in 290 s, 1250 of 5000 done; the
    // account is set before the status.
    const auto connected = [&](SyncStatus::Kind kind) {
        status.kind = kind;
        status.lastSynced = now - 130;
        status.retryAt = now + 290;
        status.done = 1250;
        status.total = 5000;
        service.setAccount(account);
        service.setStatus(status);
    };
    const auto typeForm = [&](const QString &server) {
        settings.findChild<QLineEdit *>(u"syncServer"_s)->setText(server);
        settings.findChild<QLineEdit *>(u"syncUser"_s)->setText(u"anna"_s);
        settings.findChild<QLineEdit *>(u"syncPassword"_s)->setText(u"secret"_s);
        // setText does not emit textEdited, so it is emitted here by hand to run what reacts to
        // typing.
        Q_EMIT settings.findChild<QLineEdit *>(u"syncUser"_s)->textEdited(u"anna"_s);
    };

    if (state == u"form"_s) {
        typeForm(u"https://dav.example.org"_s);
    } else if (state == u"plain-http"_s) {
        typeForm(u"http://dav.example.org"_s);
        settings.show();
        settings.findChild<QAbstractButton *>(u"syncConnect"_s)->click();
    } else if (state == u"lists"_s) {
        // The found lists are emitted directly on the service, with no account set.
        Q_EMIT service.listsFound({ { QUrl(u"https://dav.example.org/a/"_s), u"Tasks"_s },
            { QUrl(u"https://dav.example.org/b/"_s), u"Errands"_s } });
    } else if (state == u"syncing"_s) {
        connected(SyncStatus::Kind::Syncing);
    } else if (state == u"synced"_s) {
        connected(SyncStatus::Kind::Synced);
    } else if (state == u"wrong"_s) {
        connected(SyncStatus::Kind::WrongCredentials);
    } else if (state == u"unreachable"_s) {
        connected(SyncStatus::Kind::Unreachable);
    } else if (state == u"certificate"_s) {
        connected(SyncStatus::Kind::CertificateUntrusted);
    } else if (state == u"password"_s || state == u"main-line"_s) {
        // main-line uses the needs-password status but shows the main window instead of the
        // settings window.
        connected(SyncStatus::Kind::NeedsPassword);
    } else {
        std::fprintf(stderr, "unknown state\n");
        // An unknown state exits with code 2 before any window is shown.
        return 2;
    }
    if (state == u"main-line"_s)
        main.show();
    else
        settings.show();
    return app.exec();
}
