// The controls of the main window and their places: the title strip on top; under it the menu,
// the screens' area, and on the right the today panel or the branch panel.
#include "tfrmmain.h"

#include "controls.h"
#include "formfields.h"
#include "menutable.h"
#include "tclicklabel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The width of the today panel and of the branch panel that takes its place.
constexpr int kPanelWidth = 300;

} // namespace

// The body's left-to-right order is menu, screens' area (the only part that stretches), today
// panel, branch panel. Both panels share the same slot width, and the branch panel is hidden
// below, so only one shows; the panel code swaps them.
void TfrmMain::buildUi() {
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
}

QWidget* TfrmMain::buildHeader() {
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("pnlTitle"));
    // The selectors are scoped to pnlTitle and its descendants, so the white text and dark buttons
    // do not reach the menu or the screens.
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
    // Sizes scale from the default font (1.5 here, 1.3 for the name) so the strip follows the
    // system font size.
    pf.setPointSizeF(pf.pointSizeF() * 1.5);
    pf.setBold(true);
    product->setFont(pf);
    // Left empty here; pSetTitle fills it.
    lblSname = new QLabel(header);
    lblSname->setObjectName(QStringLiteral("lblSname"));
    QFont sf = lblSname->font();
    sf.setPointSizeF(sf.pointSizeF() * 1.3);
    lblSname->setFont(sf);
    // spToday reopens the today panel, and agHbutton opens the branch panel.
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
    // spTodayClick and btnTodayCloseClick swap this button with the panel.
    spToday->hide(); // the today panel is open at first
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
    // Five icons are cycled by section index: section 6 takes 6 % 5 = 1, the second icon.
    const QIcon sectionIcons[] = {style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                  style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                  style()->standardIcon(QStyle::SP_DriveHDIcon),
                                  style()->standardIcon(QStyle::SP_FileDialogInfoView),
                                  style()->standardIcon(QStyle::SP_DialogCloseButton)};
    for (const TMenuSection& sec : MenuTable::sections()) {
        auto* top = new QTreeWidgetItem(SectionListBox1, QStringList{sec.caption});
        // A section row stores its tree position as the section and -1 as the item; sub-items take
        // both numbers from the menu table rather than from their place in the tree.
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
            // The item's loadingText is shown as its tooltip.
            child->setToolTip(0, it.loadingText);
        }
        // Sections start expanded, so every item is visible without a click.
        top->setExpanded(true);
    }
    return SectionListBox1;
}

QWidget* TfrmMain::buildTodayPanel() {
    pnlToday = new QFrame(this);
    pnlToday->setObjectName(QStringLiteral("pnlToday"));
    // Both side panels use kPanelWidth, so swapping them does not move the screens' area.
    pnlToday->setFixedWidth(kPanelWidth);
    pnlToday->setStyleSheet(
        QStringLiteral("QFrame#pnlToday { background: #f7f8fb; border-left: 1px solid #c9d1e0; }"));
    auto* col = new QVBoxLayout(pnlToday);
    col->setContentsMargins(8, 8, 8, 8);

    auto* head = new QHBoxLayout;
    // A TClickLabel, so the title can act as a link; lblTodayTitleClick opens its screen.
    lblTodayTitle = new TClickLabel(QStringLiteral("오늘 출근한 인원"), pnlToday);
    lblTodayTitle->setObjectName(QStringLiteral("lblTodayTitle"));
    QFont bold = lblTodayTitle->font();
    bold.setBold(true);
    lblTodayTitle->setFont(bold);
    // The count stays at "0 명" until btnTodayClick runs.
    lblToday = new QLabel(QStringLiteral("0 명"), pnlToday);
    lblToday->setObjectName(QStringLiteral("lblToday"));
    lblToday->setFont(bold);
    lblToday->setStyleSheet(QStringLiteral("color: #c0392b;"));
    head->addWidget(lblTodayTitle);
    head->addWidget(lblToday);
    head->addStretch();
    col->addLayout(head);

    auto* buttons = new QHBoxLayout;
    btnToday = foButton(QStringLiteral("새로고침"), QStringLiteral("btnToday"), pnlToday);
    btnTodayClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnTodayClose"), pnlToday);
    buttons->addStretch();
    buttons->addWidget(btnToday);
    buttons->addWidget(btnTodayClose);
    col->addLayout(buttons);

    ListToday = new QListWidget(pnlToday);
    ListToday->setObjectName(QStringLiteral("ListToday"));
    // Several attendee lines can be selected at once.
    ListToday->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The stretch factors 3 and 2 give the list three fifths of the spare height and the notices
    // two fifths.
    col->addWidget(ListToday, 3);

    auto* notice = new QLabel(QStringLiteral(" 공지사항"), pnlToday);
    notice->setObjectName(QStringLiteral("lblNotice"));
    notice->setFont(bold);
    col->addWidget(notice);
    reNotice = new QTextEdit(pnlToday);
    reNotice->setObjectName(QStringLiteral("reNotice"));
    // Read-only because pNotice writes the notices in; the user only reads and scrolls them.
    reNotice->setReadOnly(true);
    reNotice->setLineWrapMode(QTextEdit::WidgetWidth);
    col->addWidget(reNotice, 2);

    return pnlToday;
}

QWidget* TfrmMain::buildHcodePanel() {
    pnlHcode = new QFrame(this);
    pnlHcode->setObjectName(QStringLiteral("pnlHcode"));
    pnlHcode->setFixedWidth(kPanelWidth);
    pnlHcode->setStyleSheet(
        QStringLiteral("QFrame#pnlHcode { background: #f7f8fb; border-left: 1px solid #c9d1e0; }"));
    auto* col = new QVBoxLayout(pnlHcode);
    col->setContentsMargins(8, 8, 8, 8);

    // The password box is the first part; agHbuttonClick shows it alone.
    pnlSPW = new QGroupBox(QStringLiteral("관리자 비밀번호"), pnlHcode);
    pnlSPW->setObjectName(QStringLiteral("pnlSPW"));
    auto* pw = new QVBoxLayout(pnlSPW);
    edtSPW = foPasswordEdit(pnlSPW, "edtSPW", 10);
    pw->addWidget(edtSPW);
    auto* pwButtons = new QHBoxLayout;
    btnSLogin = foButton(QStringLiteral("로그인"), QStringLiteral("btnSLogin"), pnlSPW);
    btnSClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnSClose"), pnlSPW);
    pwButtons->addStretch();
    pwButtons->addWidget(btnSLogin);
    pwButtons->addWidget(btnSClose);
    pw->addLayout(pwButtons);
    col->addWidget(pnlSPW);

    // The bar with "지점추가" and "닫기" is shown only after the password is accepted.
    pnlHbar = new QFrame(pnlHcode);
    pnlHbar->setObjectName(QStringLiteral("pnlHbar"));
    auto* bar = new QHBoxLayout(pnlHbar);
    bar->setContentsMargins(0, 0, 0, 0);
    btnApp = foButton(QStringLiteral("지점추가"), QStringLiteral("btnApp"), pnlHbar);
    btnHClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnHClose"), pnlHbar);
    bar->addWidget(btnApp);
    bar->addStretch();
    bar->addWidget(btnHClose);
    col->addWidget(pnlHbar);

    sbHcode = new QScrollArea(pnlHcode);
    sbHcode->setObjectName(QStringLiteral("sbHcode"));
    // With a resizable widget the list follows the scroll area's width, and only its height
    // scrolls.
    sbHcode->setWidgetResizable(true);
    hcodeList_ = new QWidget(sbHcode);
    hcodeLayout_ = new QVBoxLayout(hcodeList_);
    hcodeLayout_->setContentsMargins(0, 0, 0, 0);
    // This stretch is added before any button; pHcodeDisplay inserts buttons at indices ahead of
    // it, so it always stays last and keeps the buttons packed at the top.
    hcodeLayout_->addStretch();
    sbHcode->setWidget(hcodeList_);
    col->addWidget(sbHcode, 1);
    col->addStretch(0);

    return pnlHcode;
}
