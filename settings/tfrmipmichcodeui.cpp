// The controls of "지점정보" and their places.
#include "tfrmipmichcode.h"

#include "controls.h"
#include "formfields.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The width of an ordinary field of the form.
constexpr int kField = 160;

// Builds a titled box with two radio buttons side by side and hands them back through the
// reference parameters. No button is checked here, so the form shows neither choice until one is
// set.
QGroupBox* radios(QWidget* parent, const char* name, const QString& title, QRadioButton*& first,
                  const QString& firstText, QRadioButton*& second, const QString& secondText) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    auto* h = new QHBoxLayout(g);
    first = new QRadioButton(firstText, g);
    second = new QRadioButton(secondText, g);
    h->addWidget(first);
    h->addWidget(second);
    // The group belongs to the box and is destroyed with it. A QButtonGroup is exclusive by
    // default, so checking one button of the pair unchecks the other.
    auto* group = new QButtonGroup(g);
    group->addButton(first);
    group->addButton(second);
    return g;
}

} // namespace

// Builds three parts: the password bar Panel35, the detail grid pnlDetail under it, and the
// floating calendar panel pnlDate. Every control pointer of the form is first set here, so this
// must run before anything uses them.
void TfrmIpmIcHcode::buildUi() {
    auto* body = new QVBoxLayout(this);
    // No outer margin, so the panels reach the form's edges.
    body->setContentsMargins(0, 0, 0, 0);

    Panel35 = new QFrame(this);
    Panel35->setObjectName(QStringLiteral("Panel35"));
    Panel35->setFrameShape(QFrame::StyledPanel);
    edtSPW = foPasswordEdit(Panel35, "edtSPW", 10, 120);
    btnLogin = foButton(QStringLiteral("로그인"), QStringLiteral("btnLogin"), Panel35);
    btnSClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnSClose"), Panel35);
    auto* bar = new QHBoxLayout(Panel35);
    bar->addWidget(new QLabel(QStringLiteral("관리자 비밀번호"), Panel35));
    bar->addWidget(edtSPW);
    bar->addWidget(btnLogin);
    bar->addWidget(btnSClose);
    bar->addStretch();
    body->addWidget(Panel35);

    pnlDetail = new QFrame(this);
    pnlDetail->setObjectName(QStringLiteral("pnlDetail"));
    QWidget* p = pnlDetail;
    edtHcode = foEdit(p, "edtHcode", 20, kField);
    // The pattern allows any run of Latin letters and digits, including none. For example "Ab12"
    // is accepted, while the dash in "A-1" is refused as it is typed.
    edtHcode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), edtHcode));
    // The form's eventFilter sees the id field's events before the field handles them.
    edtHcode->installEventFilter(this);
    // The id is Latin letters and digits: no Korean composition in this field.
    edtHcode->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
    edtHname = foEdit(p, "edtHname", 20, kField);
    edtRpw = foPasswordEdit(p, "edtRpw", 20, kField);
    edtRpwCheck = foPasswordEdit(p, "edtRpwCheck", 20, kField);
    edtEno = foEdit(p, "edtEno", 12, 120);
    // The mask takes ten digits in groups of 3, 2 and 5, with the dashes fixed and blanks shown as
    // "_". Typing 1234567890 shows 123-45-67890, which is 12 characters, the length given to the
    // field.
    edtEno->setInputMask(QStringLiteral("000-00-00000;_"));
    edtOwner = foEdit(p, "edtOwner", 15, kField);
    edtItem = foEdit(p, "edtItem", 15, kField);
    edtStatus = foEdit(p, "edtStatus", 15, kField);
    edtTel = foEdit(p, "edtTel", 13, kField);
    edtHman = foEdit(p, "edtHman", 20, kField);
    edtIdate = foEdit(p, "edtIdate", 10, 100);
    edtHp = foEdit(p, "edtHp", 13, kField);
    edtOdate = foEdit(p, "edtOdate", 10, 100);
    edtzip = foEdit(p, "edtzip", 7, 70);
    edtAddr1 = foEdit(p, "edtAddr1", 100, 420);
    edtAddr2 = foEdit(p, "edtAddr2", 100, 420);
    // There are two "중복체크" buttons: btnCheck goes beside the branch id and btnCheckNo beside the
    // business number, as the grid rows below place them.
    btnCheck = foButton(QStringLiteral("중복체크"), QStringLiteral("btnCheck"), p);
    btnCheckNo = foButton(QStringLiteral("중복체크"), QStringLiteral("btnCheckNo"), p);
    // Sphcode sits in the address row, and sbtnIn and sbtnOut sit beside the opening and closing
    // date fields.
    Sphcode = foDots(p, "Sphcode");
    sbtnIn = foDots(p, "sbtnIn");
    sbtnOut = foDots(p, "sbtnOut");
    // Each call fills two radio pointers: rbCorp/rbPerson for 법인/개인, and rbShow/rbHide for 시간표기.
    rgGubun = radios(p, "rgGubun", QStringLiteral("구    분"), rbCorp, QStringLiteral("법인"), rbPerson,
                     QStringLiteral("개인"));
    rgVersion = radios(p, "rgVersion", QStringLiteral("시간표기"), rbShow, QStringLiteral("표기"), rbHide,
                       QStringLiteral("미표기"));
    btnSave = foButton(QStringLiteral("저장"), QStringLiteral("btnSave"), p);
    btnStop = foButton(QStringLiteral("사용중지"), QStringLiteral("btnStop"), p);
    btnClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnClose"), p);

    auto* grid = new QGridLayout(p);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // Each label is parented to the detail panel, which owns it once the grid places it.
    auto label = [p](const QString& t) { return new QLabel(t, p); };
    // r advances only after the cell in column 3, so each grid row holds two label/field pairs:
    // columns 0–1 and 2–3.
    int r = 0;
    grid->addWidget(label(QStringLiteral("지점 ID")), r, 0);
    grid->addWidget(foRow(p, {edtHcode, btnCheck}), r, 1);
    grid->addWidget(label(QStringLiteral("지 점 명")), r, 2);
    grid->addWidget(edtHname, r++, 3);
    grid->addWidget(label(QStringLiteral("지점 PW")), r, 0);
    grid->addWidget(edtRpw, r, 1);
    grid->addWidget(label(QStringLiteral("지점 PW확인")), r, 2);
    grid->addWidget(edtRpwCheck, r++, 3);
    grid->addWidget(label(QStringLiteral("사업자번호")), r, 0);
    grid->addWidget(foRow(p, {edtEno, btnCheckNo, label(QStringLiteral("- 없이 숫자만"))}), r, 1);
    grid->addWidget(label(QStringLiteral("대표자명")), r, 2);
    grid->addWidget(edtOwner, r++, 3);
    grid->addWidget(label(QStringLiteral("업    종")), r, 0);
    grid->addWidget(edtItem, r, 1);
    grid->addWidget(label(QStringLiteral("업    태")), r, 2);
    grid->addWidget(edtStatus, r++, 3);
    grid->addWidget(label(QStringLiteral("전화번호")), r, 0);
    grid->addWidget(edtTel, r, 1);
    grid->addWidget(label(QStringLiteral("담당자명")), r, 2);
    grid->addWidget(edtHman, r++, 3);
    grid->addWidget(label(QStringLiteral("개 업 일")), r, 0);
    grid->addWidget(foRow(p, {edtIdate, sbtnIn}), r, 1);
    grid->addWidget(label(QStringLiteral("휴 대 폰")), r, 2);
    grid->addWidget(edtHp, r++, 3);
    grid->addWidget(label(QStringLiteral("폐 업 일")), r, 0);
    // The closing-date row fills only the left pair; its right half stays empty.
    grid->addWidget(foRow(p, {edtOdate, sbtnOut}), r++, 1);
    grid->addWidget(label(QStringLiteral("주    소")), r, 0);
    // The address spans columns 1 to 3. The second address line goes under it on the next row,
    // with no label of its own.
    grid->addWidget(foRow(p, {edtzip, Sphcode, edtAddr1}), r++, 1, 1, 3);
    grid->addWidget(edtAddr2, r++, 1, 1, 3);
    grid->addWidget(rgGubun, r, 0, 1, 2);
    grid->addWidget(rgVersion, r++, 2, 1, 2);
    // This note sits under rgVersion in the right half only, since it explains that choice.
    grid->addWidget(label(QStringLiteral("* 직원용 앱에서 출퇴근 시간기록의 노출 여부")), r++, 2, 1, 2);
    // The buttons span all four columns and are pushed to the right edge.
    grid->addWidget(foRow(p, {btnSave, btnStop, btnClose}), r++, 0, 1, 4, Qt::AlignRight);
    body->addWidget(pnlDetail);
    // The stretch keeps both panels at the top when the form is taller than they need.
    body->addStretch();

    // Floats over the detail panel, above the date button that opened it.
    pnlDate = new QFrame(this);
    // Only the form is its parent and it is never added to body, so no layout moves it and it can
    // overlap other controls. Auto-fill keeps the controls under it from showing through.
    pnlDate->setObjectName(QStringLiteral("pnlDate"));
    pnlDate->setFrameShape(QFrame::Box);
    pnlDate->setAutoFillBackground(true);
    calDate = new QCalendarWidget(pnlDate);
    calDate->setObjectName(QStringLiteral("calDate"));
    btnDateSelect = foButton(QStringLiteral("선택"), QStringLiteral("btnDateSelect"), pnlDate);
    btnDateClose = foButton(QStringLiteral("닫기"), QStringLiteral("btnDateClose"), pnlDate);
    auto* d = new QVBoxLayout(pnlDate);
    d->addWidget(calDate);
    d->addWidget(foRow(pnlDate, {btnDateSelect, btnDateClose}));
    // With no layout sizing it, adjustSize gives it its own size now. It stays hidden until a date
    // button shows it.
    pnlDate->adjustSize();
    pnlDate->hide();
}
