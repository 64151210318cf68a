// A new member with its first branch: what the sign-up form holds, its checks and the
// statements that look up the id and write (and, after a failure, take back) the two rows.
#pragma once

#include "hcodesql.h"

#include <QString>

// The member part of the sign-up form, as typed.
struct TMemJoinInput {
    QString mid;       // 회원ID
    QString pw1;       // 비밀번호
    QString pw2;       // 비밀번호확인
    QString name;      // 회원명
    QString phone;     // 휴대전화
    QString email;     // E-mail
    THcodeInput branch;
};

// The first failed check: the field to focus, the message and the box's caption ("" for a
// plain information box), or Field::None.
struct TMemJoinCheck {
    enum Field { None, Mid, MidCheck, Pw1, Pw2, Name, Phone, Hcode, Hname, Eno, Rpw, Hman, Tel, Hp };
    Field field = None;
    QString message;
    QString caption;
};

namespace MemJoin {

// The id check before asking the server: a character other than A-Z, a-z, 0-9 (clear the
// field), or fewer than four characters. Field::None when the id may be looked up.
TMemJoinCheck foMidCheck(const QString& mid);

// The checks of "회원가입", in their order. `midChecked`/`enoChecked`: the two checks passed.
TMemJoinCheck foCheck(const TMemJoinInput& in, bool midChecked, bool enoChecked);

// "1" 법인, "0" 개인.
QString fsHchk(bool corporation);

// One row when the id is taken on the central server (asked before login, so through the
// database's lookup rather than the member table).
QString fsFindMidSql(const QString& mid);
// The member row. `date`: the sign-up day YYYYMMDD; `server`: the host that holds its data.
QString fsInsertMemberSql(const TMemJoinInput& in, const QString& date, const QString& server);
// The first branch, in use from now on, shown on the pay slips like a branch the branch screen adds.
QString fsInsertHcodeSql(const TMemJoinInput& in);
// Member and first branch on the member's server, as one text: both rows or neither.
QString fsInsertMemberAndHcodeSql(const TMemJoinInput& in, const QString& date, const QString& server);

} // namespace MemJoin
