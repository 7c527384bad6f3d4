#include "app/AppearanceSetting.h"
#include "app/MainWindow.h"
#include "app/SettingsView.h"
#include "app/SettingsWindow.h"
#include "app/SnoozeLengthPicker.h"
#include "app/TolloApp.h"
#include "delivery/WakeComputer.h"
#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "store/SnoozeSetting.h"
#include "support/StoreFixture.h"
#include "views/Composer.h"
#include "views/ComposerField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class SettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    // First: the user-scope paths are fixed on first use.
    void userSettingsLiveUnderXdgConfigHome();
    void closingTheWindowKeepsTheApplication();
    void newReminderFocusesTheTextField();
    void nothingStoredShowsSystemAndWritesNothing();
    void pickingWritesAtOnce_data();
    void pickingWritesAtOnce();
    void unknownValueShowsSystem();
    void formIs320Wide();
    void escapeClosesTheWindow();
    void choiceTakesEffectLiveInMainWindow();
    void snoozeLengthShowsAndWritesTheSetting_data();
    void snoozeLengthShowsAndWritesTheSetting();
    void wakeChoiceSaysWhyItIsDisabled();

private:
    QString iniPath() const { return m_dir->filePath(u"Tollo/Tollo.ini"_s); }
    QString storedValue() const
    {
        return QSettings(iniPath(), QSettings::IniFormat).value(u"appearance"_s).toString();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void SettingsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    AppearanceState::instance().setSystemAppearance(Appearance::Light);
    AppearanceState::instance().setMode(u"system"_s);
}

void SettingsTest::nothingStoredShowsSystemAndWritesNothing()
{
    AppearanceSetting setting(iniPath());
    SettingsView view(setting);
    QCOMPARE(view.appearancePicker()->currentText(), u"System"_s);
    QCOMPARE(view.appearancePicker()->count(), 3);
    QVERIFY(!QFile::exists(iniPath()));
}

void SettingsTest::pickingWritesAtOnce_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("label");
    QTest::newRow("System") << 0 << u"system"_s << u"System"_s;
    QTest::newRow("Light") << 1 << u"light"_s << u"Light"_s;
    QTest::newRow("Dark") << 2 << u"dark"_s << u"Dark"_s;
}

void SettingsTest::pickingWritesAtOnce()
{
    QFETCH(int, index);
    QFETCH(QString, stored);
    QFETCH(QString, label);
    {
        AppearanceSetting setting(iniPath());
        // Start from a different stored value, so every row writes something.
        setting.setValue(index == 0 ? u"dark"_s : u"system"_s);
        SettingsWindow window(setting);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QComboBox *picker = window.view()->appearancePicker();
        picker->setFocus();
        // Drive it from the keyboard, as a user would: Home, then Down to the row.
        QTest::keyClick(picker, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(picker, Qt::Key_Down);
        QCOMPARE(picker->currentText(), label);
        // On disk at once, not only when the setting object goes away.
        QCOMPARE(storedValue(), stored);
    }
    // Reopening shows the stored choice.
    AppearanceSetting reread(iniPath());
    SettingsView view(reread);
    QCOMPARE(view.appearancePicker()->currentText(), label);
}

void SettingsTest::snoozeLengthShowsAndWritesTheSetting_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("read");
    QTest::newRow("nothing stored") << QVariant() << u"10 minutes"_s << 10;
    QTest::newRow("a choice") << QVariant(30) << u"30 minutes"_s << 30;
    QTest::newRow("not a choice") << QVariant(7) << u"10 minutes"_s << 10;
    QTest::newRow("not a number") << QVariant(u"soon"_s) << u"10 minutes"_s << 10;
}

void SettingsTest::snoozeLengthShowsAndWritesTheSetting()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QFETCH(int, read);
    if (stored.isValid())
        QSettings(iniPath(), QSettings::IniFormat).setValue(u"snoozeMinutes"_s, stored);
    // What the delivery program reads.
    QCOMPARE(SnoozeSetting(iniPath()).minutes(), read);
    AppearanceSetting setting(iniPath());
    SettingsWindow window(setting);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *picker = window.view()->findChild<SnoozeLengthPicker *>()->picker();
    QCOMPARE(picker->currentText(), shown);
    QCOMPARE(QSettings(iniPath(), QSettings::IniFormat).value(u"snoozeMinutes"_s), stored);

    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_End);
    QCOMPARE(picker->currentText(), u"1 hour"_s);
    QCOMPARE(SnoozeSetting(iniPath()).seconds(), 3600.0);
}

void SettingsTest::unknownValueShowsSystem()
{
    QSettings(iniPath(), QSettings::IniFormat).setValue(u"appearance"_s, u"Dark"_s);
    AppearanceSetting setting(iniPath());
    QCOMPARE(setting.value(), u"Dark"_s);
    SettingsView view(setting);
    QCOMPARE(view.appearancePicker()->currentText(), u"System"_s);
    QCOMPARE(storedValue(), u"Dark"_s); // showing it wrote nothing
}

void SettingsTest::formIs320Wide()
{
    AppearanceSetting setting(iniPath());
    SettingsWindow window(setting);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.view()->width(), 320);
    QCOMPARE(window.width(), 320);
    QCOMPARE(window.windowTitle(), u"Tollo Settings"_s);

    // As in a grouped form: the title at the leading side, the choice at its own size at the
    // trailing side of the row.
    const SettingsView *view = window.view();
    QComboBox *picker = view->appearancePicker();
    QCOMPARE(picker->width(), picker->sizeHint().width());
    const QMargins margins = view->layout()->contentsMargins();
    QCOMPARE(picker->geometry().right() + 1, view->width() - margins.right());
    const QWidget *title = view->findChild<QWidget *>(u"appearanceTitle"_s);
    QVERIFY(title);
    QCOMPARE(title->geometry().left(), margins.left());
}

void SettingsTest::escapeClosesTheWindow()
{
    AppearanceSetting setting(iniPath());
    SettingsWindow window(setting);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(window.view()->appearancePicker(), Qt::Key_Escape);
    QTRY_VERIFY(!window.isVisible());
}

void SettingsTest::choiceTakesEffectLiveInMainWindow()
{
    StoreFixture f(StoreFixture::at(QDateTime(QDate(2025, 12, 15), QTime(9, 5), Qt::UTC)));
    AppearanceSetting setting(iniPath());
    TolloApp app(*f.store, setting);
    app.showMainWindow();
    MainWindow *window = app.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto ground = [window] { return window->grab().toImage().pixelColor(200, 10); };
    QCOMPARE(ground(), Corvane::canvas.resolve(Appearance::Light));

    // Ctrl+, opens the settings window.
    QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
    QTRY_VERIFY(app.settingsWindow() && app.settingsWindow()->isVisible());
    QComboBox *picker = app.settingsWindow()->view()->appearancePicker();
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_End); // "Dark"
    QCOMPARE(storedValue(), u"dark"_s);
    QCOMPARE(ground(), Corvane::canvas.resolve(Appearance::Dark));

    // Back to "System": the desktop's preference applies, and switches live with it.
    QTest::keyClick(picker, Qt::Key_Home);
    QCOMPARE(ground(), Corvane::canvas.resolve(Appearance::Light));
    AppearanceState::instance().setSystemAppearance(Appearance::Dark);
    QCOMPARE(ground(), Corvane::canvas.resolve(Appearance::Dark));

    // "Light" overrides the desktop's dark preference.
    QTest::keyClick(picker, Qt::Key_Down);
    QCOMPARE(storedValue(), u"light"_s);
    QCOMPARE(ground(), Corvane::canvas.resolve(Appearance::Light));
}

void SettingsTest::wakeChoiceSaysWhyItIsDisabled()
{
    // Where the setting is kept is WakeComputer's own test; here what the view shows and writes
    // (never in the real configuration folder).
    qputenv("XDG_CONFIG_HOME", m_dir->path().toUtf8());
    AppearanceSetting setting(iniPath());
    SettingsView view(setting);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCheckBox *wake = view.wakeCheck();
    auto *reason = view.findChild<QLabel *>(u"wakeReason"_s);
    QVERIFY(wake && reason);
    QVERIFY(!wake->isChecked());

    const QString why = WakeComputer::reasonFor(true, true, 252, false).value();
    view.setWakeUnavailable(why);
    QVERIFY(!wake->isEnabled());
    QVERIFY(reason->isVisible());
    QCOMPARE(reason->text(), why);
    QCOMPARE(wake->accessibleDescription(), why);
    QVERIFY(!QFile::exists(iniPath()));

    view.setWakeUnavailable(std::nullopt);
    QVERIFY(wake->isEnabled());
    QVERIFY(!reason->isVisible());
    QTest::mouseClick(wake, Qt::LeftButton);
    QVERIFY(wake->isChecked());
    QVERIFY(WakeComputer::enabled());
    QTest::mouseClick(wake, Qt::LeftButton);
    QVERIFY(!WakeComputer::enabled());
}

void SettingsTest::userSettingsLiveUnderXdgConfigHome()
{
    qputenv("XDG_CONFIG_HOME", m_dir->path().toUtf8());
    {
        AppearanceSetting setting;
        setting.setValue(u"light"_s);
    }
    QCOMPARE(storedValue(), u"light"_s);
}

void SettingsTest::newReminderFocusesTheTextField()
{
    StoreFixture f(StoreFixture::at(QDateTime(QDate(2025, 12, 15), QTime(9, 5), Qt::UTC)));
    AppearanceSetting setting(iniPath());
    TolloApp app(*f.store, setting);
    app.showMainWindow();
    MainWindow *window = app.mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    Composer *composer = window->findChild<Composer *>();
    QVERIFY(composer);
    // The window open with the focus elsewhere (a window shown afresh focuses the field anyway).
    QWidget *keep = window->findChild<QWidget *>(u"composerDate"_s);
    QVERIFY(keep);
    keep->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), keep);
    app.newReminder();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(composer->field()));
}

void SettingsTest::closingTheWindowKeepsTheApplication()
{
    StoreFixture f(StoreFixture::at(QDateTime(QDate(2025, 12, 15), QTime(9, 5), Qt::UTC)));
    AppearanceSetting setting(iniPath());
    TolloApp app(*f.store, setting);
    QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
    app.showMainWindow();
    MainWindow *window = app.mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!window->isVisible());
    // What a second launch asks for: the same window comes back.
    app.showMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(app.mainWindow(), window);
}

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
