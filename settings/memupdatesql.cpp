#include "memupdatesql.h"

#include "sqlquote.h"
#include "text.h"

namespace MemUpdateSql {

namespace {

// Blank as stored: the values are written trimmed, so a text of blanks or control characters
// only would store an empty value (an empty password locks every settings screen).
bool blank(const QString& s) { return fsTrim(s).isEmpty(); }

} // namespace

TMemberCheck foCheck(const TMemberInput& aoInput) {
    using F = TMemberCheck::Field;
    if (blank(aoInput.ename)) return {F::Ename, QStringLiteral("회사명을 입력하세요.")};
    if (blank(aoInput.mid)) return {F::Mid, QStringLiteral("회원ID를 입력하세요.")};
    // The password is stored as a hash and cannot be shown: both fields left empty keep it (the
    // database keeps the hash when an empty value is written).
    if (!blank(aoInput.rpw) || !blank(aoInput.rpwCheck)) {
        if (blank(aoInput.rpw)) return {F::Rpw, QStringLiteral("관리자PW을 입력하세요.")};
        if (blank(aoInput.rpwCheck)) return {F::RpwCheck, QStringLiteral("관리자PW확인을 입력하세요.")};
        if (fsTrim(aoInput.rpw) != fsTrim(aoInput.rpwCheck))
            return {F::Rpw, QStringLiteral("관리자PW가 일치하지 않습니다. 정확히 입력하세요.")};
    }
    if (blank(aoInput.phone)) return {F::Phone, QStringLiteral("휴대폰번호를 입력하세요.")};
    return {};
}

QString fsOpenSql(const QString& asMid) {
    return QStringLiteral("select * from inmember where inmid = %1").arg(fsSqlQuote(asMid));
}

QString fsUpdateSql(const QString& asMid, const TMemberInput& aoInput) {
    return QStringLiteral("update inmember set inname = %1, inrpw = %2, inphone = %3 where inmid = %4")
        .arg(fsSqlQuote(fsTrim(aoInput.ename)), fsSqlQuote(fsTrim(aoInput.rpw)), fsSqlQuote(fsTrim(aoInput.phone)),
             fsSqlQuote(asMid));
}

} // namespace MemUpdateSql
