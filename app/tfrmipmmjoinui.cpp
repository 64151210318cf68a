// The controls of "회원가입" and their places: three pages on top of each other.
#include "tfrmipmmjoin.h"

#include "controls.h"
#include "formfields.h"
#include "keepuppercase.h"
#include "memjointerms.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The width of an ordinary field of the form.
constexpr int kField = 150;

// Each helper sets the object name to the member's name, so that name is the one the widget tree
// shows.
QCheckBox* check(QWidget* parent, const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// The agreement texts can be scrolled and selected but not edited.
QPlainTextEdit* terms(QWidget* parent, const char* name, const QString& text) {
    auto* t = new QPlainTextEdit(text, parent);
    t->setObjectName(QLatin1String(name));
    t->setReadOnly(true);
    return t;
}

QFrame* page(QWidget* parent, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    return f;
}

// Bold version of the label's own default font, so the size follows the application font.
QLabel* heading(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// A QStackedLayout on the dialog shows one page at a time, and showPage switches between them. The
// pages are added in the order 1, 2, 3.
void TfrmIpmMjoin::buildUi() {
    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(12, 12, 12, 12);

    // Page 1
    pnlMain1 = page(this, "pnlMain1");
    memService = terms(pnlMain1, "memService", MemJoinTerms::fsServiceTerms());
    memPrivacy = terms(pnlMain1, "memPrivacy", MemJoinTerms::fsPrivacyPolicy());
    chkService = check(pnlMain1, "chkService", QStringLiteral(" 서비스 이용약관에 동의합니다."));
    chkPrivacy = check(pnlMain1, "chkPrivacy", QStringLiteral(" 개인정보 처리방침에 동의합니다."));
    chkAll = check(pnlMain1, "chkAll", QStringLiteral("전체 동의 체크"));
    btnAgree = foButton(QStringLiteral("예. 동의합니다."), QStringLiteral("btnAgree"), pnlMain1);
    btnDisagree = foButton(QStringLiteral("아니오. 동의하지않습니다."), QStringLiteral("btnDisagree"), pnlMain1);
    auto* v1 = new QVBoxLayout(pnlMain1);
    v1->addWidget(heading(pnlMain1, QStringLiteral("위의 서비스 이용약관/개인정보 처리방침에 동의 하십니까?")));
    v1->addWidget(heading(pnlMain1, QStringLiteral("<서비스 이용약관>")));
    // Both texts have stretch factor 1, so they share the spare height equally.
    v1->addWidget(memService, 1);
    v1->addWidget(chkService);
    v1->addWidget(heading(pnlMain1, QStringLiteral("<개인정보 처리방침>")));
    v1->addWidget(memPrivacy, 1);
    v1->addWidget(chkPrivacy);
    v1->addWidget(chkAll);
    v1->addWidget(foRow(pnlMain1, {btnAgree, btnDisagree}, true));
    m_pages->addWidget(pnlMain1);

    // Page 2
    pnlMain2 = page(this, "pnlMain2");
    memMember = terms(pnlMain2, "memMember", MemJoinTerms::fsMemberTerms());
    chkConfirm = check(pnlMain2, "chkConfirm", QStringLiteral("본 내용을 확인 후 회원가입 합니다."));
    btnNext = foButton(QStringLiteral("회원가입"), QStringLiteral("btnNext"), pnlMain2);
    btnCancel2 = foButton(QStringLiteral("가입취소"), QStringLiteral("btnCancel2"), pnlMain2);
    auto* v2 = new QVBoxLayout(pnlMain2);
    v2->addWidget(heading(pnlMain2, QStringLiteral("<회원서비스약관>")));
    v2->addWidget(memMember, 1);
    v2->addWidget(chkConfirm);
    v2->addWidget(foRow(pnlMain2, {btnNext, btnCancel2}, true));
    m_pages->addWidget(pnlMain2);

    // Page 3
    QFrame* p = pnlMain3 = page(this, "pnlMain3");
    edtMid = foEdit(p, "edtMid", 10, kField);
    // Input-method hints only ask an input method for Latin capitals; keepUpperCase enforces the
    // case on the text itself.
    edtMid->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
    keepUpperCase(edtMid);
    btnMidChk = foButton(QStringLiteral("사용여부확인"), QStringLiteral("btnMidChk"), p);
    edtMpw1 = foPasswordEdit(p, "edtMpw1", 10, kField);
    edtMpw2 = foPasswordEdit(p, "edtMpw2", 10, kField);
    Edit1 = foEdit(p, "Edit1", 20, kField);
    Edit3 = foEdit(p, "Edit3", 13, kField);
    Edit3->setPlaceholderText(QStringLiteral("숫자만 입력"));
    Edit3->setToolTip(QStringLiteral("숫자만 입력"));
    Edit4 = foEdit(p, "Edit4", 40, 250);
    edtHcode = foEdit(p, "edtHcode", 20, kField);
    // Accepts ASCII letters and digits of any length, including none. Example: in "A1-B" the dash
    // is refused.
    edtHcode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), edtHcode));
    edtHcode->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText);
    keepUpperCase(edtHcode);
    edtHname = foEdit(p, "edtHname", 20, kField);
    edtRpw = foPasswordEdit(p, "edtRpw", 20, kField);
    edtRpwCheck = foPasswordEdit(p, "edtRpwCheck", 20, kField);
    edtEno = foEdit(p, "edtEno", 12, 100);
    // Three, two and five digits with underscores for blanks. text() returns the dashes and the
    // entered digits without the blanks.
    edtEno->setInputMask(QStringLiteral("000-00-00000;_"));
    btnCheckNo = foButton(QStringLiteral("중복체크"), QStringLiteral("btnCheckNo"), p);
    edtOwner = foEdit(p, "edtOwner", 15, kField);
    edtItem = foEdit(p, "edtItem", 15, kField);
    edtStatus = foEdit(p, "edtStatus", 15, kField);
    edtTel = foEdit(p, "edtTel", 13, kField);
    edtHman = foEdit(p, "edtHman", 20, kField);
    edtIdate = foEdit(p, "edtIdate", 10, 100);
    // The opening date can be set only through the calendar panel.
    edtIdate->setReadOnly(true);
    sbtnIn = foDots(p, "sbtnIn");
    edtHp = foEdit(p, "edtHp", 13, kField);
    edtzip = foEdit(p, "edtzip", 7, 70);
    // The postal code and first address line are filled only by pZipResult.
    edtzip->setReadOnly(true);
    Sphcode = foDots(p, "Sphcode");
    edtAddr1 = foEdit(p, "edtAddr1", 100, 380);
    edtAddr2 = foEdit(p, "edtAddr2", 100, 380);
    rgGubun = new QGroupBox(QStringLiteral("구    분"), p);
    rgGubun->setObjectName(QStringLiteral("rgGubun"));
    rbCorp = new QRadioButton(QStringLiteral("법인"), rgGubun);
    rbPerson = new QRadioButton(QStringLiteral("개인"), rgGubun);
    // Corporate is preselected, and the button group keeps exactly one of the pair checked.
    rbCorp->setChecked(true);
    auto* gh = new QHBoxLayout(rgGubun);
    gh->addWidget(rbCorp);
    gh->addWidget(rbPerson);
    gh->addStretch();
    auto* group = new QButtonGroup(rgGubun);
    group->addButton(rbCorp);
    group->addButton(rbPerson);
    btnPrev = foButton(QStringLiteral("<< 이 전"), QStringLiteral("btnPrev"), p);
    btnJoin = foButton(QStringLiteral("회원가입"), QStringLiteral("btnJoin"), p);
    btnCancel = foButton(QStringLiteral("가입취소"), QStringLiteral("btnCancel"), p);

    auto* v3 = new QVBoxLayout(p);
    v3->addWidget(heading(p, QStringLiteral(" ※ ID와 비밀번호는 4 ~ 10자리까지 영문과 숫자만 가능합니다. ")));
    // Columns 0 and 2 hold labels and columns 1 and 3 hold fields; the wide rows span columns 1 to
    // 3.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    auto label = [p](const QString& t) { return new QLabel(t, p); };
    int r = 0;
    grid->addWidget(label(QStringLiteral("회원ID ")), r, 0);
    // The r++ in the last cell of each row moves to the next grid row.
    grid->addWidget(foRow(p, {edtMid, btnMidChk}), r++, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("비밀번호 ")), r, 0);
    grid->addWidget(edtMpw1, r, 1);
    grid->addWidget(label(QStringLiteral("비밀번호확인 ")), r, 2);
    grid->addWidget(edtMpw2, r++, 3);
    grid->addWidget(label(QStringLiteral("회원명 ")), r, 0);
    grid->addWidget(Edit1, r, 1);
    grid->addWidget(label(QStringLiteral("휴대전화 ")), r, 2);
    grid->addWidget(Edit3, r++, 3);
    grid->addWidget(label(QStringLiteral("E-mail ")), r, 0);
    grid->addWidget(foRow(p, {Edit4}), r++, 1, 1, 3);
    // A horizontal rule separates the member's fields from the branch's fields.
    auto* line = new QFrame(p);
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, r++, 0, 1, 4);
    grid->addWidget(label(QStringLiteral("지점 ID")), r, 0);
    grid->addWidget(edtHcode, r, 1);
    grid->addWidget(label(QStringLiteral("지 점 명")), r, 2);
    grid->addWidget(edtHname, r++, 3);
    grid->addWidget(label(QStringLiteral("지점 PW")), r, 0);
    grid->addWidget(edtRpw, r, 1);
    grid->addWidget(label(QStringLiteral("지점 PW확인")), r, 2);
    grid->addWidget(edtRpwCheck, r++, 3);
    grid->addWidget(label(QStringLiteral("사업자번호")), r, 0);
    grid->addWidget(foRow(p, {edtEno, btnCheckNo}), r, 1);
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
    grid->addWidget(label(QStringLiteral("주    소")), r, 0);
    grid->addWidget(foRow(p, {edtzip, Sphcode, edtAddr1}), r++, 1, 1, 3);
    grid->addWidget(edtAddr2, r++, 1, 1, 3);
    grid->addWidget(rgGubun, r++, 0, 1, 4);
    v3->addLayout(grid);
    v3->addStretch();
    v3->addWidget(foRow(p, {btnPrev, btnJoin, btnCancel}, true));
    m_pages->addWidget(pnlMain3);

    // Floats over page 3, at the date button that opened it.
    pnlDate = new QFrame(pnlMain3);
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
    // Given a size before it is hidden; sbtnInClick sizes it again before placing it.
    pnlDate->adjustSize();
    pnlDate->hide();
}
