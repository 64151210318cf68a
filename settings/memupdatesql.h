// The member's own row (inmember on the member's server): reading it, the checks before it is
// changed, and the update.
#pragma once

#include <QString>

// What the member-information screen holds, as typed.
struct TMemberInput {
    QString ename;    // 회 사 명
    QString mid;      // 회원 ID (shown, never changed)
    QString rpw;      // 관리자 PW
    QString rpwCheck; // 관리자PW확인
    QString phone;    // 휴 대 폰
};

// The first failed check: the field to focus and the message, or Field::None.
struct TMemberCheck {
    enum Field { None, Ename, Mid, Rpw, RpwCheck, Phone };
    Field field = None;
    QString message;
};

namespace MemUpdateSql {

// The six checks, in order: name, member id, password, confirmation, the two passwords equal
// (both trimmed), phone. Blank means nothing left after trimming.
TMemberCheck foCheck(const TMemberInput& aoInput);

QString fsOpenSql(const QString& asMid);
// Name, password and phone are written trimmed.
QString fsUpdateSql(const QString& asMid, const TMemberInput& aoInput);

} // namespace MemUpdateSql
