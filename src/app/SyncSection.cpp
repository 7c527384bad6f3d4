#include "app/SyncSection.h"

#include "app/SyncStatusText.h"
#include "design/AppearanceState.h"
#include "design/Corvane.h"
#include "design/EyebrowLabel.h"
#include "design/Hairline.h"
#include "design/WrappingLabel.h"
#include "sync/LoopbackHost.h"
#include "time/Clock.h"
#include "views/AccessibleEvents.h"
#include "views/EyebrowButton.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kDotSize = 6;
constexpr int kButtonHeight = 28;
// The name a new task list gets.
const QString kNewListName = QStringLiteral("Tollo");

EyebrowButton *primaryButton(const QString &title, QWidget *parent)
{
    auto *button = new EyebrowButton(title, EyebrowButton::primaryLook(), parent);
    // Room around the label in every language.
    button->setFixedSize(std::max(84, button->sizeHint().width() + 16), kButtonHeight);
    return button;
}

EyebrowButton *plainButton(const QString &title, QWidget *parent)
{
    EyebrowButton::Look look;
    look.size = 9;
    look.text = Corvane::inkMute;
    look.disabledText = Corvane::inkWhisper;
    auto *button = new EyebrowButton(title, look, parent);
    button->setFixedSize(button->sizeHint().width() + 8, kButtonHeight);
    return button;
}

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(text);
    return label;
}

QLabel *lineLabel(const QString &name, QWidget *parent)
{
    auto *label = new WrappingLabel(QString(), parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

QVBoxLayout *pageLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return layout;
}

QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 6, 0, 0);
    row->setSpacing(8);
    row->addStretch(1);
    for (QWidget *button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace

SyncSection::SyncSection(SyncService &service, const Clock &clock, QWidget *parent)
    : QWidget(parent)
    , m_service(service)
    , m_clock(clock)
    //: The heading of the settings window's sync section, in capitals.
    , m_heading(new EyebrowLabel(tr("Sync"), Corvane::inkMute, 9, this))
{
    setObjectName(QStringLiteral("syncSection"));
    m_heading->setObjectName(QStringLiteral("syncHeading"));
    m_live.setSingleShot(true);
    m_live.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_live, &QTimer::timeout, this, &SyncSection::refreshStatus);

    auto *layout = new QVBoxLayout(this);
    // The hairline above the heading separates the section from the appearance row.
    layout->setContentsMargins(0, 16, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_heading);
    m_form = buildForm();
    m_listsPage = buildLists();
    m_connected = buildConnected();
    layout->addWidget(m_form);
    layout->addWidget(m_listsPage);
    layout->addWidget(m_connected);

    // Tab runs through each page in the order it is read, the buttons left to right.
    setTabOrder(m_server, m_user);
    setTabOrder(m_user, m_password);
    setTabOrder(m_password, m_cancelConfirm);
    setTabOrder(m_cancelConfirm, m_connectAnyway);
    setTabOrder(m_connectAnyway, m_cancelConnect);
    setTabOrder(m_cancelConnect, m_connect);
    setTabOrder(m_connect, m_listPicker);
    setTabOrder(m_listPicker, m_cancelLists);
    setTabOrder(m_cancelLists, m_useList);
    setTabOrder(m_useList, m_runPassword);
    setTabOrder(m_runPassword, m_usePassword);
    setTabOrder(m_usePassword, m_disconnect);
    setTabOrder(m_disconnect, m_syncNow);

    connect(&m_service, &SyncService::listsFound, this, &SyncSection::showLists);
    connect(&m_service, &SyncService::discoveryFailed, this, &SyncSection::showDiscoveryFailure);
    connect(&m_service, &SyncService::accountChanged, this, &SyncSection::followAccount);
    connect(&m_service, &SyncService::statusChanged, this, &SyncSection::refreshStatus);
    connect(&AppearanceState::instance(), &AppearanceState::changed, this, &SyncSection::applyInk);
    applyInk();
    followAccount();
}

SyncSection::~SyncSection()
{
    // The service outlives the section: an attempt of this window ends with it.
    if (m_busy)
        m_service.cancelDiscovery();
}

QWidget *SyncSection::buildForm()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("syncForm"));
    m_server = new QLineEdit(page);
    m_server->setObjectName(QStringLiteral("syncServer"));
    //: An example address in the server field; keep it an address.
    m_server->setPlaceholderText(tr("https://dav.example.org"));
    m_server->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    m_user = new QLineEdit(page);
    m_user->setObjectName(QStringLiteral("syncUser"));
    m_user->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
    m_password = new QLineEdit(page);
    m_password->setObjectName(QStringLiteral("syncPassword"));
    m_password->setEchoMode(QLineEdit::Password);

    m_confirm = new QWidget(page);
    m_confirm->setObjectName(QStringLiteral("syncPlainHttp"));
    m_confirmText = lineLabel(QStringLiteral("syncPlainHttpText"), m_confirm);
    //: Confirms connecting to a server over unencrypted http.
    m_connectAnyway = primaryButton(tr("Connect Anyway"), m_confirm);
    m_connectAnyway->setObjectName(QStringLiteral("syncConnectAnyway"));
    m_cancelConfirm = plainButton(tr("Cancel"), m_confirm);
    m_cancelConfirm->setObjectName(QStringLiteral("syncCancelPlainHttp"));
    auto *confirmLayout = pageLayout(m_confirm);
    confirmLayout->setContentsMargins(0, 4, 0, 0);
    confirmLayout->addWidget(m_confirmText);
    confirmLayout->addLayout(buttonRow({ m_cancelConfirm, m_connectAnyway }));
    m_confirm->hide();

    m_formStatus = lineLabel(QStringLiteral("syncFormStatus"), page);
    m_formStatus->hide();
    // Stops connecting while Tollo waits for the server's answer.
    m_cancelConnect = plainButton(tr("Cancel"), page);
    m_cancelConnect->setObjectName(QStringLiteral("syncCancelConnect"));
    m_connect = primaryButton(tr("Connect"), page);
    m_connect->setObjectName(QStringLiteral("syncConnect"));

    auto *layout = pageLayout(page);
    layout->addWidget(caption(tr("Server address"), m_server, page));
    layout->addWidget(m_server);
    layout->addWidget(caption(tr("User name"), m_user, page));
    layout->addWidget(m_user);
    layout->addWidget(caption(tr("Password"), m_password, page));
    layout->addWidget(m_password);
    layout->addWidget(m_formStatus);
    layout->addWidget(m_confirm);
    layout->addLayout(buttonRow({ m_cancelConnect, m_connect }));

    for (QLineEdit *field : { m_server, m_user, m_password }) {
        // Any change, whoever made it: assistive technology (voice control, form fillers) sets
        // the text whole, with no textEdited(). The section's own filling in (a saved account,
        // the password cleared) comes here too, never while busy, and is a new question as well.
        connect(field, &QLineEdit::textChanged, this, [this] {
            // A changed address or name is a new question: the old answer and warning go.
            m_confirm->hide();
            if (!m_busy)
                setLine(m_formStatus, QString(), false);
            updateFormButtons();
        });
        connect(field, &QLineEdit::returnPressed, this, [this] {
            if (m_connect->isEnabled())
                connectClicked();
        });
    }
    connect(m_connect, &QAbstractButton::clicked, this, &SyncSection::connectClicked);
    connect(m_cancelConnect, &QAbstractButton::clicked, this, &SyncSection::cancelAttempt);
    connect(m_connectAnyway, &QAbstractButton::clicked, this, [this] {
        m_confirm->hide();
        startDiscovery(true);
    });
    connect(m_cancelConfirm, &QAbstractButton::clicked, this, [this] {
        m_confirm->hide();
        updateFormButtons();
        m_server->setFocus(Qt::TabFocusReason);
    });
    updateFormButtons();
    return page;
}

QWidget *SyncSection::buildLists()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("syncLists"));
    m_listPicker = new QComboBox(page);
    m_listPicker->setObjectName(QStringLiteral("syncListPicker"));
    m_listsStatus = lineLabel(QStringLiteral("syncListsStatus"), page);
    m_listsStatus->hide();
    //: Starts syncing with the task list chosen above.
    m_useList = primaryButton(tr("Use This List"), page);
    m_useList->setObjectName(QStringLiteral("syncUseList"));
    m_cancelLists = plainButton(tr("Cancel"), page);
    m_cancelLists->setObjectName(QStringLiteral("syncCancelLists"));

    auto *layout = pageLayout(page);
    layout->addWidget(caption(tr("Task list"), m_listPicker, page));
    layout->addWidget(m_listPicker);
    layout->addWidget(m_listsStatus);
    layout->addLayout(buttonRow({ m_cancelLists, m_useList }));

    connect(m_useList, &QAbstractButton::clicked, this, &SyncSection::useListClicked);
    connect(m_cancelLists, &QAbstractButton::clicked, this, &SyncSection::backToForm);
    // The picker's item view is the list assistive technology reads and acts on; the combo box
    // follows only clicks and keys, so a selection made there is taken up here.
    QAbstractItemView *items = m_listPicker->view();
    items->setObjectName(QStringLiteral("syncListPickerItems"));
    items->setAccessibleName(m_listPicker->accessibleName());
    connect(items->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &SyncSection::listItemSelected);
    // The chosen list is the selected item there, also while the popup is closed.
    connect(m_listPicker, &QComboBox::currentIndexChanged, this, &SyncSection::selectChosenList);
    return page;
}

QWidget *SyncSection::buildConnected()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("syncConnected"));
    m_account = lineLabel(QStringLiteral("syncAccount"), page);
    m_list = lineLabel(QStringLiteral("syncList"), page);

    // Holds the dot's place beside the status line; the section paints the dot.
    m_dot = new QWidget(page);
    m_dot->setObjectName(QStringLiteral("syncStatusDot"));
    m_dot->setFixedSize(kDotSize, kDotSize);
    m_status = lineLabel(QStringLiteral("syncStatus"), page);
    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(8);
    statusRow->addWidget(m_dot, 0, Qt::AlignVCenter);
    statusRow->addWidget(m_status, 1);

    m_progress = new QProgressBar(page);
    m_progress->setObjectName(QStringLiteral("syncProgress"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);
    m_progress->setAccessibleName(tr("Reminders brought in"));
    m_progress->hide();

    m_passwordRow = new QWidget(page);
    m_passwordRow->setObjectName(QStringLiteral("syncPasswordRow"));
    m_runPassword = new QLineEdit(m_passwordRow);
    m_runPassword->setObjectName(QStringLiteral("syncRunPassword"));
    m_runPassword->setEchoMode(QLineEdit::Password);
    //: Gives the password for this session only; it is not kept.
    m_usePassword = primaryButton(tr("Use"), m_passwordRow);
    m_usePassword->setObjectName(QStringLiteral("syncUsePassword"));
    m_usePassword->setAccessibleName(tr("Use this password"));
    auto *passwordLayout = new QHBoxLayout(m_passwordRow);
    passwordLayout->setContentsMargins(0, 0, 0, 0);
    passwordLayout->setSpacing(8);
    passwordLayout->addWidget(m_runPassword, 1);
    passwordLayout->addWidget(m_usePassword);
    m_passwordRow->hide();

    m_syncNow = primaryButton(tr("Sync Now"), page);
    m_syncNow->setObjectName(QStringLiteral("syncNow"));
    m_disconnect = plainButton(tr("Disconnect"), page);
    m_disconnect->setObjectName(QStringLiteral("syncDisconnect"));

    auto *layout = pageLayout(page);
    layout->addWidget(m_account);
    layout->addWidget(m_list);
    layout->addLayout(statusRow);
    layout->addWidget(m_progress);
    layout->addWidget(m_passwordRow);
    layout->addLayout(buttonRow({ m_disconnect, m_syncNow }));

    const auto givePassword = [this] {
        if (m_runPassword->text().isEmpty())
            return;
        m_service.providePassword(m_runPassword->text());
        m_runPassword->clear();
    };
    connect(m_usePassword, &QAbstractButton::clicked, this, givePassword);
    connect(m_runPassword, &QLineEdit::returnPressed, this, givePassword);
    connect(m_runPassword, &QLineEdit::textChanged, this,
        [this](const QString &text) { m_usePassword->setEnabled(!text.isEmpty()); });
    m_usePassword->setEnabled(false);
    connect(m_syncNow, &QAbstractButton::clicked, this, [this] { m_service.syncNow(); });
    connect(
        m_disconnect, &QAbstractButton::clicked, this, [this] { m_service.disconnectAccount(); });
    return page;
}

QUrl SyncSection::serverUrl(const QString &typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    // An address without a scheme means the secure one, never plain http.
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return {};
    return url;
}

bool SyncSection::needsPlainHttpConfirmation(const QUrl &server)
{
    return server.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
        && !isLoopbackHost(server.host());
}

void SyncSection::updateFormButtons()
{
    const bool connectHadFocus = m_connect->hasFocus();
    // While the plain-http question is open, its two answers stand in for Connect.
    m_connect->setVisible(!m_confirm->isVisibleTo(this));
    // While connecting, the fields show what is tried; Cancel (or Escape) opens them again.
    m_cancelConnect->setVisible(m_busy);
    if (connectHadFocus && m_busy)
        m_cancelConnect->setFocus(Qt::OtherFocusReason);
    m_connect->setEnabled(
        !m_busy && !m_server->text().trimmed().isEmpty() && !m_user->text().isEmpty());
    for (QLineEdit *field : { m_server, m_user, m_password })
        field->setReadOnly(m_busy);
}

bool SyncSection::cancelAttempt()
{
    if (!m_busy)
        return false;
    backToForm();
    return true;
}

void SyncSection::backToForm()
{
    // Whatever became of the last try: the service forgets it, the form is open for another.
    m_service.cancelDiscovery();
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    m_busy = false;
    setLine(m_formStatus, QString(), false);
    updateFormButtons();
    showPage(Page::Form);
    if (hadFocus)
        m_server->setFocus(Qt::OtherFocusReason);
}

void SyncSection::connectClicked()
{
    const QUrl server = serverUrl(m_server->text());
    if (!server.isValid()) {
        setLine(m_formStatus, tr("Give the server's address, for example https://dav.example.org."),
            true);
        m_server->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (needsPlainHttpConfirmation(server)) {
        //: %1 is the server's host name.
        m_confirmText->setText(tr("%1 is reached over plain http: your password and reminders "
                                  "would cross the network unencrypted.")
                                   .arg(server.host()));
        setLine(m_formStatus, QString(), false);
        m_confirm->show();
        updateFormButtons();
        m_confirm->setAccessibleName(m_confirmText->text());
        QAccessibleEvent shown(m_confirmText, QAccessible::Alert);
        AccessibleEvents::send(&shown);
        m_cancelConfirm->setFocus(Qt::OtherFocusReason);
        return;
    }
    startDiscovery(false);
}

void SyncSection::startDiscovery(bool allowPlainHttp)
{
    const QUrl server = serverUrl(m_server->text());
    if (!server.isValid())
        return;
    m_busy = true;
    //: The sync status while Tollo looks for the account's task lists.
    setLine(m_formStatus, tr("Connecting…"), false);
    updateFormButtons();
    m_service.discover(server, m_user->text(), m_password->text(), allowPlainHttp);
}

void SyncSection::showLists(const QList<SyncService::TaskList> &lists)
{
    m_busy = false;
    updateFormButtons();
    m_lists = lists;
    m_listPicker->clear();
    for (qsizetype i = 0; i < lists.size(); ++i)
        m_listPicker->addItem(
            lists.at(i).name.isEmpty() ? lists.at(i).url.toDisplayString() : lists.at(i).name,
            int(i));
    //: The last choice in the list picker: makes a new task list named Tollo on the server.
    m_listPicker->addItem(tr("New list “%1”").arg(kNewListName), -1);
    m_listPicker->setCurrentIndex(0);
    setLine(m_listsStatus, QString(), false);
    m_useList->setEnabled(true);
    m_password->clear();
    showPage(Page::Lists);
    m_listPicker->setFocus(Qt::OtherFocusReason);
}

void SyncSection::listItemSelected()
{
    const QAbstractItemView *view = m_listPicker->view();
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    // In the open popup the mouse and the arrow keys move the current item and the selection
    // with it: that is the highlight, not a choice. Closed, the chosen list is the selected one.
    // Assistive technology clears the selection before it selects an item; that step passes.
    const bool open = view->isVisible();
    const int shown = open ? view->currentIndex().row() : m_listPicker->currentIndex();
    if (selected.size() != 1 || selected.constFirst().row() == shown)
        return;
    // As a click on the item does.
    m_listPicker->setCurrentIndex(selected.constFirst().row());
    if (open)
        m_listPicker->hidePopup();
}

void SyncSection::selectChosenList()
{
    m_listPicker->view()->selectionModel()->setCurrentIndex(
        m_listPicker->model()->index(m_listPicker->currentIndex(), m_listPicker->modelColumn()),
        QItemSelectionModel::ClearAndSelect);
}

void SyncSection::useListClicked()
{
    const int index = m_listPicker->currentData().toInt();
    m_busy = true;
    m_useList->setEnabled(false);
    setLine(m_listsStatus, tr("Connecting…"), false);
    if (index >= 0 && index < m_lists.size())
        m_service.choose(m_lists.at(index));
    else
        m_service.createList(kNewListName);
}

void SyncSection::showDiscoveryFailure(const SyncStatus &why)
{
    m_busy = false;
    QString text = SyncStatusText::causeLine(why);
    if (text.isEmpty()) {
        text = SyncStatusText::line(why, m_clock.now());
        // A retry is no part of connecting: the user tries again.
        if (why.kind == SyncStatus::Kind::Unreachable)
            text = tr("Server not reachable");
    }
    if (text.isEmpty())
        text = tr("Could not connect");
    if (m_page == Page::Lists) {
        m_useList->setEnabled(true);
        setLine(m_listsStatus, text, true);
        return;
    }
    updateFormButtons();
    setLine(m_formStatus, text, true);
}

void SyncSection::followAccount()
{
    const std::optional<SyncService::Account> account = m_service.account();
    m_busy = false;
    if (!account) {
        if (m_page == Page::Connected) {
            // After a disconnect the form keeps the address and name, for connecting again.
            setLine(m_formStatus, QString(), false);
            m_password->clear();
        }
        updateFormButtons();
        showPage(Page::Form);
        return;
    }
    m_server->setText(account->server.toString());
    m_user->setText(account->user);
    m_password->clear();
    //: The connected account: %1 is the user name, %2 the server's host.
    m_account->setText(tr("%1 at %2").arg(account->user, account->server.host()));
    m_account->setAccessibleName(tr("Account: %1").arg(m_account->text()));
    //: The task list the reminders sync with; %1 is its name.
    m_list->setText(tr("List: %1").arg(account->list.name));
    showPage(Page::Connected);
    refreshStatus();
}

void SyncSection::showPage(Page page)
{
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    m_page = page;
    m_form->setVisible(page == Page::Form);
    m_listsPage->setVisible(page == Page::Lists);
    m_connected->setVisible(page == Page::Connected);
    if (!hadFocus)
        return;
    // The focus stays in the section, on the page's first control.
    switch (page) {
    case Page::Form:
        m_server->setFocus(Qt::OtherFocusReason);
        break;
    case Page::Lists:
        m_listPicker->setFocus(Qt::OtherFocusReason);
        break;
    case Page::Connected:
        m_syncNow->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void SyncSection::refreshStatus()
{
    const SyncStatus status = m_service.status();
    const TimePoint now = m_clock.now();
    const bool problem = SyncStatusText::isProblem(status);
    setLine(m_status, SyncStatusText::line(status, now), problem);
    m_dot->setVisible(problem);
    const bool syncing = status.kind == SyncStatus::Kind::Syncing;
    // The bar shows only where a sync says how far it has come (a first sync of many).
    m_progress->setVisible(syncing && status.total > 0);
    if (m_progress->isVisibleTo(this)) {
        m_progress->setRange(0, status.total);
        m_progress->setValue(std::clamp(status.done, 0, status.total));
    }
    m_syncNow->setEnabled(!syncing && status.kind != SyncStatus::Kind::NeedsPassword);
    // A password the session lacks, or a corrected one for a refused one: the service keeps it
    // where it can and syncs with it.
    const bool needsPassword = status.kind == SyncStatus::Kind::NeedsPassword;
    const bool asksPassword = needsPassword || status.kind == SyncStatus::Kind::WrongCredentials;
    m_runPassword->setAccessibleName(
        needsPassword && !status.keyringAnswers ? tr("Password for this session") : tr("Password"));
    m_runPassword->setPlaceholderText(m_runPassword->accessibleName());
    if (m_passwordRow->isVisibleTo(this) != asksPassword) {
        m_passwordRow->setVisible(asksPassword);
        if (!asksPassword)
            m_runPassword->clear();
    }
    update();
    scheduleLive();
}

QString SyncSection::statusText() const
{
    return m_status->text();
}

void SyncSection::scheduleLive()
{
    m_live.stop();
    if (!isVisible() || m_page != Page::Connected)
        return;
    const TimePoint now = m_clock.now();
    const std::optional<TimePoint> next = SyncStatusText::nextChange(m_service.status(), now);
    if (!next)
        return;
    const double ms = std::ceil((*next - now) * 1000.0);
    m_live.start(int(std::clamp(ms, 1000.0, 24.0 * 3600 * 1000)));
}

void SyncSection::setLine(QLabel *label, const QString &text, bool problem)
{
    const bool changed = label->text() != text;
    label->setText(text);
    label->setVisible(!text.isEmpty());
    label->setAccessibleName(text);
    if (!changed || text.isEmpty())
        return;
    QAccessibleEvent named(label, QAccessible::NameChanged);
    AccessibleEvents::send(&named);
    // A problem is said aloud where it appears, wherever the focus is.
    if (problem) {
        QAccessibleEvent alert(label, QAccessible::Alert);
        AccessibleEvents::send(&alert);
    }
}

void SyncSection::applyInk()
{
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    const QColor mute = Corvane::inkMute.resolve(appearance);
    for (QLabel *label : { m_account, m_list }) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, mute);
        label->setPalette(palette);
    }
    update();
}

void SyncSection::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        applyInk();
    QWidget::changeEvent(event);
}

void SyncSection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshStatus();
}

void SyncSection::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_live.stop();
}

void SyncSection::paintEvent(QPaintEvent *)
{
    const Appearance appearance = AppearanceState::instance().appearanceFor(this);
    QPainter painter(this);
    Hairline::draw(painter, rect(), Qt::TopEdge, Corvane::line.resolve(appearance));
    if (m_page == Page::Connected && m_dot->isVisibleTo(this)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Corvane::alert.resolve(appearance));
        painter.drawEllipse(QRectF(QRect(m_dot->mapTo(this, QPoint(0, 0)), m_dot->size())));
    }
}
