// "엑셀저장" of the personal pay inquiry: refused before a year is loaded and for an empty year;
// otherwise the question naming the file, and the file read back by a real reader with the
// grid's shown columns, titles and rows, amounts as numbers.
#include "payperfixture.h"

#include "multilinegrid.h"
#include "session.h"
#include "tfrmipmicpayper.h"
#include "xlsreadback.h"

#include <QDir>
#include <QFile>
#include <QSpinBox>

using namespace payper;

namespace {

// Fixture for the export tests. Its one employee, 9901001, has two 2024 pay rows and nothing in
// any other year, so a loaded 2024 exports exactly two rows and a loaded 2023 is empty.
class PayPerExport : public PayPerTest {
protected:
    void SetUp() override {
        PayPerTest::SetUp();
        // Flags: allowance 1 is on, insurance position 1 (ininsh, shown as 건강보험) is on, and intaxt
        // position 1 is on. Under these flags the January row counts 식대 and deducts health
        // insurance and both taxes.
        addEmployee({.swno = "9901001", .name = "엑셀대상", .insudangt = "10000", .ininsurt = "1000", .intaxt = "10"});
        // Worked January row. Gross is 2,000,000 + 100,000 = 2,100,000. Deductions are 70,000 +
        // 20,000 + 2,000 = 92,000. Net is 2,008,000. The amounts table below checks these figures.
        PayRow jan{.swno = "9901001", .paynal = "20240131", .cycle = "2", .op1 = "20240101", .op2 = "20240131",
                   .inkum = 2000000, .inkumsum = 2000000};
        jan.insu[0] = 100000;
        jan.ininsh = 70000;
        jan.inintax = 20000;
        jan.inintax1 = 2000;
        jan.remark = "1월";
        addPayRow(jan);
        // Daily row (cycle "0") with only op1 set, so its 근무기간 is the single date. It has no
        // deductions, so 지급총액 and 수령액 are both 90,000.
        PayRow day{.swno = "9901001", .paynal = "20240205", .cycle = "0", .inmgubun = "1", .op1 = "20240205",
                   .inkum = 90000, .inkumsum = 90000};
        day.workday = "1일";
        addPayRow(day);
    }

    // Lists employees, moves the list cursor to swno and queries that employee's year. The ASSERTs
    // here return from this helper only, so the calling test carries on after a failed load.
    static void load(TfrmIpmIcPayPer& f, const char* swno = "9901001") {
        f.Button1Click();
        ASSERT_TRUE(f.cdsIpmicMast.Locate(QStringLiteral("inswno"), QString::fromLatin1(swno)));
        f.Button2Click();
        ASSERT_TRUE(f.cdsIpmIcCom.Active());
    }

    // The export folder sits under documents(), which the base SetUp checks lies inside the
    // temporary home.
    QString folder() const { return documents() + QStringLiteral("/orvantik"); }

    // Builds the exact Yes/No text for a file stem: the native-separator folder path with a
    // trailing separator, then the stem with ".xls", repeated after carriage returns.
    QString question(const QString& name) const {
        return QDir::toNativeSeparators(folder() + QLatin1Char('/')) + name + u(".xls를 EXCEL 로 저장하시겠습니까?\r\r") +
               name + u(".xls 로 저장됩니다.\r\r 엑셀을 종료하세요!!!");
    }
};

// The first click comes before any query. The second comes after loading 2023, a year with no rows
// for this employee. Neither click may create the export folder.
TEST_F(PayPerExport, RefusedBeforeAYearAndForAnEmptyYear) {
    TfrmIpmIcPayPer f;
    prompts->ok(u(" 조회 작업 후 엑셀저장 할 수 있습니다."));
    f.btnExcelClick();
    f.spnYear->setValue(2023);
    load(f);
    prompts->ok(u("저장할 내용이 없습니다."));
    f.btnExcelClick();
    // One message per click and nothing more, so neither refusal goes on to the save question.
    ASSERT_EQ(prompts->prompts().size(), 2);
    EXPECT_EQ(prompts->prompts()[0].text, u(" 조회 작업 후 엑셀저장 할 수 있습니다."));
    EXPECT_EQ(prompts->prompts()[1].text, u("저장할 내용이 없습니다."));
    EXPECT_FALSE(QDir(folder()).exists());
}

TEST_F(PayPerExport, TheYearIsWrittenAsShownAndReadBack) {
    TfrmIpmIcPayPer f;
    load(f);
    const QString name = u("2024년 급여리스트_엑셀대상");
    const QString file = folder() + QLatin1Char('/') + name + QStringLiteral(".xls");
    // Yes to the save question, then acknowledgement of the confirmation that follows it.
    prompts->yes(name).ok();
    f.btnExcelClick();
    ASSERT_EQ(prompts->prompts().size(), 2);
    EXPECT_EQ(prompts->prompts()[0].text, question(name));
    EXPECT_EQ(prompts->prompts()[0].caption, u("EXCEL 저장"));
    EXPECT_EQ(prompts->prompts()[0].flag, MsgBox::YesNo);
    // Then where it went.
    EXPECT_EQ(prompts->prompts()[1].text, u("엑셀 파일로 저장했습니다.\r\r") + QDir::toNativeSeparators(file));
    EXPECT_EQ(prompts->prompts()[1].flag, MsgBox::OK);

    ASSERT_TRUE(QFile::exists(file)) << q(file);
    // The file is parsed by a reader separate from the screen's writer, so the test checks what
    // was really written.
    const orvtest::XlsReadback book = orvtest::readXls(file);
    ASSERT_TRUE(book.ok) << q(book.errors);
    EXPECT_EQ(book.errors, QString());
    ASSERT_FALSE(book.sheets.empty());
    const auto& rows = book.sheets[0].rows;
    // Row 0 holds the titles, and rows 1 and 2 hold the January and February rows in pay date
    // order.
    ASSERT_EQ(rows.size(), 3u); // titles and two pay rows
    QStringList titles;
    for (const orvtest::XlsCell& c : rows[0]) titles << c.text.trimmed();
    // The exported titles must equal the grid's shown titles in order, so columns hidden in the
    // grid are left out of the file.
    EXPECT_EQ(titles, shownTitles(f.mdbgPay));
    EXPECT_FALSE(titles.contains(u("귀속일자2")));
    EXPECT_FALSE(titles.contains(u("근무 (주)")));
    // Finds a column by its exported title. A missing title fails the EXPECT and falls back to
    // column 0, so the test keeps running without indexing at -1.
    auto at = [&](size_t row, const char* title) -> const orvtest::XlsCell& {
        const qsizetype col = titles.indexOf(u(title));
        EXPECT_GE(col, 0) << title;
        return rows[row][size_t(std::max<qsizetype>(col, 0))];
    };
    EXPECT_EQ(at(1, "급여일자").text, u("2024.01.31"));
    EXPECT_EQ(at(1, "근무기간").text, u("2024-01-01 ~ 2024-01-31"));
    EXPECT_EQ(at(1, "지급 구분").text, u("월급"));
    EXPECT_EQ(at(2, "근무기간").text, u("2024-02-05"));
    EXPECT_EQ(at(2, "근무 일수").text, u("1일"));
    EXPECT_EQ(at(1, "비고").text, u("1월"));
    struct Amount {
        size_t row;
        const char* title;
        double value;
    };
    // 공제총액 is health insurance 70,000 plus taxes 20,000 + 2,000. 수령액 is 2,100,000 - 92,000 =
    // 2,008,000. The February row has no deductions, so its net equals its gross.
    const Amount amounts[] = {
        {1, "기준금액", 2000000},         {1, "지급금액", 2000000}, {1, "식대 비과세", 100000},
        {1, "지급총액", 2100000},         {1, "건강보험", 70000},   {1, "소득세", 20000},
        {1, "공제총액", 70000 + 22000},   {1, "수령액", 2100000 - 92000},
        {2, "지급총액", 90000},           {2, "수령액", 90000},
    };
    for (const Amount& a : amounts) {
        const orvtest::XlsCell& c = at(a.row, a.title);
        // Amounts must be numeric cells, not formatted text such as "2,000,000".
        EXPECT_EQ(c.kind, orvtest::XlsCell::Number) << a.title;
        EXPECT_EQ(c.number, a.value) << a.title;
    }
    // Alignment carried over: the period centred, amounts right.
    EXPECT_EQ(at(1, "근무기간").hAlign, 2);

    // A second, external converter must accept the file with exit code 0 and no error output, and
    // its CSV must contain the January pay date.
    const orvtest::SsconvertResult csv = orvtest::ssconvertToCsv(file);
    EXPECT_EQ(csv.exitCode, 0);
    EXPECT_EQ(csv.stderrText, QString());
    EXPECT_TRUE(csv.csv.contains(u("2024.01.31")));
}

// After a No, the export folder must not exist.
TEST_F(PayPerExport, NoWritesNothing) {
    TfrmIpmIcPayPer f;
    load(f);
    prompts->no(u("2024년 급여리스트_엑셀대상"));
    f.btnExcelClick();
    EXPECT_FALSE(QDir(folder()).exists());
}

// The file name follows the employee whose year is shown, not the list cursor. A second query for
// 9901002 then checks that the '/' in "다른/직원" becomes '_' in the file name.
TEST_F(PayPerExport, TheFileIsNamedAfterTheEmployeeShownNotTheOneChosenSince) {
    addEmployee({.swno = "9901002", .name = "다른/직원"});
    TfrmIpmIcPayPer f;
    load(f);
    ASSERT_TRUE(f.cdsIpmicMast.Locate(QStringLiteral("inswno"), QStringLiteral("9901002")));
    prompts->yes(u("2024년 급여리스트_엑셀대상.xls를")).ok(u("2024년 급여리스트_엑셀대상.xls"));
    f.btnExcelClick();
    EXPECT_TRUE(QFile::exists(folder() + u("/2024년 급여리스트_엑셀대상.xls")));

    // A name that holds a folder separator stays one file in the export folder.
    addPayRow({.swno = "9901002", .paynal = "20240131", .inkumsum = 1});
    // Queries the employee at the list cursor, which is now 9901002.
    f.Button2Click();
    prompts->yes(u("2024년 급여리스트_다른_직원.xls를")).ok(u("2024년 급여리스트_다른_직원.xls"));
    f.btnExcelClick();
    EXPECT_TRUE(QFile::exists(folder() + u("/2024년 급여리스트_다른_직원.xls")));
    // No subfolder named after the part before the '/' may appear.
    EXPECT_FALSE(QDir(folder() + u("/2024년 급여리스트_다른")).exists());
}

// A plain file at the folder's path makes folder creation fail. The error names the folder with
// native separators, and it is the second and last message, so no success message follows.
TEST_F(PayPerExport, AFolderThatCannotBeCreatedEndsTheExport) {
    TfrmIpmIcPayPer f;
    load(f);
    // documents() must exist before the blocking file can be created inside it.
    ASSERT_TRUE(QDir().mkpath(documents()));
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    prompts->yes(u("2024년 급여리스트_엑셀대상"));
    prompts->ok(u("폴더를 만들 수 없습니다: "));
    f.btnExcelClick();
    ASSERT_EQ(prompts->prompts().size(), 2);
    EXPECT_EQ(prompts->prompts()[1].text, u("폴더를 만들 수 없습니다: ") + QDir::toNativeSeparators(folder()));
}

} // namespace
