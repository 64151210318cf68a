// Parts of the shell that need no server: the registry key, the texts of the notices and of
// today's list, opening screens in the child-window area, and Enter as Tab.
#include "enterastab.h"
#include "menutable.h"
#include "noticetext.h"
#include "registrykey.h"
#include "runapp.h"
#include "scriptedprompt.h"
#include "tfrmloadmsg.h"
#include "todaylist.h"
#include "screenframe.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// ---- registry key ----

class RegistryKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The user-scope path is pointed at a fresh temporary directory, so RegistryKey finds or
        // creates orvantik.conf there and every test starts without it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    }
    QString file() const { return dir_.path() + QStringLiteral("/orvantik.conf"); }
    QTemporaryDir dir_;
};

TEST_F(RegistryKeyTest, AMissingKeyIsNeitherReadNorWrittenNorCreated) {
    // With no file, reads return empty, writes fail, and nothing is created, while location still
    // reports the expected path.
    EXPECT_FALSE(RegistryKey::exists());
    EXPECT_EQ(RegistryKey::readText(QStringLiteral("VER")), QString());
    EXPECT_FALSE(RegistryKey::writeText(QStringLiteral("ID"), QStringLiteral("FIXA")));
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_EQ(RegistryKey::location(), file());
}

TEST_F(RegistryKeyTest, AnExistingKeyKeepsValuesWhoseNamesIgnoreCase) {
    {
        // The scope makes the QSettings destructor write the file before RegistryKey looks for it.
        QSettings installer(file(), QSettings::IniFormat);
        installer.setValue(QStringLiteral("Ver"), QStringLiteral("1.25"));
    }
    EXPECT_TRUE(RegistryKey::exists());
    EXPECT_EQ(RegistryKey::readText(QStringLiteral("VER")), QStringLiteral("1.25"));
    // Writing "VER" replaces the installer's "Ver" rather than adding a second value.
    EXPECT_TRUE(RegistryKey::writeText(QStringLiteral("VER"), QStringLiteral("1.30")));
    // A separate QSettings reads the file back after the write.
    QSettings check(file(), QSettings::IniFormat);
    EXPECT_EQ(check.childKeys(), QStringList{QStringLiteral("Ver")});
    EXPECT_EQ(check.value(QStringLiteral("Ver")).toString(), QStringLiteral("1.30"));
    EXPECT_TRUE(RegistryKey::writeText(QStringLiteral("ID"), QStringLiteral("FIXA")));
    // A name written as "ID" is found when read back as "id".
    EXPECT_EQ(RegistryKey::readText(QStringLiteral("id")), QStringLiteral("FIXA"));
}

// ---- notices and today's list ----

TEST(NoticeText, EachNoticeIsFramedByItsDateAndSplitIntoLines) {
    // The first body has a CRLF, which becomes two lines; the dates go from yyyymmdd to yyyy-mm-dd
    // inside the frame.
    const QStringList lines = NoticeText::foLines(
        {{QStringLiteral("20240101"), QStringLiteral("첫째 줄\r\n둘째 줄")}, {QStringLiteral("20240102"), QStringLiteral("한 줄")}});
    const QStringList expected = {
        QStringLiteral("--------------------"), QStringLiteral("  ★ 2024-01-01 ★"), QStringLiteral("--------------------"),
        QString(), QStringLiteral("첫째 줄"), QStringLiteral("둘째 줄"), QString(), QStringLiteral("--------------------"),
        QStringLiteral("  ★ 2024-01-02 ★"), QStringLiteral("--------------------"), QString(), QStringLiteral("한 줄"),
        QString(), QString()};
    // The list ends with two empty strings: the blank line after the last body and one more after
    // it.
    EXPECT_EQ(lines, expected);
    // No notices give an empty list, not an empty frame.
    EXPECT_TRUE(NoticeText::foLines({}).isEmpty());
}

TEST(NoticeText, TheDateTravelsQuotedTwiceInsideTheLink) {
    // The apostrophe in the date is doubled once for the SQL literal and doubled again for the
    // query text passed through the link. So ' becomes '''' and the surrounding quotes become ''.
    const QString sql = NoticeText::fsSql(QStringLiteral("hostaddr=h dbname=orvbase"), QStringLiteral("2024'01"));
    EXPECT_TRUE(sql.contains(QStringLiteral("ntedate >= ''2024''''01''"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("program = ''ORVANTIK''"))) << sql.toStdString();
    EXPECT_TRUE(sql.endsWith(QStringLiteral("order by ntdate asc, ntno desc")));
}

// fsLine writes the time as MM-dd HH:mm:ss, appends " *" when gubn is "1", and uses fixed text in
// place of an invalid time.
TEST(TodayList, LinesShowTheTimeAndMarkCorrections) {
    const QDateTime t(QDate(2024, 5, 3), QTime(8, 5, 9));
    struct Case {
        QString name;
        QDateTime time;
        QString gubn;
        QString line;
    } cases[] = {
        {QStringLiteral("김민준"), t, QStringLiteral("0"), QStringLiteral(" 김민준 [05-03 08:05:09]")},
        {QStringLiteral("이서연"), t, QStringLiteral("1"), QStringLiteral(" 이서연 [05-03 08:05:09] *")},
        {QStringLiteral("박지호"), QDateTime(), QStringLiteral("0"), QStringLiteral(" 박지호 [출근시간 없음]")},
    };
    for (const Case& c : cases) EXPECT_EQ(TodayList::fsLine(c.name, c.time, c.gubn), c.line);
    EXPECT_EQ(TodayList::fsCount(0, 0), QStringLiteral("0 명"));
    // The count shown is the second argument: fsCount(5, 3) gives "3 명".
    EXPECT_EQ(TodayList::fsCount(5, 3), QStringLiteral("3 명"));
}

// ---- screens in the child-window area ----

class Screen : public QWidget {
public:
    // A screen with one child named edtName, so name lookups inside a screen have something to
    // find.
    Screen() {
        auto* box = new QVBoxLayout(this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edtName"));
        box->addWidget(edit);
    }
};

class RunAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.resize(800, 600);
        area_ = new QMdiArea;
        window_.setCentralWidget(area_);
        // The area is registered so pRunApp places new screens in it as subwindows.
        pSetScreenArea(area_);
        window_.show();
    }
    void TearDown() override {
        // Unregisters the area, then flushes deleteLater so subwindows do not outlive the test.
        pSetScreenArea(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The factory counts its calls and records the loading box's text while it runs, because the
    // box exists only during creation.
    QWidget* open(const QString& name, int* created = nullptr, QString* loadingText = nullptr) {
        return pRunApp(
            [=]() -> QWidget* {
                if (created) ++*created;
                if (loadingText) {
                    // qobject_cast yields null if the box is not a TfrmLoadMsg, leaving the
                    // recorded text empty.
                    auto* box = qobject_cast<TfrmLoadMsg*>(foLoadingBox());
                    *loadingText = box ? box->text() : QString();
                }
                return new Screen;
            },
            name, QStringLiteral("직원관리"));
    }
    QMainWindow window_;
    QMdiArea* area_ = nullptr;
};

TEST_F(RunAppTest, AScreenOpensOnceAndComesBackRestored) {
    int created = 0;
    QString loading;
    QWidget* first = open(QStringLiteral("frmIpmIcMast"), &created, &loading);
    ASSERT_NE(first, nullptr);
    // The loading text is the caption followed by ".. 실행중...", and the box is gone once pRunApp
    // returns.
    EXPECT_EQ(loading, QStringLiteral("직원관리.. 실행중..."));
    EXPECT_EQ(foLoadingBox(), nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("frmIpmIcMast"));
    EXPECT_EQ(area_->subWindowList().size(), 1);

    QWidget* other = open(QStringLiteral("frmIpmIcCmt"), &created);
    EXPECT_EQ(foScreenIn(area_->activeSubWindow()), other);
    QMdiSubWindow* sub = foScreenFrame(first);
    ASSERT_NE(sub, nullptr);
    sub->showMinimized();

    // Chosen again (the name in another case): no second copy; restored and in front.
    EXPECT_EQ(open(QStringLiteral("FRMIPMICMAST"), &created), first);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(area_->subWindowList().size(), 2);
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_EQ(area_->activeSubWindow(), sub);
}

TEST_F(RunAppTest, ClosedScreensAreGoneAndCanOpenAgain) {
    QWidget* a = open(QStringLiteral("frmA"));
    open(QStringLiteral("frmB"));
    EXPECT_GE(fiFormExists(QStringLiteral("FRMA")), 0);
    // foClassByName also ignores case and returns null for a missing child.
    EXPECT_EQ(foClassByName(a, QStringLiteral("EDTNAME")), a->findChild<QLineEdit*>());
    EXPECT_EQ(foClassByName(a, QStringLiteral("edtNone")), nullptr);

    pCloseAllScreens();
    // fiFormExists reports a closed screen as gone at once, but the subwindows leave the area only
    // after deferred deletes run.
    EXPECT_EQ(fiFormExists(QStringLiteral("frmA")), -1);
    EXPECT_EQ(fiFormExists(QStringLiteral("frmB")), -1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area_->subWindowList().isEmpty());

    int created = 0;
    open(QStringLiteral("frmA"), &created);
    // After closing, the same name builds a new screen.
    EXPECT_EQ(created, 1);
}

TEST_F(RunAppTest, ADialogScreenRunsModallyAndAFailedCreationClosesTheLoadingBox) {
    bool ranModal = false;
    QWidget* r = pRunApp(
        [&]() -> QWidget* {
            auto* d = new QDialog;
            // The timer fires inside the modal loop and checks that the dialog is modal and
            // visible and that the loading box was already closed before it ran.
            QTimer::singleShot(0, d, [&ranModal, d] {
                ranModal = d->isModal() && d->isVisible() && foLoadingBox() == nullptr;
                d->accept();
            });
            return d;
        },
        QStringLiteral("frmDialog"), QStringLiteral("회원정보"));
    // A dialog screen is not kept: pRunApp returns nullptr after it finishes.
    EXPECT_EQ(r, nullptr);
    EXPECT_TRUE(ranModal);

    // An override cursor is set first, so the test can check that none is left after the failure.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The factory's exception reaches the caller; the loading box is closed, no override cursor
    // remains, and the name is not registered.
    EXPECT_THROW(pRunApp([]() -> QWidget* { throw std::runtime_error("no screen"); }, QStringLiteral("frmBroken"),
                         QStringLiteral("월급")),
                 std::runtime_error);
    EXPECT_EQ(foLoadingBox(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(fiFormExists(QStringLiteral("frmBroken")), -1);
}

// ---- Enter as Tab ----

class EnterAsTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the widgets are built, so they receive Enter handling from the start.
        TEnterAsTab::install();
        auto* box = new QVBoxLayout(&window_);
        first_ = new QLineEdit(&window_);
        second_ = new QLineEdit(&window_);
        table_ = new QTableWidget(2, 2, &window_);
        memo_ = new QTextEdit(&window_);
        button_ = new QPushButton(QStringLiteral("로그인"), &window_);
        // The layout order is the Tab order the tests rely on: first, second, table, memo, button.
        for (QWidget* w : std::initializer_list<QWidget*>{first_, second_, table_, memo_, button_}) box->addWidget(w);
        window_.show();
        window_.activateWindow();
        // Key events go to the focus widget, which needs an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    QWidget window_;
    QLineEdit* first_ = nullptr;
    QLineEdit* second_ = nullptr;
    QTableWidget* table_ = nullptr;
    QTextEdit* memo_ = nullptr;
    QPushButton* button_ = nullptr;
};

TEST_F(EnterAsTabTest, EnterMovesToTheNextControl) {
    first_->setFocus();
    QTest::keyClick(first_, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second_);
    // Keypad Enter is treated the same as Return.
    QTest::keyClick(second_, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), table_);
}

TEST_F(EnterAsTabTest, InAGridEnterGoesToTheNextCell) {
    table_->setFocus();
    table_->setCurrentCell(0, 0);
    // In a table, Return moves to the next cell in the same row, and focus stays in the table.
    QTest::keyClick(table_, Qt::Key_Return);
    EXPECT_EQ(table_->currentColumn(), 1);
    EXPECT_EQ(table_->currentRow(), 0);
    EXPECT_EQ(QApplication::focusWidget(), table_);
}

TEST_F(EnterAsTabTest, ButtonsClickAndTextEditorsKeepTheirLineBreaks) {
    int clicks = 0;
    QObject::connect(button_, &QPushButton::clicked, [&] { ++clicks; });
    button_->setFocus();
    // Return on a button clicks it exactly once instead of moving focus.
    QTest::keyClick(button_, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);

    memo_->setFocus();
    QTest::keyClicks(memo_, QStringLiteral("a"));
    QTest::keyClick(memo_, Qt::Key_Return);
    QTest::keyClicks(memo_, QStringLiteral("b"));
    // A text editor keeps Return as a line break, and focus stays in it.
    EXPECT_EQ(memo_->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(QApplication::focusWidget(), memo_);
}

// ---- the menu ----

TEST(MenuTable, EveryFormIsFoundByItsNameInAnyCase) {
    int items = 0;
    for (const TMenuSection& s : MenuTable::sections()) {
        for (const TMenuItem& it : s.items) {
            ++items;
            // Upper-case form names find the same table entry by address, and section and item
            // indexes round-trip.
            EXPECT_EQ(MenuTable::itemByForm(it.formName.toUpper()), &it);
            EXPECT_EQ(MenuTable::item(it.section, it.item), &it);
            // Only sections 0 to 2 need the branch's pay settings.
            EXPECT_EQ(MenuTable::needsBranchSettings(it.section), it.section <= 2);
        }
    }
    // The table holds 18 items in all, the exit section has none, and item lookups in it return
    // null.
    EXPECT_EQ(items, 18);
    EXPECT_TRUE(MenuTable::sections()[MenuTable::kExitSection].items.isEmpty());
    EXPECT_EQ(MenuTable::item(4, 0), nullptr);
}

} // namespace
