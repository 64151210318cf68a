/*
 * The main window: a section tree menu, a few buttons and an MDI area that becomes the program's
 * screen area. Clicks that can fail run through guarded, which turns exceptions into message
 * boxes. Menu items open only screens that MenuTable lists and ScreenRegistry can build, through
 * pRunApp. On the first show the window runs btnTodayClick and then the afterFirstShow callback.
 */
#include "tfrmmain.h"

#include "mainlinks.h"
#include "menuguard.h"
#include "menutable.h"
#include "msgbox.h"
#include "registrykey.h"
#include "runapp.h"
#include "screenregistry.h"
#include "session.h"
#include "tableopen.h"
#include "tclicklabel.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

TfrmMain::TfrmMain(const QStringList& args, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    // With exactly one argument nothing else is read.
    const QString version = args.size() == 1 ? QString() : RegistryKey::readText(QStringLiteral("VER"));
    setWindowTitle(QStringLiteral("ORVANTIK Plus Beta ") + version);

    buildUi();
    connect(spToday, &QPushButton::clicked, this, [this] { spTodayClick(); });
    connect(agHbutton, &QPushButton::clicked, this, [this] { agHbuttonClick(); });
    connect(SectionListBox1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { menuItemClicked(item); });
    connect(btnToday, &QPushButton::clicked, this, [this] { guarded([this] { btnTodayClick(); }); });
    connect(btnTodayClose, &QPushButton::clicked, this, [this] { btnTodayCloseClick(); });
    connect(lblTodayTitle, &TClickLabel::clicked, this, [this] { guarded([this] { lblTodayTitleClick(); }); });
    connect(btnSLogin, &QPushButton::clicked, this, [this] { guarded([this] { btnSLoginClick(); }); });
    connect(btnSClose, &QPushButton::clicked, this, [this] { guarded([this] { btnHCloseClick(); }); });
    connect(btnHClose, &QPushButton::clicked, this, [this] { guarded([this] { btnHCloseClick(); }); });
    connect(btnApp, &QPushButton::clicked, this, [this] { guarded([this] { btnAppClick(); }); });

    // The MDI area is registered as the screen area, and the destructor removes it only while it
    // is still the registered one.
    pSetScreenArea(mdiArea);
    pRefreshMenu();

    TMainNotifier& notifier = frmMainLinks().notifier;
    connect(&notifier, &TMainNotifier::titleChanged, this, [this](const QString& t) { lblSname->setText(t); });
    connect(&notifier, &TMainNotifier::closeAllScreens, this, [] { pCloseAllScreens(); });
    // The screen's size first: without a window manager (a virtual display) maximising does nothing.
    if (QScreen* s = QGuiApplication::primaryScreen()) setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

TfrmMain::~TfrmMain() {
    if (foScreenArea() == mdiArea) pSetScreenArea(nullptr);
}

// A child item is enabled only when MenuTable has an entry at its section and index and a factory
// exists for its form. Other items get no flags, so they cannot be selected or clicked. btnApp
// follows the same test for one fixed form.
void TfrmMain::pRefreshMenu() {
    for (int s = 0; s < SectionListBox1->topLevelItemCount(); ++s) {
        QTreeWidgetItem* top = SectionListBox1->topLevelItem(s);
        for (int i = 0; i < top->childCount(); ++i) {
            const TMenuItem* it = MenuTable::item(s, i);
            QTreeWidgetItem* child = top->child(i);
            const bool exists = it && ScreenRegistry::has(it->formName);
            child->setFlags(exists ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::ItemFlags());
        }
    }
    btnApp->setEnabled(ScreenRegistry::has(QStringLiteral("frmIpmIcHcode")));
}

// Section headers carry a negative item index; clicks on disabled items are ignored.
void TfrmMain::menuItemClicked(QTreeWidgetItem* item) {
    if (!item) return;
    const int s = item->data(0, kSectionRole).toInt();
    const int i = item->data(0, kItemRole).toInt();
    if (i < 0) SectionListBox1SectionClick(s);
    else if (item->flags() & Qt::ItemIsEnabled) SectionListBox1ItemClick(s, i);
}

// The exit section asks before closing; every other header toggles its expansion.
void TfrmMain::SectionListBox1SectionClick(int section) {
    if (section == MenuTable::kExitSection) {
        if (fnMsgBox(QStringLiteral("작업을 종료하시겠습니까?"), QStringLiteral("종료"), MsgBox::YesNo) == MsgBox::IdYes)
            close();
        return;
    }
    if (QTreeWidgetItem* top = SectionListBox1->topLevelItem(section)) top->setExpanded(!top->isExpanded());
}

// Sections that need branch settings first count the settings rows, and a missing set stops with a
// message. A branch being added (gbAddHcode) also blocks. Each return inside the lambda ends only
// the lambda, and the screen is not opened.
void TfrmMain::SectionListBox1ItemClick(int section, int item) {
    const TMenuItem* it = MenuTable::item(section, item);
    if (!it || !ScreenRegistry::has(it->formName)) return;
    guarded([&] {
        if (MenuTable::needsBranchSettings(section)) {
            TMainLinks& links = frmMainLinks();
            const QString sql = MenuGuard::fsSettingsSql(gsMId, gsHcode);
            links.Memo1.setText(sql);
            pTableOpenOrRaise(links.sckiTotal, links.cdstSql, QStringLiteral("dstpFind1"), sql);
            const double cnt1 = links.cdstSql.FieldByName(QStringLiteral("cnt1")).AsFloat();
            const double cnt2 = links.cdstSql.FieldByName(QStringLiteral("cnt2")).AsFloat();
            links.cdstSql.Close();
            if (!MenuGuard::fbSettingsPresent(cnt1, cnt2)) {
                fnMsgBox(MenuGuard::fsSettingsMissingText(), QString(), MsgBox::OK);
                return;
            }
            links.SQLConnection1.Close();
        }
        if (gbAddHcode) {
            fnMsgBox(MenuGuard::fsAddingBranchText(), QString(), MsgBox::OK);
            return;
        }
        openScreen(it->formName);
    });
}

void TfrmMain::openScreen(const QString& formName) {
    const TMenuItem* it = MenuTable::itemByForm(formName);
    const ScreenFactory factory = ScreenRegistry::factory(formName);
    if (!it || !factory) return;
    pRunApp(factory, it->formName, it->loadingText);
}

// Override cursors stack, so the loop removes every one and no busy cursor from the failed action
// remains.
void TfrmMain::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
        fnMsgBox(QString::fromUtf8(e.what()), QString(), MsgBox::OK);
    }
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Runs only on the first show; later show events just pass through to QMainWindow.
    if (shown_) return;
    shown_ = true;
    guarded([this] { btnTodayClick(); });
    setWindowState(windowState() | Qt::WindowMaximized);
    if (afterFirstShow) afterFirstShow();
}
