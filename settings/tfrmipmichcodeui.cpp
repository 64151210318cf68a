// The controls of "지점정보" and their places.
#include "tfrmipmichcode.h"

#include "controls.h"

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

QLineEdit* edit(QWidget* parent, const char* name, int maxLength, int width = 160) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    e->setMinimumWidth(width);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QToolButton* dots(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("..."));
    return b;
}

void masked(QLineEdit* e) { e->setEchoMode(QLineEdit::Password); }

QGroupBox* radios(QWidget* parent, const char* name, const QString& title, QRadioButton*& first,
                  const QString& firstText, QRadioButton*& second, const QString& secondText) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    auto* h = new QHBoxLayout(g);
    first = new QRadioButton(firstText, g);
    second = new QRadioButton(secondText, g);
    h->addWidget(first);
    h->addWidget(second);
    auto* group = new QButtonGroup(g);
    group->addButton(first);
    group->addButton(second);
    return g;
}

} // namespace

void TfrmIpmIcHcode::buildUi() {
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);

    Panel35 = new QFrame(this);
    Panel35->setObjectName(QStringLiteral("Panel35"));
    Panel35->setFrameShape(QFrame::StyledPanel);
    edtSPW = edit(Panel35, "edtSPW", 10, 120);
    masked(edtSPW);
    btnLogin = button(Panel35, "btnLogin", QStringLiteral("로그인"));
    btnSClose = button(Panel35, "btnSClose", QStringLiteral("닫기"));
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
    edtHcode = edit(p, "edtHcode", 20);
    edtHcode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), edtHcode));
    edtHcode->installEventFilter(this);
    // The id is Latin letters and digits: no Korean composition in this field.
    edtHcode->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
    edtHname = edit(p, "edtHname", 20);
    edtRpw = edit(p, "edtRpw", 20);
    edtRpwCheck = edit(p, "edtRpwCheck", 20);
    masked(edtRpw);
    masked(edtRpwCheck);
    edtEno = edit(p, "edtEno", 12, 120);
    edtEno->setInputMask(QStringLiteral("000-00-00000;_"));
    edtOwner = edit(p, "edtOwner", 15);
    edtItem = edit(p, "edtItem", 15);
    edtStatus = edit(p, "edtStatus", 15);
    edtTel = edit(p, "edtTel", 13);
    edtHman = edit(p, "edtHman", 20);
    edtIdate = edit(p, "edtIdate", 10, 100);
    edtHp = edit(p, "edtHp", 13);
    edtOdate = edit(p, "edtOdate", 10, 100);
    edtzip = edit(p, "edtzip", 7, 70);
    edtAddr1 = edit(p, "edtAddr1", 100, 420);
    edtAddr2 = edit(p, "edtAddr2", 100, 420);
    btnCheck = button(p, "btnCheck", QStringLiteral("중복체크"));
    btnCheckNo = button(p, "btnCheckNo", QStringLiteral("중복체크"));
    Sphcode = dots(p, "Sphcode");
    sbtnIn = dots(p, "sbtnIn");
    sbtnOut = dots(p, "sbtnOut");
    rgGubun = radios(p, "rgGubun", QStringLiteral("구    분"), rbCorp, QStringLiteral("법인"), rbPerson,
                     QStringLiteral("개인"));
    rgVersion = radios(p, "rgVersion", QStringLiteral("시간표기"), rbShow, QStringLiteral("표기"), rbHide,
                       QStringLiteral("미표기"));
    btnSave = button(p, "btnSave", QStringLiteral("저장"));
    btnStop = button(p, "btnStop", QStringLiteral("사용중지"));
    btnClose = button(p, "btnClose", QStringLiteral("닫기"));

    auto* grid = new QGridLayout(p);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    auto label = [p](const QString& t) { return new QLabel(t, p); };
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
    grid->addWidget(foRow(p, {edtOdate, sbtnOut}), r++, 1);
    grid->addWidget(label(QStringLiteral("주    소")), r, 0);
    grid->addWidget(foRow(p, {edtzip, Sphcode, edtAddr1}), r++, 1, 1, 3);
    grid->addWidget(edtAddr2, r++, 1, 1, 3);
    grid->addWidget(rgGubun, r, 0, 1, 2);
    grid->addWidget(rgVersion, r++, 2, 1, 2);
    grid->addWidget(label(QStringLiteral("* 직원용 앱에서 출퇴근 시간기록의 노출 여부")), r++, 2, 1, 2);
    grid->addWidget(foRow(p, {btnSave, btnStop, btnClose}), r++, 0, 1, 4, Qt::AlignRight);
    body->addWidget(pnlDetail);
    body->addStretch();

    // Floats over the detail panel, above the date button that opened it.
    pnlDate = new QFrame(this);
    pnlDate->setObjectName(QStringLiteral("pnlDate"));
    pnlDate->setFrameShape(QFrame::Box);
    pnlDate->setAutoFillBackground(true);
    calDate = new QCalendarWidget(pnlDate);
    calDate->setObjectName(QStringLiteral("calDate"));
    btnDateSelect = button(pnlDate, "btnDateSelect", QStringLiteral("선택"));
    btnDateClose = button(pnlDate, "btnDateClose", QStringLiteral("닫기"));
    auto* d = new QVBoxLayout(pnlDate);
    d->addWidget(calDate);
    d->addWidget(foRow(pnlDate, {btnDateSelect, btnDateClose}));
    pnlDate->adjustSize();
    pnlDate->hide();
}
