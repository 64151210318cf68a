// The branch row (inhcode on the member's server): what the branch screen holds, the checks
// before it is saved, and the statements that read, check, add, change and stop a branch.
#pragma once

#include <QString>

// What the branch screen holds, as typed.
struct THcodeInput {
    QString hcode;     // 지점 ID
    QString hname;     // 지 점 명
    QString rpw;       // 지점 PW
    QString rpwCheck;  // 지점 PW확인
    QString eno;       // 사업자번호, with its hyphens
    QString owner;     // 대표자명
    QString item;      // 업    종
    QString status;    // 업    태
    QString tel;       // 전화번호
    QString hman;      // 담당자명
    QString idate;     // 개 업 일, as shown (YYYY-MM-DD) or typed
    QString hp;        // 휴 대 폰
    QString odate;     // 폐 업 일
    QString zip;
    QString addr1;
    QString addr2;
    QString hchk = QStringLiteral("1");      // "1" 법인, "0" 개인
    QString hversion = QStringLiteral("1");  // "1" 표기, "0" 미표기
};

// The first failed check: the field to focus and its message, or Field::None.
struct THcodeCheck {
    enum Field { None, Hcode, Hname, Eno, Rpw, Hman, Tel, Hp, Idate, Odate };
    Field field = None;
    QString message;
};

namespace HcodeSql {

// The eleven checks before saving, in their order. `hcodeChecked`/`enoChecked`: the two
// duplicate checks passed (asked for only while adding).
THcodeCheck foCheck(const THcodeInput& in, bool adding, bool hcodeChecked, bool enoChecked);

// A stored date shown as YYYY-MM-DD when it has eight characters, as it is otherwise.
QString fsDateShow(const QString& stored);
// A typed date reduced to what is stored: trimmed, every "-" and "." removed.
QString fsDateStore(const QString& typed);
// A typed branch id as it is kept: trimmed and upper case.
QString fsHcodeKey(const QString& typed);
// The keys the branch id field takes: backspace, digits and the letters A-Z, a-z.
bool fbHcodeKey(QChar ch);

QString fsOpenSql(const QString& mid, const QString& hcode);
// Rows of this member with that branch id (stopped ones too: the id stays taken).
QString fsFindHcodeSql(const QString& mid, const QString& hcode);
// Rows of any member in use (status not "0") with that business number.
QString fsFindEnoSql(const QString& eno);
QString fsInsertSql(const QString& mid, const THcodeInput& in);
QString fsUpdateSql(const QString& mid, const QString& hcode, const THcodeInput& in);
QString fsStopSql(const QString& mid, const QString& hcode);

} // namespace HcodeSql
