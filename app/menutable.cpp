/*
 * Holds the main menu as a static table of sections. Each section is a caption plus items that
 * carry their section index, position and four strings. sections builds the table once, on its
 * first call, and returns the same reference after that. The pointers handed out by item and
 * itemByForm therefore stay valid for the program's life. Lookups go either by section and item
 * index or by form name.
 */
#include "menutable.h"

#include <array>

namespace {

// Numbers the items 0, 1, 2… in list order and stamps each with s. The s passed must equal the
// section's place in the table for item(s, i) to find the item again. Each row's four strings are
// copied in order.
TMenuSection section(int s, const QString& caption,
                     const QList<std::array<QString, 4>>& rows) {
    TMenuSection out{caption, {}};
    int i = 0;
    for (const auto& r : rows) out.items.append(TMenuItem{s, i++, r[0], r[1], r[2], r[3]});
    return out;
}

} // namespace

namespace MenuTable {

// A function-local static is built on first use only, and later calls share it.
const QList<TMenuSection>& sections() {
    // Captions keep their blanks: several items are spelled with a trailing or leading one.
    static const QList<TMenuSection> table = {
        section(0, QStringLiteral(" 직원관리"),
                {{QStringLiteral("직원관리"), QStringLiteral("TfrmIpmIcMast"), QStringLiteral("frmIpmIcMast"),
                  QStringLiteral("직원관리")}}),
        section(1, QStringLiteral(" 출/퇴근 관리"),
                {{QStringLiteral("일일 출/퇴근 현황"), QStringLiteral("TfrmIpmIcCmt"), QStringLiteral("frmIpmIcCmt"),
                  QStringLiteral("일일 출/퇴근 현황")},
                 {QStringLiteral("일일 출/퇴근 사진"), QStringLiteral("TfrmIpmIcPicCmt"),
                  QStringLiteral("frmIpmIcPicCmt"), QStringLiteral("일일 출/퇴근 사진")},
                 {QStringLiteral("일일 근무시간 관리 "), QStringLiteral("TfrmIpmIcCmtWrite"),
                  QStringLiteral("frmIpmIcCmtWrite"), QStringLiteral("일일 근무시간 관리")},
                 {QStringLiteral("월별 출/퇴근 관리"), QStringLiteral("TfrmIpmIcMonCom"),
                  QStringLiteral("frmIpmIcMoncom"), QStringLiteral("월별 출/퇴근 관리")},
                 {QStringLiteral("월별 일일 출/퇴근 인원"), QStringLiteral("TfrmIpmIcMonDay"),
                  QStringLiteral("frmIpmIcMonday"), QStringLiteral("월별 일일 출/퇴근 인원")},
                 {QStringLiteral("개인 월별 출/퇴근 사진"), QStringLiteral("TfrmIpmIcPerCmt"),
                  QStringLiteral("frmIpmIcPerCmt"), QStringLiteral("개인 월별 출/퇴근 사진")},
                 {QStringLiteral("시간변경 및 휴가 신청"), QStringLiteral("TfrmIpmIcWork"),
                  QStringLiteral("frmIpmIcWork"), QStringLiteral("시간변경 및 휴가 신청")}}),
        section(2, QStringLiteral(" 급여 관리"),
                {{QStringLiteral("월급"), QStringLiteral("TfrmIpmIcMPay"), QStringLiteral("frmIpmIcMPay"),
                  QStringLiteral("월급")},
                 {QStringLiteral("주급"), QStringLiteral("TfrmIpmIcWPay"), QStringLiteral("frmIpmIcWPay"),
                  QStringLiteral("주급")},
                 {QStringLiteral("일급"), QStringLiteral("TfrmIpmIcDPay"), QStringLiteral("frmIpmIcDPay"),
                  QStringLiteral("일급")},
                 {QStringLiteral("개인별 급여조회"), QStringLiteral("TfrmIpmIcPayPer"),
                  QStringLiteral("frmIpmIcPayPer"), QStringLiteral("개인별 급여조회")},
                 {QStringLiteral("근로소득 간이세액표"), QStringLiteral("TfrmIpmIcBoyun"),
                  QStringLiteral("frmIpmIcBoyun"), QStringLiteral("근로소득 간이세액표")}}),
        section(3, QStringLiteral(" 설정"),
                {{QStringLiteral("회원정보"), QStringLiteral("TfrmIpmIcMemUpdate"),
                  QStringLiteral("frmIpmIcMemUpdate"), QStringLiteral("회원정보")},
                 {QStringLiteral("지점정보"), QStringLiteral("TfrmIpmIcHcode"), QStringLiteral("frmIpmIcHcode"),
                  QStringLiteral("지점정보")},
                 {QStringLiteral("근무시간 설정"), QStringLiteral("TfrmIpmIcTimeConf"),
                  QStringLiteral("frmIpmIcTimeConf"), QStringLiteral("근무시간 설정")},
                 {QStringLiteral("회사급여 설정 "), QStringLiteral("TfrmIpmIcPayConf"),
                  QStringLiteral("frmIpmIcPayConf"), QStringLiteral("회사급여 설정")},
                 {QStringLiteral("ORVANTIK 기기리스트"), QStringLiteral("TfrmIpmIcPayBecon"),
                  QStringLiteral("frmIpmIcPayBecon"), QStringLiteral("ORVANTIK 기기리스트")}}),
        section(kExitSection, QStringLiteral(" 프로그램 종료"), {}),
    };
    return table;
}

// Any index out of range gives nullptr. A section without items gives nullptr for every i, as the
// exit section does.
const TMenuItem* item(int s, int i) {
    const auto& all = sections();
    if (s < 0 || s >= all.size() || i < 0 || i >= all[s].items.size()) return nullptr;
    return &all[s].items[i];
}

// Scans sections and items in table order and returns the first match. Case is ignored, so
// "frmIpmIcMonCom" equals "frmIpmIcMoncom".
const TMenuItem* itemByForm(const QString& formName) {
    for (const auto& sec : sections())
        for (const auto& it : sec.items)
            if (it.formName.compare(formName, Qt::CaseInsensitive) == 0) return &it;
    return nullptr;
}

// Sections 0 to 2 are employee, attendance and pay, which need the branch settings. Settings and
// exit do not, so the settings screens stay reachable.
bool needsBranchSettings(int s) { return s >= 0 && s <= 2; }

} // namespace MenuTable
