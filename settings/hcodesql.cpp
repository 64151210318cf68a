/*
 * Validates a branch form and builds the SQL that reads, adds, edits and stops branches in
 * inhcode. Typed values go through q, which trims and quotes them, while mid and the stored hcode
 * are quoted as given. Dates are stored without separators (fsDateStore) and shown with hyphens
 * (fsDateShow). Branch codes are trimmed and upper-cased (fsHcodeKey).
 */
#include "hcodesql.h"

#include "dates.h"
#include "sqlquote.h"
#include "text.h"

#include <QStringList>

namespace HcodeSql {

namespace {

bool blank(const QString& s) { return fsTrim(s).isEmpty(); }

QString q(const QString& s) { return fsSqlQuote(fsTrim(s)); }

// An optional date: blank passes, anything else must be a date.
bool dateOk(const QString& s) { return blank(s) || fbDateChk(fsTrim(s)); }

} // namespace

// Checks run in a fixed order and return the first failing field with its message, or a default
// result when all pass; the two duplicate-check flags matter only when adding.
THcodeCheck foCheck(const THcodeInput& in, bool adding, bool hcodeChecked, bool enoChecked) {
    using F = THcodeCheck::Field;
    if (adding && !hcodeChecked) return {F::Hcode, QStringLiteral("중복체크 작업을 하세요.")};
    if (blank(in.hname)) return {F::Hname, QStringLiteral("지점명을 입력하세요.")};
    if (adding && !enoChecked) return {F::Eno, QStringLiteral("사업자번호 중복체크 작업을 하세요.")};
    // A branch's password is stored as a hash and cannot be shown: an edit that leaves both
    // fields empty keeps it (the database keeps the hash when an empty value is written).
    const bool keepPassword = !adding && blank(in.rpw) && blank(in.rpwCheck);
    if (!keepPassword && blank(in.rpw)) return {F::Rpw, QStringLiteral("지점PW를 입력하세요.")};
    if (!keepPassword && fsTrim(in.rpw) != fsTrim(in.rpwCheck))
        return {F::Rpw, QStringLiteral("지점PW 와 지점PW 확인이 다릅니다. 비밀번호를 확인하세요.")};
    const QString eno = fsTrim(in.eno);
    QString enoDigits = eno;
    enoDigits.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    // The trimmed text keeps its hyphens: fewer than 12 characters, or nothing but hyphens and
    // spaces, fails.
    if (eno.isEmpty() || enoDigits.isEmpty() || eno.size() < 12)
        return {F::Eno, QStringLiteral("사업자번호를 정확하게 입력하세요.")};
    if (blank(in.hman)) return {F::Hman, QStringLiteral("담당자를 입력하세요.")};
    if (blank(in.tel)) return {F::Tel, QStringLiteral("전화번호를 입력하세요.")};
    if (blank(in.hp)) return {F::Hp, QStringLiteral("휴대폰을 입력하세요.")};
    if (!dateOk(in.idate)) return {F::Idate, QStringLiteral("개업일을 정확하게 입력하세요.")};
    if (!dateOk(in.odate)) return {F::Odate, QStringLiteral("폐업일을 정확하게 입력하세요.")};
    return {};
}

QString fsDateShow(const QString& stored) {
    // Only an eight-character stored value is split as 4-2-2 (abcdefgh gives abcd-ef-gh); anything
    // else is shown unchanged.
    if (stored.size() != 8) return stored;
    return stored.left(4) + QLatin1Char('-') + stored.mid(4, 2) + QLatin1Char('-') + stored.mid(6, 2);
}

QString fsDateStore(const QString& typed) {
    QString s = fsTrim(typed);
    // Drops hyphens and dots, so a date typed with either separator is stored without separators.
    return s.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
}

QString fsHcodeKey(const QString& typed) { return fsTrim(typed).toUpper(); }

bool fbHcodeKey(QChar ch) {
    const char16_t c = ch.unicode();
    // Backspace passes too; otherwise only ASCII letters and digits are allowed.
    return c == u'\b' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

QString fsOpenSql(const QString& mid, const QString& hcode) {
    return QStringLiteral("select * from inhcode where mid = %1 and hcode = %2").arg(fsSqlQuote(mid), fsSqlQuote(hcode));
}

QString fsFindHcodeSql(const QString& mid, const QString& hcode) {
    // The typed code is normalised with fsHcodeKey, so a lower-case or padded entry finds the
    // stored upper-case code.
    return QStringLiteral("select mid, hcode from inhcode where mid = %1 and hcode = %2").arg(fsSqlQuote(mid), q(fsHcodeKey(hcode)));
}

QString fsFindEnoSql(const QString& eno) {
    // Other members' branches are out of a member's sight: the database answers whether any
    // branch in use holds the number, and nothing more.
    return QStringLiteral("select 1 as used from orv_eno_used(%1)").arg(q(eno));
}

QString fsInsertSql(const QString& mid, const THcodeInput& in) {
    // Twenty values in the same order as the twenty columns below; a new row gets the current time
    // and status '1'.
    const QStringList values{
        fsSqlQuote(mid),        q(fsHcodeKey(in.hcode)), q(in.hname),  q(in.hchk),   q(in.zip),
        q(in.addr1),            q(in.addr2),             q(in.hman),   q(in.tel),    q(fsDateStore(in.idate)),
        q(fsDateStore(in.odate)), q(in.eno),             q(in.hp),     q(in.item),   q(in.status),
        q(in.owner),            q(in.rpw),               QStringLiteral("current_timestamp"),
        QStringLiteral("'1'"),  q(in.hversion)};
    return QStringLiteral("insert into inhcode (mid, hcode, hname, hchk, hzipcode, haddr1, haddr2, hman, htel, "
                          "hinal, honal, hno, hphone, hitem, hstatus, howner, hupw, hregtime, status, hversion) "
                          "values (%1)")
        .arg(values.join(QStringLiteral(", ")));
}

QString fsUpdateSql(const QString& mid, const QString& hcode, const THcodeInput& in) {
    // mid and hcode are not among the columns, so an edit cannot move the row to another key; hupw
    // is written even when blank, the case foCheck lets through to keep the password.
    const QList<QPair<const char*, QString>> sets{
        {"hname", in.hname}, {"hchk", in.hchk},   {"hzipcode", in.zip},   {"haddr1", in.addr1},
        {"haddr2", in.addr2}, {"hman", in.hman},  {"htel", in.tel},       {"hinal", fsDateStore(in.idate)},
        {"honal", fsDateStore(in.odate)},         {"hno", in.eno},        {"hphone", in.hp},
        {"hitem", in.item},  {"hstatus", in.status}, {"howner", in.owner}, {"hupw", in.rpw},
        {"hversion", in.hversion}};
    QStringList parts;
    for (const auto& [column, value] : sets) parts << QLatin1String(column) + QStringLiteral(" = ") + q(value);
    return QStringLiteral("update inhcode set %1 where mid = %2 and hcode = %3")
        .arg(parts.join(QStringLiteral(", ")), fsSqlQuote(mid), fsSqlQuote(hcode));
}

QString fsStopSql(const QString& mid, const QString& hcode) {
    // A stopped branch keeps its row: status becomes '0' and hregtime is stamped, instead of the
    // row being deleted.
    return QStringLiteral("update inhcode set status = '0', hregtime = current_timestamp where mid = %1 and hcode = %2")
        .arg(fsSqlQuote(mid), fsSqlQuote(hcode));
}

} // namespace HcodeSql
