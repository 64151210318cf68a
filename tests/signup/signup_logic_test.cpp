// The sign-up's checks: the member id before it is looked up, and the order of the checks of
// "회원가입", each with its message, caption and the field that gets the focus.
#include "memjoin.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using F = TMemJoinCheck::Field;

// The caption shared by the character refusals and by most of the join's blank-field refusals.
const QString kInputError = QStringLiteral("입력오류");

// One id case: the input, the field expected to get the focus, and the message and caption, both
// empty when the id passes.
struct MidCase {
    const char* name;
    QString mid;
    F field;
    QString message;
    QString caption;
};

// Characters are checked before length: "가" is refused for its character, not for being short,
// while an empty id gets the length message. Lower case passes, since upper-casing happens outside
// this check.
TEST(MemJoinMidCheck, RefusesOtherCharactersBeforeLength) {
    const QString chars = QStringLiteral("ID는 영문과 숫자만 가능합니다.");
    const QString shortId = QStringLiteral("회원ID는 4자리이상 입력해야 합니다.");
    const QString digits = QStringLiteral("자릿수 오류");
    const MidCase cases[] = {
        {"three characters", QStringLiteral("AB1"), F::Mid, shortId, digits},
        {"empty", QString(), F::Mid, shortId, digits},
        {"Korean letter", QStringLiteral("AB가12"), F::Mid, chars, kInputError},
        {"Korean and short", QStringLiteral("가"), F::Mid, chars, kInputError},
        {"hyphen", QStringLiteral("AB-12"), F::Mid, chars, kInputError},
        {"inner blank", QStringLiteral("AB 12"), F::Mid, chars, kInputError},
        {"full-width digit", QStringLiteral("AB１2"), F::Mid, chars, kInputError},
        {"four characters", QStringLiteral("AB12"), F::None, QString(), QString()},
        {"lower case and ten long", QStringLiteral("abcdef1234"), F::None, QString(), QString()},
    };
    for (const MidCase& c : cases) {
        // A passing id returns Field::None with an empty message and caption.
        const TMemJoinCheck r = MemJoin::foMidCheck(c.mid);
        EXPECT_EQ(r.field, c.field) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_EQ(r.caption, c.caption) << c.name;
    }
}

// Input that passes every check. Each case changes only part of it. Its business number has ten
// digits.
TMemJoinInput valid() {
    TMemJoinInput in;
    in.mid = QStringLiteral("NEWM01");
    in.pw1 = QStringLiteral("pw12");
    in.pw2 = QStringLiteral("pw12");
    in.name = QStringLiteral("새회사");
    in.phone = QStringLiteral("01012345678");
    in.email = QStringLiteral("a@b.kr");
    THcodeInput& b = in.branch;
    b.hcode = QStringLiteral("H01");
    b.hname = QStringLiteral("본점");
    b.rpw = QStringLiteral("bpw1");
    b.rpwCheck = QStringLiteral("bpw1");
    b.eno = QStringLiteral("555-66-77777");
    b.hman = QStringLiteral("담당");
    b.tel = QStringLiteral("0212345678");
    b.hp = QStringLiteral("01099998888");
    return in;
}

// change edits a copy of valid() and the two confirmation flags before the check runs, and field,
// message and caption are the expected first failure.
struct JoinCase {
    const char* name;
    std::function<void(TMemJoinInput&, bool& midChecked, bool& enoChecked)> change;
    F field;
    QString message;
    QString caption;
};

// Most cases also break a field that is checked later, so the reported field shows which check
// comes first. For example, a blank name with a blank mobile reports Name, and an unconfirmed id
// with a blank password reports MidCheck. Branch passwords are compared trimmed, so " bpw1 "
// matches "bpw1". A member password mismatch is reported even when the name is blank too. Some
// branch refusals carry no caption.
TEST(MemJoinCheck, FirstFailureInOrderWithItsCaptionAndField) {
    const QString memberPw = QStringLiteral("회원(관리자) 비밀번호를 입력하세요.");
    const QString branchPw = QStringLiteral("지점PW를 입력하세요.");
    const QString eno = QStringLiteral("사업자번호를 정확하게 입력하세요.");
    const JoinCase cases[] = {
        {"all valid", [](TMemJoinInput&, bool&, bool&) {}, F::None, {}, {}},
        // Order: a blank id wins over an unconfirmed one and over everything after it.
        {"blank id, nothing checked",
         [](TMemJoinInput& in, bool& m, bool& e) { in.mid = QStringLiteral("  "); m = e = false; in.name.clear(); },
         F::Mid, QStringLiteral("회원ID를 입력해 주세요."), kInputError},
        {"id not confirmed", [](TMemJoinInput& in, bool& m, bool&) { m = false; in.pw1.clear(); }, F::MidCheck,
         QStringLiteral("회원ID 사용여부확인버튼을 클릭하여 주세요 "), {}},
        {"blank password", [](TMemJoinInput& in, bool&, bool&) { in.pw1 = QStringLiteral("   "); }, F::Pw1, memberPw,
         kInputError},
        {"blank confirmation focuses the first",
         [](TMemJoinInput& in, bool&, bool&) { in.pw2.clear(); in.name.clear(); }, F::Pw1, memberPw, kInputError},
        {"blank name", [](TMemJoinInput& in, bool&, bool&) { in.name.clear(); in.phone.clear(); }, F::Name,
         QStringLiteral("회원명을 입력하세요."), kInputError},
        {"blank mobile", [](TMemJoinInput& in, bool&, bool&) { in.phone = QStringLiteral(" "); }, F::Phone,
         QStringLiteral("회원 휴대폰번호를 입력하세요."), kInputError},
        {"blank branch id", [](TMemJoinInput& in, bool&, bool&) { in.branch.hcode.clear(); in.branch.hname.clear(); },
         F::Hcode, QStringLiteral("지점 ID를 입력하세요."), kInputError},
        {"blank branch name", [](TMemJoinInput& in, bool&, bool& e) { in.branch.hname.clear(); e = false; }, F::Hname,
         QStringLiteral("지점명을 입력하세요."), {}},
        {"number not checked", [](TMemJoinInput& in, bool&, bool& e) { e = false; in.branch.rpw.clear(); }, F::Eno,
         QStringLiteral("사업자번호 중복체크 작업을 하세요."), {}},
        {"blank branch password", [](TMemJoinInput& in, bool&, bool&) { in.branch.rpw.clear(); }, F::Rpw, branchPw, {}},
        {"blank branch confirmation", [](TMemJoinInput& in, bool&, bool&) { in.branch.rpwCheck = QStringLiteral(" "); },
         F::Rpw, branchPw, {}},
        {"branch passwords differ", [](TMemJoinInput& in, bool&, bool&) { in.branch.rpwCheck = QStringLiteral("bpw2"); },
         F::Rpw, QStringLiteral("지점PW 와 지점PW 확인이 다릅니다. 비밀번호를 확인하세요."), {}},
        {"branch passwords differ only in blanks",
         [](TMemJoinInput& in, bool&, bool&) { in.branch.rpwCheck = QStringLiteral(" bpw1 "); }, F::None, {}, {}},
        {"number only hyphens", [](TMemJoinInput& in, bool&, bool&) { in.branch.eno = QStringLiteral("   -  -     "); },
         F::Eno, eno, {}},
        {"number too short", [](TMemJoinInput& in, bool&, bool&) { in.branch.eno = QStringLiteral("555-66-777"); },
         F::Eno, eno, {}},
        {"blank person in charge", [](TMemJoinInput& in, bool&, bool&) { in.branch.hman.clear(); in.branch.tel.clear(); },
         F::Hman, QStringLiteral("담당자를 입력하세요."), {}},
        {"blank phone", [](TMemJoinInput& in, bool&, bool&) { in.branch.tel.clear(); in.branch.hp.clear(); }, F::Tel,
         QStringLiteral("전화번호를 입력하세요."), {}},
        {"blank branch mobile", [](TMemJoinInput& in, bool&, bool&) { in.branch.hp = QStringLiteral("  "); }, F::Hp,
         QStringLiteral("휴대폰을 입력하세요."), {}},
        // The fields' own leave checks run again at the join: a click on "회원가입" may beat them.
        {"member passwords differ", [](TMemJoinInput& in, bool&, bool&) { in.pw2 = QStringLiteral("other"); }, F::Pw2,
         QStringLiteral("회원 비밀번호가 맞지않습니다."), QStringLiteral("비밀번호 오류")},
        {"member passwords differ by one letter, name blank too",
         [](TMemJoinInput& in, bool&, bool&) { in.pw1 = QStringLiteral("abcd"); in.pw2 = QStringLiteral("abce"); in.name.clear(); },
         F::Pw2, QStringLiteral("회원 비밀번호가 맞지않습니다."), QStringLiteral("비밀번호 오류")},
        {"member password of three",
         [](TMemJoinInput& in, bool&, bool&) { in.pw1 = in.pw2 = QStringLiteral(" ab "); }, F::Pw1,
         QStringLiteral("회원 비밀번호는 4자리이상 입력해야 합니다."), QStringLiteral("자릿수 오류")},
    };
    for (const JoinCase& c : cases) {
        TMemJoinInput in = valid();
        // Both confirmations start as done, so only the case's own change can make them fail.
        bool midChecked = true, enoChecked = true;
        c.change(in, midChecked, enoChecked);
        // Returns the first failure in order, or Field::None with empty texts when everything
        // passes.
        const TMemJoinCheck r = MemJoin::foCheck(in, midChecked, enoChecked);
        EXPECT_EQ(r.field, c.field) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_EQ(r.caption, c.caption) << c.name;
    }
}

} // namespace
