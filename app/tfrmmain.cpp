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
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kSectionRole = Qt::UserRole;
constexpr int kItemRole = Qt::UserRole + 1;

} // namespace

TfrmMain::TfrmMain(const QStringList& args, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    // With exactly one argument nothing else is read.
    const QString version = args.size() == 1 ? QString() : RegistryKey::readText(QStringLiteral("VER"));
    setWindowTitle(QStringLiteral("ORVANTIK Plus Beta ") + version);

    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildHeader());
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(buildMenu());
    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(0xe9, 0xed, 0xf3));
    body->addWidget(mdiArea, 1);
    body->addWidget(buildTodayPanel());
    body->addWidget(buildHcodePanel());
    outer->addLayout(body, 1);
    setCentralWidget(central);
    pnlHcode->hide();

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

QWidget* TfrmMain::buildHeader() {
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("pnlTitle"));
    header->setStyleSheet(QStringLiteral(
        "QFrame#pnlTitle { background: #27385a; }"
        "QFrame#pnlTitle QLabel { color: white; }"
        "QFrame#pnlTitle QPushButton { color: white; background: #3d5280; border: 1px solid #5b71a3;"
        " padding: 6px 14px; border-radius: 3px; }"
        "QFrame#pnlTitle QPushButton:disabled { color: #9aa6c0; }"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 8, 12, 8);
    auto* product = new QLabel(QStringLiteral("ORVANTIK Plus"), header);
    product->setObjectName(QStringLiteral("lblProduct"));
    QFont pf = product->font();
    pf.setPointSizeF(pf.pointSizeF() * 1.5);
    pf.setBold(true);
    product->setFont(pf);
    lblSname = new QLabel(header);
    lblSname->setObjectName(QStringLiteral("lblSname"));
    QFont sf = lblSname->font();
    sf.setPointSizeF(sf.pointSizeF() * 1.3);
    lblSname->setFont(sf);
    spToday = new QPushButton(QStringLiteral("오늘 출근한 인원"), header);
    spToday->setObjectName(QStringLiteral("spToday"));
    agHbutton = new QPushButton(QStringLiteral("지점 변경 및 추가"), header);
    agHbutton->setObjectName(QStringLiteral("agHbutton"));
    row->addWidget(product);
    row->addSpacing(24);
    row->addWidget(lblSname);
    row->addStretch();
    row->addWidget(spToday);
    row->addWidget(agHbutton);
    spToday->hide(); // the today panel is open at first
    connect(spToday, &QPushButton::clicked, this, [this] { spTodayClick(); });
    connect(agHbutton, &QPushButton::clicked, this, [this] { agHbuttonClick(); });
    return header;
}

QWidget* TfrmMain::buildMenu() {
    SectionListBox1 = new QTreeWidget(this);
    SectionListBox1->setObjectName(QStringLiteral("SectionListBox1"));
    SectionListBox1->setHeaderHidden(true);
    SectionListBox1->setColumnCount(1);
    SectionListBox1->setRootIsDecorated(false);
    SectionListBox1->setIndentation(18);
    SectionListBox1->setFixedWidth(230);
    SectionListBox1->setStyleSheet(QStringLiteral(
        "QTreeWidget#SectionListBox1 { background: #f4f6fa; border: none; border-right: 1px solid #c9d1e0; }"
        "QTreeWidget#SectionListBox1::item { padding: 5px 2px; }"));
    const QIcon sectionIcons[] = {style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                  style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                  style()->standardIcon(QStyle::SP_DriveHDIcon),
                                  style()->standardIcon(QStyle::SP_FileDialogInfoView),
                                  style()->standardIcon(QStyle::SP_DialogCloseButton)};
    for (const TMenuSection& sec : MenuTable::sections()) {
        auto* top = new QTreeWidgetItem(SectionListBox1, QStringList{sec.caption});
        const int s = int(SectionListBox1->indexOfTopLevelItem(top));
        top->setData(0, kSectionRole, s);
        top->setData(0, kItemRole, -1);
        top->setIcon(0, sectionIcons[s % 5]);
        QFont f = top->font(0);
        f.setBold(true);
        top->setFont(0, f);
        top->setBackground(0, QColor(0xdd, 0xe3, 0xee));
        for (const TMenuItem& it : sec.items) {
            auto* child = new QTreeWidgetItem(top, QStringList{it.caption});
            child->setData(0, kSectionRole, it.section);
            child->setData(0, kItemRole, it.item);
            child->setToolTip(0, it.loadingText);
        }
        top->setExpanded(true);
    }
    connect(SectionListBox1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { menuItemClicked(item); });
    return SectionListBox1;
}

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

void TfrmMain::menuItemClicked(QTreeWidgetItem* item) {
    if (!item) return;
    const int s = item->data(0, kSectionRole).toInt();
    const int i = item->data(0, kItemRole).toInt();
    if (i < 0) SectionListBox1SectionClick(s);
    else if (item->flags() & Qt::ItemIsEnabled) SectionListBox1ItemClick(s, i);
}

void TfrmMain::SectionListBox1SectionClick(int section) {
    if (section == MenuTable::kExitSection) {
        if (fnMsgBox(QStringLiteral("작업을 종료하시겠습니까?"), QStringLiteral("종료"), MsgBox::YesNo) == MsgBox::IdYes)
            close();
        return;
    }
    if (QTreeWidgetItem* top = SectionListBox1->topLevelItem(section)) top->setExpanded(!top->isExpanded());
}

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
    if (shown_) return;
    shown_ = true;
    guarded([this] { btnTodayClick(); });
    setWindowState(windowState() | Qt::WindowMaximized);
    if (afterFirstShow) afterFirstShow();
}
