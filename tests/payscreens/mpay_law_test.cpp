// "월별 급여관리" with the Labour Standards Act parts, against the real server: from the receive
// through "예상금액계산" (premiums of a night worker, a salary pro-rated for a hire in the month,
// an hourly wage under the minimum) to the saved inpay rows, then "예상금액 → 지급금액".
#include "payfixture.h"

#include "clientdataset.h"
#include "multilinegrid.h"
#include "tfrmipmicmpay.h"

#include <QPushButton>

using namespace paytest;

namespace {

class MPayLaw : public PayTest {
protected:
    static QString field(TfrmIpmIcMPay& f, const char* swno, const char* name) { return payField(f, swno, name); }
    static void typePaid(TfrmIpmIcMPay& f, const char* swno, qint64 amount) {
        f.cdsIpmIcCom.setRecNo(rowOf(f.mdbgPay, u(swno)) + 1);
        f.cdsIpmIcCom.Edit();
        f.cdsIpmIcCom.FieldByName(u("inkumsum")).SetAsInteger(amount);
        f.cdsIpmIcCom.Post();
    }
};

const char* const kParts = "instdrate, inovmin, innightmin, inholimin, inholiovmin, inovkum, innightkum, inholikum, "
                           "injuhumin, injuhukum, inworkckum, incalcnote";

TEST_F(MPayLaw, ReceiveCalculateSaveAndCopyTheExpectedAmounts) {
    // B01 employs five or more; its third rest is a night shift's 02:00-03:00.
    orvtest::pgExec("orvmember", "update inpayconf set infive = '1' where inmid = 'FIXA' and inhcode = 'B01'");
    orvtest::pgExec("orvmember", "update intimeconf set rshour3 = 2, rsmin3 = 0, rehour3 = 3, remin3 = 0 "
                                 "where inmid = 'FIXA' and inhcode = 'B01'");
    Employee night = worker("2412001", "야간이"); // hourly 10,000 on the 22:00~06:00 period
    night.inmgubun = "0";
    night.inmoney = "10000";
    night.inworkt = "00100";
    night.inrestt = "00100";
    addEmployee(night);
    Employee hired = worker("2412002", "신입이"); // salary 2,500,000, hired on 17 December
    hired.inmoney = "2500000";
    hired.ininal = "20241217";
    addEmployee(hired);
    Employee low = worker("2412003", "저시급"); // 9,000 an hour, under 2024's 9,860
    low.inmgubun = "0";
    low.inmoney = "9000";
    addEmployee(low);
    // Monday 2 to Friday 6 December 22:00-07:00, and Saturday 7 into Sunday 8.
    for (int d = 2; d <= 7; ++d) {
        const std::string day = "202412" + std::string(d < 10 ? "0" : "") + std::to_string(d);
        const std::string next = "2024-12-" + std::string(d + 1 < 10 ? "0" : "") + std::to_string(d + 1);
        addRecord("2412001", day, "2024-12-" + day.substr(6) + " 22:00:00", next + " 07:00:00");
    }

    TfrmIpmIcMPay f;
    queryPay(f, QDate(2024, 12, 31));
    receiveMonthly(f, QDate(2024, 12, 1), QDate(2024, 12, 31));
    ASSERT_GE(rowOf(f.mdbgPay, u("2412001")), 0);

    prompts->ok(u("통상시급이 최저임금(시간당 9,860원)보다 낮은 직원이 있습니다.\r\r저시급"));
    f.AdvGlowButton5Click();
    EXPECT_EQ(prompts->prompts().last().caption, u("최저임금"));
    // The low wage is drawn red, the others not.
    const QModelIndex lowRate = f.mdbgPay->model()->index(rowOf(f.mdbgPay, u("2412003")), f.fiColumnOf(u("instdrate")));
    EXPECT_EQ(lowRate.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    const QModelIndex nightRate = f.mdbgPay->model()->index(rowOf(f.mdbgPay, u("2412001")), f.fiColumnOf(u("instdrate")));
    EXPECT_NE(nightRate.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(cell(f.mdbgPay, rowOf(f.mdbgPay, u("2412001")), u("innightkum")), u("210,000"));

    prompts->yes(u(" 저장 하시겠습니까? ")).ok(u("저장이 완료되었습니다."));
    f.Button4Click();
    // 야간이: five 8-hour nights (7 of them night hours) and 2 hours on Saturday beyond the week's
    // 40 hours, then 6 hours on the paid holiday: 48 h × 10,000 = 480,000; overtime 2 h × 0.5 ×
    // 10,000 = 10,000; night 42 h × 0.5 = 210,000; holiday 6 h × 0.5 = 30,000; the week of the
    // 2nd pays 35/40 × 8 = 7 hours = 70,000.
    EXPECT_EQ(payRow("20241231", "2", "2412001", kParts),
              "10000.00|120|2520|360|0|10000|210000|30000|420|70000|800000|");
    // 신입이: 2,500,000 × 15 / 31 = 1,209,677.42.
    EXPECT_EQ(payRow("20241231", "2", "2412002", kParts),
              "11961.72|0|0|0|0|0|0|0|0|0|1209677|일할계산 15/31일 1,209,677원");
    EXPECT_EQ(payRow("20241231", "2", "2412003", "instdrate, inworkckum, incalcnote"),
              "9000.00|0|최저임금 미달(시간당 9,860원)");
    // A salary employed the whole month is expected whole, with no note.
    EXPECT_EQ(payRow("20241231", "2", "2401001", "inworkckum, incalcnote"), "2500000|");

    // "예상금액 → 지급금액": with one amount typed, No fills only the empty ones, Yes all.
    typePaid(f, "2401001", 2400000);
    prompts->answer(MsgBox::IdCancel, u("지급금액이 입력된 직원이 있습니다."));
    f.btnKumCopyClick();
    EXPECT_EQ(prompts->prompts().last().caption, u("예상금액 → 지급금액"));
    EXPECT_EQ(field(f, "2412001", "inkumsum"), u("0")); // cancelled: nothing filled (saved empty as 0)
    // The empty (0) ones whose expected amount differs: 야간이, 신입이, 오닐; 이서연 and 저시급
    // expect 0 already.
    prompts->no(u("지급금액이 입력된 직원이 있습니다.")).ok(u("3명의 지급금액에 예상금액을 넣었습니다."));
    f.btnKumCopyClick();
    EXPECT_EQ(cell(f.mdbgPay, rowOf(f.mdbgPay, u("2401001")), u("inkumsum")), u("2,400,000"));
    EXPECT_EQ(cell(f.mdbgPay, rowOf(f.mdbgPay, u("2412001")), u("inkumsum")), u("800,000"));
    prompts->yes(u("지급금액이 입력된 직원이 있습니다.")).ok(u("1명의 지급금액에 예상금액을 넣었습니다."));
    f.btnKumCopyClick();
    EXPECT_EQ(cell(f.mdbgPay, rowOf(f.mdbgPay, u("2401001")), u("inkumsum")), u("2,500,000"));
    EXPECT_GT(f.cdsIpmIcCom.ChangeCount(), 0);

    prompts->yes(u(" 저장 하시겠습니까? ")).ok(u("저장이 완료되었습니다."));
    f.Button4Click();
    EXPECT_EQ(payRow("20241231", "2", "2401001", "inkumsum"), "2500000");
    EXPECT_EQ(payRow("20241231", "2", "2412002", "inkumsum, intotkum"), "1209677|1209677");
}

// Before a query the command refuses; a branch under five employees gets no premium.
TEST_F(MPayLaw, RefusalBeforeAQueryAndNoPremiumUnderFiveEmployees) {
    TfrmIpmIcMPay f;
    prompts->ok(u(" 조회 작업 후 지급금액을 채울 수 있습니다."));
    f.btnKumCopyClick();

    Employee night = worker("2412001", "야간이");
    night.inmgubun = "0";
    night.inmoney = "10000";
    addEmployee(night);
    addRecord("2412001", "20241202", "2024-12-02 14:00:00", "2024-12-03 01:00:00");
    addPayRow("20241231", "2412001", "2", "inmgubun, inkum, inpaynalop1, inpaynalop2", "'0', 10000, '20241201', '20241231'");
    queryPay(f, QDate(2024, 12, 31));
    f.AdvGlowButton5Click();
    // 11 hours: 3 of them overtime and night, counted but not paid extra below five employees.
    EXPECT_EQ(field(f, "2412001", "calckumk"), u("110000"));
    EXPECT_EQ(field(f, "2412001", "inovmin"), u("180"));
    EXPECT_EQ(field(f, "2412001", "innightmin"), u("180"));
    EXPECT_EQ(field(f, "2412001", "inovkum"), u("0"));
    EXPECT_EQ(field(f, "2412001", "innightkum"), u("0"));
}

} // namespace
