/*
 * Validates the sign-up form and builds the SQL text that looks up a member id and inserts the
 * member and first-branch rows. foMidCheck and foCheck return only the first failing check, as
 * field, message and caption. They return an empty result when everything passes. Every typed
 * value reaches SQL through fsSqlQuote. The q helper also trims it, except the member password,
 * the date, the server and hchk, which are quoted as given.
 */
#include "memjoin.h"

#include "sqlquote.h"
#include "text.h"

#include <QStringList>

namespace MemJoin {

namespace {

// Whitespace-only input counts as blank.
bool blank(const QString& s) { return fsTrim(s).isEmpty(); }

QString q(const QString& s) { return fsSqlQuote(fsTrim(s)); }

const QString kInputError = QStringLiteral("입력오류");

bool latinOrDigit(QChar ch) {
    const char16_t c = ch.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

// Each character is tested as typed, so an id holding a space fails as a character error before
// its length is checked. An empty id passes the loop and then fails on length: 0 ≤ 3. "ab12"
// passes.
TMemJoinCheck foMidCheck(const QString& mid) {
    using F = TMemJoinCheck::Field;
    // Korean letters count as letters to Unicode, so the ranges are spelled out.
    for (QChar ch : mid)
        if (!latinOrDigit(ch)) return {F::Mid, QStringLiteral("ID는 영문과 숫자만 가능합니다."), kInputError};
    if (fsTrim(mid).size() <= 3)
        return {F::Mid, QStringLiteral("회원ID는 4자리이상 입력해야 합니다."), QStringLiteral("자릿수 오류")};
    return {};
}

// The checks run in a fixed order and stop at the first failure. The id and branch-number checks
// must have passed earlier.
TMemJoinCheck foCheck(const TMemJoinInput& in, bool midChecked, bool enoChecked) {
    using F = TMemJoinCheck::Field;
    const QString memberPw = QStringLiteral("회원(관리자) 비밀번호를 입력하세요.");
    if (blank(in.mid)) return {F::Mid, QStringLiteral("회원ID를 입력해 주세요."), kInputError};
    // MidCheck and most branch checks carry no caption, so they are shown as plain information
    // boxes.
    if (!midChecked) return {F::MidCheck, QStringLiteral("회원ID 사용여부확인버튼을 클릭하여 주세요 "), {}};
    if (blank(in.pw1) || blank(in.pw2)) return {F::Pw1, memberPw, kInputError};
    // The fields' own checks run when the focus leaves them, but a click on "회원가입" can come
    // first: the join runs them again.
    if (fsTrim(in.pw1).size() < 4)
        return {F::Pw1, QStringLiteral("회원 비밀번호는 4자리이상 입력해야 합니다."), QStringLiteral("자릿수 오류")};
    if (in.pw2 != in.pw1) return {F::Pw2, QStringLiteral("회원 비밀번호가 맞지않습니다."), QStringLiteral("비밀번호 오류")};
    if (blank(in.name)) return {F::Name, QStringLiteral("회원명을 입력하세요."), kInputError};
    if (blank(in.phone)) return {F::Phone, QStringLiteral("회원 휴대폰번호를 입력하세요."), kInputError};
    const THcodeInput& b = in.branch;
    if (blank(b.hcode)) return {F::Hcode, QStringLiteral("지점 ID를 입력하세요."), kInputError};
    if (blank(b.hname)) return {F::Hname, QStringLiteral("지점명을 입력하세요."), {}};
    if (!enoChecked) return {F::Eno, QStringLiteral("사업자번호 중복체크 작업을 하세요."), {}};
    if (blank(b.rpw) || blank(b.rpwCheck)) return {F::Rpw, QStringLiteral("지점PW를 입력하세요."), {}};
    // Unlike the member password, the two branch passwords are compared trimmed.
    if (fsTrim(b.rpw) != fsTrim(b.rpwCheck))
        return {F::Rpw, QStringLiteral("지점PW 와 지점PW 확인이 다릅니다. 비밀번호를 확인하세요."), {}};
    const QString eno = fsTrim(b.eno);
    QString digits = eno;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    // The business number must be at least 12 characters after trimming its ends, hyphens and
    // inner spaces included. It must also hold something besides hyphens and spaces.
    // "123-45-67890" (12) passes, and "1234567890" (10) fails.
    if (digits.isEmpty() || eno.size() < 12) return {F::Eno, QStringLiteral("사업자번호를 정확하게 입력하세요."), {}};
    if (blank(b.hman)) return {F::Hman, QStringLiteral("담당자를 입력하세요."), {}};
    if (blank(b.tel)) return {F::Tel, QStringLiteral("전화번호를 입력하세요."), {}};
    if (blank(b.hp)) return {F::Hp, QStringLiteral("휴대폰을 입력하세요."), {}};
    return {};
}

// True gives "1" and false gives "0".
QString fsHchk(bool corporation) { return corporation ? QStringLiteral("1") : QStringLiteral("0"); }

QString fsFindMidSql(const QString& mid) { return QStringLiteral("select inmid from orv_mid_taken(%1)").arg(q(mid)); }

// ininal takes the given date and iniregtime the server's clock. inbigo1 takes the branch's hchk.
QString fsInsertMemberSql(const TMemJoinInput& in, const QString& date, const QString& server) {
    // The member password is kept exactly as typed; everything else trimmed.
    const QStringList values{q(in.mid),       q(in.name),  fsSqlQuote(in.pw1),
                             q(in.phone),     q(in.email), fsSqlQuote(date),
                             QStringLiteral("current_timestamp"), fsSqlQuote(server), fsSqlQuote(in.branch.hchk)};
    return QStringLiteral("insert into inmember (inmid, inname, inrpw, inphone, inemail, ininal, iniregtime, inserver, "
                          "inbigo1) values (%1)")
        .arg(values.join(QStringLiteral(", ")));
}

// The branch code passes through fsHcodeKey and the opening date through fsDateStore before
// quoting. status is always '1', hregtime is the server's clock, and hmail reuses the member's
// email.
QString fsInsertHcodeSql(const TMemJoinInput& in) {
    const THcodeInput& b = in.branch;
    const QStringList values{q(in.mid),       q(HcodeSql::fsHcodeKey(b.hcode)), q(b.hname),   q(b.hchk),
                             q(b.zip),        q(b.addr1),                       q(b.addr2),   q(b.owner),
                             q(b.hman),       q(b.tel),    q(HcodeSql::fsDateStore(b.idate)), q(b.eno),
                             q(b.hp),         q(b.item),   q(b.status),                     q(b.rpw),
                             QStringLiteral("current_timestamp"), QStringLiteral("'1'"),    q(in.email),
                             q(b.hversion)};
    return QStringLiteral("insert into inhcode (mid, hcode, hname, hchk, hzipcode, haddr1, haddr2, howner, hman, htel, "
                          "hinal, hno, hphone, hitem, hstatus, hupw, hregtime, status, hmail, hversion) values (%1)")
        .arg(values.join(QStringLiteral(", ")));
}

QString fsInsertMemberAndHcodeSql(const TMemJoinInput& in, const QString& date, const QString& server) {
    // The member statement comes first, then the branch statement, joined by ";\n" in one string.
    return fsInsertMemberSql(in, date, server) + QStringLiteral(";\n") + fsInsertHcodeSql(in);
}

} // namespace MemJoin
