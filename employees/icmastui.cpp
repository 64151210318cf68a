/*
 * Builds the register form in a single pass of setup and keeps each control in a TIcMastUi field.
 * Most of these controls also get an object name. The left panel holds the filter and sort combos,
 * the search field and the read-only grid over the list data set. The right panel stacks the
 * personal fields beside the photo, then the pay and day choices, the check lists, the insurance
 * and tax choices and the buttons. Helpers in the anonymous namespace set validators, labels, row
 * layouts and list shapes. The calendar and card panels are created last, directly on the form.
 */
#include "icmastui.h"

#include "calendarpanel.h"
#include "checklistbox.h"
#include "datasetmodel.h"
#include "formfields.h"
#include "gridcolumns.h"
#include "kumkedit.h"
#include "radiogroup.h"
#include "rfcardpanel.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// QRegularExpressionValidator matches the whole text, so only zero to `digits` digits are
// accepted. The validator is parented to the edit and is deleted with it.
void digitsOnly(QLineEdit* e, int digits) {
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), e));
}

// Date fields show YYYY-MM-DD; typing allows at most eight digits and the separators.
void dateField(QLineEdit* e) {
    e->setMaxLength(10);
    // The lookahead allows at most eight digits anywhere in the text. The character class allows
    // only digits, '.', '/' and '-', up to ten characters. "1234-56-78" has eight digits and ten
    // characters and is accepted. "123456789" is rejected for its ninth digit.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("(?=(?:[^0-9]*[0-9]){0,8}[^0-9]*$)[0-9./-]{0,10}")), e));
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    return b;
}

QLabel* label(QWidget* parent, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    // Right alignment puts each caption against the field that follows it in the grid.
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretchLast = true) {
    auto* h = new QHBoxLayout;
    h->setSpacing(2);
    int i = 0;
    // && binds tighter than ?:, and ++i runs only when stretchLast holds. With stretchLast, every
    // widget but the last gets stretch 1 and the last gets 0. For example, {edtSwno, sbtnSwno}
    // widens the field while the button keeps its own size. Without stretchLast, all widgets get
    // stretch 1.
    for (QWidget* w : widgets) h->addWidget(w, stretchLast && ++i == int(widgets.size()) ? 0 : 1);
    return h;
}

QGroupBox* listBox(QWidget* parent, const QString& caption, TCheckListBox* list) {
    auto* box = new QGroupBox(caption, parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(4, 2, 4, 4);
    v->addWidget(list);
    return box;
}

// A list laid out across, for the short fixed lists (days, insurances, taxes), `lines` lines high.
void across(TCheckListBox* list, int lines) {
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    // The height is one text line plus 6 pixels per line, plus both frames and 2. A font height of
    // 12, one line and a frame of 1 give 18 + 2 + 2 = 22.
    list->setFixedHeight(lines * (list->fontMetrics().height() + 6) + 2 * list->frameWidth() + 2);
}

} // namespace

void TIcMastUi::setup(QWidget* form, TClientDataSet* list, TClientDataSet* taps) {
    // ---- list half
    pnlList = new QWidget(form);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    cbbFilter = new QComboBox(pnlList);
    cbbFilter->setObjectName(QStringLiteral("cbbFilter"));
    cbbFilter->addItems({QStringLiteral("전체"), QStringLiteral("재직자"), QStringLiteral("퇴직자")});
    ComboBox1 = new QComboBox(pnlList);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("직원이름"), QStringLiteral("직원번호")});
    edtSearch = foEdit(pnlList, "edtSearch", 20);
    Button1 = new QPushButton(QStringLiteral("조회"), pnlList);
    Button1->setObjectName(QStringLiteral("Button1"));
    dbgIcMast = new QTableView(pnlList);
    dbgIcMast->setObjectName(QStringLiteral("dbgIcMast"));
    // One whole row is selected at a time, and cells cannot be edited in place.
    dbgIcMast->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgIcMast->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgIcMast->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgIcMast->verticalHeader()->setDefaultSectionSize(20);
    dbgIcMast->verticalHeader()->hide();
    dbgIcMast->horizontalHeader()->setStretchLastSection(true);
    listModel = new TDataSetModel(list, dbgIcMast);
    // The grid only shows the list: the model is read-only and its insert rule always answers
    // false.
    listModel->setReadOnly(true);
    listModel->setInsertRule([] { return false; });
    dbgIcMast->setModel(listModel);
    const QColor titleColor(0xdd, 0xe6, 0xf0);
    // Columns are added in display order, and their field names are columns of the list statement:
    // inname, inswno, inbirth and gubun.
    pAddColumnToGrid(dbgIcMast, QStringLiteral("inname"), 70, QColor(), QStringLiteral("이름"), Qt::AlignCenter, 0,
                     titleColor, Qt::black, true);
    pAddColumnToGrid(dbgIcMast, QStringLiteral("inswno"), 75, QColor(), QStringLiteral("직원번호"), Qt::AlignCenter,
                     0, titleColor, Qt::black, false);
    pAddColumnToGrid(dbgIcMast, QStringLiteral("inbirth"), 85, QColor(), QStringLiteral("생년월일"), Qt::AlignCenter,
                     0, titleColor, Qt::black, false)
        .alignment = Qt::AlignCenter;
    pAddColumnToGrid(dbgIcMast, QStringLiteral("gubun"), 50, QColor(), QStringLiteral("구분"), Qt::AlignCenter, 0,
                     titleColor, Qt::black, false)
        .alignment = Qt::AlignCenter;
    listModel->bindView(dbgIcMast);

    // Row 0 holds the filter and sort combos and row 1 the search field across columns 1 to 3. The
    // button sits in column 4 across both rows.
    auto* listTop = new QGridLayout;
    listTop->addWidget(new QLabel(QStringLiteral("구분"), pnlList), 0, 0);
    listTop->addWidget(cbbFilter, 0, 1);
    listTop->addWidget(new QLabel(QStringLiteral("정렬"), pnlList), 0, 2);
    listTop->addWidget(ComboBox1, 0, 3);
    listTop->addWidget(new QLabel(QStringLiteral("검색"), pnlList), 1, 0);
    listTop->addWidget(edtSearch, 1, 1, 1, 3);
    listTop->addWidget(Button1, 0, 4, 2, 1);
    // Vertical expansion lets the button fill the two grid rows it spans.
    Button1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* listLayout = new QVBoxLayout(pnlList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addLayout(listTop);
    listLayout->addWidget(dbgIcMast, 1);
    // Narrow enough to leave the editor's fields their whole content in a 1366-wide display's free
    // area; the list scrolls across when a column needs more.
    pnlList->setFixedWidth(300);

    // ---- editor half
    pnlEdit = new QWidget(form);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    QWidget* p = pnlEdit;
    edtName = foEdit(p, "edtName", 20);
    edtEname = foEdit(p, "edtEname", 20);
    edtjuno = foEdit(p, "edtjuno", 14);
    edtSwno = foEdit(p, "edtSwno", 12);
    digitsOnly(edtSwno, 12);
    edtIdCode = foEdit(p, "edtIdCode", 20);
    // The identification code is shown but cannot be typed. A new employee's row stores it as ''
    // (fsInsertInmastSql).
    edtIdCode->setReadOnly(true);
    edtRfCard1 = foEdit(p, "edtRfCard1", 8);
    edtHp = foEdit(p, "edtHp", 15);
    digitsOnly(edtHp, 15);
    edtIdate = foEdit(p, "edtIdate", 10);
    dateField(edtIdate);
    edtOdate = foEdit(p, "edtOdate", 10);
    dateField(edtOdate);
    edtBirth = foEdit(p, "edtBirth", 10);
    dateField(edtBirth);
    edtPname = foEdit(p, "edtPname", 40);
    edtDname = foEdit(p, "edtDname", 40);
    edtzip = foEdit(p, "edtzip", 7);
    digitsOnly(edtzip, 7);
    edtAddr1 = foEdit(p, "edtAddr1", 100);
    edtAddr2 = foEdit(p, "edtAddr2", 100);
    edtBank = foEdit(p, "edtBank", 15);
    edtBankNo = foEdit(p, "edtBankNo", 30);
    edtMoney = new TKumkEdit(QStringLiteral("edtMoney"), p);
    // The fields whose content has a known shape show it whole.
    pFitEditTo(edtjuno, QStringLiteral("000000-0000000"));
    pFitEditTo(edtSwno, QStringLiteral("00000000"));
    pFitEditTo(edtRfCard1, QStringLiteral("DDDDDDDD"));
    pFitEditTo(edtHp, QStringLiteral("00000000000"));
    for (QLineEdit* e : {edtIdate, edtOdate, edtBirth}) pFitEditTo(e, QStringLiteral("0000-00-00"));
    pFitEditTo(edtBankNo, QStringLiteral("000-000000-00000"));

    sbtnSwno = toolButton(p, "sbtnSwno", QStringLiteral("자동생성"));
    sbtnBirth = foDots(p, "sbtnBirth");
    sbtnIn = foDots(p, "sbtnIn");
    sbtnOut = foDots(p, "sbtnOut");
    Sphcode = foDots(p, "Sphcode");
    sbtnrfcard = toolButton(p, "sbtnrfcard", QStringLiteral("검색"));

    rbM = new QRadioButton(QStringLiteral("남"), p);
    rbM->setObjectName(QStringLiteral("rbM"));
    rbF = new QRadioButton(QStringLiteral("여"), p);
    rbF->setObjectName(QStringLiteral("rbF"));
    rbK = new QRadioButton(QStringLiteral("내국인"), p);
    rbK->setObjectName(QStringLiteral("rbK"));
    rbFo = new QRadioButton(QStringLiteral("외국인"), p);
    rbFo->setObjectName(QStringLiteral("rbFo"));
    // Radio buttons with the same parent are otherwise exclusive all together. Two groups make
    // gender and nationality exclusive each within its own pair.
    genderGroup = new QButtonGroup(p);
    genderGroup->addButton(rbM);
    genderGroup->addButton(rbF);
    nationGroup = new QButtonGroup(p);
    nationGroup->addButton(rbK);
    nationGroup->addButton(rbFo);

    imgphoto = new QLabel(p);
    imgphoto->setObjectName(QStringLiteral("imgphoto"));
    // The photo box has a fixed 120x150 size, and scaled contents stretch any picture to fill it.
    imgphoto->setFixedSize(120, 150);
    imgphoto->setFrameShape(QFrame::Box);
    imgphoto->setScaledContents(true);
    // A right click shows the actions added to the label, here mnuPhotoInit. The hint below tells
    // the user this.
    imgphoto->setContextMenuPolicy(Qt::ActionsContextMenu);
    mnuPhotoInit = new QAction(QStringLiteral("사진 초기화"), imgphoto);
    mnuPhotoInit->setObjectName(QStringLiteral("mnuPhotoInit"));
    imgphoto->addAction(mnuPhotoInit);
    auto* photoHint = new QLabel(QStringLiteral("마우스 오른쪽 클릭으로 사진을 초기화 할 수 있습니다."), p);
    photoHint->setObjectName(QStringLiteral("lblPhotoHint"));
    photoHint->setWordWrap(true);
    // The hint has the photo's width, so it wraps beneath it.
    photoHint->setFixedWidth(120);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(2);
    // Columns 1 and 3 hold the fields and take the extra width. The label columns 0 and 2 keep
    // their natural width.
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    int r = 0;
    // Each call fills one grid row and then advances r, which is captured by reference. When f2 is
    // null, only the left half is filled and l2 is ignored, as for 기준금액.
    auto pair = [&](const QString& l1, QLayout* f1, const QString& l2, QLayout* f2) {
        fields->addWidget(label(p, l1), r, 0);
        fields->addLayout(f1, r, 1);
        if (f2) {
            fields->addWidget(label(p, l2), r, 2);
            fields->addLayout(f2, r, 3);
        }
        ++r;
    };
    pair(QStringLiteral("이름"), row({edtName}, false), QStringLiteral("영 문 명"), row({edtEname}, false));
    pair(QStringLiteral("직원번호"), row({edtSwno, sbtnSwno}), QStringLiteral("고유번호"), row({edtIdCode}, false));
    pair(QStringLiteral("주민번호"), row({edtjuno}, false), QStringLiteral("RFCard"), row({edtRfCard1, sbtnrfcard}));
    {
        // Trailing stretches keep each radio pair at the left of its cell.
        auto* g = new QHBoxLayout;
        g->addWidget(rbM);
        g->addWidget(rbF);
        g->addStretch();
        auto* n = new QHBoxLayout;
        n->addWidget(rbK);
        n->addWidget(rbFo);
        n->addStretch();
        pair(QStringLiteral("성    별"), g, QStringLiteral("국    적"), n);
    }
    pair(QStringLiteral("생년월일"), row({edtBirth, sbtnBirth}), QStringLiteral("휴 대 폰"), row({edtHp}, false));
    pair(QStringLiteral("입사일자"), row({edtIdate, sbtnIn}), QStringLiteral("퇴사일자"), row({edtOdate, sbtnOut}));
    pair(QStringLiteral("부    서"), row({edtPname}, false), QStringLiteral("직    책"), row({edtDname}, false));
    {
        // The address takes two grid rows across columns 1 to 3. The first has the zip field fixed
        // at 70 pixels, the Sphcode button and a stretching first address line. The second holds
        // the second address line.
        fields->addWidget(label(p, QStringLiteral("주    소")), r, 0);
        auto* a = new QHBoxLayout;
        a->setSpacing(2);
        edtzip->setFixedWidth(70);
        a->addWidget(edtzip);
        a->addWidget(Sphcode);
        a->addWidget(edtAddr1, 1);
        fields->addLayout(a, r, 1, 1, 3);
        ++r;
        fields->addWidget(edtAddr2, r, 1, 1, 3);
        ++r;
    }
    pair(QStringLiteral("은    행"), row({edtBank}, false), QStringLiteral("계    좌"), row({edtBankNo}, false));
    pair(QStringLiteral("기준금액"), row({edtMoney}, false), QString(), nullptr);

    auto* photo = new QVBoxLayout;
    photo->addWidget(imgphoto);
    photo->addWidget(photoHint);
    photo->addStretch();
    auto* top = new QHBoxLayout;
    // The field grid takes the spare width, and the photo column keeps its own width.
    top->addLayout(fields, 1);
    top->addSpacing(8);
    top->addLayout(photo);

    // Pay and working days.
    rgpay = new TRadioGroup(QStringLiteral("rgpay"), QStringLiteral("급여형태"),
                            {QStringLiteral("시급"), QStringLiteral("일급"), QStringLiteral("월급")}, p);
    rgpaygb = new TRadioGroup(QStringLiteral("rgpaygb"), QStringLiteral("지급구분"),
                              {QStringLiteral("일급"), QStringLiteral("주급"), QStringLiteral("월급")}, p);
    rgworkday = new TRadioGroup(
        QStringLiteral("rgworkday"), QStringLiteral("근무요일"),
        {QStringLiteral("평일"), QStringLiteral("주말"), QStringLiteral("매일"), QStringLiteral("지정일")}, p);
    clbWeek = new TCheckListBox(QStringLiteral("clbWeek"), p);
    clbWeek->setItems({QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"), QStringLiteral("목"),
                       QStringLiteral("금"), QStringLiteral("토"), QStringLiteral("일")});
    // Days are listed Monday to Sunday, so character n of the list's flags() belongs to day n.
    // across lays them out on one line.
    across(clbWeek, 1);
    auto* pay = new QHBoxLayout;
    pay->addWidget(rgpay);
    pay->addWidget(rgpaygb);
    auto* days = new QHBoxLayout;
    days->addWidget(rgworkday);
    days->addWidget(clbWeek, 1);

    // The branch's periods and the company's items.
    clbWorkT = new TCheckListBox(QStringLiteral("clbWorkT"), p);
    clbRestT = new TCheckListBox(QStringLiteral("clbRestT"), p);
    clbSudangt = new TCheckListBox(QStringLiteral("clbSudangt"), p);
    clbGongt = new TCheckListBox(QStringLiteral("clbGongt"), p);
    auto* lists = new QHBoxLayout;
    // The period lists as wide as a period ("09:00~18:00") needs, the names share the rest.
    for (TCheckListBox* l : {clbWorkT, clbRestT})
        l->setFixedWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("00:00~00:00")) +
                         l->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, l) + 16 + 2 * l->frameWidth());
    // The two period lists have fixed widths. 수당 and 공제 share the rest 3:2.
    lists->addWidget(listBox(p, QStringLiteral("근로시간"), clbWorkT));
    lists->addWidget(listBox(p, QStringLiteral("휴게시간"), clbRestT));
    lists->addWidget(listBox(p, QStringLiteral("수당"), clbSudangt), 3);
    lists->addWidget(listBox(p, QStringLiteral("공제"), clbGongt), 2);
    // All four lists get the same fixed height so they line up across the row.
    for (TCheckListBox* l : {clbWorkT, clbRestT, clbSudangt, clbGongt}) l->setFixedHeight(104);
    // Each hint joins its two texts, takes the given object name and is coloured so it stands
    // apart from the field labels.
    auto hint = [&](const char* name, const QString& a, const QString& b) {
        auto* h = new QLabel(a + b, p);
        h->setObjectName(QLatin1String(name));
        h->setStyleSheet(QStringLiteral("color: #1c4587;"));
        return h;
    };
    QLabel* hintTime = hint("lblHintTime", QStringLiteral("※근로/휴게시간 항목설정은 "),
                            QStringLiteral("설정 -> 근무시간 설정 에서 작업하시기 바랍니다."));
    QLabel* hintPay = hint("lblHintPay", QStringLiteral("※수당/공제설정은 "),
                           QStringLiteral("설정 -> 회사급여 설정 에서 작업하시기 바랍니다."));

    clbInsurt = new TCheckListBox(QStringLiteral("clbInsurt"), p);
    clbInsurt->setItems({QStringLiteral("건강보험"), QStringLiteral("국민연금"), QStringLiteral("장기요양"),
                         QStringLiteral("고용보험")});
    // The four insurances and the two taxes are laid out across, each list two lines high.
    across(clbInsurt, 2);
    clbTaxt = new TCheckListBox(QStringLiteral("clbTaxt"), p);
    clbTaxt->setItems({QStringLiteral("소득세"), QStringLiteral("지방소득세")});
    across(clbTaxt, 2);
    cbbu = new QComboBox(p);
    cbbu->setObjectName(QStringLiteral("cbbu"));
    // Entries read 1 to 11, so the entry at index i reads i + 1.
    for (int i = 1; i <= 11; ++i) cbbu->addItem(QString::number(i));
    auto* insur = new QHBoxLayout;
    // The insurance, tax and dependant boxes share the row 3:2:1.
    insur->addWidget(listBox(p, QStringLiteral("4대보험"), clbInsurt), 3);
    insur->addWidget(listBox(p, QStringLiteral("세액"), clbTaxt), 2);
    auto* deps = new QGroupBox(QStringLiteral("공제대상가족수"), p);
    auto* depsRow = new QHBoxLayout(deps);
    depsRow->setContentsMargins(6, 2, 6, 4);
    depsRow->addWidget(cbbu);
    depsRow->addWidget(new QLabel(QStringLiteral("명"), deps));
    depsRow->addStretch();
    insur->addWidget(deps, 1);

    btnApp = new QPushButton(QStringLiteral("추가"), p);
    btnApp->setObjectName(QStringLiteral("btnApp"));
    Button3 = new QPushButton(QStringLiteral("저장"), p);
    Button3->setObjectName(QStringLiteral("Button3"));
    btnDel = new QPushButton(QStringLiteral("삭제"), p);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    Button6 = new QPushButton(QStringLiteral("닫기"), p);
    Button6->setObjectName(QStringLiteral("Button6"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The stretch before the buttons pushes them to the right, in the order add, save, delete,
    // close.
    for (QPushButton* b : {btnApp, Button3, btnDel, Button6}) buttons->addWidget(b);

    auto* editLayout = new QVBoxLayout(pnlEdit);
    editLayout->setContentsMargins(0, 0, 0, 0);
    editLayout->setSpacing(3); // the whole form fits the height of a small display
    editLayout->addLayout(top);
    editLayout->addLayout(pay);
    editLayout->addLayout(days);
    editLayout->addLayout(lists);
    editLayout->addWidget(hintTime);
    editLayout->addWidget(hintPay);
    editLayout->addLayout(insur);
    // This stretch keeps the buttons at the bottom when the editor is taller than its content.
    editLayout->addStretch();
    editLayout->addLayout(buttons);

    auto* halves = new QHBoxLayout;
    halves->addWidget(pnlList);
    halves->addSpacing(8);
    // The list panel has a fixed width, so the editor takes the remaining width.
    halves->addWidget(pnlEdit, 1);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setContentsMargins(6, 6, 4, 4);
    formLayout->addLayout(halves, 1);

    // ---- panels, above everything
    pnlCalendar = new TCalendarPanel(form);
    // Both panels are children of form that join no layout. Being created after every other child,
    // they are stacked above the earlier children. The card panel is given the taps data set.
    pnlRfcard = new TRfCardPanel(taps, form);
}
