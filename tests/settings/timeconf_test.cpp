// "회사 근무시간설정" against the real member server: the password bar, loading, insert then
// update, hour 24, and a failed save.
#include "settingsfixture.h"

#include "mainlinks.h"
#include "session.h"
#include "tfrmipmictimeconf.h"
#include "timeconfsql.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace settingstest;
using orvtest::pgQuery;
using orvtest::pgValue;

namespace {

class TimeConfTest : public SettingsTest {
protected:
    // Reads FIXA's intimeconf row for one branch, with the given columns joined by '|'.
    static std::string row(const std::string& hcode, const std::string& columns) {
        return pgValue("orvmember", "select concat_ws('|', " + columns + ") from intimeconf where inmid = 'FIXA' and inhcode = '" +
                                        hcode + "'");
    }
    // Counts rows, so a first save can be shown to insert and a later one to update.
    static int rows(const std::string& hcode) {
        return std::stoi(pgValue("orvmember", "select count(*) from intimeconf where inmid = 'FIXA' and inhcode = '" + hcode + "'"));
    }
    void login(TfrmIpmIcTimeConf& f) {
        f.edtSPW->setText(kPwd);
        f.btnLoginClick();
        ASSERT_TRUE(f.pnlTime->isVisibleTo(&f));
    }
    // Gives each column base plus its position, wrapped to its range. With base 11, rehour2 is the
    // 15th column and gets 25 % 25 = 0. With base 3, remin5 gets 42.
    static void setAll(TfrmIpmIcTimeConf& f, int base) {
        int i = 0;
        for (const QString& c : TimeConfSql::fsTimeColumns()) f.spinOf(c)->setValue((base + i++) % (TimeConfSql::fiMaxValue(c) + 1));
    }
    // Builds the same values as setAll without a screen, to compare with the stored row.
    static std::string expectedAll(int base) {
        std::string out;
        int i = 0;
        for (const QString& c : TimeConfSql::fsTimeColumns()) {
            if (i) out += "|";
            out += std::to_string((base + i++) % (TimeConfSql::fiMaxValue(c) + 1));
        }
        return out;
    }
    // What the spin fields hold, as the row's columns should read.
    static std::string shown(TfrmIpmIcTimeConf& f) {
        std::string out;
        for (const QString& c : TimeConfSql::fsTimeColumns()) {
            if (!out.empty()) out += '|';
            out += std::to_string(f.spinOf(c)->value());
        }
        return out;
    }
    // The column list for row(), in the same order that shown() uses.
    static std::string allColumns() { return q(TimeConfSql::fsTimeColumns().join(QStringLiteral(", "))); }
};

TEST_F(TimeConfTest, PasswordBarHidesTheTimesAndRefusesSavingUntilTheRightPassword) {
    TfrmIpmIcTimeConf f;
    EXPECT_EQ(f.objectName(), QStringLiteral("frmIpmIcTimeConf"));
    EXPECT_TRUE(f.testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(f.edtSPW->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.edtSPW->maxLength(), 10);
    EXPECT_FALSE(f.pnlTime->isVisibleTo(&f));
    EXPECT_FALSE(f.btnSave->isEnabled());

    // Saving without the password writes nothing and says nothing.
    gsHcode = QStringLiteral("B03");
    // B03 has no row, as the count just below confirms.
    f.btnSaveClick();
    EXPECT_EQ(rows("B03"), 0);
    EXPECT_TRUE(prompts->prompts().isEmpty());

    prompts->ok();
    f.btnLoginClick();
    EXPECT_EQ(prompts->prompts().last().text, QStringLiteral("비밀번호를 입력하세요."));

    prompts->ok();
    f.edtSPW->setText(QStringLiteral("admin123"));
    f.btnLoginClick();
    EXPECT_EQ(prompts->prompts().last().text, QStringLiteral("패스워드가 틀립니다."));
    EXPECT_EQ(prompts->prompts().last().caption, QStringLiteral("입력 값 확인"));
    // A wrong password also clears the field.
    EXPECT_TRUE(f.edtSPW->text().isEmpty());
    EXPECT_FALSE(f.pnlTime->isVisibleTo(&f));
    EXPECT_FALSE(f.btnSave->isEnabled());

    f.edtSPW->setText(kPwd);
    f.btnLoginClick();
    EXPECT_TRUE(f.pnlTime->isVisibleTo(&f));
    EXPECT_TRUE(f.btnSave->isEnabled());
    EXPECT_FALSE(f.edtSPW->isEnabled());
    EXPECT_FALSE(f.btnLogin->isEnabled());
}

TEST_F(TimeConfTest, OpeningShowsTheBranchRowAndZerosWithoutOne) {
    {
        TfrmIpmIcTimeConf f;
        // 09:00~18:00, 13:00~22:00, 22:00~06:00; rests 12:00~13:00, 15:00~15:30.
        const std::pair<const char*, int> expected[] = {
            {"inhour1", 9},  {"outhour1", 18}, {"inhour2", 13}, {"outhour2", 22}, {"inhour3", 22}, {"outhour3", 6},
            {"rshour1", 12}, {"rehour1", 13},  {"rshour2", 15}, {"rehour2", 15}, {"remin2", 30},  {"inhour4", 0}};
        for (const auto& [column, value] : expected) EXPECT_EQ(f.spinOf(QString::fromLatin1(column))->value(), value) << column;
        // The spin fields show two digits, so 9 reads as 09.
        EXPECT_EQ(f.spinOf(QStringLiteral("inhour1"))->text(), QStringLiteral("09"));
        EXPECT_EQ(f.spinOf(QStringLiteral("inmin1"))->text(), QStringLiteral("00"));
        // The main window's Memo1 holds the text of the loading query.
        EXPECT_TRUE(frmMainLinks().Memo1.Text().startsWith(QStringLiteral("select * from intimeconf")));
    }
    gsHcode = QStringLiteral("B03");
    TfrmIpmIcTimeConf f;
    for (const QString& c : TimeConfSql::fsTimeColumns()) {
        QSpinBox* spin = f.spinOf(c);
        ASSERT_NE(spin, nullptr) << q(c);
        EXPECT_EQ(spin->value(), 0) << q(c);
        EXPECT_EQ(spin->minimum(), 0);
        // The maximums match fiMaxValue: 24 for hours and 59 for minutes.
        EXPECT_EQ(spin->maximum(), c.contains(QStringLiteral("hour")) ? 24 : 59) << q(c);
    }
    // The connection is closed again once loading ends.
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
}

TEST_F(TimeConfTest, FirstSaveInsertsTheRowAndLaterSavesUpdateIt) {
    gsHcode = QStringLiteral("B03");
    std::string saved;
    {
        TfrmIpmIcTimeConf f;
        login(f);
        setAll(f, 3);
        f.spinOf(QStringLiteral("outhour5"))->setValue(24); // hour 24 is a valid time
        saved = shown(f);
        prompts->ok();
        f.btnSaveClick();
        ASSERT_EQ(prompts->prompts().size(), 1);
        EXPECT_EQ(prompts->prompts().last().text, QStringLiteral("저장되었습니다."));
        // The success prompt has an empty caption, unlike the wrong-password prompt.
        EXPECT_EQ(prompts->prompts().last().caption, QString());
        EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
    }
    ASSERT_EQ(rows("B03"), 1);
    EXPECT_EQ(row("B03", allColumns()), saved);
    EXPECT_EQ(row("B03", "outhour5"), "24");
    // The insert sets regid from the session user and leaves both modify fields NULL.
    EXPECT_EQ(row("B03", "regid, regdate is not null, modifyid is null, modifydate is null"), "B01|t|t|t");

    // The new user shows up as modifyid on update, while regid keeps B01.
    gsUser = QStringLiteral("B02");
    {
        TfrmIpmIcTimeConf f;
        // Reopening shows exactly what was saved, including the hour 24.
        EXPECT_EQ(shown(f), saved);
        login(f);
        setAll(f, 11);
        prompts->ok(QStringLiteral("저장되었습니다."));
        f.btnSaveClick();
    }
    EXPECT_EQ(rows("B03"), 1);
    EXPECT_EQ(row("B03", allColumns()), expectedAll(11));
    EXPECT_EQ(row("B03", "regid, modifyid, modifydate is not null"), "B01|B02|t");
    // The other branches' rows are untouched.
    EXPECT_EQ(row("B01", "inhour1, outhour1"), "9|18");
}

TEST_F(TimeConfTest, AFailedSaveShowsTheServerErrorAndNothingAsSaved) {
    failWrites("orvmember", "intimeconf", "intimeconf is read-only");
    TfrmIpmIcTimeConf f;
    login(f);
    f.spinOf(QStringLiteral("inhour1"))->setValue(7);
    prompts->ok(QStringLiteral("intimeconf is read-only"));
    f.btnSaveClick();
    ASSERT_EQ(prompts->prompts().size(), 1);
    // inhour1 still holds the fixture's 9, so the refused update changed nothing.
    EXPECT_EQ(row("B01", "inhour1"), "9");
}

} // namespace
