/*
 * Builds the query and texts that gate menu choices. The branch needs both working-time and
 * company pay settings, and no branch may be in the middle of being added. fsSettingsSql sums two
 * counts into one row, so a single query answers both.
 */
#include "menuguard.h"

#include "sqlquote.h"

namespace MenuGuard {

QString fsSettingsSql(const QString& asMid, const QString& asHcode) {
    const QString mid = fsSqlQuote(asMid), hcode = fsSqlQuote(asHcode);
    // "union all": with plain union two equal count rows would fold into one.
    return QStringLiteral("select sum(cnt1) as cnt1, sum(cnt2) as cnt2 from ("
                          "select count(*) as cnt1, 0 as cnt2 from intimeconf "
                          "where inmid = %1 and inhcode = %2 "
                          "union all "
                          "select 0 as cnt1, count(*) as cnt2 from inpayconf "
                          "where inmid = %1 and inhcode = %2) t")
        .arg(mid, hcode);
}

// Both counts must be above zero: 3 working-time rows with 0 pay rows still refuse.
bool fbSettingsPresent(double adCnt1, double adCnt2) { return adCnt1 > 0 && adCnt2 > 0; }

QString fsSettingsMissingText() {
    return QStringLiteral("★근무시간 설정, ★회사급여 설정은 필수 입력사항입니다.\r작업 완료시에 작업할 수 있습니다. ");
}

QString fsAddingBranchText() {
    return QStringLiteral(" 지점 추가 상태일 경우 작업 할 수 없습니다. \r\r 추가작업을 종료 한 후 작업 할 수 있습니다. ");
}

QString fsAddingBranchPanelText() {
    return QStringLiteral(" 지점 추가 상태 일 경우 작업 할 수 없습니다. \r\r 추가작업을 종료 한 후 작업 할 수 있습니다. ");
}

} // namespace MenuGuard
