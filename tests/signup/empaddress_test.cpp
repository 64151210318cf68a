// The employee register's address button: the postal search gets the register's list and its
// three address fields, and the chosen address lands in the editor of the selected employee.
#include "installsettings.h"
#include "screenfixture.h"
#include "teststack.h"
#include "zipreceivers.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

class EmpAddress : public emptest::ScreenTest {
protected:
    void TearDown() override {
        // The starters set by the tests capture a local list by reference, so the hook is emptied
        // before that list goes out of scope and a later click cannot reach it.
        ZipSearch::pSetStarter({});
        ZipSearch::pClearReceivers();
        // useStartPage points InstallSettings at a copy inside dir_, which is deleted with the
        // fixture, so the path goes back to the stack's own client settings.
        InstallSettings::setFilePath(QString::fromStdString(orvtest::Stack::get().clientIni));
        emptest::ScreenTest::TearDown();
    }
    // The stack's client settings with a start page for the search.
    void useStartPage(const QString& page) {
        // The copy sits in dir_, which is new for each test, so one test's start page never shows
        // up in another.
        const QString ini = dir_.filePath(QStringLiteral("client.ini"));
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(ini);
        ASSERT_TRUE(QFile::copy(QString::fromStdString(orvtest::Stack::get().clientIni), ini));
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Text));
        // Only an empty ZipSearchPage line is filled in. If the stack's file already has a value
        // there, or has no such line, the text comes back unchanged and the start page stays as it
        // was.
        const QString content = QString::fromUtf8(file.readAll())
                                    .replace(QStringLiteral("ZipSearchPage=\n"),
                                             QStringLiteral("ZipSearchPage=") + page + QLatin1Char('\n'));
        // The file was just read to its end, so it is cut to zero length before the rewritten text
        // goes in; otherwise the new text would follow the old one.
        file.resize(0);
        file.write(content.toUtf8());
        file.close();
        InstallSettings::setFilePath(ini);
    }

private:
    // QTemporaryDir deletes its directory when the fixture is destroyed, which takes the settings
    // copy with it.
    QTemporaryDir dir_;
};

// Without load() there is no list. The click raises the no-employee box, never hands a page to the
// starter and leaves the zip target unset.
TEST_F(EmpAddress, WithoutAListTheSearchDoesNotStart) {
    open();
    QStringList loaded;
    ZipSearch::pSetStarter([&](const QString& page) { loaded << page; });
    useStartPage(QStringLiteral("http://127.0.0.1:1/zip.html"));
    prompts->ok(QStringLiteral("선택된 직원이 없습니다."));
    form->SphcodeClick();
    EXPECT_TRUE(loaded.isEmpty());
    EXPECT_EQ(gcpZipCode.data(), nullptr);
}

// After load() the click passes the start page to the starter exactly once. It binds the data set
// to cdstIcMast and the three targets to the selected employee's zip and address editors.
TEST_F(EmpAddress, TheChosenAddressLandsInTheSelectedEmployeesFields) {
    open();
    load();
    QStringList loaded;
    ZipSearch::pSetStarter([&](const QString& page) { loaded << page; });
    useStartPage(QStringLiteral("http://127.0.0.1:1/zip.html"));
    form->SphcodeClick();
    ASSERT_EQ(loaded, QStringList{QStringLiteral("http://127.0.0.1:1/zip.html")});
    EXPECT_EQ(gcpCDataSet, &form->cdstIcMast);
    EXPECT_EQ(gcpZipCode.data(), ui->edtzip);
    EXPECT_EQ(gcpAddr1.data(), ui->edtAddr1);
    EXPECT_EQ(gcpAddr2.data(), ui->edtAddr2);

    // Of the five parts, the first goes to the zip editor, the second and third are joined with a
    // space in the first address line, and the fourth goes to the second line. The fifth appears
    // in no field checked here.
    ZipSearch::pWriteBack({QStringLiteral("04524"), QStringLiteral("서울특별시 중구 세종대로 110"),
                           QStringLiteral("(태평로1가)"), QStringLiteral("3층"), QStringLiteral("태평로1가 31")});
    EXPECT_EQ(ui->edtzip->text(), QStringLiteral("04524"));
    EXPECT_EQ(ui->edtAddr1->text(), QStringLiteral("서울특별시 중구 세종대로 110 (태평로1가)"));
    EXPECT_EQ(ui->edtAddr2->text(), QStringLiteral("3층"));
    // The zip target is cleared after the write-back, so a second result finds no editor to fill.
    EXPECT_EQ(gcpZipCode.data(), nullptr);
    EXPECT_TRUE(prompts->prompts().isEmpty());
}

} // namespace
