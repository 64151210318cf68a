// "회사 급여설정" against the real member server: loading names and tax kinds, a list left
// without a choice, insert then update, texts with quotes, and a failed save.
#include "settingsfixture.h"

#include "session.h"
#include "tfrmipmicpayconf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QPushButton>

using namespace settingstest;
using orvtest::pgValue;

namespace {

// Each test starts from the reloaded fixture through SettingsTest, so rows written here are not
// seen by the next test.
class PayConfTest : public SettingsTest {
protected:
    // Reads FIXA's inpayconf row for one branch, with the given column expressions joined by '|'.
    // concat_ws drops NULL arguments, which would shift every later field, so columns that can be
    // NULL are wrapped in coalesce. hcode is pasted into the SQL text as a quoted literal.
    static std::string row(const std::string& hcode, const std::string& columns) {
        return pgValue("orvmember", "select concat_ws('|', " + columns + ") from inpayconf where inmid = 'FIXA' and inhcode = '" +
                                        hcode + "'");
    }
    // Fifteen columns in order: the five allowance names, the five tax kinds, then the five
    // deduction names.
    static const std::string kAll;
    // A fatal ASSERT here returns only from this helper, so the calling test goes on after a
    // failed login.
    void login(TfrmIpmIcPayConf& f) {
        f.edtSPW->setText(kPwd);
        f.btnLoginClick();
        ASSERT_TRUE(f.pnlTime->isVisibleTo(&f));
    }
};

// insuchk as text so a NULL and an empty text differ.
const std::string PayConfTest::kAll =
    "insuname1, insuname2, insuname3, insuname4, insuname5, "
    "coalesce(insuchk1, 'NULL'), coalesce(insuchk2, 'NULL'), coalesce(insuchk3, 'NULL'), coalesce(insuchk4, 'NULL'), "
    "coalesce(insuchk5, 'NULL'), ingoname1, ingoname2, ingoname3, ingoname4, ingoname5";

TEST_F(PayConfTest, OpeningShowsNamesAndSelectsTheStoredTaxKinds) {
    TfrmIpmIcPayConf f;
    EXPECT_EQ(f.objectName(), QStringLiteral("frmIpmIcPayConf"));
    EXPECT_FALSE(f.pnlTime->isVisibleTo(&f));
    EXPECT_FALSE(f.btnSave->isEnabled());
    // The lists are indexed from 0 while the object names count from 1, so dbesu[4] is dbesu5 and
    // dbegong[2] is dbegong3.
    ASSERT_EQ(f.cbsu.size(), 5);
    EXPECT_EQ(f.cbsu[0]->objectName(), QStringLiteral("cbsu1"));
    EXPECT_EQ(f.dbesu[4]->objectName(), QStringLiteral("dbesu5"));
    EXPECT_EQ(f.dbegong[2]->objectName(), QStringLiteral("dbegong3"));
    // The list index is what maps to a stored kind, so the order of the three texts is part of the
    // stored data.
    for (QComboBox* cb : f.cbsu) {
        ASSERT_EQ(cb->count(), 3);
        EXPECT_EQ(cb->itemText(0), QStringLiteral("과세"));
        EXPECT_EQ(cb->itemText(1), QStringLiteral("식대비과세"));
        EXPECT_EQ(cb->itemText(2), QStringLiteral("차량유지비비과세"));
    }
    // Fixture B01: 식대 (1), 차량유지비 (2), 직책수당 (0), '' (''), 야간수당 ('').
    const struct {
        const char* name;
        int index;
    } allowances[] = {{"식대", 1}, {"차량유지비", 2}, {"직책수당", 0}, {"", -1}, {"야간수당", -1}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.dbesu[i]->text(), QString::fromUtf8(allowances[i].name)) << i;
        EXPECT_EQ(f.cbsu[i]->currentIndex(), allowances[i].index) << i;
    }
    // With index -1, currentText is empty and not the first item's text.
    EXPECT_EQ(f.cbsu[4]->currentText(), QString());
    EXPECT_EQ(f.dbegong[0]->text(), QStringLiteral("가불금"));
    EXPECT_EQ(f.dbegong[1]->text(), QStringLiteral("경조회비"));

    prompts->ok();
    f.edtSPW->setText(QStringLiteral("wrong"));
    f.btnLoginClick();
    EXPECT_EQ(prompts->prompts().last().text, QStringLiteral("비밀번호가 틀립니다."));
    EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("입력 값 확인"));
    EXPECT_FALSE(f.pnlTime->isVisibleTo(&f));
    f.btnSaveClick(); // refused without a prompt
    // Still only the prompt from the failed login.
    EXPECT_EQ(prompts->prompts().size(), 1);
}

TEST_F(PayConfTest, FirstSaveInsertsWithEmptyKindsForListsWithoutAChoiceAndReopensSo) {
    switchBranch(QStringLiteral("B02"), QStringLiteral("역삼점")); // B02 has no pay row
    {
        TfrmIpmIcPayConf f;
        // A branch without a row opens with empty names and no tax kind chosen.
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(f.dbesu[i]->text().isEmpty());
            EXPECT_EQ(f.cbsu[i]->currentIndex(), -1);
        }
        login(f);
        // List 0 gets a quote in its name and kind 2. List 3 gets a name but keeps index -1. The
        // fifth allowance stays empty.
        f.dbesu[0]->setText(QStringLiteral("O'Neil 수당"));
        f.cbsu[0]->setCurrentIndex(2);
        f.dbesu[1]->setText(QStringLiteral("식대"));
        f.cbsu[1]->setCurrentIndex(1);
        f.dbesu[2]->setText(QStringLiteral("직책수당"));
        f.cbsu[2]->setCurrentIndex(0);
        f.dbesu[3]->setText(QStringLiteral("이름만"));
        // The doubled quotes and the backslash are checked below to be stored exactly as typed.
        f.dbegong[0]->setText(QStringLiteral("가불금 ''두 개''"));
        f.dbegong[4]->setText(QStringLiteral("끝 \\ 공제"));
        prompts->ok();
        f.btnSaveClick();
        ASSERT_EQ(prompts->prompts().size(), 1);
        EXPECT_EQ(prompts->prompts().last().text, QStringLiteral("저장완료."));
    }
    // Trace: the names are O'Neil 수당, 식대, 직책수당, 이름만 and ''. The kinds are 2, 1, 0, then '' twice,
    // which shows that a list at -1 stores an empty text rather than NULL. The five deductions
    // follow.
    EXPECT_EQ(row("B02", kAll), "O'Neil 수당|식대|직책수당|이름만||2|1|0|||가불금 ''두 개''||||끝 \\ 공제");
    // The insert takes regid from the logged-in user B01, since switchBranch changes only the
    // branch, and leaves modifyid NULL.
    EXPECT_EQ(row("B02", "inhcode, regid, regdate is not null, modifyid is null"), "B02|B01|t|t");

    // Changing the user lets the update be told apart from the insert through modifyid.
    gsUser = QStringLiteral("B02");
    {
        TfrmIpmIcPayConf f;
        EXPECT_EQ(f.dbesu[0]->text(), QStringLiteral("O'Neil 수당"));
        EXPECT_EQ(f.cbsu[0]->currentIndex(), 2);
        EXPECT_EQ(f.cbsu[3]->currentIndex(), -1);
        EXPECT_EQ(f.cbsu[3]->currentText(), QString());
        login(f);
        // Clearing the first choice must store an empty kind on update as well.
        f.cbsu[0]->setCurrentIndex(-1);
        f.dbesu[4]->setText(QStringLiteral("야간"));
        f.cbsu[4]->setCurrentIndex(0);
        prompts->ok(QStringLiteral("저장완료."));
        f.btnSaveClick();
    }
    // Against the first save, kind 1 is now empty and the fifth allowance reads 야간 with kind 0.
    EXPECT_EQ(row("B02", kAll), "O'Neil 수당|식대|직책수당|이름만|야간||1|0||0|가불금 ''두 개''||||끝 \\ 공제");
    EXPECT_EQ(row("B02", "regid, modifyid, modifydate is not null"), "B01|B02|t");
    // Still one row, so the second save updated rather than inserted.
    EXPECT_EQ(pgValue("orvmember", "select count(*) from inpayconf where inmid = 'FIXA' and inhcode = 'B02'"), "1");
}

// The Labour Standards Act settings: defaults and the fixed-date holidays for a branch without
// them, saved with the row in one statement, a lunar holiday added, and read back.
TEST_F(PayConfTest, LabourLawSettingsAndTheHolidayList) {
    // Lists the branch's holidays as "date name", comma-separated and ordered by the stored date.
    // That date is MMDD for a yearly holiday and YYYYMMDD for a dated one.
    const auto holidays = [](const char* hcode) {
        return pgValue("orvmember", std::string("select string_agg(inhdate || ' ' || coalesce(inhname, ''), ',' order by inhdate) "
                                                "from inholiday where inmid = 'FIXA' and inhcode = '") + hcode + "'");
    };
    {
        TfrmIpmIcPayConf f;
        EXPECT_FALSE(f.chkFive->isChecked());
        EXPECT_TRUE(f.chkIlhal->isChecked());
        // With no settings saved, chkFive is off, chkIlhal is on, and the month has 209 hours.
        EXPECT_EQ(f.spedtMonthHours->value(), 209);
        EXPECT_EQ(f.memHoliday->toPlainText(),
                  QStringLiteral("01-01 신정\n03-01 삼일절\n05-05 어린이날\n06-06 현충일\n08-15 광복절\n10-03 개천절\n"
                                 "10-09 한글날\n12-25 성탄절"));
        login(f);
        f.chkFive->setChecked(true);
        f.chkIlhal->setChecked(false);
        f.spedtMonthHours->setValue(226);
        // The trailing empty lines are skipped, not saved as holidays.
        f.memHoliday->setPlainText(f.memHoliday->toPlainText() + QStringLiteral("\n2026-02-17 설날\n\n"));
        prompts->ok(QStringLiteral("저장완료."));
        f.btnSaveClick();
    }
    EXPECT_EQ(row("B01", "infive, inilhal, inmonthhours, insuname1"), "1|0|226|식대");
    const std::string saved = holidays("B01");
    // The dated holiday sorts last because the text order puts "20260217" after "1225", since '2'
    // comes after '1'.
    EXPECT_EQ(saved, "0101 신정,0301 삼일절,0505 어린이날,0606 현충일,0815 광복절,1003 개천절,1009 한글날,"
                     "1225 성탄절,20260217 설날");
    {
        TfrmIpmIcPayConf f;
        EXPECT_TRUE(f.chkFive->isChecked());
        EXPECT_FALSE(f.chkIlhal->isChecked());
        EXPECT_EQ(f.spedtMonthHours->value(), 226);
        EXPECT_TRUE(f.memHoliday->toPlainText().endsWith(QStringLiteral("12-25 성탄절\n2026-02-17 설날")));
        // A line that is not a date is refused before anything is written.
        login(f);
        f.chkFive->setChecked(false);
        // 02-30 fails the date check, so the save stops before any statement runs.
        f.memHoliday->setPlainText(QStringLiteral("01-01 신정\n02-30 없는날"));
        prompts->ok(QStringLiteral("공휴일 날짜가 올바르지 않습니다."));
        f.btnSaveClick();
        EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("입력 값 확인"));
        EXPECT_TRUE(prompts->prompts().last().text.contains(QStringLiteral("02-30 없는날")));
    }
    // infive is still 1 and the holidays still equal the earlier save, so neither the row nor the
    // holiday list was touched.
    EXPECT_EQ(row("B01", "infive"), "1");
    EXPECT_EQ(holidays("B01"), saved);
}

TEST_F(PayConfTest, AFailedSaveShowsTheServerErrorAndNotSaved) {
    // The trigger makes any insert or update raise this text, and the screen shows the server's
    // message as its prompt.
    failWrites("orvmember", "inpayconf", "inpayconf is read-only");
    TfrmIpmIcPayConf f;
    login(f);
    f.dbesu[0]->setText(QStringLiteral("바뀐 이름"));
    prompts->ok(QStringLiteral("inpayconf is read-only"));
    f.btnSaveClick();
    ASSERT_EQ(prompts->prompts().size(), 1);
    // The name is still the fixture's 식대, so the refused statement changed nothing.
    EXPECT_EQ(row("B01", "insuname1"), "식대");
}

} // namespace
