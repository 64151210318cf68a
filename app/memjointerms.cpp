/*
 * Returns the fixed Korean texts of the service terms, privacy policy and member-service terms
 * that the sign-up shows for agreement. Each call returns the same literal; nothing is read from
 * settings or the server.
 */
#include "memjointerms.h"

namespace MemJoinTerms {

QString fsServiceTerms() {
    return QStringLiteral(
        "제1조 (목적)\n"
        "이 약관은 ORVANTIK 출/퇴근관리 서비스(이하 \"서비스\")의 이용 조건과 절차, 회원과 회사의 권리와 의무를 "
        "정합니다.\n\n"
        "제2조 (서비스의 제공)\n"
        "회사는 회원에게 직원의 출/퇴근 기록, 근무시간 및 급여 계산을 위한 프로그램과 서버를 제공합니다.\n\n"
        "제3조 (회원의 의무)\n"
        "회원은 ID와 비밀번호를 스스로 관리하며, 타인에게 양도하거나 대여할 수 없습니다.\n");
}

QString fsPrivacyPolicy() {
    return QStringLiteral(
        "1. 수집하는 개인정보 항목\n"
        "회원ID, 비밀번호, 회원명, 휴대전화, E-mail, 사업자번호, 대표자명, 주소, 전화번호\n\n"
        "2. 수집 및 이용 목적\n"
        "회원 식별, 서비스 제공, 고객 상담 및 공지사항 전달\n\n"
        "3. 보유 및 이용 기간\n"
        "회원 탈퇴 시까지. 관계 법령에 따라 보존할 필요가 있는 경우 해당 기간 동안 보관합니다.\n");
}

// Tells the member to log in with the branch id and branch password, while the member password
// opens the settings screen.
QString fsMemberTerms() {
    return QStringLiteral(
        "1. 회원가입 시 입력한 지점 ID와 지점 비밀번호로 프로그램에 로그인합니다.\n"
        "2. 회원(관리자) 비밀번호는 설정 화면에 들어갈 때 사용됩니다.\n"
        "3. 사업자번호는 하나의 지점에만 사용할 수 있습니다.\n"
        "4. 가입 후 프로그램을 재시작하여 로그인하십시오.\n");
}

} // namespace MemJoinTerms
