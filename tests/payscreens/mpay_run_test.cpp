// One whole monthly pay run on the fixture's records, driven through the screen as a user would:
// receive, pick one row's period in the calendar, compute the expected amounts, type the pay,
// compute insurance and tax, save, query again and export. The figures expected are worked out
// here from the fixture's records and the reference tables, not by the program's own code.
#include "payfixture.h"

#include "datasetmodel.h"
#include "multilinegrid.h"
#include "tfrmipmicmpay.h"
#include "tperiodcalendarpanel.h"
#include "trangecalendar.h"
#include "xlsreadback.h"

#include "qtprint.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace paytest;

namespace {

class MPayRun : public PayTest {};

// Contributions and taxes of `amount` for n dependants from the tables in force on 20240610,
// worked out in SQL: B 3.545 % (care 12.95 % of it), Y 4.5 % on whole thousands, K 0.9 %, each
// cut to tens; the income tax of the table's bracket; local tax 10 % cut to tens.
std::vector<long> insurTax(long amount, int n) {
    const std::string a = std::to_string(amount);
    const std::string in = "bydate = (select max(bydate) from boyuntax b2 where b2.bygubn = b.bygubn and b2.bydate <= '20240610')";
    const std::string row = db(
        "with h as (select trunc(" + a + " * byrate1 / 100 / 10) * 10 v, byrate3 from boyuntax b where bygubn = 'B' and " + in +
        "), y as (select trunc(greatest(least(trunc(" + a + " / 1000) * 1000, byhkumk), bygkumk) * byrate1 / 100 / 10) * 10 v "
        "from boyuntax b where bygubn = 'Y' and " + in + "), k as (select trunc(" + a +
        " * byrate1 / 100 / 10) * 10 v from boyuntax b where bygubn = 'K' and " + in +
        "), t as (select coalesce((select trunc(tkumk" + std::to_string(n) + " / 10) * 10 from intax where tdate = "
        "(select max(tdate) from intax where tdate <= '20240610') and tgkumk <= " + a + " and " + a + " < thkumk), 0) v) "
        "select concat_ws('|', h.v::bigint, y.v::bigint, (trunc(h.v * h.byrate3 / 100 / 10) * 10)::bigint, k.v::bigint, "
        "t.v::bigint, (trunc(t.v * 0.1 / 10) * 10)::bigint) from h, y, k, t");
    std::vector<long> out;
    for (const QString& p : u(row).split(QLatin1Char('|'))) out.push_back(p.toLong());
    return out;
}

TEST_F(MPayRun, ReceiveComputeInsureSaveQueryAndExport) {
    TfrmIpmIcMPay f;
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.dtpPayDate->setDate(QDate(2024, 6, 10));
    f.Button1Click();
    ASSERT_TRUE(f.cdsIpmIcCom.IsEmpty());

    // Receive for May.
    receiveMonthly(f, QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_EQ(listedNumbers(f.mdbgPay), (QStringList{"2401001", "2403001", "2401002"}));

    // 이서연's period: 2 to 31 May, picked in the calendar.
    const QRect periodCell = f.mdbgPay->visualRect(f.model()->index(2, f.fiColumnOf(u("calcop1"))));
    QTest::mouseClick(f.mdbgPay->viewport(), Qt::LeftButton, {}, periodCell.center());
    QTest::mouseDClick(f.mdbgPay->viewport(), Qt::LeftButton, {}, periodCell.center());
    ASSERT_FALSE(f.pnlCalendar->isHidden());
    f.pnlCalendar->MonthCalendar1->pickDate(QDate(2024, 5, 2));
    f.pnlCalendar->MonthCalendar1->pickDate(QDate(2024, 5, 31));
    f.pnlCalendar->btnCalSelect->click();
    ASSERT_TRUE(f.pnlCalendar->isHidden());

    f.AdvGlowButton5Click();

    auto type = [&](int row, const char* field, const char* text) {
        ASSERT_TRUE(f.model()->setData(f.model()->index(row, f.fiColumnOf(QLatin1String(field))), QString::fromUtf8(text),
                                       Qt::EditRole));
    };
    type(0, "inkumsum", "2500000"); // 김민준: meal 200,000 and vehicle 100,000, both not taxed
    type(0, "insu1", "200000");
    type(0, "insu2", "100000");
    type(0, "ingo1", "50000");
    type(0, "inremark", "5월분");
    type(1, "inkumsum", "3000000"); // 오닐: allowance 1 is not his, so it counts nowhere
    type(1, "insu1", "100000");
    type(2, "inkumsum", "73950");   // 이서연, hourly: her own health insurance amount
    type(2, "ininsh", "2000");

    prompts->yes(u(" 보험 및 세금계산을 하시겠습니까?")).ok(u("보험 및 세금계산이 완료되었습니다."));
    f.Button3Click();
    EXPECT_EQ(f.cdsIpmIcCom.ChangeCount(), 0);

    // Worked time from the fixture's records (rest 12:00-13:00 for both, 15:00-15:30 for 이서연):
    //   김민준 1 May 08:55-18:02 = 547 - 60 = 487; 2 May 09:05-17:30 = 505 - 60 = 445; 3 May no
    //     check-out: 932 minutes on 2 days; monthly pay: his salary; 31 days = 4.42 weeks.
    //   오닐 no records.
    //   이서연 from 2 May: corrected 09:00-18:00 = 540 - 60 - 30 = 450 minutes on 1 day at 9,860 an
    //     hour = 73,950; 30 days = 4.28 weeks.
    const std::string cols = "inmgubun, inkum, inpaynalop1, inpaynalop2, inworktime, inworkday, inworkckum, inworkweek, "
                             "inkumsum, insu1, insu2, ingo1, ininsh, ininsnp, ininso, ininse, inintax, inintax1, intotkum, "
                             "coalesce(inremark, '')";
    auto join = [](const std::vector<std::string>& parts) {
        std::string s;
        for (size_t i = 0; i < parts.size(); ++i) s += (i ? "|" : "") + parts[i];
        return s;
    };
    const std::vector<long> kim = insurTax(2500000, 1);
    ASSERT_EQ(kim.size(), 6u);
    EXPECT_EQ(kim[0], 88620); // 2,500,000 x 3.545 % = 88,625
    long kimDeductions = 50000;
    for (long v : kim) kimDeductions += v;
    EXPECT_EQ(payRow("20240610", "2", "2401001", cols),
              join({"2", "2500000", "20240501", "20240531", "15시32분", "2일", "2500000", "4.42", "2500000", "200000",
                    "100000", "50000", std::to_string(kim[0]), std::to_string(kim[1]), std::to_string(kim[2]),
                    std::to_string(kim[3]), std::to_string(kim[4]), std::to_string(kim[5]),
                    std::to_string(2800000 - kimDeductions), "5월분"}));
    const std::vector<long> oneil = insurTax(3000000, 11);
    long oneilDeductions = 0;
    for (long v : oneil) oneilDeductions += v;
    EXPECT_EQ(payRow("20240610", "2", "2403001", cols),
              join({"2", "3000000", "20240501", "20240531", "", "0일", "3000000", "4.42", "3000000", "100000", "0", "0",
                    std::to_string(oneil[0]), std::to_string(oneil[1]), std::to_string(oneil[2]), std::to_string(oneil[3]),
                    std::to_string(oneil[4]), std::to_string(oneil[5]), std::to_string(3000000 - oneilDeductions), ""}));
    EXPECT_EQ(payRow("20240610", "2", "2401002", cols),
              join({"0", "9860", "20240502", "20240531", "7시30분", "1일", "73950", "4.28", "73950", "0", "0", "0", "2000",
                    "0", "0", "0", "0", "0", "71950", ""}));

    // Querying again shows what was saved, with nothing pending.
    f.Button1Click();
    EXPECT_TRUE(prompts->pending() == 0);
    EXPECT_EQ(cell(f.mdbgPay, 0, u("calctotkum")), QLocale(QLocale::English).toString(qlonglong(2800000 - kimDeductions)));
    EXPECT_EQ(cell(f.mdbgPay, 2, u("calchm1")), u("7시30분"));
    EXPECT_EQ(f.edtSumTotKum->text(),
              QLocale(QLocale::English).toString(qlonglong(2800000 - kimDeductions + 3000000 - oneilDeductions + 71950)));

    prompts->yes(u("월별급여_20240610.xls를 EXCEL 로 저장 하시겠습니까?")).ok(u("엑셀 파일로 저장했습니다."));
    f.btnExcelClick();
    const orvtest::XlsReadback book = orvtest::readXls(documents() + u("/orvantik/월별급여_20240610.xls"));
    ASSERT_TRUE(book.ok) << q(book.errors);
    const auto& rows = book.sheets.at(0).rows;
    ASSERT_EQ(rows.size(), 4u);
    QStringList titles;
    for (const auto& c : rows[0]) titles << c.text;
    const size_t net = size_t(titles.indexOf(u("수령액"))), time = size_t(titles.indexOf(u("근무  시간")));
    EXPECT_EQ(rows[1][net].number, double(2800000 - kimDeductions));
    EXPECT_EQ(rows[3][net].number, 71950.0);
    EXPECT_EQ(rows[3][time].text, u("7시30분"));
}

} // namespace
