// The tax table screen against the test stack: the reference tables as loaded from the CSV
// files, plus a made-up oldest version "19990101" whose table and high-income rows differ from
// the real ones. Checks the version lists, the grid of a version with its wrapped titles and
// tints, the high-income panel, the insurance panels, that each list refreshes only its own
// figures, failures and empty tables, and the menu entry.
#include "clientstack.h"
#include "datasetmodel.h"
#include "installsettings.h"
#include "mainlinks.h"
#include "multilinegrid.h"
#include "multilineheader.h"
#include "runapp.h"
#include "scriptedprompt.h"
#include "screenregistry.h"
#include "session.h"
#include "tableopen.h"
#include "teststack.h"
#include "tfrmipmicboyun.h"
#include "tfrmmain.h"
#include "screenframe.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The database that holds intax and boyuntax. Every direct setup and check below runs there
// through pgQuery's application-role connection.
const std::string kMember = "orvmember";

// Joins all entries of a list with single spaces, so a whole list compares in one EXPECT.
QString texts(const QComboBox* c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items.join(QLatin1Char(' '));
}

// ASSERT in a void helper only returns from the helper; after the recorded failure, the test goes
// on with the old selection.
void select(QComboBox* c, const QString& entry) {
    const int i = c->findText(entry);
    ASSERT_GE(i, 0) << entry.toStdString();
    // The screen reacts to the index change alone, which the tests below rely on to reload a
    // list's figures.
    c->setCurrentIndex(i);
}

class BoyunScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Restoring first means changes left by a test that stopped midway do not carry into this
        // one.
        restoreTables();
        orvtest::setFixtureSession();
        orvtest::connectClientToStack();
        // Closed after login, so Connected() being false later shows that the screen closed the
        // connection it opened.
        frmMainLinks().SQLConnection1.Close();
        // Installed after login; from here on, every prompt needs a scripted answer or fails the
        // test.
        prompts = std::make_unique<orvtest::ScriptedPrompt>();
    }
    void TearDown() override {
        // The screen goes before the prompt service, so a prompt raised while it closes still
        // reaches the scripted one.
        screen.reset();
        prompts.reset();
        // Runs pending deleteLater deletions now, before the connections are closed and the tables
        // reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmMainLinks().SQLConnection1.Close();
        frmMainLinks().SQLConnection2.Close();
        restoreTables();
    }

    // Whatever a test did to the reference tables, they are as loaded again afterwards.
    static void restoreTables() {
        // Undoes the two kinds of change the tests make. A table renamed to <name>_gone is renamed
        // back. A table emptied into <name>_keep gets its rows back, and the copy is dropped.
        for (const char* t : {"intax", "boyuntax"}) {
            const std::string table(t), keep = table + "_keep";
            // to_regclass gives NULL for a missing table; the boolean comes back as "t" in libpq's
            // text form.
            if (orvtest::pgValue(kMember, "select to_regclass('" + table + "') is null") == "t")
                orvtest::pgExec(kMember, "alter table " + table + "_gone rename to " + table);
            if (orvtest::pgValue(kMember, "select to_regclass('" + keep + "') is not null") == "t") {
                orvtest::pgExec(kMember, "delete from " + table);
                orvtest::pgExec(kMember, "insert into " + table + " select * from " + keep);
                orvtest::pgExec(kMember, "drop table " + keep);
            }
        }
        // Removes the made-up version whether or not the test added it; deleting no rows is
        // harmless.
        orvtest::pgExec(kMember, "delete from intax where tdate = '19990101'");
        // Resets the 2026-07-01 pension rate that EachListRefreshesOnlyItsOwnFigures raises to
        // 9.99. 4.75 is the value the opening test expects.
        orvtest::pgExec(kMember, "update boyuntax set byrate1 = 4.75 where bygubn = 'Y' and bydate = '20260701'");
    }
    static void emptyTable(const std::string& table) {
        // The copy is made before the delete, so restoreTables can refill the table from it.
        orvtest::pgExec(kMember, "create table " + table + "_keep as select * from " + table);
        orvtest::pgExec(kMember, "delete from " + table);
    }

    // The made-up version: two table rows, a marked row the panel leaves out, and five
    // brackets above the table, the first without a fixed addition, one with a null mark.
    static void addOldVersion() {
        // The eleven family amounts are followed by the fixed addition, the share of the excess,
        // the rate and the mark. Row 1 shows 11,000 in tkumk1 and 1,000 in tkumk11. Row 2's
        // eleventh amount is 0. Rows 5 and 7 have fractional rates.
        orvtest::pgExec(kMember, R"(insert into intax values
          ('19990101', 1, 1000000, 2000000, 11000, 10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000, 0, 0, 0, '0'),
          ('19990101', 2, 2000000, 10000000, 110000, 100000, 90000, 80000, 70000, 60000, 50000, 40000, 30000, 20000, 0, 0, 0, 0, '0'),
          ('19990101', 3, 10000000, 12000000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 777, 1, 1, '1'),
          ('19990101', 4, 10000000, 20000000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 50, 30, '0'),
          ('19990101', 5, 20000000, 30000000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 100000, 60, 35.5, null),
          ('19990101', 6, 30000000, 40000000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 200000, 70, 40, '0'),
          ('19990101', 7, 40000000, 50000000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 300000, 80, 42.25, '0'),
          ('19990101', 8, 50000000, 9999999999, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 400000, 90, 45, '0'))");
    }

    void open() {
        screen = std::make_unique<TfrmIpmIcBoyun>();
        // The unique_ptr owns the screen, so closing must not delete it out from under the
        // pointer.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // Gives the model's display text: numbers formatted as "770,000", zeros as "".
    QString cell(int row, const char* field) const {
        const int column = screen->dsIcTax->columnOfField(QString::fromLatin1(field));
        return screen->dsIcTax->data(screen->dsIcTax->index(row, column)).toString();
    }
    QStringList line(int i) const {
        const size_t k = size_t(i - 1);
        return {screen->lblGkumk[k]->text(), k < screen->lblHkumk.size() ? screen->lblHkumk[k]->text() : QString(),
                screen->lblFormula[k]->text()};
    }
    // isHidden rather than isVisible, so the answer holds even though the screen is never shown.
    bool lineShown(int i) const { return !screen->pnlLine[size_t(i - 1)]->isHidden(); }
    QStringList pension() const {
        return {screen->lblYGkumk->text(), screen->lblYHkumk->text(), screen->lblYRate1->text(),
                screen->lblYRate2->text()};
    }
    QStringList health() const {
        return {screen->lblBGkumk->text(), screen->lblBHkumk->text(), screen->lblBRate1->text(),
                screen->lblBRate2->text(), screen->lblBRate3->text()};
    }

    std::unique_ptr<orvtest::ScriptedPrompt> prompts;
    std::unique_ptr<TfrmIpmIcBoyun> screen;
};

TEST_F(BoyunScreenTest, OpensOnTheNewestVersionOfEachListAndLetsTheConnectionGo) {
    addOldVersion();
    open();
    EXPECT_EQ(screen->objectName(), "frmIpmIcBoyun");
    EXPECT_EQ(screen->windowTitle(), "근로소득 간이세액표 및 건강보험/국민연금 요율");
    EXPECT_EQ(screen->PageControl1->currentWidget(), screen->TabSheet1);
    EXPECT_EQ(screen->PageControl1->tabText(0), " 근로소득 간이세액표");
    EXPECT_EQ(screen->PageControl1->tabText(1), " 건강보험/국민연금");

    // Versions stored as yyyymmdd read as yyyy-mm-dd, newest first, so the made-up 1999 version
    // comes last.
    EXPECT_EQ(texts(screen->cbDateT), "2026-03-01 2024-03-01 2023-02-28 1999-01-01");
    EXPECT_EQ(texts(screen->cbDateY),
              "2026-07-01 2026-01-01 2025-07-01 2025-01-01 2024-07-01 2024-01-01 2023-07-01 2023-01-01");
    EXPECT_EQ(texts(screen->cbdateB), "2026-01-01 2025-01-01 2024-01-01 2023-01-01");
    for (QComboBox* c : {screen->cbDateT, screen->cbDateY, screen->cbdateB}) EXPECT_EQ(c->currentIndex(), 0);

    // The newest of each is shown.
    EXPECT_EQ(screen->cdstIcTax.RecordCount(), 646);
    EXPECT_EQ(line(1)[0], "10,000");
    EXPECT_EQ(pension(), QStringList({"410,000", "6,590,000", "4.75 %", "4.75 %"}));
    EXPECT_EQ(health(), QStringList({"", "", "3.595 %", "3.595 %", "13.14 %"}));

    // All three lists are loaded, and the connection is already closed again.
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
    // Memo1 keeps the SQL sent; the grid's query names the newest version.
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains("from intax where tdate = '20260301'"));
    // A normal open raises no prompt at all.
    EXPECT_TRUE(prompts->texts().isEmpty());
}

TEST_F(BoyunScreenTest, GridShowsTheTableProperOfTheChosenVersion) {
    addOldVersion();
    open();
    EXPECT_EQ(cell(0, "tgkumk"), "770,000");
    EXPECT_EQ(cell(0, "thkumk"), "775,000");
    EXPECT_EQ(cell(0, "tkumk1"), ""); // zero cells stay empty
    // Finds the row by its lower bound instead of a fixed position.
    const int row = [&] {
        for (int r = 0; r < screen->dsIcTax->rowCount(); ++r)
            if (cell(r, "tgkumk") == "2,500,000") return r;
        return -1;
    }();
    ASSERT_GE(row, 0);
    EXPECT_EQ(cell(row, "thkumk"), "2,510,000");
    EXPECT_EQ(cell(row, "tkumk1"), "35,600");
    EXPECT_EQ(cell(row, "tkumk7"), "3,030");
    EXPECT_EQ(cell(645, "thkumk"), "10,000,000"); // the table proper ends at 10,000,000

    // The made-up version reloads the grid with only its two rows below 10,000,000; rows 3 to 8
    // start at 10,000,000 and stay out.
    select(screen->cbDateT, "1999-01-01");
    ASSERT_EQ(screen->dsIcTax->rowCount(), 2);
    EXPECT_EQ(cell(0, "tgkumk"), "1,000,000");
    EXPECT_EQ(cell(0, "thkumk"), "2,000,000");
    EXPECT_EQ(cell(0, "tkumk1"), "11,000");
    EXPECT_EQ(cell(0, "tkumk11"), "1,000");
    EXPECT_EQ(cell(1, "tkumk1"), "110,000");
    // Row 2's eleventh amount is 0, so the cell is empty.
    EXPECT_EQ(cell(1, "tkumk11"), "");
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains("from intax where tdate = '19990101'"));
    // The reload closes the connection it opened, too.
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
}

TEST_F(BoyunScreenTest, GridTitlesWrapOntoTwoLinesAndTintsMarkTheColumns) {
    open();
    TMultiLineGrid* grid = screen->dgrdIcTax;
    const TDataSetModel* model = screen->dsIcTax;
    // Only the two bounds and the eleven family amounts are columns; the rest of intax is not
    // shown.
    ASSERT_EQ(model->columnCount(), 13);
    QStringList fields, titles;
    for (int c = 0; c < 13; ++c) {
        fields << model->column(c).fieldName;
        titles << model->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(fields.join(' '), "tgkumk thkumk tkumk1 tkumk2 tkumk3 tkumk4 tkumk5 tkumk6 tkumk7 tkumk8 tkumk9 "
                                "tkumk10 tkumk11");
    // The titles carry padding spaces, which the header's wrapping drops when it splits them into
    // lines.
    EXPECT_EQ(titles[0], "   월급여액    (이상)");
    EXPECT_EQ(titles[1], "   월급여액    (미만)");
    EXPECT_EQ(titles[2], "공제대상가족 1명");
    EXPECT_EQ(titles[12], "공제대상가족 11명");

    TMultiLineHeader* header = grid->titleHeader();
    // Split at the column's actual width, each title breaks into exactly two lines: the label and
    // its bracket or count.
    EXPECT_EQ(header->titleLines(0, grid->columnWidth(0)), QStringList({"월급여액", "(이상)"}));
    EXPECT_EQ(header->titleLines(1, grid->columnWidth(1)), QStringList({"월급여액", "(미만)"}));
    for (int c = 2; c < 13; ++c)
        EXPECT_EQ(header->titleLines(c, grid->columnWidth(c)),
                  QStringList({"공제대상가족", QStringLiteral("%1명").arg(c - 1)}));
    // Both lines fit the title row: the top margin, two lines two pixels apart.
    const int lineHeight = QFontMetrics(header->font()).size(Qt::TextSingleLine, "Wg").height();
    // 30 pixels is a floor that holds even with a small font.
    EXPECT_GE(grid->TitleHeight(), 30);
    EXPECT_GE(grid->TitleHeight(), 2 + 2 * lineHeight + 2);

    // Reads the model's BackgroundRole for row 0; an invalid QColor means no tint.
    auto tint = [&](int c) { return model->data(model->index(0, c), Qt::BackgroundRole).value<QColor>(); };
    const QColor bound = tint(0);
    ASSERT_TRUE(bound.isValid());
    EXPECT_EQ(tint(1), bound);
    // The bound columns and even family counts share one tint, and odd counts have none: tkumk2 is
    // tinted, tkumk3 is not.
    for (int n = 1; n <= 11; ++n) {
        const QColor c = tint(n + 1);
        if (n % 2 == 0) EXPECT_EQ(c, bound) << "tkumk" << n;
        else EXPECT_FALSE(c.isValid()) << "tkumk" << n;
    }

    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    // Selected rows turn light grey with black text instead of the style's highlight.
    EXPECT_EQ(grid->palette().color(QPalette::Active, QPalette::Highlight), QColor(0xF1, 0xF1, 0xF1));
    EXPECT_EQ(grid->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::black));
}

TEST_F(BoyunScreenTest, HighIncomePanelOfTheCurrentTables) {
    open();
    // The current tables have exactly six brackets above 10,000,000, one per line.
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(lineShown(i)) << i;
    EXPECT_EQ(line(1), QStringList({"10,000", "14,000",
                                    "(1천만원인 경우의 해당세액) + (25,000원) + (10,000,000원을 초과하는 금액 중  98 퍼센트를 "
                                    "곱한 금액의 35 퍼센트 상당액)"}));
    EXPECT_EQ(line(2), QStringList({"14,000", "28,000",
                                    "(1천만원인 경우의 해당세액) + (1,397,000원) + (14,000,000원을 초과하는 금액 중  98 "
                                    "퍼센트를 곱한 금액의 38 퍼센트 상당액)"}));
    EXPECT_EQ(line(3)[0], "28,000");
    EXPECT_EQ(line(4)[1], "45,000");
    EXPECT_EQ(line(5), QStringList({"45,000", "87,000",
                                    "(1천만원인 경우의 해당세액) + (13,394,600원) + (45,000,000원을 초과하는 금액 중  100 "
                                    "퍼센트를 곱한 금액의 42 퍼센트 상당액)"}));
    // The closing line has no upper bound and uses the last bracket, from 87,000,000 up.
    EXPECT_EQ(line(6), QStringList({"87,000", "",
                                    "(1천만원인 경우의 해당세액) + (31,034,600원) + (87,000,000원을 초과하는 금액 중  100 "
                                    "퍼센트를 곱한 금액의 45 퍼센트 상당액)"}));
}

// Five brackets after the marked one is left out: lines 1 to 4 and the closing line.
TEST_F(BoyunScreenTest, HighIncomePanelFollowsTheVersionsBrackets) {
    addOldVersion();
    open();
    select(screen->cbDateT, "1999-01-01");
    EXPECT_TRUE(lineShown(1) && lineShown(2) && lineShown(3) && lineShown(4));
    EXPECT_FALSE(lineShown(5));
    EXPECT_TRUE(lineShown(6));
    // Row 4 of the made-up version has no fixed addition, so that part is left out.
    EXPECT_EQ(line(1), QStringList({"10,000", "20,000",
                                    "(1천만원인 경우의 해당세액) + (10,000,000원을 초과하는 금액 중  50 퍼센트를 곱한 "
                                    "금액의  30 퍼센트 상당액)"}));
    EXPECT_EQ(line(2), QStringList({"20,000", "30,000",
                                    "(1천만원인 경우의 해당세액) + (100,000원) + (20,000,000원을 초과하는 금액 중  60 "
                                    "퍼센트를 곱한 금액의 35.5 퍼센트 상당액)"}));
    EXPECT_EQ(line(4)[2], "(1천만원인 경우의 해당세액) + (300,000원) + (40,000,000원을 초과하는 금액 중  80 퍼센트를 "
                          "곱한 금액의 42.25 퍼센트 상당액)");
    // The closing line starts at the fifth bracket's 50,000,000, shown as 50,000.
    EXPECT_EQ(line(6)[0], "50,000");
    EXPECT_TRUE(line(6)[2].startsWith("(1천만원인 경우의 해당세액) + (400,000원) + (50,000,000원을"));

    // Back to a real version: all six lines again.
    select(screen->cbDateT, "2024-03-01");
    EXPECT_TRUE(lineShown(5));
    EXPECT_EQ(line(1)[1], "14,000");
    // The grid follows the same choice: 646 rows for 2024-03-01 as well.
    EXPECT_EQ(screen->cdstIcTax.RecordCount(), 646);
}

TEST_F(BoyunScreenTest, InsurancePanelsShowTheChosenVersion) {
    open();
    select(screen->cbDateY, "2023-07-01");
    // Lower and upper limits in won, then the two rates, which are equal in these versions.
    EXPECT_EQ(pension(), QStringList({"370,000", "5,900,000", "4.5 %", "4.5 %"}));
    select(screen->cbDateY, "2023-01-01");
    EXPECT_EQ(pension(), QStringList({"350,000", "5,530,000", "4.5 %", "4.5 %"}));
    select(screen->cbdateB, "2023-01-01");
    // Health has no limits, so its first two figures are empty.
    EXPECT_EQ(health(), QStringList({"", "", "3.545 %", "3.545 %", "12.81 %"}));
    select(screen->cbdateB, "2024-01-01");
    EXPECT_EQ(health()[4], "12.95 %");
    // Each change opens the connection and closes it again.
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
}

// A list refreshes only its own figures: after a rate changed in the table, the pension panel
// shows it only when its own list is changed.
TEST_F(BoyunScreenTest, EachListRefreshesOnlyItsOwnFigures) {
    addOldVersion();
    open();
    // Changed after the screen has loaded, so only a reload of the pension list can pick it up.
    orvtest::pgExec(kMember, "update boyuntax set byrate1 = 9.99 where bygubn = 'Y' and bydate = '20260701'");
    select(screen->cbDateT, "1999-01-01");
    select(screen->cbdateB, "2023-01-01");
    // Changing the tax and health lists left the pension figures as first loaded.
    EXPECT_EQ(pension()[2], "4.75 %");
    // Moving away and back makes the index really change; selecting the current entry again would
    // not.
    select(screen->cbDateY, "2026-01-01");
    select(screen->cbDateY, "2026-07-01");
    EXPECT_EQ(pension()[2], "9.99 %");
    // Health keeps its 2023-01-01 choice, and the grid keeps the 1999 version's two rows.
    EXPECT_EQ(health()[4], "12.81 %");
    EXPECT_EQ(screen->dsIcTax->rowCount(), 2);
    EXPECT_TRUE(frmMainLinks().Memo1.Text().contains("'19990101'")); // still the grid's query
}

TEST_F(BoyunScreenTest, AFailingQueryIsReportedAndTheOtherTabStillShows) {
    // TearDown renames it back through restoreTables.
    orvtest::pgExec(kMember, "alter table boyuntax rename to boyuntax_gone");
    // Both insurance lists read boyuntax, so two errors come, each answered OK; each prompt must
    // name the table.
    prompts->ok("boyuntax").ok("boyuntax"); // the pension list, then the health list
    open();
    // The tax tab still loads from intax.
    EXPECT_EQ(screen->cdstIcTax.RecordCount(), 646);
    // The failed pension list stays empty and its figures blank.
    EXPECT_EQ(screen->cbDateY->count(), 0);
    EXPECT_EQ(pension(), QStringList({"", "", "", ""}));
    // The connection is closed even after failures.
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
}

TEST_F(BoyunScreenTest, EmptyTablesLeaveEmptyListsAndFigures) {
    // Emptied into _keep copies, which restoreTables puts back.
    emptyTable("intax");
    emptyTable("boyuntax");
    open();
    for (QComboBox* c : {screen->cbDateT, screen->cbDateY, screen->cbdateB}) {
        EXPECT_EQ(c->count(), 0);
        // An empty list is disabled, leaving nothing to choose.
        EXPECT_FALSE(c->isEnabled());
    }
    EXPECT_EQ(screen->dsIcTax->rowCount(), 0);
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(lineShown(i)) << i;
    EXPECT_EQ(pension(), QStringList({"", "", "", ""}));
    EXPECT_EQ(health(), QStringList({"", "", "", "", ""}));
    // Empty tables are not an error, so no prompt comes.
    EXPECT_TRUE(prompts->texts().isEmpty());
}

// For a person to look at: ORV_SCREENSHOT_DIR=... ctest -R taxscreen_screen
TEST_F(BoyunScreenTest, Screenshot) {
    const QString dir = qEnvironmentVariable("ORV_SCREENSHOT_DIR");
    // Skipped rather than failed when no folder is given.
    if (dir.isEmpty()) GTEST_SKIP() << "ORV_SCREENSHOT_DIR not set";
    open();
    screen->show();
    // Lets the shown screen lay out and paint before it is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->grab().save(QDir(dir).filePath("frmIpmIcBoyun_tax.png")));
    // A second picture, this time of the insurance tab.
    screen->PageControl1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->grab().save(QDir(dir).filePath("frmIpmIcBoyun_rates.png")));
}

TEST_F(BoyunScreenTest, OpensFromThePayrollMenuOnce) {
    QTemporaryDir registry;
    ASSERT_TRUE(registry.isValid());
    // Settings the main window writes go into a throw-away folder instead of the user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registry.path());
    // Registers the screens so the menu entry can create this one.
    pRegisterScreens();
    auto main = std::make_unique<TfrmMain>();
    main->show();
    // Waits until the window is exposed, so its MDI area has a real size for placing the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    // Third section, fifth entry of the menu.
    EXPECT_EQ(main->SectionListBox1->topLevelItem(2)->child(4)->text(0), "근로소득 간이세액표");
    // Clicked twice; the second click must not open a second screen.
    main->SectionListBox1ItemClick(2, 4);
    main->SectionListBox1ItemClick(2, 4);
    QList<QMdiSubWindow*> subs;
    // Hidden subwindows are left out of the count.
    for (QMdiSubWindow* s : main->mdiArea->subWindowList())
        if (!s->isHidden()) subs << s;
    ASSERT_EQ(subs.size(), 1);
    EXPECT_EQ(foScreenIn(subs.first())->objectName(), "frmIpmIcBoyun");
    // Wider than the room right of its usual place: moved left, whole, inside the free area.
    EXPECT_EQ(subs.first()->y(), 50);
    EXPECT_LT(subs.first()->x(), 100);
    // Compared in viewport coordinates, where subwindow geometry lives.
    EXPECT_TRUE(QRect(QPoint(), main->mdiArea->viewport()->size()).contains(subs.first()->geometry()));
    EXPECT_FALSE(frmMainLinks().SQLConnection1.Connected());
    // QPointer turns null once the form is deleted.
    QPointer<QWidget> form(foScreenIn(subs.first()));
    subs.first()->close();
    // Runs the deferred deletion now; until then the closed form would still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

} // namespace
