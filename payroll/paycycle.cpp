/*
 * Maps each pay cycle to the code, work-time variant and wording the pay screens use. Each switch
 * handles all three cycles. Monthly breaks out of the switch and uses the return after it, so any
 * value outside the three cycles also gets the monthly result. The title texts share cycleWord, so
 * they always name the cycle alike.
 */
#include "paycycle.h"

namespace {

// "월별", "주별" or "일별": how the screens name a cycle in their titles.
QString cycleWord(TPayCycle cycle) {
    switch (cycle) {
    case TPayCycle::Daily: return QStringLiteral("일별");
    case TPayCycle::Weekly: return QStringLiteral("주별");
    case TPayCycle::Monthly: break;
    }
    return QStringLiteral("월별");
}

} // namespace

QString fsCycleCode(TPayCycle cycle) {
    switch (cycle) {
    // These codes are the inpaygubn values, as text.
    case TPayCycle::Daily: return QStringLiteral("0");
    case TPayCycle::Weekly: return QStringLiteral("1");
    case TPayCycle::Monthly: break;
    }
    return QStringLiteral("2");
}

TWorkVariant foCycleVariant(TPayCycle cycle) {
    switch (cycle) {
    case TPayCycle::Daily: return TWorkVariant::Daily;
    case TPayCycle::Weekly: return TWorkVariant::Weekly;
    case TPayCycle::Monthly: break;
    }
    return TWorkVariant::Monthly;
}

QString fsReceiveQuestion(TPayCycle cycle) {
    switch (cycle) {
    case TPayCycle::Daily: return QStringLiteral("일급 직원을 수신하시겠습니까?");
    case TPayCycle::Weekly: return QStringLiteral("주급 직원을 수신하시겠습니까?");
    case TPayCycle::Monthly: break;
    }
    return QStringLiteral("월급 직원을 수신하시겠습니까?");
}

QString fsCopyKindLine(TPayCycle cycle) {
    switch (cycle) {
    case TPayCycle::Daily: return QStringLiteral("지급구분:일급");
    case TPayCycle::Weekly: return QStringLiteral("지급구분:주급");
    case TPayCycle::Monthly: break;
    }
    return QStringLiteral("지급구분:월별");
}

QString fsCopyNeedsQuery(TPayCycle cycle) {
    // Only the weekly text spaces "복사 작업"; daily and monthly share the other wording.
    return cycle == TPayCycle::Weekly ? QStringLiteral(" 조회 작업 후 복사 작업을 할 수 있습니다.")
                                      : QStringLiteral(" 조회 작업 후 복사작업을 할 수 있습니다.");
}

QString fsExportPrefix(TPayCycle cycle) { return cycleWord(cycle) + QStringLiteral("급여_"); }

// The title puts a space after the cycle word, as the button does.
QString fsPayScreenTitle(TPayCycle cycle) { return cycleWord(cycle) + QStringLiteral(" 급여관리"); }

QString fsPayDateButtonText(TPayCycle cycle) { return cycleWord(cycle) + QStringLiteral(" 지급일자"); }

// The list title has no space after the cycle word, unlike the button text.
QString fsPayDateListTitle(TPayCycle cycle) { return cycleWord(cycle) + QStringLiteral("지급일자"); }
